/*
 * Runs the shell's short-lived overlays on a stepped clock. Each test pushes an overlay on the
 * manager or lets a pool supply it, moves time on with Frames, then checks when it goes away and
 * which callback ran. No wall clock is involved, so the frame counts decide which side of a
 * deadline a check falls on.
 */
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/UIFade.h"
#include "shell/UIOverlays.h"
#include "shell/UITouchEffect.h"
#include "platform/ui/UIControls.h"

namespace
{
using shelltest::Shell;

TEST_F(Shell, FadeGrowsLinearlyOnTheSteppedClockThenPopsAndRunsItsPushersChange)
{
    int changed = 0;
    gm()->Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE, [&] { ++changed; });
    UIFade* fade = gm()->GetObject<UIFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    // Three steps of 0.5 s cover the 1.5 s fade: alpha is 1/3, then 2/3, then full.
    Frames(1, 0.5);
    EXPECT_NEAR(fade->Alpha(), 1 / 3.0f, 1e-5);
    EXPECT_NEAR(fade->m_SpriteBG->GetAlpha(), 1 / 3.0f, 1e-5);
    Frames(1, 0.5);
    EXPECT_NEAR(fade->Alpha(), 2 / 3.0f, 1e-5);
    EXPECT_EQ(changed, 0);
    Frames(1, 0.5);
    EXPECT_EQ(changed, 1) << "opaque on the third frame: popped, the change ran";
    EXPECT_FALSE(gm()->HasKey<UIFade>());
    // Further frames after the pop would expose a change callback that runs twice.
    Frames(4, 0.5);
    EXPECT_EQ(changed, 1);
}

TEST_F(Shell, TouchBlockerSwallowsTouchesForItsTimeThenPops)
{
    gm()->Push<UITouchIgnore>(Constants::kPREFAB_UI_COMMON_TOUCH_IGNORE);
    ASSERT_TRUE(gm()->HasKey<UITouchIgnore>());
    gm()->GetObject<UITouchIgnore>()->UpdateUI(1.0f);
    // 60 frames of 1/64 s are about 0.94 s, just short of the 1 s block; the 8 below bring it to
    // about 1.06 s.
    Frames(60);
    EXPECT_TRUE(gm()->HasKey<UITouchIgnore>());
    Frames(8);
    EXPECT_FALSE(gm()->HasKey<UITouchIgnore>());
}

TEST_F(Shell, InfoMessagePlaysItsSoundAndRunsItsCallbackWhenItsTweensEnd)
{
    gm()->Push<UIInfoMessage>(Constants::kPREFAB_UI_INFOMESSAGE);
    UIInfoMessage* message = gm()->GetObject<UIInfoMessage>();
    ASSERT_NE(message, nullptr);
    LastSound();
    int ran = 0;
    message->Show(Bundle(1625), [&] { ++ran; });
    EXPECT_EQ(LastSound(), "TOASTSTING");
    EXPECT_EQ(message->Text(), Bundle(1625));
    Frames(64);
    EXPECT_EQ(ran, 0);
    Frames(80);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(gm()->HasKey<UIInfoMessage>());
}

TEST_F(Shell, TwoTouchesEndingInOneFrameShowTwoEffectsThatEachGoBack)
{
    // One pooled effect for two touches, so the second touch needs the pool to grow.
    PoolManager::Instance()->Create<UITouchEffect>(Constants::kPREFAB_UI_COMMON_TOUCH_EFFECT, 1);
    gm()->SetTouchEffectType(std::type_index(typeid(UITouchEffect)));
    auto shown = [] {
        int n = 0;
        for (UITouchEffect* e : platform::GameObject::FindObjectsOfType<UITouchEffect>())
            if (e->GetGameObject()->IsActiveInHierarchy()) ++n;
        return n;
    };
    platform::Input::Get().PushTouch(platform::TouchPhase::Ended, {100, 100}, 0);
    platform::Input::Get().PushTouch(platform::TouchPhase::Ended, {500, 900}, 1);
    Frames(1);
    EXPECT_EQ(shown(), 2);
    Frames(40);
    EXPECT_EQ(shown(), 0);
    gm()->SetTouchEffectType(std::nullopt);
}
}  // namespace
