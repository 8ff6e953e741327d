// Animation tracks: events at their authored times, once per pass, across loop wraps and long
// steps; setting, re-setting and unknown names; posing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/skeleton/AnimationState.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::skeleton;

namespace
{
SkeletonDataPtr Fixture()
{
    static SkeletonDataPtr data = [] {
        std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/skeleton/test_rig.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return SkeletonData::Parse(ss.str(), "test_rig");
    }();
    return data;
}

struct Fired
{
    std::string name;
    double trackTime;
    uint64_t entry;
};

// Records every event with the track time at which it fired.
struct Recorder
{
    explicit Recorder(AnimationState& state)
    {
        state.OnEvent.Subscribe([this](TrackEntry& e, const EventData& ev) { events.push_back({ev.name, e.trackTime, e.id}); });
        state.OnComplete.Subscribe([this](TrackEntry&) { ++completions; });
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (auto& f : events) out.push_back(f.name);
        return out;
    }
    std::map<std::string, int> Counts() const
    {
        std::map<std::string, int> out;
        for (auto& f : events) ++out[f.name];
        return out;
    }
    std::vector<Fired> events;
    int completions = 0;
};

constexpr float kStep = 1.0f / 64;
using Names = std::vector<std::string>;
}  // namespace

TEST(AnimationState, EventsFireInTheStepThatReachesTheirTime)
{
    AnimationState state(Fixture());
    Recorder rec(state);
    ASSERT_TRUE(state.SetAnimation(0, "action", false));
    for (int i = 0; i < 100; ++i) state.Update(kStep);
    ASSERT_EQ(rec.Names(), (Names{"face", "talking", "end"}));
    EXPECT_DOUBLE_EQ(rec.events[0].trackTime, 0.25);
    EXPECT_DOUBLE_EQ(rec.events[1].trackTime, 0.5);
    EXPECT_DOUBLE_EQ(rec.events[2].trackTime, 1.0);
    EXPECT_EQ(rec.completions, 1);
    EXPECT_TRUE(state.GetCurrent(0)->complete);
}

TEST(AnimationState, LoopEventsFireOncePerPassWhateverTheStep)
{
    // "start" at 0, "mid" at 0.5, "end" at 1.0 of a 1 s loop, over 3.25 s.
    for (float step : {1.0f / 64, 0.1f, 0.25f, 0.75f, 1.0f, 3.25f})
    {
        AnimationState state(Fixture());
        Recorder rec(state);
        state.SetAnimation(0, "loop", true);
        int steps = static_cast<int>(std::lround(3.25 / step));
        for (int i = 0; i < steps; ++i) state.Update(step);
        auto counts = rec.Counts();
        EXPECT_EQ(counts["start"], 4) << "step " << step;  // at 0, 1, 2 and 3
        EXPECT_EQ(counts["mid"], 3) << "step " << step;
        EXPECT_EQ(counts["end"], 3) << "step " << step;
        EXPECT_EQ(rec.completions, 3) << "step " << step;
    }
}

TEST(AnimationState, AStepOverSeveralEventsRaisesEachInOrder)
{
    AnimationState state(Fixture());
    Recorder rec(state);
    state.SetAnimation(0, "loop", true);
    state.Update(2.25f);
    EXPECT_EQ(rec.Names(), (Names{"start", "mid", "end", "start", "mid", "end", "start"}));
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 0.25f);

    AnimationState once(Fixture());
    Recorder rec2(once);
    once.SetAnimation(0, "action", false);
    once.Update(0.9f);
    EXPECT_EQ(rec2.Names(), (Names{"face", "talking"}));
    once.Update(5.0f);
    EXPECT_EQ(rec2.Names(), (Names{"face", "talking", "end"}));
    once.Update(5.0f);  // a finished one-shot stays silent
    EXPECT_EQ(rec2.events.size(), 3u);
    EXPECT_FLOAT_EQ(once.GetCurrent(0)->AnimationTime(), 1.0f);
}

