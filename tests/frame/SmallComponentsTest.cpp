/*
 * Tests small components one by one: the alpha tween, the receivers of animation messages, the
 * widget refresher and the two device bridges. The tween tests advance the engine by a set number
 * of frames and read the alpha that results, with 1/64 s as the default frame, so 32 frames are
 * exactly 0.5 s. The bridge tests run without a device behind them and look at how waiting
 * callbacks are answered, replaced or dropped.
 */
#include <gtest/gtest.h>

#include "frame/AnimationEvents.h"
#include "frame/DeviceBridges.h"
#include "frame/UITweenAlpha.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UISprite.h"
#include "support/EngineFixture.h"

namespace
{
class SmallComponentsTest : public testsupport::EngineTest
{
protected:
    // The tween runs from 0 to 1, so the alpha read later is simply the share of the pass that has
    // gone by. The widget goes back through widgetOut, and a second call with the same variable
    // overwrites the first widget.
    UITweenAlpha* MakeTween(UITweenAlpha::kTYPE type, float during, platform::ui::UIWidget** widgetOut)
    {
        auto* go = platform::GameObject::Create("Tween");
        auto* w = go->AddComponent<platform::ui::UISprite>();
        auto* t = go->AddComponent<UITweenAlpha>();
        t->m_Widget = w;
        t->m_Type = type;
        t->m_From = 0;
        t->m_To = 1;
        t->m_During = during;
        *widgetOut = w;
        return t;
    }
};
}  // namespace

TEST_F(SmallComponentsTest, TweenOnceEndsDisabledAtItsTarget)
{
    platform::ui::UIWidget* w = nullptr;
    UITweenAlpha* t = MakeTween(UITweenAlpha::kTYPE::Once, 1, &w);
    Frames(32);  // 0.5 s
    EXPECT_NEAR(w->GetAlpha(), 0.5f, 1e-4);
    EXPECT_TRUE(t->IsEnabled());
    // Frame 64 completes the 1 s pass: the tween writes its target and switches itself off, so the
    // 8 frames after it change nothing.
    Frames(32);
    EXPECT_FLOAT_EQ(w->GetAlpha(), 1);
    EXPECT_FALSE(t->IsEnabled());
    Frames(8);
    EXPECT_FLOAT_EQ(w->GetAlpha(), 1);
}

TEST_F(SmallComponentsTest, TweenPingPongAndLoop)
{
    platform::ui::UIWidget* w = nullptr;
    UITweenAlpha* t = MakeTween(UITweenAlpha::kTYPE::PingPong, 1, &w);
    Frames(16);
    EXPECT_NEAR(w->GetAlpha(), 0.25f, 1e-4);  // forward
    // 16 + 48 frames end the forward pass at 1 s; 16 more take the alpha back from 1 to 0.75.
    Frames(48);
    EXPECT_TRUE(t->m_IsReverse);
    Frames(16);
    EXPECT_NEAR(w->GetAlpha(), 0.75f, 1e-4);  // back

    UITweenAlpha* loop = MakeTween(UITweenAlpha::kTYPE::Loop, 0.5f, &w);
    Frames(1, 0.75);  // one frame longer than the pass
    EXPECT_FLOAT_EQ(w->GetAlpha(), 1);
    // The 0.25 s beyond the end is dropped, not carried into the next pass.
    EXPECT_FLOAT_EQ(loop->m_PlayTime, 0);
    EXPECT_TRUE(loop->IsEnabled());
}

TEST_F(SmallComponentsTest, TweenStartDelayAfterReset)
{
    platform::ui::UIWidget* w = nullptr;
    UITweenAlpha* t = MakeTween(UITweenAlpha::kTYPE::Once, 1, &w);
    t->m_StartDelay = 0.5f;
    t->ResetToPlay();
    // 0.9 is neither end of the tween, so a write made during the delay would show.
    w->SetAlpha(0.9f);
    Frames(32);  // still waiting: exactly 0.5 s is not above the delay
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0.9f);
    // 33 frames are 0.515625 s, past the delay, and the first write is the start value 0.
    Frames(1);
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0);
    t->DisposeObject();
    Frames(16);  // without its widget it runs on harmlessly
    EXPECT_FLOAT_EQ(w->GetAlpha(), 0);
}

