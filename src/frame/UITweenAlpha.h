/*
 * Keeps the settings and running state of the tween together; m_PlayTime measures the start delay
 * first and is then reused for each pass.
 */
#pragma once
// Fades one widget's alpha between two values, once, looping or back and forth.
#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UIWidget.h"

class UITweenAlpha : public SObject
{
public:
    GAME_NESTED_ENUM(kTYPE, Once = 0, Loop = 1, PingPong = 2)

    float m_To = 1;
    float m_From = 0;
    kTYPE m_Type = kTYPE::Once;
    float m_During = 1;
    float m_StartDelay = 0;
    // A handle, so the tween runs on harmlessly when the widget is gone.
    platform::Handle<platform::ui::UIRect> m_Widget;
    float m_PlayTime = 0;
    bool m_IsReverse = false;
    // True while the delay is still being waited out. It starts false, so m_StartDelay counts only
    // after ResetToPlay.
    bool m_IsEndStartDelay = false;

    float From() const { return m_From; }
    void SetFrom(float v) { m_From = v; }
    float To() const { return m_To; }
    void SetTo(float v) { m_To = v; }
    float During() const { return m_During; }
    void SetDuring(float v) { m_During = v; }
    float StartDelay() const { return m_StartDelay; }
    void SetStartDelay(float v) { m_StartDelay = v; }

    // Starts over after the start delay.
    void ResetToPlay();
    void DisposeObject() override { m_Widget.Reset(); }

protected:
    void Update() override;
};