TEST(AnimationState, SettingThePlayingAnimationAgainRestartsIt)
{
    AnimationState state(Fixture());
    Recorder rec(state);
    auto first = state.SetAnimation(0, "action", true);
    for (int i = 0; i < 40; ++i) state.Update(kStep);  // past "face" and "talking"
    ASSERT_EQ(rec.Names(), (Names{"face", "talking"}));
    EXPECT_TRUE(state.IsPlaying(0, "action", true));
    EXPECT_FALSE(state.IsPlaying(0, "action", false));

    // A caller that checks IsPlaying and does not set it keeps the entry and its time.
    EXPECT_EQ(state.GetCurrent(0), first);
    EXPECT_DOUBLE_EQ(first->trackTime, 40.0 / 64);

    // Setting it anyway is a restart: a new entry from time 0 whose events fire again.
    auto second = state.SetAnimation(0, "action", true);
    EXPECT_NE(second->id, first->id);
    EXPECT_EQ(second->trackTime, 0);
    for (int i = 0; i < 40; ++i) state.Update(kStep);
    EXPECT_EQ(rec.Names(), (Names{"face", "talking", "face", "talking"}));
    EXPECT_EQ(rec.events[2].entry, second->id);
}

TEST(AnimationState, AnEmptyOrUnknownNameChangesNothing)
{
    AnimationState state(Fixture());
    auto playing = state.SetAnimation(0, "loop", true);
    state.Update(0.3f);
    for (const char* name : {"", "no_such_animation"})
    {
        testsupport::LogCapture log;
        EXPECT_EQ(state.SetAnimation(0, name, false), nullptr);
        EXPECT_TRUE(log.Contains("[WARNING!]")) << name;
        EXPECT_EQ(state.GetCurrent(0), playing);
        EXPECT_FLOAT_EQ(static_cast<float>(playing->trackTime), 0.3f);
    }
    // An unknown name on an empty track leaves it empty.
    EXPECT_EQ(state.SetAnimation(1, "nope", true), nullptr);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
}

TEST(AnimationState, AHandlerThatReplacesTheTrackDropsTheOldEntrysPendingEvents)
{
    AnimationState state(Fixture());
    Names seen;
    state.OnEvent.Subscribe([&](TrackEntry& e, const EventData& ev) {
        seen.push_back(e.AnimationName() + ":" + ev.name);
        // The interrogation rigs go back to their talking loop on "end"; here on "face".
        if (ev.name == "face") state.SetAnimation(0, "loop", true);
    });
    state.SetAnimation(0, "action", false);
    state.Update(1.5f);  // face, talking and end are all crossed
    EXPECT_EQ(seen, (Names{"action:face"}));
    EXPECT_TRUE(state.IsPlaying(0, "loop", true));
    state.Update(kStep);
    EXPECT_EQ(seen, (Names{"action:face", "loop:start"}));
}

TEST(AnimationState, ApplyPosesBonesFromTheSetupAndKeysSlots)
{
    auto data = Fixture();
    Skeleton s(data);
    AnimationState state(data);
    state.SetAnimation(0, "action", false);
    struct Case
    {
        float time, armRotation, bodyX;
    };
    // Linear rotation 0 -> 90 over the first half; the stepped translate holds 10 until 1.0.
    for (Case c : {Case{0, 90, 0}, Case{0.25f, 135, 5}, Case{0.5f, 180, 10}, Case{0.75f, 180, 10}, Case{1.0f, 180, 20}})
    {
        AnimationState at(data);
        at.SetAnimation(0, "action", false);
        at.Update(c.time);
        at.Apply(s);
        EXPECT_FLOAT_EQ(s.FindBone("arm")->rotation, c.armRotation) << c.time;  // setup 90 + key
        EXPECT_FLOAT_EQ(s.FindBone("body")->x, c.bodyX) << c.time;
    }

    AnimationState swap(data);
    swap.SetAnimation(0, "swap", false);
    swap.Update(0.25f);
    swap.Apply(s);
    EXPECT_EQ(s.FindSlot("body")->AttachmentName(), "body_b");
    EXPECT_FLOAT_EQ(s.FindSlot("body")->GetColor().a, 0.75f);
    swap.Update(0.5f);
    swap.Apply(s);
    EXPECT_EQ(s.FindSlot("body")->GetAttachment(), nullptr);

    // A track without bone keys leaves bones at the setup pose.
    AnimationState still(data);
    still.SetAnimation(0, "still", true);
    still.Apply(s);
    EXPECT_FLOAT_EQ(s.FindBone("arm")->rotation, 90);
    EXPECT_FLOAT_EQ(s.FindBone("body")->x, 0);
}

TEST(AnimationState, ClearingAndReplacingRaiseEnd)
{
    AnimationState state(Fixture());
    Names ended;
    state.OnEnd.Subscribe([&](TrackEntry& e) { ended.push_back(e.AnimationName()); });
    state.SetAnimation(0, "loop", true);
    state.SetAnimation(0, "action", false);
    state.SetAnimation(2, "still", true);
    state.ClearTracks();
    EXPECT_EQ(ended, (Names{"loop", "action", "still"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(2), nullptr);
}
