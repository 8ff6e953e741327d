#pragma once
// The banner that announces a loss of life or happiness after a failed chance test.
#include "frame/Enum.h"
#include "frame/SLayer.h"

class StoryManager;

namespace platform::ui
{
class UILabel;
}

class StoryInfo : public SLayer
{
public:
    // The same numbers as the story's loss kinds.
    GAME_NESTED_ENUM(InfoType, minusLife = 0, minusHappy = 1, EmptyLife = 2, EmptyHappy = 3)

    platform::ui::UILabel* textLabel = nullptr;
    // Length of the banner's slide and fade (a template value).
    float m_Duration = 2.0f;

    void Initialization() override;
    void Notify(Enum code) override;
    // Bound to the end of the banner's tweens.
    void FinishEffect();
    // The bundle text of a loss kind.
    static int TextOf(InfoType type);
    // Applies the story's pending loss and announces it.
    static void ApplyLoss(StoryManager& story);

    float Elapsed() const { return m_Elapsed; }

protected:
    void Update() override;

private:
    void Bind();
    float m_Elapsed = 0;
    bool m_Playing = false;
};
