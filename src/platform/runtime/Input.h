#pragma once
// Touches, the back key and text entry for the current frame. The window feeds it from SDL events;
// tests and input scripts inject the same events. Positions are in screen pixels of the game's
// render target, origin at the top left, y down.
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace platform
{
enum class TouchPhase
{
    Began,
    Moved,
    Ended,
};

struct TouchEvent
{
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    int finger = 0;
};

enum class KeyCode
{
    Backspace,
    Return,
    Left,
    Right,
    Delete,
};

class Input
{
public:
    static Input& Get();

    // Called by the engine hook at the start of every frame: queued events become this frame's.
    void BeginFrame();

    void PushTouch(TouchPhase phase, Vec2 position, int finger = 0);
    void PushBack();
    void PushText(const std::string& utf8);
    void PushKey(KeyCode key);

    // This frame's events.
    const std::vector<TouchEvent>& Touches() const { return m_Touches; }
    bool BackPressed() const { return m_Back; }
    const std::string& Text() const { return m_Text; }
    const std::vector<KeyCode>& Keys() const { return m_Keys; }

    bool IsTouching() const { return m_Down; }
    Vec2 LastTouchPosition() const { return m_Last; }

    // Takes this frame's touches and back key away from everyone after the caller (a screen
    // drawn above the game that is modal).
    void ConsumeFrame();

    void Clear();

private:
    std::vector<TouchEvent> m_PendingTouches, m_Touches;
    std::vector<KeyCode> m_PendingKeys, m_Keys;
    std::string m_PendingText, m_Text;
    bool m_PendingBack = false, m_Back = false;
    bool m_Down = false;
    Vec2 m_Last{};
};
}  // namespace platform
