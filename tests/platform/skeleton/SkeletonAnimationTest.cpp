// The rig component in the frame loop: it advances with the clock while active, stands still
// while inactive, and keeps its listeners across a fresh initialisation.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::skeleton;

namespace
{
// Reads and parses the file again on each call, so a test here gets data of its own. A file that
// can't be opened gives an empty stream, and Parse then receives empty text.
SkeletonDataPtr Fixture()
{
    std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/skeleton/test_rig.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return SkeletonData::Parse(ss.str(), "test_rig");
}

class SkeletonAnimationTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        object = GameObject::Create("Rig");
        rig = object->AddComponent<SkeletonAnimation>();
        rig->SetSkeletonData(Fixture());
        // Subscribed once, before any test calls Initialize, so this list also shows whether a
        // listener outlives a rebuild of the rig.
        rig->OnEvent.Subscribe([this](TrackEntry&, const EventData& e) { events.push_back(e.name); });
    }
    GameObject* object = nullptr;
    SkeletonAnimation* rig = nullptr;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(SkeletonAnimationTest, AdvancesWithTheClockAndFiresEvents)
{
    rig->GetState()->SetAnimation(0, "action", false);
    // A frame is 1/64 s, which binary floating point holds exactly. These 16 and the next 48
    // therefore add up to exactly 1 s, the length of "action", with no rounding to delay "end" by
    // a frame.
    Frames(16);  // 0.25 s
    EXPECT_EQ(events, (std::vector<std::string>{"face"}));
    Frames(48);
    EXPECT_EQ(events, (std::vector<std::string>{"face", "talking", "end"}));
    // The late update posed the skeleton at the end of the action.
    EXPECT_FLOAT_EQ(rig->GetSkeleton()->FindBone("arm")->rotation, 180);
}

TEST_F(SkeletonAnimationTest, AnInactiveRigDoesNotUpdate)
{
    auto entry = rig->GetState()->SetAnimation(0, "loop", true);
    Frames(8);
    double before = entry->trackTime;
    // The loop may already have fired events, so the count is compared with this value and not
    // with zero.
    size_t fired = events.size();
    object->SetActive(false);
    Frames(200);
    EXPECT_DOUBLE_EQ(entry->trackTime, before);
    EXPECT_EQ(events.size(), fired);
    object->SetActive(true);
    Frames(8);
    // Only the 8 frames after reactivation count; the 200 spent inactive are not caught up.
    EXPECT_DOUBLE_EQ(entry->trackTime, before + 8 * testsupport::kStep);
}

TEST_F(SkeletonAnimationTest, InitializeStartsAFreshPoseAndKeepsListeners)
{
    rig->GetSkeleton()->SetAttachment("face", "face_2");
    rig->GetState()->SetAnimation(0, "action", false);
    rig->startingAnimation = "loop";
    rig->Initialize(true);
    // The fixture's "face" slot is empty in the setup pose, so a null attachment proves that
    // face_2 went with the old pose.
    EXPECT_EQ(rig->GetSkeleton()->FindSlot("face")->GetAttachment(), nullptr);
    EXPECT_TRUE(rig->GetState()->IsPlaying(0, "loop", true));
    Frames(1);
    // Only the new loop is heard: the replaced "action" fires nothing, and the listener from SetUp
    // is still attached.
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));

    // Without overwrite an existing instance of the same data stays.
    rig->GetSkeleton()->SetAttachment("face", "face_1");
    rig->Initialize(false);
    EXPECT_EQ(rig->GetSkeleton()->FindSlot("face")->AttachmentName(), "face_1");
}

TEST_F(SkeletonAnimationTest, AListenerMayInitialiseTheRigDuringAnEvent)
{
    rig->startingAnimation = "loop";
    rig->OnEvent.Subscribe([this](TrackEntry&, const EventData& e) {
        // The name check matters: the loop fires "start", and without the check that event would
        // rebuild the rig again.
        if (e.name == "face") rig->Initialize(true);
    });
    rig->GetState()->SetAnimation(0, "action", false);
    // One step crosses "face", "talking" and "end"; the rig is rebuilt at "face".
    rig->UpdateAnimation(1.5f);
    // "talking" and "end" lie in the same 1.5 s step but belong to the state that was replaced at
    // "face", so they are dropped.
    EXPECT_EQ(events, (std::vector<std::string>{"face"}));
    EXPECT_TRUE(rig->GetState()->IsPlaying(0, "loop", true));
    // The rebuilt loop has not advanced yet, so its "start" arrives with this step and not during
    // the rebuild.
    rig->UpdateAnimation(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"face", "start"}));
}

TEST_F(SkeletonAnimationTest, WithoutDataTheRigIsEmptyAndHarmless)
{
    auto* bare = GameObject::Create("Bare")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(bare->IsValid());
    EXPECT_EQ(bare->GetSkeleton(), nullptr);
    EXPECT_EQ(bare->GetState(), nullptr);
    // Frames must run through a rig that has neither a skeleton nor a state.
    Frames(3);
    bare->SetSkeletonData(nullptr);
    EXPECT_FALSE(bare->IsValid());
}
