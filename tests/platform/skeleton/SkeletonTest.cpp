// Skeleton data parsing and the posed instance: setup pose, slots and attachments by name,
// colours, draw order and world transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::skeleton;

namespace
{
std::string FixtureText()
{
    std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/skeleton/test_rig.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Parsed on the first call and shared by the tests after that. Each test poses its own Skeleton
// built from it, so changes to slots, bones and draw order don't leak into the next test.
SkeletonDataPtr Fixture()
{
    static SkeletonDataPtr data = SkeletonData::Parse(FixtureText(), "test_rig");
    return data;
}

std::vector<std::string> DrawOrderNames(const Skeleton& s)
{
    std::vector<std::string> out;
    for (const Slot* slot : s.DrawOrder()) out.push_back(slot->Name());
    return out;
}

// Compares with a tolerance because rotated positions come from sines and cosines in floating
// point, where a quarter turn rarely gives an exact zero.
void ExpectNear(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}
}  // namespace

TEST(SkeletonData, ParsesTheFixtureRig)
{
    auto data = Fixture();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Bones().size(), 3u);
    EXPECT_EQ(data->Slots().size(), 5u);
    // A bone stores its parent as an index into the bone list, so the index is compared and not a
    // name or a pointer.
    EXPECT_EQ(data->FindBone("arm")->parent, data->FindBone("body")->index);
    ASSERT_TRUE(data->FindAnimation("action"));
    EXPECT_FLOAT_EQ(data->FindAnimation("action")->duration, 1.0f);
    // Events used by an animation without a declaration are declared on the fly.
    EXPECT_TRUE(data->FindEvent("start"));
    EXPECT_EQ(data->FindEvent("end")->stringValue, "done");
    // The duration defaults to the last key.
    const Attachment* hand = data->FindAttachment(data->FindSlotIndex("arm"), "hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->width, 32);  // from the region
    EXPECT_EQ(data->Regions()[hand->regionIndex].name, "c");
}

TEST(SkeletonData, BrokenRigsAreRefusedWithTheirReason)
{
    // `reason` is a fragment looked for inside the error text, so the wording around it may change
    // freely. `what` only labels a failed check.
    struct Case
    {
        const char* what;
        std::string text;
        const char* reason;
    };
    // A valid atlas whose one region fills its 8 x 8 page exactly. With it in place, a case can
    // fail only through the body added to it.
    const std::string page = R"("atlas": {"pages": [{"file": "p.png", "width": 8, "height": 8, "regions": [{"name": "r", "x": 0, "y": 0, "w": 8, "h": 8}]}]})";
    // Joins the atlas and a body into one object: the "no bones" case becomes {"atlas":
    // {...},"bones": []}. The two malformed documents and the last case are written out whole, the
    // last because its fault is in the atlas itself: x 4 plus width 8 ends at 12 on a page 8 wide.
    auto rig = [&](const std::string& body) { return "{" + page + "," + body + "}"; };
    const Case cases[] = {
        {"not JSON", "{\"bones\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no bones", rig(R"("bones": [])"), "no bones"},
        {"parent listed later", rig(R"("bones": [{"name": "a", "parent": "b"}, {"name": "b"}])"), "not listed before"},
        {"duplicate bone", rig(R"("bones": [{"name": "a"}, {"name": "a"}])"), "listed twice"},
        {"rotation not a number", rig(R"("bones": [{"name": "a", "rotation": "x"}])"), "not a number"},
        {"slot on unknown bone", rig(R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "zz"}])"), "unknown bone"},
        {"setup attachment not in skin", rig(R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}])"), "not in the skin"},
        {"unknown region", rig(R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skin": {"s": {"x": {"region": "nope"}}})"), "unknown atlas region"},
        {"texture without size", rig(R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skin": {"s": {"x": {"texture": "t.png"}}})"), "width and a height"},
        {"skin of unknown slot", rig(R"("bones": [{"name": "a"}], "skin": {"q": {}})"), "no such slot"},
        {"bad colour", rig(R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}])"), "rrggbbaa"},
        {"keys out of order", rig(R"("bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"), "time order"},
        {"negative event time", rig(R"("bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": -1, "name": "e"}]}})"), "negative time"},
        {"duration before a key", rig(R"("bones": [{"name": "a"}], "animations": {"x": {"duration": 0.5, "events": [{"time": 1, "name": "e"}]}})"), "after its duration"},
        {"unknown curve", rig(R"("bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bezier"}]}}}})"), "unknown curve"},
        {"region outside page", R"({"atlas": {"pages": [{"file": "p.png", "width": 8, "height": 8, "regions": [{"name": "r", "x": 4, "y": 0, "w": 8, "h": 8}]}]}, "bones": [{"name": "a"}]})", "outside its page"},
    };
    for (const Case& c : cases)
    {
        // A new capture and a new error string for each case, so a message left by an earlier case
        // can't satisfy this one.
        testsupport::LogCapture log;
        std::string error;
        EXPECT_FALSE(SkeletonData::Parse(c.text, "broken", &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(log.Contains("[ERROR!]")) << c.what;
        // The log line has to carry the name given to Parse, which tells a reader of the log which
        // rig failed.
        EXPECT_TRUE(log.Contains("broken")) << c.what;
    }
}

TEST(Skeleton, FreshPoseTakesTheSetup)
{
    Skeleton s(Fixture());
    EXPECT_EQ(s.FindSlot("body")->AttachmentName(), "body_a");
    EXPECT_EQ(s.FindSlot("body")->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(s.FindSlot("face")->GetAttachment(), nullptr);
    // An empty slot reports an empty name, so callers need no null check before asking for it.
    EXPECT_EQ(s.FindSlot("face")->AttachmentName(), "");
    EXPECT_EQ(s.FindSlot("blink")->GetColor().a, 0.f);
    EXPECT_EQ(DrawOrderNames(s), (std::vector<std::string>{"back", "body", "arm", "face", "blink"}));
}

TEST(Skeleton, MissingNamesGiveNone)
{
    Skeleton s(Fixture());
    EXPECT_EQ(s.FindSlot("tail"), nullptr);
    EXPECT_EQ(s.FindBone("tail"), nullptr);
    EXPECT_EQ(s.GetAttachment("face", "face_3"), nullptr);
    EXPECT_EQ(s.GetAttachment("tail", "face_1"), nullptr);
    // An attachment belongs to its slot: the same name on another slot is not found.
    EXPECT_EQ(s.GetAttachment("body", "face_1"), nullptr);
    EXPECT_NE(s.GetAttachment("face", "face_1"), nullptr);
}

TEST(Skeleton, AttachmentAndColourChangesShowInTheSlots)
{
    Skeleton s(Fixture());
    testsupport::LogCapture log;
    EXPECT_TRUE(s.SetAttachment("face", "face_2"));
    EXPECT_EQ(s.FindSlot("face")->AttachmentName(), "face_2");
    // Unknown names change nothing.
    EXPECT_FALSE(s.SetAttachment("face", "face_9"));
    EXPECT_FALSE(s.SetAttachment("tail", "face_1"));
    EXPECT_EQ(s.FindSlot("face")->AttachmentName(), "face_2");
    // One warning for the unknown attachment and one for the unknown slot. The successful change
    // before them logs nothing.
    EXPECT_EQ(log.Count("[WARNING!]"), 2u);
    // The empty name is a valid request to clear the slot and returns true, unlike an unknown
    // name, which is refused and leaves the slot as it was.
    EXPECT_TRUE(s.SetAttachment("face", ""));
    EXPECT_EQ(s.FindSlot("face")->GetAttachment(), nullptr);

    s.FindSlot("blink")->SetColor(Color::White());
    EXPECT_EQ(s.FindSlot("blink")->GetColor(), Color::White());
    // Puts back the transparent colour that "blink" has in the setup, undoing the white set above.
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.FindSlot("blink")->GetColor().a, 0.f);
}

TEST(Skeleton, DrawOrderChangesApplyToDrawingAndResetWithTheSetup)
{
    Skeleton s(Fixture());
    ASSERT_TRUE(s.MoveToEndOfDrawOrder("body"));
    EXPECT_FALSE(s.MoveToEndOfDrawOrder("tail"));
    // DrawOrder gives access to the live list, so a swap takes effect directly. The setup order
    // back, body, arm, face, blink becomes back, arm, face, blink, body after the move, and the
    // swap then exchanges the first two.
    std::swap(s.DrawOrder()[0], s.DrawOrder()[1]);
    EXPECT_EQ(DrawOrderNames(s), (std::vector<std::string>{"arm", "back", "face", "blink", "body"}));

    // Drawing follows the order: visible slots only (face has nothing, blink is transparent).
    s.UpdateWorldTransform();
    std::vector<render::DrawItem> items;
    // Three of the five slots give an item: arm, back and body, in that order.
    EXPECT_EQ(BuildDrawItems(s, Affine2D{}, 0, nullptr, items), 3u);
    // Red is the setup colour of "body" alone among the visible slots' expected results here, so
    // it identifies the last item.
    EXPECT_EQ(items.back().quad[0].color, (Color{1, 0, 0, 1}));  // body, now drawn last

    s.SetSlotsToSetupPose();
    EXPECT_EQ(DrawOrderNames(s), (std::vector<std::string>{"back", "body", "arm", "face", "blink"}));
}

TEST(Skeleton, WorldTransformsChainThroughParents)
{
    Skeleton s(Fixture());
    // The skeleton's own offset shifts the whole rig: the 5 shows up in the x of both bones below.
    s.x = 5;
    s.UpdateWorldTransform();
    ExpectNear(s.FindBone("body")->WorldPosition(), {5, 100});
    ExpectNear(s.FindBone("arm")->WorldPosition(), {55, 100});
    // The arm is turned a quarter: its attachment's x offset of 10 points up.
    Vec2 corners[4];
    ASSERT_TRUE(AttachmentCorners(*s.FindSlot("arm"), corners));
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre whatever the
    // rotation.
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // The arm bone is at (55, 100). Its offset (10, 0) turned by 90 degrees becomes (0, 10), which
    // gives (55, 110).
    ExpectNear(centre, {55, 110});

    s.FindBone("body")->rotation = 180;
    // Setting a rotation doesn't move the children by itself; world positions are read after this
    // call. The arm sits 50 to the right of the body at x 5, so half a turn puts it 50 to the
    // left, at -45.
    s.UpdateWorldTransform();
    ExpectNear(s.FindBone("arm")->WorldPosition(), {-45, 100});
}