TEST_F(SmallComponentsTest, AnimationEventReceivers)
{
    auto* go = platform::GameObject::Create("Effect");
    auto* end = go->AddComponent<EndAnimation>();
    EXPECT_TRUE(platform::ui::SendMessage(go, "__END_ANIMATION__"));  // no callback list: nothing
    int calls = 0;
    end->m_Callback = std::vector<std::function<void()>>{[&] { ++calls; }, [&] { ++calls; }};
    platform::ui::SendMessage(go, "__END_ANIMATION__");
    EXPECT_EQ(calls, 2);
    platform::ui::SendMessage(go, "__END_ANIMATION_INACTIVE_");
    EXPECT_FALSE(go->IsActiveSelf());

    auto* fx = platform::GameObject::Create("Fx");
    fx->AddComponent<EffectTimer>();
    // The handle turns false once its object is gone, which a plain pointer could not tell.
    platform::Handle<platform::GameObject> held(fx);
    platform::ui::SendMessage(fx, "FinishEffect");
    Frames(1);
    EXPECT_FALSE(held);
}

TEST_F(SmallComponentsTest, UpdateWidgetMarksItsWidgetEveryFrame)
{
    auto* go = platform::GameObject::Create("W");
    auto* w = go->AddComponent<platform::ui::UISprite>();
    go->AddComponent<UpdateWidget>();
    Frames(1);
    w->Geometry();  // rebuilt: no longer changed
    EXPECT_FALSE(w->IsChanged());
    // The rebuild above cleared the mark, so the one seen next was set during this frame.
    Frames(1);
    EXPECT_TRUE(w->IsChanged());
}

TEST_F(SmallComponentsTest, AndroidBridgeWithoutAnAndroidHost)
{
    auto* android = AndroidManager::Instance();
    android->Initialization();
    EXPECT_EQ(android->m_JavaObject, nullptr);
    android->CallMethod("anything");

    std::vector<std::string> answers;
    // With no host the callback is answered at once, inside CallMethod, with false or an empty
    // text.
    android->CallMethod("Ask", std::function<void(bool)>([&](bool b) { answers.push_back(b ? "true" : "false"); }));
    android->CallMethod("Ask", AndroidManager::Arg(7),
                        std::function<void(const std::string&)>([&](const std::string& s) { answers.push_back("[" + s + "]"); }));
    EXPECT_EQ(answers, (std::vector<std::string>{"false", "[]"}));
    // Nothing waits any more: late answers are dropped.
    android->ReceiveBooleanCallback("true");
    android->ReceiveStringCallback("late");
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(android->IsInstalled("com.example.app"));

    // An answer reaches the one waiting callback once.
    android->m_ResultString = [&](const std::string& s) { answers.push_back(s); };
    android->ReceiveStringCallback("first");
    android->ReceiveStringCallback("second");
    EXPECT_EQ(answers.back(), "first");
    android->m_ResultBoolean = [&](bool b) { answers.push_back(b ? "yes" : "no"); };
    // Upper case is not taken for true.
    android->ReceiveBooleanCallback("TRUE");
    EXPECT_EQ(answers.back(), "no");
}

TEST_F(SmallComponentsTest, IOSStubs)
{
    auto* ios = IOSManager::Instance();
    std::vector<std::string> got;
    ios->ReqSignInWithGameCenter([&](const std::string& s) { got.push_back(s); });
    // One slot holds the waiting callback: the second request replaces the first, and the first
    // answer empties it, so "again" reaches nobody.
    ios->ReqSignInWithGameCenter([&](const std::string& s) { got.push_back("second:" + s); });
    ios->ResGameCenter("id");
    ios->ResGameCenter("again");
    EXPECT_EQ(got, (std::vector<std::string>{"second:id"}));
    bool shared = false;
    ios->ReqShareWithFacebook([&](bool ok) { shared = ok; }, "m", "#t", nullptr);
    ios->ReceiveResult("");
    EXPECT_TRUE(shared);
    EXPECT_EQ(ios->GetNonce(), "");
    EXPECT_EQ(ios->GetIOSVersion(), "");
}
