// The game's choice layer and buttons over the story player: captions, entering a branch,
// the replay shortcut, the marks and the countdown's time-out pick.
#include "story_screens/StoryScreensHarness.h"

#include "frame/GameManager.h"
#include "platform/json/Record.h"

namespace
{
class ChoiceLayer : public StoryScreensHarness
{
protected:
    // Row 1 asks; captions at rows 2, 4, 6; each branch starts at the row after its caption.
    void PlayChoicePoint(std::vector<std::vector<VNRewardData>> rewards, float timeLimit = 0)
    {
        std::vector<VNStoryData> rows = {Row(1, "Which way?"), Row(2, "Left"),   Row(3, "went left"),
                                         Row(4, "Right"),      Row(5, "went right"), Row(6, "Back"),
                                         Row(7, "went back")};
        // Group 10 ties the question row to its choices: the three records built below carry the
        // same code.
        rows[0].SELECT.GROUP_CODE = 10;
        rows[0].SELECT.TIME_LIMIT = timeLimit;
        std::vector<VNSelectData> choices;
        for (int i = 0; i < 3; ++i)
        {
            VNSelectData c;
            c.GROUP_CODE = 10;
            c.DIRECTION_INDEX = 1;
            c.SELECT_INDEX = 201 + i;
            // Captions sit on every second row, so i = 0, 1, 2 gives rows 2, 4, 6. The matching
            // branches start at rows 3, 5, 7, and the choices are numbered 201, 202, 203.
            c.BUTTON_INDEX = 2 + 2 * i;
            // The reward list may be shorter than three: choices past its end keep an empty
            // reward, and {} leaves all three without one.
            if (static_cast<size_t>(i) < rewards.size()) c.REWARD = rewards[static_cast<size_t>(i)];
            choices.push_back(c);
        }
        // The local server answers the reward request from the same table.
        platform::json::Json table = platform::json::Json::array();
        for (const VNSelectData& c : choices) table.push_back(platform::json::Write(c));
        SetTable("Scripts/SELECT", table.dump());
        LoadRows(rows, choices);
        Play();
        // A failed ASSERT returns from this helper alone, so the calling test still runs on. That
        // is why a caller checks the story's state or the button count itself.
        ASSERT_TRUE(TapThrough());
    }
    static VNRewardData Reward(int qty, VNRewardData::VNRewardType type = VNRewardData::VNRewardType::Favor)
    {
        VNRewardData r;
        r.TYPE = type;
        r.ITEM_CODE = 2;
        r.QTY = qty;
        return r;
    }
};
}  // namespace

TEST_F(ChoiceLayer, ButtonsShowTheirCaptionsAndAPressEntersTheBranch)
{
    PlayChoicePoint({});
    ASSERT_EQ(Story()->State(), StoryManager::kSTATE::Select);
    auto slots = Select()->Slots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->CaptionText(), "Left");
    EXPECT_EQ(slots[2]->CaptionText(), "Back");
    EXPECT_FALSE(GameManager::Instance()->HasKey<UISelectTimer>()) << "no time limit, no countdown";

    // Button 1 has its caption on row 4, so its branch starts at row 5 and its choice number is
    // 202.
    slots[1]->OnTouch();
    EXPECT_TRUE(Select()->Slots().empty()) << "buttons back to the pool";
    EXPECT_EQ(Story()->GetCurrentIndex(), 5);
    EXPECT_EQ(Story()->m_ListOfSelectIndex, (std::vector<int>{202}));
}

TEST_F(ChoiceLayer, PaidChoiceWithoutAPaymentPathStaysOnScreen)
{
    LoadEpisode("episode_demo.json", "SELECT_demo.json");
    Play();
    ASSERT_TRUE(TapThrough());
    auto slots = Select()->Slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1]->GetState(), UISelectSlot::kSTATE::NeedPurchase);
    EXPECT_TRUE(slots[1]->m_RootOfPay->IsActiveSelf());
    slots[1]->OnTouch();
    // A refused press must change nothing: both buttons stay up and no choice is recorded.
    EXPECT_EQ(Select()->Slots().size(), 2u);
    EXPECT_TRUE(Story()->m_ListOfSelectIndex.empty());
}

