/*
 * Runs animations on numbered tracks and turns their current times into a skeleton pose. Update
 * first moves every track and collects what was crossed, and only then calls handlers, so a
 * handler can change the tracks without upsetting the walk over them. Apply reads the times Update
 * left behind and changes only the skeleton. The sampling helpers at the top assume keys sorted by
 * time.
 */
#include "platform/skeleton/AnimationState.h"

#include <cmath>

#include "platform/runtime/Log.h"

namespace platform::skeleton
{
namespace
{
// Index of the last key at or before t; -1 when t lies before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float t)
{
    // The scan stops at the first later key, so order matters. Among equal times the last key
    // wins: with keys at 0, 1, 1, 2 and t = 1 the result is index 2.
    int lo = -1;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
    {
        if (keys[i].time <= t)
            lo = i;
        else
            break;
    }
    return lo;
}

// Fraction between key i and i + 1 at t, 0 for a stepped key or a key without a successor.
template <class Key>
float Blend(const std::vector<Key>& keys, int i, float t)
{
    if (i < 0 || i + 1 >= static_cast<int>(keys.size()) || keys[i].curve == CurveType::Stepped) return 0;
    float span = keys[i + 1].time - keys[i].time;
    // Keys at 1 and 3 with t = 1.5 give 0.5 / 2 = 0.25. The span test avoids dividing by zero.
    return span <= 0 ? 1.f : Clamp01((t - keys[i].time) / span);
}

// Needs at least one key, which Apply checks. Before the first key its value is held.
float Sample(const std::vector<FloatKey>& keys, float t)
{
    int i = KeyAt(keys, t);
    if (i < 0) return keys.front().value;
    float f = Blend(keys, i, t);
    // A fraction of 0 also covers the last key, where reading i + 1 would run past the end.
    return f == 0 ? keys[i].value : Lerp(keys[i].value, keys[i + 1].value, f);
}

Vec2 Sample(const std::vector<Vec2Key>& keys, float t)
{
    int i = KeyAt(keys, t);
    if (i < 0) return {keys.front().x, keys.front().y};
    float f = Blend(keys, i, t);
    if (f == 0) return {keys[i].x, keys[i].y};
    return {Lerp(keys[i].x, keys[i + 1].x, f), Lerp(keys[i].y, keys[i + 1].y, f)};
}

Color Sample(const std::vector<ColorKey>& keys, float t)
{
    int i = KeyAt(keys, t);
    if (i < 0) return keys.front().color;
    float f = Blend(keys, i, t);
    if (f == 0) return keys[i].color;
    const Color &a = keys[i].color, &b = keys[i + 1].color;
    return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}
}  // namespace

// With a duration of 2, a one-shot whose trackTime is 5 stays at 2. A loop uses cycleTime, which
// Advance has already wrapped.
float TrackEntry::AnimationTime() const
{
    float d = animation->duration;
    if (d <= 0) return 0;
    if (loop) return static_cast<float>(cycleTime);
    return trackTime >= d ? d : static_cast<float>(trackTime);
}

AnimationState::AnimationState(SkeletonDataPtr data) : m_Data(std::move(data)) {}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop)
{
    if (track < 0 || track > 64)
    {
        Log::Warning("animation state: track " + std::to_string(track) + " is out of range");
        return nullptr;
    }
    const Animation* anim = name.empty() ? nullptr : m_Data->FindAnimation(name);
    if (!anim)
    {
        Log::Warning("skeleton " + m_Data->Name() + ": no animation \"" + std::string(name) + "\"; track " +
                     std::to_string(track) + " keeps playing");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = anim;
    entry->loop = loop;
    entry->id = m_NextId++;
    // The new entry is in place before any handler runs: OnEnd for the old entry fires inside
    // Replace, then OnStart for the new one.
    Replace(track, entry);
    OnStart.Invoke(*entry);
    return entry;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const
{
    if (track < 0 || track >= static_cast<int>(m_Tracks.size())) return nullptr;
    return m_Tracks[track];
}

// A finished one-shot still counts as playing, because its entry stays on the track until it is
// replaced or cleared.
bool AnimationState::IsPlaying(int track, std::string_view name, bool loop) const
{
    auto e = GetCurrent(track);
    return e && e->animation->name == name && e->loop == loop;
}

void AnimationState::ClearTrack(int track) { Replace(track, nullptr); }

void AnimationState::ClearTracks()
{
    for (int i = 0; i < static_cast<int>(m_Tracks.size()); ++i) Replace(i, nullptr);
}

// The slot is updated before OnEnd, so a handler that asks for the current entry sees the new
// state. The local pointer keeps the old entry alive during the call. Clearing a track beyond the
// list does not grow it.
void AnimationState::Replace(int track, TrackEntryPtr entry)
{
    if (track < 0) return;
    if (track >= static_cast<int>(m_Tracks.size()))
    {
        if (!entry) return;
        m_Tracks.resize(track + 1);
    }
    TrackEntryPtr old = std::move(m_Tracks[track]);
    m_Tracks[track] = std::move(entry);
    if (old) OnEnd.Invoke(*old);
}

// Moves one entry and appends what it crossed to out in time order, without calling handlers.
void AnimationState::Advance(const TrackEntryPtr& entry, double delta, std::vector<Pending>& out) const
{
    const Animation& anim = *entry->animation;
    const double duration = anim.duration;
    // Events with start < t <= end; the start is included at the beginning of a pass.
    auto reached = [&](double start, double end, bool fromStart) {
        for (const EventKey& k : anim.events)
        {
            double t = k.time;
            // The start is normally excluded so that an event on the border of two steps fires
            // once: a step ending at 0.5 raises the event at 0.5, and the next step, starting
            // there, does not.
            if ((t > start || (fromStart && t == start)) && t <= end) out.push_back({entry, k.data});
        }
    };
    const double last = entry->trackTime;
    const bool fromStart = !entry->begun;
    entry->begun = true;
    entry->trackTime = last + delta;
    // A finished one-shot keeps counting trackTime but raises nothing more.
    if (entry->complete) return;

    // A loop without length also goes this way and completes once; in the cycle loop below it
    // would never use up the remaining time.
    if (!entry->loop || duration <= 0)
    {
        reached(last, std::min(entry->trackTime, duration), fromStart);
        if (entry->trackTime >= duration)
        {
            entry->complete = true;
            ++entry->completedLoops;
            out.push_back({entry, nullptr});
        }
        return;
    }

    double c = entry->cycleTime;
    double remaining = delta;
    bool open = fromStart;
    for (int cycles = 0;; ++cycles)
    {
        // With duration 1, position 0.8 and a step of 1.5, the passes leave 1.3, then 0.3, giving
        // two completions and a cycleTime of 0.3. A step ending exactly on the duration completes
        // the cycle and also raises events at time 0. At the cycle limit, time beyond the current
        // cycle is dropped.
        if (c + remaining < duration || cycles >= kMaxCyclesPerUpdate)
        {
            double end = std::min(c + remaining, duration);
            reached(c, end, open);
            entry->cycleTime = end >= duration ? 0 : end;
            return;
        }
        reached(c, duration, open);
        ++entry->completedLoops;
        out.push_back({entry, nullptr});
        remaining -= duration - c;
        // The next pass begins at once: its events at time 0 belong to this step.
        c = 0;
        open = true;
    }
}

void AnimationState::Update(float delta)
{
    double scaled = static_cast<double>(delta) * timeScale;
    // Written as a negation so that NaN is turned away along with zero and negative steps; time
    // does not run backwards.
    if (!(scaled > 0)) return;
    std::vector<Pending> pending;
    for (const TrackEntryPtr& e : m_Tracks)
    {
        if (!e) continue;
        double d = scaled * e->timeScale;
        if (d > 0) Advance(e, d, pending);
    }
    for (const Pending& p : pending)
    {
        // Compared by entry, not by animation, so restarting the same animation also drops what
        // its old entry still had queued. Pending holds a shared pointer, which keeps a replaced
        // entry valid until then.
        TrackEntryPtr current = GetCurrent(p.entry->trackIndex);
        if (current != p.entry) continue;  // replaced or cleared by an earlier handler
        if (p.event)
            OnEvent.Invoke(*p.entry, *p.event);
        else
            OnComplete.Invoke(*p.entry);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const
{
    if (skeleton.Data() != m_Data) return;  // a state built for other data poses nothing
    // Without this reset, a bone keyed by an animation that has since ended would keep its last
    // pose.
    skeleton.SetBonesToSetupPose();
    for (const TrackEntryPtr& e : m_Tracks)
    {
        if (!e) continue;
        const Animation& anim = *e->animation;
        float t = e->AnimationTime();
        for (const BoneTimeline& tl : anim.bones)
        {
            Bone& bone = *skeleton.Bones()[tl.bone];
            const BoneData& setup = bone.Data();
            // Offsets start from the setup pose, not from the bone's current value, so a higher
            // track replaces a lower one instead of adding to it. Setup 30 with a key of 10 gives
            // 40.
            if (!tl.rotate.empty()) bone.rotation = setup.rotation + Sample(tl.rotate, t);
            if (!tl.translate.empty())
            {
                Vec2 v = Sample(tl.translate, t);
                bone.x = setup.x + v.x;
                bone.y = setup.y + v.y;
            }
            if (!tl.scale.empty())
            {
                Vec2 v = Sample(tl.scale, t);
                // Scale keys are factors, not offsets: setup 2 with a key of 0.5 gives 1.
                bone.scaleX = setup.scaleX * v.x;
                bone.scaleY = setup.scaleY * v.y;
            }
        }
        for (const SlotTimeline& tl : anim.slots)
        {
            Slot& slot = *skeleton.Slots()[tl.slot];
            if (!tl.attachment.empty())
            {
                // Attachments switch at their key and are not blended. Before the first key the
                // slot keeps what it has; a key without a name empties it.
                int i = KeyAt(tl.attachment, t);
                if (i >= 0)
                {
                    const auto& name = tl.attachment[i].name;
                    slot.SetAttachment(name ? skeleton.GetAttachment(tl.slot, *name) : nullptr);
                }
            }
            // Colour keys are final values and are not combined with the slot's setup colour.
            if (!tl.color.empty()) slot.SetColor(Sample(tl.color, t));
        }
    }
}
}  // namespace platform::skeleton
