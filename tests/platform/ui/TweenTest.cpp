// Tweens and animation clips on the stepped clock (1/64 s a frame).
#include "platform/ui/UIFixture.h"

namespace uitest
{
// Runs tweens and animation clips by stepping whole frames and compares the animated values at
// known times. Durations and delays are multiples of 1/64 s, so a frame count lands exactly on a
// key moment: 32 frames are 0.5 s. The ease curves are checked apart from this, as plain functions
// without a scene. AnimationTest builds on the same widget helper and records clip events in a
// list, whose order and length show which events fired and how often.
class TweenTest : public UITest
{
protected:
    // The container is there because the alpha and colour tests read their result from the
    // object's UIWidget.
    GameObject* Widget()
    {
        auto* go = GameObject::Create("W", m_Root);
        go->AddComponent<UIContainer>();
        return go;
    }
};

struct EaseCase
{
    UITweener::Method method;
    float half;  // value at t = 0.5
};

class EaseTable : public ::testing::TestWithParam<EaseCase>
{
};

TEST_P(EaseTable, EndsAreFixedAndHalfIsKnown)
{
    auto c = GetParam();
    EXPECT_NEAR(UITweener::Ease(c.method, 0), 0, 1e-5f);
    EXPECT_NEAR(UITweener::Ease(c.method, 1), 1, 1e-5f);
    // The tolerance is wider here because the table gives its values rounded to four digits.
    EXPECT_NEAR(UITweener::Ease(c.method, 0.5f), c.half, 1e-3f);
}

// EaseIn and EaseOut mirror each other, so their half values add up to 1: 0.2929 + 0.7071. The
// symmetric EaseInOut passes through 0.5 like Linear.
INSTANTIATE_TEST_SUITE_P(Methods, EaseTable,
                         ::testing::Values(EaseCase{UITweener::Method::Linear, 0.5f},
                                           EaseCase{UITweener::Method::EaseIn, 0.2929f},
                                           EaseCase{UITweener::Method::EaseOut, 0.7071f},
                                           EaseCase{UITweener::Method::EaseInOut, 0.5f},
                                           EaseCase{UITweener::Method::BounceOut, 0.7656f}));

TEST_F(TweenTest, HalfTimeValueAndOneFinishCall)
{
    GameObject* go = Widget();
    auto* tw = TweenPosition::Begin(go, 1.f, {100, 0, 0});
    int finished = 0;
    tw->onFinished.Subscribe([&] { ++finished; });
    Frames(32);  // 0.5 s
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 50);
    // Now at 63 of 64 frames, one short of the full second, so the finish call must not have come
    // yet.
    Frames(31);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw->IsEnabled());
    // A finished tween disables itself; another second of frames shows that it does not report its
    // end again.
    Frames(64);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, DelayThenReverseBackToTheStart)
{
    GameObject* go = Widget();
    auto* tw = go->AddComponent<TweenAlpha>();
    tw->m_From = 0;
    tw->m_To = 1;
    tw->m_Duration = 0.5f;
    tw->m_StartDelay = 0.25f;
    // Called after the fields are set, so the tween starts from these values. Alpha has to stay at
    // m_From for the whole delay.
    tw->ResetToBeginning();
    int finished = 0;
    tw->onFinished.Subscribe([&] { ++finished; });
    auto* w = go->GetComponent<UIWidget>();
    Frames(16);  // the delay
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0);
    Frames(16);  // half of the pass
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0.5f);
    Frames(16);
    EXPECT_FLOAT_EQ(w->GetAlpha(), 1);
    EXPECT_EQ(finished, 1);

    // The way back takes no delay: after 8 frames (0.125 s, a quarter of the pass) alpha is
    // already 0.75, whereas a new delay of 0.25 s would have held it at 1.
    tw->PlayReverse();
    Frames(8);
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0.75f);
    Frames(8);
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0.5f);
    Frames(16);
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0);
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, PingPongAndLoopKeepGoing)
{
    GameObject* a = Widget();
    auto* ping = TweenScale::Begin(a, 0.5f, {2, 2, 1});
    // Begin has already returned here, but no frame has run, so the style applies from the first
    // pass.
    ping->m_Style = UITweener::Style::PingPong;
    GameObject* b = Widget();
    auto* loop = TweenRotation::Begin(b, 0.5f, 90);
    loop->m_Style = UITweener::Style::Loop;
    int finished = 0;
    ping->onFinished.Subscribe([&] { ++finished; });
    loop->onFinished.Subscribe([&] { ++finished; });
    Frames(48);  // 0.75 s: ping-pong on its way back, loop in its second pass
    // Scale went from 1 to 2 in 0.5 s and is 0.25 s into the way back, hence 1.5. The loop is 0.25
    // s into its second pass, half of 90 degrees.
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalRotation(), 45);
    // Both tweens have completed a pass by now, yet neither repeating style reports a finish.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(ping->IsEnabled());
}

