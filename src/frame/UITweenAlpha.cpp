/*
 * Update spends frame time on the start delay first, then on passes of m_During, and writes the
 * alpha for the current position.
 */
#include "frame/UITweenAlpha.h"

#include <algorithm>

#include "platform/runtime/Clock.h"

// Leaves the enabled state alone, so a finished Once tween also has to be enabled again.
void UITweenAlpha::ResetToPlay()
{
    m_PlayTime = 0;
    m_IsReverse = false;
    m_IsEndStartDelay = true;
}

void UITweenAlpha::Update()
{
    m_PlayTime += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_IsEndStartDelay)
    {
        if (m_PlayTime <= m_StartDelay) return;
        m_IsEndStartDelay = false;
        m_PlayTime = 0;
    }
    // A pass without length is over at once.
    float t = m_During > 0 ? m_PlayTime / m_During : 1.0f;
    float c = std::clamp(t, 0.0f, 1.0f);
    platform::ui::UIRect* widget = m_Widget.Get();
    switch (m_Type)
    {
    case kTYPE::Once:
    case kTYPE::Loop:
        if (widget) widget->SetAlpha(m_From + (m_To - m_From) * c);
        if (m_Type == kTYPE::Loop && t >= 1) m_PlayTime = 0;
        break;
    case kTYPE::PingPong:
        if (widget) widget->SetAlpha(m_IsReverse ? m_To + (m_From - m_To) * c : m_From + (m_To - m_From) * c);
        if (t >= 1)
        {
            m_PlayTime = 0;
            m_IsReverse = !m_IsReverse;
        }
        break;
    }
    // Checked after the alpha is written, so a Once tween stops exactly at m_To.
    if (m_Type == kTYPE::Once && m_PlayTime >= m_During) SetEnabled(false);
}
