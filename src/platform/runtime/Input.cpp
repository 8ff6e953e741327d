/*
 * Double-buffers input: Push calls fill pending queues, and BeginFrame moves them into the current
 * frame, so events arriving mid-frame wait for the next one. Held state and last position carry
 * over between frames.
 */
#include "platform/runtime/Input.h"

namespace platform
{
Input& Input::Get()
{
    static Input input;
    return input;
}

void Input::BeginFrame()
{
    m_Touches = std::move(m_PendingTouches);
    // A moved-from container has an unspecified value, so it is cleared before reuse.
    m_PendingTouches.clear();
    m_Keys = std::move(m_PendingKeys);
    m_PendingKeys.clear();
    m_Text = std::move(m_PendingText);
    m_PendingText.clear();
    m_Back = m_PendingBack;
    m_PendingBack = false;
    for (auto& t : m_Touches)
    {
        m_Last = t.position;
        if (t.phase == TouchPhase::Began) m_Down = true;
        if (t.phase == TouchPhase::Ended) m_Down = false;
    }
}

void Input::PushTouch(TouchPhase phase, Vec2 position, int finger)
{
    m_PendingTouches.push_back({phase, position, finger});
}

void Input::PushBack() { m_PendingBack = true; }

void Input::PushText(const std::string& utf8) { m_PendingText += utf8; }

void Input::PushKey(KeyCode key) { m_PendingKeys.push_back(key); }

// Text, keys and the held flag stay readable.
void Input::ConsumeFrame()
{
    m_Touches.clear();
    m_Back = false;
}

void Input::Clear()
{
    m_PendingTouches.clear();
    m_Touches.clear();
    m_PendingKeys.clear();
    m_Keys.clear();
    m_PendingText.clear();
    m_Text.clear();
    m_PendingBack = m_Back = false;
    m_Down = false;
}
}  // namespace platform
