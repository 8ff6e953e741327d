// Quick-time events: the timer ramps, the drag and hold games frame by frame on the stepped
// clock with real touches, and the results entering the story's branches.
#include <string>
#include <vector>

#include "story/StoryFlowFixture.h"

#include "frame/GameManager.h"
#include "frame/Tags.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Input.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UISprite.h"
#include "story_screens/UIQTE.h"

namespace
{
using platform::TouchPhase;

TEST(QuickTimeRamp, RatioColourAndScaleFollowTheElapsedTime)
{
    struct Case
    {
        float elapsed, maximum, ratio;
    } cases[] = {{0, 5, 0}, {2.5f, 5, 0.5f}, {5, 5, 1}, {7, 5, 1}, {-1, 5, 0},
                 // A maximum of 0 or less gives no ramp at all.
                 {1, 0, 0}, {1, -2, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(qte::Ratio(c.elapsed, c.maximum), c.ratio) << c.elapsed << "/" << c.maximum;
    EXPECT_EQ(qte::RunningColor(0), (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(qte::RunningColor(0.5f), (platform::Color{1, 0.5f, 0.5f, 1}));
    const platform::Vec3 half = qte::RunningScale({0.52f, 0.52f, 1}, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 0.76f);
    EXPECT_FLOAT_EQ(half.z, 1);
}

class QuickTime : public flowtest::StoryFlowTest
{
protected:
    // A real off-screen target, so screen points map to the UI as in the game.
    void SetUp() override
    {
        StoryFlowTest::SetUp();
        platform::render::RenderConfig rc;
        rc.offscreen = true;
        rc.width = 720;
        rc.height = 1280;
        ASSERT_TRUE(platform::render::Renderer::Get().Init(rc));
        platform::render::InstallFrameHooks();
        // Layers open under the UI root, as at start-up.
        m_Root->SetTag(EnumName(kTAG::UIRoot));
        GM()->Initialization(kTAG::UIRoot, 720, 1280, ScreenOrientation::Portrait);
    }
    void TearDown() override
    {
        StoryFlowTest::TearDown();
        platform::render::RemoveFrameHooks();
        platform::render::Renderer::Get().Shutdown();
    }
    // Row 1 holds the event; the success branch starts at row 2, the failure branch at row 4.
    void PlayEvent(bool replay = false)
    {
        std::vector<VNStoryData> rows = {Row(1, "Catch it!"), Row(2, "Caught.", 1), Row(3, "Well done.", 1),
                                         Row(4, "Missed.", 2), Row(5, "Too slow.", 2), Row(6, "On we go.")};
        LoadRows(rows);
        Play();
        Story()->m_ListOfSelectIndex.clear();
        Story()->m_IsReplay = replay;
        Frames(4);
    }
    static std::vector<VNSelectData> Branches()
    {
        VNSelectData win, lose;
        win.SELECT_INDEX = 31;
        win.BUTTON_INDEX = 2;
        lose.SELECT_INDEX = 32;
        lose.BUTTON_INDEX = 4;
        return {win, lose};
    }
    UIQTE* Start(int type)
    {
        Story()->StartCoroutine(Story()->QTEWait(Branches(), type, "Catch it!"));
        Frames(33);  // the half-second wait
        return GM()->GetObject<UIQTE>();
    }
    void Press(platform::GameObject* go) { Hold(platform::ui::UIEventSystem::ScreenPointOf(go), TouchPhase::Began); }
    void Hold(platform::Vec2 at, TouchPhase phase = TouchPhase::Moved) { platform::Input::Get().PushTouch(phase, at); }
    void Release(platform::Vec2 at) { platform::Input::Get().PushTouch(TouchPhase::Ended, at); }
    // Drags from the object's centre to `to` in `steps` frames, the finger kept down.
    void DragTo(platform::GameObject* go, platform::Vec2 to, int steps)
    {
        const platform::Vec2 from = platform::ui::UIEventSystem::ScreenPointOf(go);
        Press(go);
        Frames(1);
        for (int i = 1; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Hold({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
    }
    // Runs frames until the layer is gone (the result was taken) or the limit.
    bool WaitForResult(double limit = 4)
    {
        for (double t = 0; t < limit; t += testsupport::kStep)
        {
            if (!GM()->HasKey<UIQTE>()) return true;
            Frames(1);
        }
        return false;
    }
};

TEST_F(QuickTime, DragOntoTheGoalEntersTheSuccessBranchAndRecordsItsChoice)
{
    PlayEvent();
    UIQTE* layer = Start(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->dragGame, nullptr);
    UIQTEDrag* drag = layer->dragGame;
    EXPECT_TRUE(drag->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(layer->holdGame->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(drag->curState, UIQTEDrag::GameState::Playing);
    Frames(1);
    ASSERT_TRUE(platform::render::Renderer::Get().SaveScreenshot(GAME_TEST_BINARY_DIR "/qte_drag.png"));

    // Touching the object starts its sound; letting go stops it; touching again restarts it.
    Press(drag->dragObject);
    Frames(1);
    EXPECT_EQ(drag->curState, UIQTEDrag::GameState::Dragging);
    EXPECT_TRUE(drag->needSound);
    Release(platform::ui::UIEventSystem::ScreenPointOf(drag->dragObject));
    Frames(2);
    EXPECT_EQ(drag->curState, UIQTEDrag::GameState::Playing);
    EXPECT_FALSE(drag->needSound);

    DragTo(drag->dragObject, platform::ui::UIEventSystem::ScreenPointOf(drag->goalTransform), 20);
    EXPECT_EQ(drag->curState, UIQTEDrag::GameState::Finish);
    EXPECT_TRUE(drag->isClear);
    Release(platform::ui::UIEventSystem::ScreenPointOf(drag->goalTransform));
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Story()->GetCurrentIndex(), 2) << "the branch row is the button index itself";
    EXPECT_EQ(Story()->m_ListOfSelectIndex, (std::vector<int>{31}));
}

TEST_F(QuickTime, DragFailsOnTimeOutOnTheGoalInTheLastFrameAndOnLeavingTheArea)
{
    struct Case
    {
        const char* what;
        bool replay;
    } cases[] = {{"time-out", false}, {"goal on the last frame", false}, {"left the area", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayEvent(c.replay);
        UIQTE* layer = Start(1);
        ASSERT_NE(layer, nullptr);
        UIQTEDrag* drag = layer->dragGame;
        const std::string what = c.what;
        if (what == "time-out")
        {
            Frames(2 * 64);
            // Two and a half seconds of five: halfway red and halfway to the goal size.
            Frames(32);
            EXPECT_NEAR(drag->timerIcon->GetColor().g, 0.5f, 0.02f);
            EXPECT_NEAR(drag->timerIcon->GetGameObject()->GetTransform().LocalScale().x, 0.76f, 0.01f);
            Frames(3 * 64);
        }
        else if (what == "goal on the last frame")
        {
            drag->gameTimer = 0;
            drag->dragObject->GetTransform().SetPosition(drag->goalTransform->GetTransform().Position());
            Frames(1);
        }
        else
        {
            // Far outside the play area with the finger still on the object.
            DragTo(drag->dragObject, {360, 60}, 30);
            EXPECT_TRUE(drag->dragExit) << drag->dragObject->GetTransform().LocalPosition().y << " state "
                                        << static_cast<int>(drag->curState);
            Release({360, 60});
        }
        EXPECT_FALSE(drag->isClear);
        ASSERT_TRUE(WaitForResult());
        EXPECT_EQ(Story()->GetCurrentIndex(), 4);
        // A replay takes the branch without recording it.
        EXPECT_EQ(Story()->m_ListOfSelectIndex, c.replay ? std::vector<int>{} : std::vector<int>{32});
        Story()->m_IsReplay = false;
    }
}

TEST_F(QuickTime, HoldGainsWhileHeldLosesAtTheSameRateNeverBelowZeroAndWinsAtTheHoldTime)
{
    PlayEvent();
    UIQTE* layer = Start(2);
    ASSERT_NE(layer, nullptr);
    UIQTEHold* hold = layer->holdGame;
    ASSERT_TRUE(hold->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(layer->dragGame->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(hold->holdTime, 2);

    Press(hold->holdButton);
    Frames(64);  // one second held
    EXPECT_EQ(hold->gameState, UIQTEHold::GameState::Holding);
    EXPECT_NEAR(hold->curHoldTime, 1.0f, 0.03f);
    EXPECT_NEAR(hold->fillSprite->GetFillAmount(), 0.5f, 0.02f);
    ASSERT_TRUE(platform::render::Renderer::Get().SaveScreenshot(GAME_TEST_BINARY_DIR "/qte_hold.png"));
    Release(platform::ui::UIEventSystem::ScreenPointOf(hold->holdButton));
    Frames(32);  // half a second let go
    EXPECT_EQ(hold->gameState, UIQTEHold::GameState::Playing);
    EXPECT_NEAR(hold->curHoldTime, 0.5f, 0.03f);
    Frames(64);
    EXPECT_FLOAT_EQ(hold->curHoldTime, 0);

    // A finger elsewhere is not holding.
    Hold({40, 1240}, TouchPhase::Began);
    Frames(8);
    EXPECT_EQ(hold->gameState, UIQTEHold::GameState::Playing);
    Release({40, 1240});
    Frames(1);
    Press(hold->holdButton);
    Frames(2 * 64 + 4);
    EXPECT_EQ(hold->gameState, UIQTEHold::GameState::Finish);
    EXPECT_TRUE(hold->isClear);
    Release(platform::ui::UIEventSystem::ScreenPointOf(hold->holdButton));
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Story()->GetCurrentIndex(), 2);
    EXPECT_EQ(Story()->m_ListOfSelectIndex, (std::vector<int>{31}));
}

TEST_F(QuickTime, HoldDefaultsAndTimeOut)
{
    PlayEvent();
    UIQTE* layer = Start(2);
    ASSERT_NE(layer, nullptr);
    UIQTEHold* hold = layer->holdGame;
    // Zero times from a template mean 5 s to play and 2 s to hold.
    hold->ExitGame();
    hold->maxGameTime = 0;
    hold->holdTime = 0;
    hold->InitGame(layer);
    EXPECT_FLOAT_EQ(hold->maxGameTime, 5);
    EXPECT_FLOAT_EQ(hold->holdTime, 2);
    Frames(5 * 64 + 4);
    EXPECT_FALSE(hold->isClear);
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Story()->GetCurrentIndex(), 4);
}

TEST_F(QuickTime, TestModeOnlyReturnsToIdleAndFewerThanTwoChoicesShowButtons)
{
    PlayEvent();
    GM()->Push<UIQTE>(Constants::kPREFAB_UI_QTE);
    UIQTE* layer = GM()->GetObject<UIQTE>();
    ASSERT_NE(layer, nullptr);
    layer->Notify(UIQTE::kNOTIFY::TestInit);
    EXPECT_TRUE(layer->isTestGame);
    layer->StartTestHoldGame();
    Frames(7 * 64);  // the time-out, its finish ramp and the result
    EXPECT_TRUE(GM()->HasKey<UIQTE>()) << "a test game never leaves the layer";
    EXPECT_FALSE(layer->holdGame->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(Story()->GetCurrentIndex(), 1);
    EXPECT_TRUE(Story()->m_ListOfSelectIndex.empty());
    GM()->Pop<UIQTE>();

    // One choice is no game: the choice layer gets it.
    std::vector<VNSelectData> one = {Branches()[0]};
    Story()->StartCoroutine(Story()->QTEWait(one, 1, "Catch it!"));
    Frames(40);
    EXPECT_FALSE(GM()->HasKey<UIQTE>());
    EXPECT_EQ(Buttons().size(), 1u);
}
}  // namespace
