#pragma once
// Touch routing. Every frame (FramePhase::EarlyUpdate) the touches of platform::Input are routed
// to the topmost enabled BoxCollider under the point, through the screen cameras from the highest
// camera depth down. "Topmost" is drawing order: panel depth, then the depth of the widget on the
// collider's object (or the deepest widget below it), then scene order. A disabled collider (or
// one on an inactive object, or outside its panel's clip rectangle) is not hit, so the touch
// reaches whatever is under it.
//
// Components on the hit object that derive UITouchHandler get OnPress(true) on touch down,
// OnDrag while the finger moves (deltas in UI units), OnPress(false) on release and OnClick when
// the release is on the same object and the touch did not turn into a scroll-view drag. Drags
// also go to the nearest UIScrollView above the pressed object. The back key is its own event.
//
//   UIEventListener::Get(go)->onClick.Subscribe([] { ... });
//   UIEventSystem::Get().OnBack.Subscribe([] { ... });
//   if (UIEventSystem::Get().IsOverUI(screenPoint)) ...       // any collider under the point
//   TapObject(button->GetGameObject());                         // tests: press + release on it
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace platform
{
class GameObject;
}

namespace platform::ui
{
class UICamera;

// Touch area on the object's local plane (UI units). A zero size takes the rectangle of the
// widget on the same object.
class BoxCollider : public Component
{
public:
    Vec2 m_Center{};
    Vec2 m_Size{};
    // A trigger area: moving bodies report leaving it (UITriggers.h); it takes no touches.
    bool m_IsTrigger = false;

    Vec2 GetCenter() const { return m_Center; }
    void SetCenter(Vec2 c) { m_Center = c; }
    Vec2 GetSize() const { return m_Size; }
    void SetSize(Vec2 s) { m_Size = s; }
    // Takes the widget's rectangle (centre and size) now.
    void ResizeToWidget();
    // The rectangle in local units (x, y lower left).
    Rect LocalRect() const;
    // World-space point test (also used as a 2D physics point test).
    bool ContainsWorldPoint(Vec2 world) const;

protected:
    void Awake() override;
};

class UITouchHandler
{
public:
    virtual ~UITouchHandler() = default;
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vec2 /*deltaUI*/) {}
    virtual void OnDragEnd() {}
};

// Events for code that does not own a component of its own on the object.
class UIEventListener : public Component, public UITouchHandler
{
public:
    Event<> onClick;
    Event<bool> onPress;
    Event<Vec2> onDrag;
    // The listener of `go`, added when missing.
    static UIEventListener* Get(GameObject* go);

    void OnPress(bool pressed) override { onPress.Invoke(pressed); }
    void OnClick() override { onClick.Invoke(); }
    void OnDrag(Vec2 d) override { onDrag.Invoke(d); }
};

class UIEventSystem
{
public:
    static UIEventSystem& Get();
    // Adds the frame hooks (touch routing and drawing); safe to call more than once.
    static void Install();
    static void Uninstall();

    // The collider object that would get a touch at this screen point, or null.
    GameObject* HitTest(Vec2 screen) const;
    // Any enabled collider under the point.
    bool IsOverUI(Vec2 screen) const { return HitTest(screen) != nullptr; }
    // Screen point of the touch event being routed (the last one when none is).
    Vec2 CurrentTouchPosition() const { return m_Current; }
    // The object pressed by finger 0 (null when none).
    GameObject* PressedObject() const;
    // Screen point of an object's centre (collider, else widget, else position) through the main
    // camera; tests aim touches with it.
    static Vec2 ScreenPointOf(const GameObject* go);

    // Off: touches are ignored (not routed); the back key still raises OnBack.
    void SetTouchEnabled(bool on) { m_TouchEnabled = on; }
    bool IsTouchEnabled() const { return m_TouchEnabled; }
    // Movement (screen pixels) after which a press inside a scroll view becomes a drag.
    float m_DragThreshold = 10;

    Event<> OnBack;
    Event<Vec2> OnTouchBegin;  // screen point, every touch, hit or not
    Event<Vec2> OnTouchEnd;

    // Runs one routing pass over this frame's input (the hook calls it).
    void Route();
    // Forgets presses (scene reset).
    void Reset();

private:
    struct Press
    {
        int finger = 0;
        Handle<GameObject> target;
        Handle<Component> scroll;  // nearest UIScrollView above the target
        Vec2 start{}, last{};
        bool dragging = false;     // past the threshold
        bool scrolling = false;    // the scroll view took the drag
    };
    void Begin(int finger, Vec2 p);
    void Move(int finger, Vec2 p);
    void End(int finger, Vec2 p);
    Press* Find(int finger);
    std::vector<Press> m_Presses;
    bool m_TouchEnabled = true;
    Vec2 m_Current{};
};

// Tests and input scripts: a press and release at a screen point, or on an object's centre,
// queued for the next frame.
void TapScreen(Vec2 screen);
void TapObject(const GameObject* go);
// A drag from a to b in `steps` moves, queued over the next steps + 2 frames by a helper task.
void QueueDrag(Vec2 from, Vec2 to, int steps);
}  // namespace platform::ui
