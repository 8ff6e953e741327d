/*
 * Plays keyframed clips on an object tree and delivers named messages to handlers registered on
 * game objects. Play selects a clip by name, Update advances the time, Apply writes the track
 * values at that time, and FireEvents sends the events passed since the previous step through
 * SendMessage and then onClipEvent. Handlers may run arbitrary code, including replacing clips or
 * removing objects, so names and entries are copied before calls and handles are checked between
 * them. Play state is written before events fire, which lets a handler start another clip.
 */
#include "platform/ui/UIAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace platform::ui
{
// ---- Messages ----

void RegisterHandler(Component* owner, const std::string& name, std::function<void()> fn)
{
    // The owner must already sit on a game object, since the handler list lives there.
    if (!owner || !owner->GetGameObject()) return;
    GameObject* go = owner->GetGameObject();
    auto* h = go->GetComponent<UIMessageHandlers>();
    if (!h) h = go->AddComponent<UIMessageHandlers>();
    // Entries of removed owners are purged here, at registration; until then Deliver skips them.
    // Registering the same name twice keeps both functions, and both are called.
    std::erase_if(h->m_Entries, [](const UIMessageHandlers::Entry& e) { return !e.owner.IsLive(); });
    h->m_Entries.push_back({Handle<Component>(owner), name, std::move(fn)});
}

void UnregisterHandlers(Component* owner)
{
    if (!owner || !owner->GetGameObject()) return;
    if (auto* h = owner->GetGameObject()->GetComponent<UIMessageHandlers>())
        std::erase_if(h->m_Entries, [owner](const UIMessageHandlers::Entry& e) { return e.owner.Get() == owner; });
}

namespace
{
// Climbs from the target towards the root and stops at the first object with a live handler of
// that name, so ancestors above it do not hear the message.
bool Deliver(GameObject* target, const std::string& name)
{
    for (GameObject* g = target; g; g = g->GetParent())
    {
        auto* h = g->GetComponent<UIMessageHandlers>();
        if (!h) continue;
        // Calls run from a copy, because a handler may register or unregister and so change
        // m_Entries during the loop.
        std::vector<UIMessageHandlers::Entry> calls;
        for (const auto& e : h->m_Entries)
            if (e.name == name && e.owner.IsLive()) calls.push_back(e);
        if (calls.empty()) continue;
        for (auto& e : calls)
            if (e.owner.IsLive() && e.fn) e.fn();  // an earlier handler may have removed the owner
        // Returning here also means g is not touched after the handlers, which may have destroyed
        // it.
        return true;
    }
    return false;
}
}  // namespace

bool SendMessage(GameObject* target, const std::string& name)
{
    if (!target) return false;
    std::string path = target->GetPath();
    if (Deliver(target, name)) return true;
    Log::Warning("nobody handles the message " + name + " sent to " + path);
    return false;
}

bool TrySendMessage(GameObject* target, const std::string& name) { return target && Deliver(target, name); }

// ---- Clips ----

float UIAnimationClip::Length() const
{
    if (length > 0) return length;
    // Without an explicit length the latest key or event decides: keys up to 0.5 and an event at
    // 0.6 give 0.6.
    float l = 0;
    for (const auto& t : tracks)
        for (const auto& k : t.keys) l = std::max(l, k.time);
    for (const auto& e : events) l = std::max(l, e.time);
    return l;
}

// Clip names stay unique: a clip with a known name replaces the old one in place. Playback refers
// to clips by name, so a running clip continues with the new content.
void UIAnimation::AddClip(UIAnimationClip clip)
{
    for (auto& c : m_Clips)
        if (c.name == clip.name)
        {
            c = std::move(clip);
            return;
        }
    m_Clips.push_back(std::move(clip));
}

// The pointer leads into m_Clips and may dangle once AddClip grows or changes the list.
const UIAnimationClip* UIAnimation::GetClip(const std::string& name) const
{
    for (const auto& c : m_Clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool UIAnimation::Play(const std::string& name)
{
    const UIAnimationClip* clip = GetClip(name);
    if (!clip)
    {
        Log::Error("no animation clip " + name + " on " + GetGameObject()->GetPath());
        return false;
    }
    m_Current = name;
    m_Time = 0;
    m_Pass = 0;
    m_Playing = true;
    m_FirstFrame = true;
    // The first frame shows at once, while events at time 0 wait for the next Update, where
    // m_FirstFrame makes the start inclusive.
    Apply(*clip, 0);
    return true;
}

void UIAnimation::Stop() { m_Playing = false; }

bool UIAnimation::IsPlaying(const std::string& name) const
{
    return m_Playing && (name.empty() || name == m_Current);
}

void UIAnimation::SeekToEnd(bool fireEvents)
{
    const UIAnimationClip* clip = GetClip(m_Current);
    if (!clip) return;
    float len = clip->Length();
    float from = m_Time;
    // A running clip fires what remains after its current time; a stopped one counts from 0 with
    // the start included, so its events up to the end all fire.
    bool first = m_FirstFrame || !m_Playing;
    if (!m_Playing) from = 0;
    m_Time = len;
    m_FirstFrame = false;
    // Looping clips stop here too; a ClampForever clip that was playing goes on holding its last
    // frame.
    if (clip->wrap != UIAnimationClip::Wrap::ClampForever) m_Playing = false;
    Handle<UIAnimation> self(this);
    Apply(*clip, len);
    if (fireEvents) FireEvents(*clip, from, len, first);
}

void UIAnimation::SeekToEnd(const std::string& name, bool fireEvents)
{
    if (!GetClip(name))
    {
        Log::Error("no animation clip " + name + " on " + GetGameObject()->GetPath());
        return;
    }
    if (m_Current != name || !m_Playing)
    {
        m_Current = name;
        m_Time = 0;
        m_Playing = true;
        m_FirstFrame = true;
    }
    SeekToEnd(fireEvents);
}

// Leaves current clip, time and playing flag alone, fires no events, and ignores an unknown name.
void UIAnimation::Sample(const std::string& name, float time)
{
    if (const UIAnimationClip* clip = GetClip(name)) Apply(*clip, time);
}

void UIAnimation::OnEnable()
{
    if (m_PlayAutomatically && !m_DefaultClip.empty()) Play(m_DefaultClip);
}

// Takes events in the range (from, to], or [from, to] when inclusiveFrom is set, so consecutive
// steps neither miss nor repeat one. With steps 0.2 to 0.4 and 0.4 to 0.6, an event at 0.4 fires
// in the first. Events due together fire in list order, not by time.
void UIAnimation::FireEvents(const UIAnimationClip& clip, float from, float to, bool inclusiveFrom)
{
    std::vector<std::string> due;
    for (const auto& e : clip.events)
        if ((e.time > from || (inclusiveFrom && e.time >= from)) && e.time <= to) due.push_back(e.name);
    if (due.empty()) return;
    Handle<UIAnimation> self(this);
    Handle<GameObject> go(GetGameObject());
    for (const auto& name : due)
    {
        if (!go) return;
        SendMessage(go.Get(), name);
        if (!self) return;
        onClipEvent.Invoke(name);
        if (!self) return;
    }
}

void UIAnimation::Update()
{
    if (!m_Playing) return;
    const UIAnimationClip* clip = GetClip(m_Current);
    if (!clip)
    {
        m_Playing = false;
        return;
    }
    const Clock& clock = Clock::Get();
    float dt = static_cast<float>(m_IgnoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime()) * m_Speed;
    float len = clip->Length();
    float prev = m_Time;
    bool first = m_FirstFrame;
    // Cleared before any event, so that a Play called from a handler can set it again.
    m_FirstFrame = false;
    m_Time += dt;
    Handle<UIAnimation> self(this);
    using Wrap = UIAnimationClip::Wrap;
    // Copy what is needed: an event handler may replace the clip list.
    UIAnimationClip c = *clip;
    // A looping clip of zero length must take this branch too, because the pass loop below would
    // never finish subtracting 0.
    if (c.wrap == Wrap::Once || c.wrap == Wrap::ClampForever || len <= 0)
    {
        if (m_Time >= len)
        {
            m_Time = len;
            // Stopped before the events fire; otherwise a Play from an end event would be undone.
            if (c.wrap != Wrap::ClampForever) m_Playing = false;
        }
        Apply(c, m_Time);
        FireEvents(c, prev, m_Time, first);
        return;
    }
    // Loop and ping-pong: events by the time within the pass.
    while (m_Time >= len)
    {
        float cycleFrom = prev;
        FireEvents(c, cycleFrom, len, first);
        if (!self) return;
        first = true;
        prev = 0;
        m_Time -= len;
        ++m_Pass;
    }
    float t = m_Time;
    // Odd passes run backwards: length 2 at 0.5 shows the frame for 1.5. Events still use the
    // unmirrored 0.5.
    if (c.wrap == Wrap::PingPong && (m_Pass % 2) == 1) t = len - m_Time;
    Apply(c, t);
    FireEvents(c, prev, m_Time, first);
}

namespace
{
// Keys must be sorted by time; outside their range the first or last value holds. Keys 0 at time 0
// and 60 at 0.5 give 30 at 0.25. Two keys at one time make a jump: the earlier value holds at that
// exact time, the later one leads afterwards.
float Evaluate(const std::vector<UIAnimationKey>& keys, float t)
{
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (t <= keys[i].time)
        {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}
}  // namespace

// Tracks apply in list order, so the last one wins when two drive the same property. A track
// without keys writes 0. A component the property needs but the target lacks is passed over
// silently.
void UIAnimation::Apply(const UIAnimationClip& clip, float time)
{
    GameObject* self = GetGameObject();
    for (const auto& track : clip.tracks)
    {
        GameObject* target = track.path.empty() ? self : self->FindChild(track.path);
        if (!target)
        {
            std::string key = clip.name + ":" + track.path;
            // Apply runs every frame during play, so each clip and path pair is reported once per
            // component.
            if (std::find(m_Warned.begin(), m_Warned.end(), key) == m_Warned.end())
            {
                m_Warned.push_back(key);
                Log::Error("animation " + clip.name + " on " + self->GetPath() + ": no object " + track.path);
            }
            continue;
        }
        float v = Evaluate(track.keys, time);
        const std::string& p = track.property;
        Transform& tr = target->GetTransform();
        if (p == "position.x")
        {
            Vec3 lp = tr.LocalPosition();
            tr.SetLocalPosition({v, lp.y, lp.z});
        }
        else if (p == "position.y")
        {
            Vec3 lp = tr.LocalPosition();
            tr.SetLocalPosition({lp.x, v, lp.z});
        }
        else if (p == "scale")
        {
            Vec3 s = tr.LocalScale();
            tr.SetLocalScale({v, v, s.z});
        }
        else if (p == "scale.x")
        {
            Vec3 s = tr.LocalScale();
            tr.SetLocalScale({v, s.y, s.z});
        }
        else if (p == "scale.y")
        {
            Vec3 s = tr.LocalScale();
            tr.SetLocalScale({s.x, v, s.z});
        }
        else if (p == "rotation")
            tr.SetLocalRotation(v);
        else if (p == "alpha")
        {
            if (auto* r = target->GetComponent<UIRect>()) r->SetAlpha(v);
        }
        else if (p.rfind("color.", 0) == 0)
        {
            if (auto* w = target->GetComponent<UIWidget>())
            {
                Color c = w->GetColor();
                // A name of any other length becomes '?', which matches no channel and leaves the
                // colour as it was.
                char ch = p.size() == 7 ? p[6] : '?';
                if (ch == 'r') c.r = v;
                if (ch == 'g') c.g = v;
                if (ch == 'b') c.b = v;
                if (ch == 'a') c.a = v;
                w->SetColor(c);
            }
        }
        else if (p == "width")
        {
            if (auto* w = target->GetComponent<UIWidget>()) w->SetWidth(static_cast<int>(std::lround(v)));
        }
        else if (p == "height")
        {
            if (auto* w = target->GetComponent<UIWidget>()) w->SetHeight(static_cast<int>(std::lround(v)));
        }
        else if (p == "fillAmount")
        {
            if (auto* s = target->GetComponent<UISprite>()) s->SetFillAmount(v);
        }
        else if (p == "active")
            target->SetActive(v >= 0.5f);
        else
        {
            std::string key = clip.name + ":" + p;
            if (std::find(m_Warned.begin(), m_Warned.end(), key) == m_Warned.end())
            {
                m_Warned.push_back(key);
                Log::Warning("animation " + clip.name + ": unknown property " + p);
            }
        }
    }
}
}  // namespace platform::ui
