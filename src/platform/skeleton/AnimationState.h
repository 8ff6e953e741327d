#pragma once
// Animation tracks over one skeleton data. Each track plays one animation, looping or once;
// higher tracks are applied after lower ones. Update advances the tracks and raises each event
// in the step in which the track time reaches it, once per pass (also across a loop wrap, and
// for every event a long step jumps over); Apply poses a skeleton.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton
{
struct TrackEntry
{
    int trackIndex = 0;
    const Animation* animation = nullptr;
    bool loop = false;
    double trackTime = 0;  // seconds since it was set (not wrapped)
    float timeScale = 1;
    uint64_t id = 0;       // unique per SetAnimation: a restart gets a new id
    int completedLoops = 0;
    bool complete = false;  // a one-shot entry reached its end (it keeps its last pose)
    bool begun = false;     // advanced at least once (events at time 0 fire on the first step)
    double cycleTime = 0;   // loops: the position inside the current cycle, kept exact

    const std::string& AnimationName() const { return animation->name; }
    float Duration() const { return animation->duration; }
    // The time inside the animation: wrapped for loops, held at the end for one-shots.
    float AnimationTime() const;
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState
{
public:
    explicit AnimationState(SkeletonDataPtr data);

    // Replaces what plays on the track with `name` from its start, even when the same animation
    // already plays there (callers that must not restart check IsPlaying first). An empty or
    // unknown name is logged and changes nothing; the result is then null.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Null when the track is empty.
    TrackEntryPtr GetCurrent(int track) const;
    bool IsPlaying(int track, std::string_view name, bool loop) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by delta (scaled), then raises the events and completions it crossed,
    // in track order and time order. A handler may set or clear tracks: events still pending for
    // an entry that is no longer current are dropped.
    void Update(float delta);
    // Bones go back to the setup pose, then every track's timelines are applied in track order.
    // Slots change only where a timeline keys them.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;

    Event<TrackEntry&, const EventData&> OnEvent;
    Event<TrackEntry&> OnStart;     // an entry was set
    Event<TrackEntry&> OnComplete;  // a loop finished a cycle, or a one-shot reached its end
    Event<TrackEntry&> OnEnd;       // an entry was replaced or cleared

    const SkeletonDataPtr& Data() const { return m_Data; }

    // A long pause is not replayed loop by loop beyond this many cycles in one step.
    static constexpr int kMaxCyclesPerUpdate = 1000;

private:
    struct Pending
    {
        TrackEntryPtr entry;
        const EventData* event;  // null: a completion
    };
    void Advance(const TrackEntryPtr& entry, double delta, std::vector<Pending>& out) const;
    void Replace(int track, TrackEntryPtr entry);

    SkeletonDataPtr m_Data;
    std::vector<TrackEntryPtr> m_Tracks;
    uint64_t m_NextId = 1;
};
}  // namespace platform::skeleton
