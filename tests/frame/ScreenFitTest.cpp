/*
 * Checks how a 720 x 1280 portrait design is fitted to screens of other shapes. Each test sets a
 * device screen size, calls InitDefaultScreenSize to work out the ratios and the edge shift, and
 * then sees whether the fitting components move or scale their objects to match. The size must be
 * set first, as the results depend on it.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "frame/ScreenFit.h"
#include "platform/device/Device.h"

namespace
{
using namespace frametest;

struct FitCase
{
    // The screen in pixels, followed by the results expected for it.
    int w, h;
    float ratioX, ratioY, fixY;
};

class ScreenFitting : public FrameTest, public ::testing::WithParamInterface<FitCase>
{
protected:
    void TearDown() override
    {
        // The device layer keeps these values beyond the fixture, so they would carry over into
        // later tests.
        platform::device::SetScreenSize(0, 0);
        platform::device::ClearSafeArea();
        FrameTest::TearDown();
    }
};

TEST_P(ScreenFitting, DesignIsFittedToThePortraitScreen)
{
    const FitCase& c = GetParam();
    platform::device::SetScreenSize(c.w, c.h);
    gm()->InitDefaultScreenSize(720, 1280, ScreenOrientation::Portrait);
    EXPECT_NEAR(gm()->Ratio().x, c.ratioX, 1e-4);
    EXPECT_NEAR(gm()->Ratio().y, c.ratioY, 1e-4);
    EXPECT_NEAR(gm()->FixPixel().y, c.fixY, 1e-3);
    EXPECT_EQ(gm()->FixPixel().x, 0);

    // Edge-anchored and stretched elements, applied once.
    auto* top = platform::GameObject::Create("Top");
    // The object stays inactive until its fields are set, so activation starts the component with
    // the right type.
    top->SetActive(false);
    auto* fp = top->AddComponent<FixedPosition>();
    fp->m_IsAutoStart = true;
    fp->m_Type = FixedPosition::kTYPE::Top;
    auto* wide = platform::GameObject::Create("Wide");
    wide->SetActive(false);
    wide->AddComponent<FixedRatio>()->m_Type = FixedRatio::kTYPE::FitToTablet;
    top->SetActive(true);
    wide->SetActive(true);
    Frames(1);
    // A second activation must not shift the object again: on the tall screen that would give 280,
    // not 140.
    top->SetActive(false);
    top->SetActive(true);
    Frames(1);
    EXPECT_NEAR(top->GetTransform().LocalPosition().y, c.fixY, 1e-3);
    EXPECT_EQ(top->GetComponent<FixedPosition>(), nullptr) << "the fitter removes itself";
    // The smaller ratio limits the width, so on the 1536 x 2048 screen x stays 1 and does not
    // become 1.333333.
    EXPECT_NEAR(wide->GetTransform().LocalScale().x, std::min(c.ratioX, c.ratioY), 1e-4);
    EXPECT_NEAR(wide->GetTransform().LocalScale().y, c.ratioY, 1e-4);
}

// The first screen has the design's own shape. On the second, 1.21875 times 1280 is 1560, and half
// of the extra 280 is 140. On the third, an aspect of 0.75 over 0.5625 gives 1.333333.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitting,
                         ::testing::Values(FitCase{1080, 1920, 1, 1, 0}, FitCase{1080, 2400, 1, 1.21875f, 140},
                                           FitCase{1536, 2048, 1.333333f, 1, 0}));

TEST_F(FrameTest, FixedPositionWithoutAutoStartNeverMoves)
{
    platform::device::SetScreenSize(1080, 2400);
    gm()->InitDefaultScreenSize(720, 1280, ScreenOrientation::Portrait);
    auto* go = platform::GameObject::Create("Bottom");
    auto* fp = go->AddComponent<FixedPosition>();
    fp->m_Type = FixedPosition::kTYPE::Bottom;
    Frames(2);
    EXPECT_EQ(go->GetTransform().LocalPosition().y, 0);
    // An explicit call works without auto start, and Bottom mirrors Top with a negative shift.
    fp->UpdatePosition(static_cast<int>(FixedPosition::kTYPE::Bottom));
    EXPECT_NEAR(go->GetTransform().LocalPosition().y, -140, 1e-3);
    platform::device::SetScreenSize(0, 0);
}

TEST_F(FrameTest, NotchMovesBottomUpByTheBottomInset)
{
    platform::device::SetScreenSize(1080, 2400);
    // Starting at 60 with a height of 2280, the area leaves 60 of the 2400 pixels free at each
    // end.
    platform::device::SetSafeArea({0, 60, 1080, 2280});
    gm()->InitDefaultScreenSize(720, 1280, ScreenOrientation::Portrait);
    auto* go = platform::GameObject::Create("Bottom");
    auto* fp = go->AddComponent<FixedPosition>();
    fp->m_IsUpdateNotch = true;
    fp->m_Type = FixedPosition::kTYPE::Bottom;
    fp->UpdateNotch();
    const float a = ScreenFit::UIRootActiveHeight();
    // The inset is turned from pixels into UI units by its share of the screen height, here 0.025.
    EXPECT_NEAR(go->GetTransform().LocalPosition().y, 60.0f / 2400 * a, 1e-3);
    platform::device::ClearSafeArea();
    platform::device::SetScreenSize(0, 0);
}

TEST(ScreenFitMapping, ClampKeepsPointsInsideTheLargestUIArea)
{
    // The limits are half of 720 and half of 1560, on either side of the centre.
    auto p = ScreenFit::ClampPositionWithScreenSize(1000, -1000);
    EXPECT_EQ(p.x, 360);
    EXPECT_EQ(p.y, -780);
}
}  // namespace
