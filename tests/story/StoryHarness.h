#pragma once
// A headless story stage: the six story layers loaded through the player's loaders from
// code-built templates, fake sound channels, and helpers to tap, drag, advance time, press a
// choice and run until the story waits for the player. Rows played and the finish are traced.
#include <map>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "story/StoryManager.h"

class TestSelectSlot : public UIBaseSelectSlot
{
public:
    void UpdateUI(const VNSelectData& data) override { m_Data = data; }
    // What the game's button does on a press that proceeds.
    void Press();
};

// The line in the current language, as the game's dialogue box gives it.
class TestScriptLayer : public UIBaseScript
{
public:
    std::optional<std::string> GetText() override;
};

class StoryHarness : public testsupport::EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    StoryManager* Story() { return StoryManager::Instance(); }
    // Loads rows and the choice table from fixture files (tests/fixtures/story/...).
    void LoadEpisode(const std::string& scriptFile, const std::string& selectFile = "");
    void LoadRows(std::vector<VNStoryData> rows, std::vector<VNSelectData> choices = {});
    void Play();

    void Tap(platform::Vec2 at = {360, 640});
    void Drag(platform::Vec2 from, platform::Vec2 to);
    void Advance(double seconds);
    // Runs frames until no layer is busy, a choice waits, or the story ends (at most `limit` s).
    void RunUntilIdle(double limit = 30);
    // Taps until the story stops playing or a choice shows; returns false on the limit.
    bool TapThrough(int maxTaps = 200);
    void PressChoice(size_t i);
    std::vector<TestSelectSlot*> Buttons();

    // One line per layer: name, shown, busy.
    std::string LayerStates();

    std::vector<int> m_Trace;
    std::vector<std::pair<int, bool>> m_Finishes;
    std::vector<std::string> m_SoundLog;
    bool m_VoicePlaying = false;
    std::map<std::string, float> m_VoiceLength;
    float m_BGMVolume = 1;
    std::vector<int> m_Achievements;
    std::vector<int> m_AchieveRequests;
    std::vector<std::string> m_Toasts;
    std::map<int, std::string> m_Texts;
    platform::Engine::HookId m_InputHook = 0;
};

std::string ReadFixture(const std::string& file);
VNStoryData Row(int index, const std::string& english, int tag = 0);
