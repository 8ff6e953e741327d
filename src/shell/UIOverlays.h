#pragma once
// Small layers that cover or decorate other screens for a moment: the touch blocker, the short
// information message and the access-denied notice.
#include <functional>
#include <string>

#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class TweenPosition;
class TweenAlpha;
}  // namespace platform::ui

// Swallows every touch for a while, then pops itself.
class UITouchIgnore : public SLayer
{
public:
    void UpdateUI(float duration);
    float m_Duration = 0;
    float m_Time = 0;

protected:
    void Update() override;
};

// A short animated message with a sound; when its tweens end it runs its callback and pops.
class UIInfoMessage : public SLayer
{
public:
    void Show(const std::string& text, std::function<void()> callback);
    using SLayer::Show;
    // Bound to the end of the tweens.
    void Finish();
    const std::string& Text() const;

    platform::ui::TweenPosition* tweenMove = nullptr;
    platform::ui::TweenAlpha* tweenAlpha = nullptr;
    platform::ui::UILabel* textLabel = nullptr;
    std::function<void()> invokeCallback;

protected:
    void Awake() override;
};

// The access-denied notice: it only shows and closes.
class UIDeniedPopUp : public SLayer
{
public:
    void Show() override;
    void Initialization() override;
    // Its close button.
    void ExitPopUp();
    // Pushes the notice unless it is registered and shows it unless it is shown.
    static void Call();

protected:
    void Awake() override;
};
