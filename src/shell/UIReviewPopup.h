#pragma once
// Invites the player to rate the game in the store; either way out runs the end callback once.
#include <functional>
#include <string>

#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIReviewPopup : public SLayer
{
public:
    platform::ui::UILabel* m_CharMessLabel = nullptr;
    platform::ui::UISprite* m_CharSDSprite = nullptr;
    std::string a_LB_Path;
    std::function<void()> m_EndCallback;
    std::string m_SD_Format = "{0}";

    void UpdateUI(std::function<void()> callback);
    void OnTouchGoReview();
    void OnEscapeEvent() override;
    void DisposeObject() override;

protected:
    void Awake() override;

private:
    // Runs the end callback at most once, then pops the prompt.
    void Finish();
};