TEST_F(ChoiceLayer, ReplayPassesAChoiceTakenBefore)
{
    // Episode 1 is the one playing, and its saved clear took choice 203.
    DirectionData episode;
    episode.INDEX = 1;
    Story()->m_CurrentDirection = episode;
    UserClearData clear;
    clear.INDEX = 1;
    // Choice 203 is the third one built by PlayChoicePoint, with its caption on row 6 and its
    // branch on row 7.
    clear.SELECT = {203};
    User().STORY.CLEAR.push_back(clear);
    // The episode, the saved clear and the replay flag have to be in place before PlayChoicePoint,
    // which starts the story and taps on past the question.
    Story()->m_IsReplay = true;
    PlayChoicePoint({});
    // No button was shown: the story went straight on from the question to that branch.
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 7}));
    Story()->m_IsReplay = false;
    Story()->m_CurrentDirection.reset();
}

TEST_F(ChoiceLayer, MarksFollowTheRewards)
{
    using T = VNRewardData::VNRewardType;
    struct Case
    {
        const char* name;
        std::vector<std::vector<VNRewardData>> rewards;
        bool warning;
        bool hint;
    };
    // The reward's place in the list does not matter, as the favour case has it on the second
    // choice. Where one choice holds both kinds, the hint is expected and the warning is not.
    const Case cases[] = {
        {"none", {}, false, false},
        {"clear only", {{Reward(1, T::ClearTORF)}}, true, false},
        {"favour", {{}, {Reward(1)}}, false, true},
        {"clear and favour", {{Reward(1, T::ClearTORF), Reward(1)}}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayChoicePoint(c.rewards);
        EXPECT_EQ(Select()->IsWarningShown(), c.warning);
        EXPECT_EQ(Select()->IsHintShown(), c.hint);
        // The next case plays its own story, so the old one is disposed and the screens are loaded
        // afresh.
        Story()->DisposeObject();
        LoadScreens();
    }
}

TEST_F(ChoiceLayer, TimeOutPicksTheLeastRewardedOrTheFirstButton)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<VNRewardData>> rewards;
        int branch;
    };
    // branch is a story row, not a button number. With 3, 1, 1 the second and third buttons tie at
    // 1 and the earlier wins, so row 5. With none, 2, 2 the first button is taken, but with none,
    // 4, 2 the pick is the 2 at row 7, so a missing reward does not simply count as zero.
    const Case cases[] = {
        {"3, 1, 1", {{Reward(3)}, {Reward(1)}, {Reward(1)}}, 5},
        {"none, 2, 2", {{}, {Reward(2)}, {Reward(2)}}, 3},
        {"no rewards", {}, 3},
        {"none, 4, 2", {{}, {Reward(4)}, {Reward(2)}}, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayChoicePoint(c.rewards, 1.0f);
        GameManager* gm = GameManager::Instance();
        ASSERT_TRUE(gm->HasKey<UISelectTimer>());
        UISelectTimer* timer = gm->GetObject<UISelectTimer>();
        Advance(0.5);
        EXPECT_NEAR(timer->Fill(), 0.5f, 0.05f);
        EXPECT_EQ(Select()->Slots().size(), 3u);
        // 0.5 and 0.6 seconds make 1.1, just past the limit of 1 second. The countdown is gone
        // after this, so timer must not be used below.
        Advance(0.6);
        EXPECT_FALSE(gm->HasKey<UISelectTimer>());
        EXPECT_EQ(Story()->GetCurrentIndex(), c.branch);
        EXPECT_EQ(Story()->m_ListOfSelectIndex.size(), 1u) << "the time-out fires once";
        Story()->DisposeObject();
        LoadScreens();
    }
}
