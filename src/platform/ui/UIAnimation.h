#pragma once
// Keyframed animation clips on a widget tree, and named messages (how clip events, button clicks
// named in templates and other by-name calls reach the code of the owning layer).
//
// A clip animates properties of objects found by path below the animation's object ("" = the
// object itself): "position.x", "position.y", "scale" (both axes), "scale.x", "scale.y",
// "rotation", "alpha" (widget or panel), "color.r/g/b/a" (widget), "width", "height",
// "fillAmount" (sprite), "active" (>= 0.5 is on). Keys interpolate linearly. Events fire once
// per pass when the play time reaches their time and call SendMessage(animation object, name).
//
//   RegisterHandler(this, "__END_ANIMATION__", [this] { OnAppearEnd(); });   // in the layer
//   auto* anim = go->GetComponent<UIAnimation>();
//   anim->Play("Appear");  anim->IsPlaying("Appear");  anim->SeekToEnd();
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"

namespace platform
{
class GameObject;
}

namespace platform::ui
{
// ---- Named messages ----
// Registers `fn` under `name` on the owner's object; it goes away with the owner component.
void RegisterHandler(Component* owner, const std::string& name, std::function<void()> fn);
void UnregisterHandlers(Component* owner);
// Calls every live handler named `name` on `target`; when none is there, on the nearest
// ancestor that has one. False (and a warning) when nobody handles it.
bool SendMessage(GameObject* target, const std::string& name);
// Same, without the warning.
bool TrySendMessage(GameObject* target, const std::string& name);

class UIMessageHandlers : public Component
{
public:
    struct Entry
    {
        Handle<Component> owner;
        std::string name;
        std::function<void()> fn;
    };
    std::vector<Entry> m_Entries;
};

// ---- Clips ----
struct UIAnimationKey
{
    float time = 0;
    float value = 0;
};

struct UIAnimationTrack
{
    std::string path;      // below the animation's object; "" = itself
    std::string property;  // see above
    std::vector<UIAnimationKey> keys;
};

struct UIAnimationEvent
{
    float time = 0;
    std::string name;
};

struct UIAnimationClip
{
    enum class Wrap
    {
        Once,          // stops at the end (the last frame stays)
        Loop,
        PingPong,
        ClampForever,  // keeps "playing" on the last frame
    };
    std::string name;
    float length = 0;  // 0: the last key or event time
    Wrap wrap = Wrap::Once;
    std::vector<UIAnimationTrack> tracks;
    std::vector<UIAnimationEvent> events;
    float Length() const;
};

class UIAnimation : public Component
{
public:
    std::vector<UIAnimationClip> m_Clips;
    std::string m_DefaultClip;     // played when enabled if m_PlayAutomatically
    bool m_PlayAutomatically = false;
    bool m_IgnoreTimeScale = false;
    float m_Speed = 1;

    void AddClip(UIAnimationClip clip);
    const UIAnimationClip* GetClip(const std::string& name) const;
    // Starts a clip from its beginning; false (logged) when it does not exist.
    bool Play(const std::string& name);
    bool Play() { return Play(m_DefaultClip); }
    void Stop();
    // Any clip, or the named one.
    bool IsPlaying(const std::string& name = "") const;
    const std::string& CurrentClip() const { return m_Current; }
    float Time() const { return m_Time; }
    // Jumps the current clip (or the named one) to its last frame; its events not yet fired fire
    // now when `fireEvents`, so an end-of-clip event still reaches its layer.
    void SeekToEnd(bool fireEvents = true);
    void SeekToEnd(const std::string& name, bool fireEvents = true);
    // Applies a clip at a time without playing it.
    void Sample(const std::string& name, float time);

    Event<const std::string&> onClipEvent;  // every event, after its message

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(const UIAnimationClip& clip, float time);
    void FireEvents(const UIAnimationClip& clip, float from, float to, bool inclusiveFrom);
    std::string m_Current;
    float m_Time = 0;
    bool m_Playing = false;
    bool m_FirstFrame = false;
    int m_Pass = 0;
    std::vector<std::string> m_Warned;
};
}  // namespace platform::ui
