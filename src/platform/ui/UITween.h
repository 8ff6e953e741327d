#pragma once
// Tweens: a component that moves one property of its object from `From` to `To` over
// `m_Duration` seconds after `m_StartDelay`, every frame while enabled, on the game clock (or the
// unscaled clock with m_IgnoreTimeScale). A Once tween that reaches its end disables itself and
// raises onFinished once per pass.
//
//   auto* tw = TweenPosition::Begin(go, 0.3f, {0, 100, 0});      // from the current position
//   tw->m_Method = UITweener::Method::EaseOut;
//   tw->onFinished.Subscribe([] { ... });
//   tw->PlayReverse();   tw->ResetToBeginning();   tw->Sample(0.5f, false);
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace platform::ui
{
class UIRect;
class UIWidget;

class UITweener : public Component
{
public:
    enum class Method
    {
        Linear,
        EaseIn,
        EaseOut,
        EaseInOut,
        BounceIn,
        BounceOut,
    };
    enum class Style
    {
        Once,
        Loop,
        PingPong,
    };
    Method m_Method = Method::Linear;
    Style m_Style = Style::Once;
    float m_Duration = 1;
    float m_StartDelay = 0;
    bool m_IgnoreTimeScale = false;
    int m_TweenGroup = 0;

    Event<> onFinished;

    // Plays towards To (forward) or towards From (reverse) from where it stands, enabling it.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction (From when forward); the delay runs again.
    void ResetToBeginning();
    // Flips the direction.
    void Toggle();
    // Applies the value at a factor 0..1 (eased).
    void Sample(float factor, bool isFinished);
    float TweenFactor() const { return m_Factor; }
    bool IsForward() const { return m_AmountPerDelta >= 0; }
    static float Ease(Method m, float t);

protected:
    void Start() override;
    void Update() override;
    virtual void OnUpdate(float eased, bool finished) = 0;

private:
    float m_Factor = 0;
    float m_AmountPerDelta = 1;  // sign = direction
    double m_StartTime = -1;     // game time the delay ends; -1: not started
    bool m_Started = false;
};

class TweenPosition : public UITweener
{
public:
    Vec3 m_From{}, m_To{};
    static TweenPosition* Begin(GameObject* go, float duration, Vec3 to);

protected:
    void OnUpdate(float t, bool) override;
};

class TweenScale : public UITweener
{
public:
    Vec3 m_From{1, 1, 1}, m_To{1, 1, 1};
    static TweenScale* Begin(GameObject* go, float duration, Vec3 to);

protected:
    void OnUpdate(float t, bool) override;
};

class TweenRotation : public UITweener
{
public:
    float m_From = 0, m_To = 0;  // degrees about z
    static TweenRotation* Begin(GameObject* go, float duration, float to);

protected:
    void OnUpdate(float t, bool) override;
};

// Alpha of the widget or panel on the same object.
class TweenAlpha : public UITweener
{
public:
    float m_From = 1, m_To = 1;
    static TweenAlpha* Begin(GameObject* go, float duration, float to);

protected:
    void OnUpdate(float t, bool) override;
};

// Colour of the widget on the same object.
class TweenColor : public UITweener
{
public:
    Color m_From = Color::White(), m_To = Color::White();
    static TweenColor* Begin(GameObject* go, float duration, Color to);

protected:
    void OnUpdate(float t, bool) override;
};
}  // namespace platform::ui
