// Touch routing: depth order, disabled colliders, clicks, drags and the back key.
#include "platform/runtime/Input.h"
#include "platform/ui/UIFixture.h"

namespace uitest
{
// Places widgets with colliders under the UI root and checks which object the event system picks
// for a screen point, and what a touch there sets off. HitTest and IsOverUI are asked directly,
// while taps, drags and the back key are queued as input and take effect as frames are stepped, so
// click counts are read after a Frames call. Each target made by Add counts its own clicks, which
// lets a test see both the hit and the absence of a second one. The later tests follow a click on
// into UIButton, its state and the message it sends.
class TouchTest : public UITest
{
protected:
    struct Target
    {
        GameObject* go;
        BoxCollider* collider;
        int clicks = 0;
    };
    Target* Add(const std::string& name, GameObject* parent, int depth, Vec2 pos = {0, 0})
    {
        auto* go = GameObject::Create(name, parent);
        go->GetTransform().SetLocalPosition(pos.x, pos.y);
        auto* w = go->AddComponent<UIContainer>();
        w->SetDimensions(200, 100);
        w->SetDepth(depth);
        // The record sits on the heap because the click handler keeps its raw address. Growing
        // m_Targets moves the unique_ptr but not the Target, so the handler's pointer stays valid.
        // The two initialisers leave clicks at its default of 0.
        auto t = std::make_unique<Target>(Target{go, go->AddComponent<BoxCollider>()});
        Target* raw = t.get();
        UIEventListener::Get(go)->onClick.Subscribe([raw] { ++raw->clicks; });
        m_Targets.push_back(std::move(t));
        return raw;
    }
    // Keeps the records alive for the handlers that write to them; as a fixture member it is
    // destroyed after TearDown has run.
    std::vector<std::unique_ptr<Target>> m_Targets;
};

struct RoutingCase
{
    const char* name;
    bool topEnabled;
    bool topActive;
    // Used as an index into the array all in the test, so the order there must match.
    int expected;  // 0 bottom, 1 middle, 2 top
};

class RoutingTable : public TouchTest, public ::testing::WithParamInterface<RoutingCase>
{
};

TEST_P(RoutingTable, TopmostEnabledColliderGetsTheTap)
{
    const RoutingCase& c = GetParam();
    Target* bottom = Add("Bottom", m_Root, 1);
    Target* middle = Add("Middle", m_Root, 3);
    Target* top = Add("Top", m_Root, 5);
    // Disabling the collider and deactivating the whole object are separate switches. Either one
    // alone must drop the top target, and the tap then goes to depth 3, not to depth 1.
    top->collider->SetEnabled(c.topEnabled);
    top->go->SetActive(c.topActive);
    Target* all[] = {bottom, middle, top};
    EXPECT_EQ(UIEventSystem::Get().HitTest(Px(0, 0)), all[c.expected]->go);
    TapScreen(Px(10, 10));
    Frames(2);
    // All three counters are checked, so a tap that reaches the right target but also passes
    // through to one below fails.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i]->clicks, i == c.expected ? 1 : 0) << c.name << " target " << i;
}

INSTANTIATE_TEST_SUITE_P(Depth, RoutingTable,
                         ::testing::Values(RoutingCase{"top enabled", true, true, 2},
                                           RoutingCase{"top disabled lets it through", false, true, 1},
                                           RoutingCase{"top inactive", true, false, 1}));

TEST_F(TouchTest, PanelDepthComesBeforeWidgetDepth)
{
    auto* high = GameObject::Create("HighPanel", m_Root);
    high->AddComponent<UIPanel>()->SetDepth(50);
    // Widget depth 0 in a panel of depth 50 beats widget depth 40 directly under the root: panel
    // depths are compared first.
    Target* inHigh = Add("InHigh", high, 0);
    Target* deep = Add("Deep", m_Root, 40);
    EXPECT_EQ(UIEventSystem::Get().HitTest(Px(0, 0)), inHigh->go);
    // At -1 the panel falls behind and the other target wins. No frame is stepped in between, so
    // HitTest has to use the new depth at once.
    high->GetComponent<UIPanel>()->SetDepth(-1);
    EXPECT_EQ(UIEventSystem::Get().HitTest(Px(0, 0)), deep->go);
}

TEST_F(TouchTest, ClippedCollidersAndEmptyPointsAreNotHit)
{
    auto* clip = GameObject::Create("Clip", m_Root);
    auto* p = clip->AddComponent<UIPanel>();
    p->SetClipping(UIPanel::Clipping::SoftClip);
    p->SetBaseClipRegion({0, 0, 100, 100});
    // The clip region is 100 x 100 and the target sits 200 up, so its collider exists there but is
    // clipped away.
    Add("Outside", clip, 1, {0, 200});
    EXPECT_EQ(UIEventSystem::Get().HitTest(Px(0, 200)), nullptr);
    EXPECT_FALSE(UIEventSystem::Get().IsOverUI(Px(0, 200)));
    // A second target in the same panel, within the region, shows that the misses above come from
    // the clipping and not from the panel as a whole.
    Target* inside = Add("Inside", clip, 1, {0, 0});
    EXPECT_TRUE(UIEventSystem::Get().IsOverUI(Px(0, 0)));
    EXPECT_EQ(UIEventSystem::Get().HitTest(Px(0, 0)), inside->go);
}

TEST_F(TouchTest, PressAndReleaseClicksOnceAndADragAwayDoesNot)
{
    Target* t = Add("Button", m_Root, 1);
    auto* b = t->go->AddComponent<UIButton>();
    int buttonClicks = 0;
    b->onClick.Subscribe([&] { ++buttonClicks; });
    Frames(1);
    // Began and Ended are pushed with a frame between them so that the Pressed state can be seen
    // before the release.
    Input::Get().PushTouch(TouchPhase::Began, Px(0, 0));
    Frames(1);
    EXPECT_EQ(b->GetState(), UIButton::State::Pressed);
    EXPECT_EQ(UIEventSystem::Get().PressedObject(), t->go);
    Input::Get().PushTouch(TouchPhase::Ended, Px(0, 0));
    Frames(1);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(b->GetState(), UIButton::State::Normal);

    // The drag starts on the button and ends 300 units above it, well past its height of 100, so
    // the release must not count as a click.
    QueueDrag(Px(0, 0), Px(0, 300), 4);
    Frames(8);
    EXPECT_EQ(buttonClicks, 1);

    // A disabled button ignores the tap and stays Disabled instead of returning to Normal.
    b->SetIsEnabled(false);
    TapObject(t->go);
    Frames(2);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(b->GetState(), UIButton::State::Disabled);
}

TEST_F(TouchTest, BackKeyAndTouchEventsAreSeparate)
{
    int back = 0, ends = 0;
    // These subscriptions sit on the global event system and refer to locals of this test;
    // UITest::TearDown clears both lists.
    UIEventSystem::Get().OnBack.Subscribe([&] { ++back; });
    UIEventSystem::Get().OnTouchEnd.Subscribe([&](Vec2) { ++ends; });
    Input::Get().PushBack();
    Frames(2);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(ends, 0);
    // Maps to pixel (660, 40), still on the screen. OnTouchEnd has to report touches that hit no
    // object too.
    TapScreen(Px(300, 600));  // nothing there
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(TouchTest, ButtonClickSendsItsTemplateMessageToTheLayer)
{
    auto* layer = GameObject::Create("Layer", m_Root);
    auto* panel = layer->AddComponent<UIPanel>();
    int handled = 0;
    RegisterHandler(panel, "OnClickClose", [&] { ++handled; });
    Target* t = Add("Close", layer, 1);
    // The button holds just the message name. The handler belongs to the panel on the parent
    // object, so the click has to find its way from the child to the layer.
    t->go->AddComponent<UIButton>()->m_OnClickMessage = "OnClickClose";
    TapObject(t->go);
    Frames(2);
    EXPECT_EQ(handled, 1);
    // A destroyed owner's handler is gone; the message then only warns.
    testsupport::LogCapture log;
    // Destroys the panel component and not its object, so the button below it can still be tapped.
    GameObject::Destroy(panel);
    Frames(1);
    TapObject(t->go);
    Frames(2);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(log.Contains("nobody handles the message OnClickClose"));
}
}  // namespace uitest