TEST_F(TweenTest, ColourTweenAndZeroDuration)
{
    GameObject* go = Widget();
    // With a duration of 0 the end value is applied inside Begin; no frame is stepped before the
    // checks.
    auto* tw = TweenColor::Begin(go, 0, Color::Black());
    EXPECT_EQ(go->GetComponent<UIWidget>()->GetColor(), Color::Black());
    EXPECT_FALSE(tw->IsEnabled());
}

class AnimationTest : public TweenTest
{
protected:
    // Builds a parent and child with one clip of 0.5 s. At 0.25 s the child's alpha is halfway, at
    // 0.5, while the parent's position.y has reached its last key, 100. The second event sits
    // exactly on the clip's length and must still fire.
    UIAnimation* Make(UIAnimationClip::Wrap wrap)
    {
        auto* go = Widget();
        GameObject::Create("Child", go)->AddComponent<UIContainer>();
        auto* anim = go->AddComponent<UIAnimation>();
        UIAnimationClip clip;
        clip.name = "Fade";
        clip.length = 0.5f;
        clip.wrap = wrap;
        clip.tracks.push_back({"Child", "alpha", {{0, 0}, {0.5f, 1}}});
        clip.tracks.push_back({"", "position.y", {{0, 0}, {0.25f, 100}}});
        clip.events.push_back({0.25f, "OnMiddle"});
        clip.events.push_back({0.5f, "OnEnd"});
        anim->AddClip(clip);
        RegisterHandler(anim, "OnMiddle", [this] { m_Events.push_back("middle"); });
        RegisterHandler(anim, "OnEnd", [this] { m_Events.push_back("end"); });
        return anim;
    }
    // Shared by all animations a test makes, so it has to be cleared before a second one is
    // checked.
    std::vector<std::string> m_Events;
};

TEST_F(AnimationTest, EventsFireOnceAtTheirTime)
{
    auto* anim = Make(UIAnimationClip::Wrap::Once);
    auto* child = anim->GetGameObject()->FindChild("Child")->GetComponent<UIWidget>();
    ASSERT_TRUE(anim->Play("Fade"));
    // 15 frames are about 0.234 s, just before the first event.
    Frames(15);
    EXPECT_TRUE(m_Events.empty());
    Frames(1);  // 0.25 s
    EXPECT_EQ(m_Events, std::vector<std::string>{"middle"});
    EXPECT_FLOAT_EQ(anim->GetTransform().LocalPosition().y, 100);
    EXPECT_FLOAT_EQ(child->GetAlpha(), 0.5f);
    EXPECT_TRUE(anim->IsPlaying("Fade"));
    Frames(16);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"middle", "end"}));
    EXPECT_FALSE(anim->IsPlaying());
    Frames(32);
    EXPECT_EQ(m_Events.size(), 2u);
}

TEST_F(AnimationTest, SeekToEndFiresWhatIsLeftAndLoopsRepeatEvents)
{
    auto* anim = Make(UIAnimationClip::Wrap::Once);
    anim->Play("Fade");
    // 17 frames are just past 0.25 s, so "middle" has fired. SeekToEnd then has to fire "end"
    // alone, and does so within the call, without another frame.
    Frames(17);
    anim->SeekToEnd();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"middle", "end"}));
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->GetGameObject()->FindChild("Child")->GetComponent<UIWidget>()->GetAlpha(), 1);

    m_Events.clear();
    auto* loop = Make(UIAnimationClip::Wrap::Loop);
    loop->Play("Fade");
    // 64 frames are 1 s, and the second "end" falls on the last of them.
    Frames(64);  // two passes
    EXPECT_EQ(m_Events, (std::vector<std::string>{"middle", "end", "middle", "end"}));
    EXPECT_TRUE(loop->IsPlaying());

    testsupport::LogCapture log;
    EXPECT_FALSE(loop->Play("Nope"));
    EXPECT_TRUE(log.Contains("[ERROR!]"));
}

TEST_F(AnimationTest, AnEventHandlerMayDestroyTheAnimatedObject)
{
    auto* anim = Make(UIAnimationClip::Wrap::Once);
    GameObject* go = anim->GetGameObject();
    // Adds to the handler from Make, which still records "middle". The object is captured by value
    // because the component goes away with it.
    RegisterHandler(anim, "OnMiddle", [go] { GameObject::Destroy(go); });
    anim->Play("Fade");
    // 0.625 s, beyond the clip's end, so a late "end" from the destroyed animation would show up
    // in the list.
    Frames(40);
    EXPECT_EQ(m_Root->FindChild("W"), nullptr);
    EXPECT_EQ(m_Events, std::vector<std::string>{"middle"});
}
}  // namespace uitest
