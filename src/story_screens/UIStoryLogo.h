#pragma once
// The title card of an episode: picks its look and title from the episode, plays for a moment,
// then sets up the story option bar, brings back the currency bar, runs its action and goes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UIStoryLogo : public SLayer
{
public:
    GAME_NESTED_ENUM(StoryType, Prologue = 0, Normal = 1, TendencyNeutral = 2, TendencyLawful = 3, TendencyChaotic = 4,
                     EndingNeutral = 5, EndingLawful = 6, EndingChaotic = 7, EndingCharacter = 8, Interrogate = 9)

    // The card's length when its template sets none.
    static constexpr float kDURATION = 2.0f;
    static constexpr float kPOP_DELAY = 0.1f;

    void Initialization() override;
    void InitMyData(const DirectionData* data, std::function<void()> callback);
    void SetData(const DirectionData& data, std::function<void()> action) { InitMyData(&data, std::move(action)); }
    // The end of the card's animation.
    void EndAnimationEvent();
    void PopStoryLogo();

    // The episode number after "_EPISODE_" in the file name; 0 when it does not parse.
    static int EpisodeNumber(const std::string& directionFile);

    const std::optional<DirectionData>& Data() const { return m_MyData; }
    StoryType EntryType() const { return m_EntryType; }
    const std::string& Title() const { return m_MyTitle; }
    bool IsLookSet() const { return m_IsLookSet; }
    // Colour lists of the template: smoke (normal, lawful, chaotic) and sub background (normal,
    // chaotic ending, lawful ending, character ending).
    std::vector<platform::Color> m_SmokeColor;
    std::vector<platform::Color> m_SubBGColor;
    // The entry of a colour list, or nothing (with a log) past its end.
    static std::optional<platform::Color> ColorAt(const std::vector<platform::Color>& list, size_t index, const char* name);
    const std::string& SmokeSpriteName() const { return m_SmokeSprite; }
    // Ends the card now.
    void EndCard() { EndAnimationEvent(); }

protected:
    void Update() override;

private:
    bool SetMyType(const DirectionData& data);
    void SetMyUI(const DirectionData& data);

    std::optional<DirectionData> m_MyData;
    std::string m_MyTitle;
    StoryType m_EntryType = StoryType::Normal;
    std::function<void()> m_EndCallback;
    float m_Duration = kDURATION;
    float m_Elapsed = 0;
    bool m_Ended = false;
    bool m_IsLookSet = false;
    std::string m_SmokeSprite;
};
