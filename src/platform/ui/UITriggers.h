#pragma once
// Trigger areas in the UI plane. A collider marked as a trigger reports to the handlers on its
// object, and on the body's, when a moving body (an object with a TriggerBody and a collider)
// stops overlapping it. Checked once a frame, after the updates.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UIEventSystem.h"

namespace platform::ui
{
// Marks an object whose collider moves and is checked against the trigger areas.
class TriggerBody : public Component
{
};

// Components that want to hear of an exit derive from this as well.
class UITriggerHandler
{
public:
    virtual ~UITriggerHandler() = default;
    virtual void OnTriggerExit2D(BoxCollider* other) = 0;
};

class UITriggerSystem
{
public:
    static UITriggerSystem& Get();
    // One pass: remembers the overlapping pairs and reports the pairs that came apart.
    void Step();
    void Reset() { m_Overlaps.clear(); }

private:
    struct Pair
    {
        Handle<BoxCollider> body, area;
    };
    std::vector<Pair> m_Overlaps;
};

// World-space rectangles of two colliders overlap (bounding boxes of their turned rectangles).
bool CollidersOverlap(const BoxCollider& a, const BoxCollider& b);
}  // namespace platform::ui
