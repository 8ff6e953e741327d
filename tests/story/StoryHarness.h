#pragma once
// A headless story stage: the six story layers loaded through the player's loaders from
// code-built templates (the game's own dialogue box among them, so that every row shown lands in
// the backlog), the real sound channels on the silent backend, episode scripts and texts from a
// loaded "scripts" bundle, a guest record answered by the local server, and helpers to tap,
// drag, advance time, press a choice and run until the story waits for the player.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "story/StoryManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptBundle.h"

class TestSelectSlot : public UIBaseSelectSlot
{
public:
    void UpdateUI(const VNSelectData& data) override { m_Data = data; }
    // What the game's button does on a press that proceeds.
    void Press();
};

// The four sound channels the start-up sets up, on the silent backend, with the music and voice
// bundles a download brings. Install again after anything that makes a fresh scene.
class SoundStage
{
public:
    void Install();
    // A music clip of `seconds` in the music bundle (the game asks for it in lower case).
    void SetMusic(const std::string& clip, double seconds);
    // A voice clip of `seconds` in the voice bundle.
    void SetVoice(const std::string& clip, double seconds);
    // Starts a voice of `seconds` on the voice channel, as a row with a voice does.
    void StartVoice(double seconds = 30);
    platform::audio::AudioSource* Music() { return m_Channels.at(0); }
    platform::audio::AudioSource* Voice() { return m_Channels.at(3); }
    static std::string ClipName(const platform::audio::AudioSource* s);

private:
    testsupport::ScriptBundle m_Music;
    testsupport::ScriptBundle m_Voices;
    std::vector<platform::audio::AudioSource*> m_Channels;
};

class StoryHarness : public testsupport::EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    StoryManager* Story() { return StoryManager::Instance(); }
    // Loads rows and the choice table from fixture files (tests/fixtures/story/...), by the
    // names the game asks the scripts bundle for ("episode_demo"; a ".json" is dropped).
    void LoadEpisode(const std::string& scriptFile, const std::string& selectFile = "");
    void LoadRows(std::vector<VNStoryData> rows, std::vector<VNSelectData> choices = {});
    // Plays the loaded rows with a fresh backlog, as every story entry starts.
    void Play();

    void Tap(platform::Vec2 at = {360, 640});
    void Drag(platform::Vec2 from, platform::Vec2 to);
    void Advance(double seconds);
    // Runs frames until no layer is busy, a choice waits, or the story ends (at most `limit` s).
    void RunUntilIdle(double limit = 30);
    // Taps until the story stops playing or a choice shows; returns false on the limit.
    bool TapThrough(int maxTaps = 200);
    // Runs frames until the story has been left (the fade's continuation ran).
    bool WaitForLeave(double limit = 10);
    void PressChoice(size_t i);
    std::vector<TestSelectSlot*> Buttons();

    // One line per layer: name, shown, busy.
    std::string LayerStates();

    // The rows the dialogue box showed, in first-shown order (the backlog store).
    static std::vector<int> ShownRows();
    // Episodes ended since the test started (or since the last ClearFinishes): the story ends
    // them without an episode of the table here, which it reports.
    size_t Finishes() const;
    void ClearFinishes() { m_FinishLog.Clear(); }

    // A text of the downloaded text table.
    void SetText(int id, const std::string& text);
    void SetMusic(const std::string& clip, double seconds) { m_Sound.SetMusic(clip, seconds); }
    void SetVoice(const std::string& clip, double seconds) { m_Sound.SetVoice(clip, seconds); }
    void StartVoice(double seconds = 30) { m_Sound.StartVoice(seconds); }
    // A table or script of the scripts bundle ("Scripts/COLLECTION_ACHIEVE"); reloads the tables.
    void SetTable(const std::string& path, const std::string& json);

    platform::audio::AudioSource* MusicChannel() { return m_Sound.Music(); }
    platform::audio::AudioSource* VoiceChannel() { return m_Sound.Voice(); }
    static std::string ClipName(const platform::audio::AudioSource* s) { return SoundStage::ClipName(s); }

    testsupport::TempDir m_Prefs;
    testsupport::ScriptBundle m_Scripts;
    SoundStage m_Sound;
    testsupport::LogCapture m_FinishLog;
    platform::Engine::HookId m_InputHook = 0;
};

std::string ReadFixture(const std::string& file);
VNStoryData Row(int index, const std::string& english, int tag = 0);
