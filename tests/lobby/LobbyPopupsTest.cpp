/*
 * Tests the achievement popup, the attendance popup and the notebook slots, pushed or built
 * directly on the fixture instead of reached through the game. Touches are made by calling the
 * handlers; a claim goes on to the local server, which changes the guest record. The cases check
 * the widgets, the record and the server calls together. The number of calls seen is what shows
 * that a refused touch really sent nothing.
 */
#include "LobbyFixture.h"

namespace
{
using namespace frametest;
using Json = platform::json::Json;
using Lobby = lobbytest::Lobby;

// Fills the popup three times: with no row, with a row without a description, and with a long
// description. The second filling is the baseline that the third is measured against.
TEST_F(Lobby, AchievementPopupIgnoresNoRowAndLaysOutAroundTheDescription)
{
    gm()->Push<UIAchivementPopUp>(Constants::kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_POPUP);
    auto* popup = gm()->GetObject<UIAchivementPopUp>();
    ASSERT_NE(popup, nullptr);
    popup->InitMyPopUpData(std::nullopt);
    // An empty row leaves the popup's default data in place, whose INDEX is 0.
    EXPECT_EQ(popup->MyData().INDEX, 0);

    MemoryAchivementData row;
    row.INDEX = 7;
    row.REWARD = {ItemQtyData{200, 5}};
    popup->InitMyPopUpData(row);
    EXPECT_EQ(popup->MyData().INDEX, 7);
    EXPECT_FALSE(popup->IsGetReward()) << "no record row: not taken";
    EXPECT_EQ(popup->m_RewardQty_Label->GetText(), std::to_string(TableManager::Instance()->GetValue(30034)))
        << "the label shows what the plain claim pays, not the table's quantity";
    ASSERT_NE(popup->m_RewardIcon_Sprite, nullptr);
    EXPECT_TRUE(popup->m_RewardIcon_Sprite->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(popup->m_RewardIcon_Sprite->GetSpriteName(), "200") << "the slot showed an empty square";
    EXPECT_TRUE(popup->m_BeforeRewardBtnObj->IsActiveSelf());
    EXPECT_FALSE(popup->m_AfterRewardBtnObj->IsActiveSelf());
    // Taken before the long text is set, so the later position and height have something to be
    // compared with.
    const float shortSlot = popup->m_RewardSlotObj->GetTransform().LocalPosition().y;
    const int shortHeight = popup->m_BG_Sprite->Height();

    // A longer description pushes the content down and makes the box taller.
    std::string words;
    // Eighty times 11 characters make 880, enough to wrap over several lines.
    for (int i = 0; i < 80; ++i) words += "many words ";
    TextManager::Instance()->LoadJson("[{\"INDEX\": 900, \"SCRIPT\": {\"ENGLISH\": \"" + words +
                                          "\", \"KOREAN\": \"" + words + "\"}}]",
                                      false, true);
    row.EX_INDEX = 900;
    popup->InitMyPopUpData(row);
    ASSERT_EQ(popup->m_Content_Label->GetText(), words);
    const float longSlot = popup->m_RewardSlotObj->GetTransform().LocalPosition().y;
    // Local y grows upwards, so a slot pushed down has the smaller value.
    EXPECT_LT(longSlot, shortSlot);
    EXPECT_GT(popup->m_BG_Sprite->Height(), shortHeight);
    // The content rises by half the box height, for example 400 for a box of 800, and so follows
    // the box as it grows.
    EXPECT_FLOAT_EQ(popup->m_PopupObj->GetTransform().LocalPosition().y, popup->m_BG_Sprite->Height() * 0.5f);
    // The buttons keep a fixed distance of 90 + 60 = 150 below the reward slot: a slot at -200
    // puts them at -350.
    EXPECT_FLOAT_EQ(popup->m_ButtonRoot->GetTransform().LocalPosition().y,
                    longSlot - (30 + 60) - (30 + 30));
}

// A claim needs a record row for the achievement whose reward is not yet taken. It makes one
// server call, and further touches on either claim button make none.
TEST_F(Lobby, AchievementClaimMarksTheRewardOnceAndRefreshes)
{
    // The last value is the taken flag, and 7 matches the INDEX of the row shown below.
    User().MEMORY_ACHIEVE.push_back(MemoryData{7, true, false});
    gm()->Push<UIAchivementPopUp>(Constants::kPREFAB_UI_NOTEBOOK_ACHIEVEMENT_POPUP);
    auto* popup = gm()->GetObject<UIAchivementPopUp>();
    ASSERT_NE(popup, nullptr);
    MemoryAchivementData row;
    row.INDEX = 7;
    row.REWARD = {ItemQtyData{201, 3}};
    popup->InitMyPopUpData(row);
    ASSERT_FALSE(popup->IsGetReward());

    popup->OnTouchGetBtn();
    ASSERT_EQ(m_Seen.size(), 1u);
    // The guest record itself must change, since the popup decides from it whether the reward is
    // taken.
    EXPECT_TRUE(User().MEMORY_ACHIEVE.front().GETREWARD);
    EXPECT_TRUE(popup->IsGetReward()) << "re-shown as taken";
    EXPECT_FALSE(popup->m_BeforeRewardBtnObj->IsActiveSelf());
    EXPECT_TRUE(popup->m_AfterRewardBtnObj->IsActiveSelf());
    EXPECT_TRUE(popup->m_AfterRewardSlotObj->IsActiveSelf());

    popup->OnTouchGetBtn();
    popup->OnTouchADBtn();
    EXPECT_EQ(m_Seen.size(), 1u) << "a taken reward is not claimed again";

    // Without a record row the claim does nothing.
    row.INDEX = 8;
    // The record has no row for 8, so this looks untaken yet has nothing to mark. The total stays
    // at the one earlier call.
    popup->InitMyPopUpData(row);
    popup->OnTouchGetBtn();
    EXPECT_EQ(m_Seen.size(), 1u);

    // The back key does not close it; its close button does.
    platform::Input::Get().PushBack();
    // Input is handled during a frame, so the key press has no effect until one has run.
    Frames(1);
    EXPECT_TRUE(gm()->HasKey<UIAchivementPopUp>());
    popup->OnTouchClose();
    EXPECT_FALSE(gm()->HasKey<UIAchivementPopUp>());
}

// Touching a second reached slot while the popup is open must refill that popup and not stack
// another on top.
TEST_F(Lobby, NotebookAchievementSlotOpensThePopupOnce)
{
    // Builds a slot from a bare object and its component. The row is set before the icon, and the
    // cleared flag decides whether a touch opens anything.
    auto slotFor = [](int index, bool cleared) {
        auto* go = platform::GameObject::Create("achievement " + std::to_string(index));
        auto* slot = go->AddComponent<MemoryAchievement>();
        MemoryAchivementData row;
        row.INDEX = index;
        slot->InitDefault(row);
        slot->UpdateIcon(cleared, false);
        return slot;
    };
    slotFor(2, false)->OnTouchSlot();
    EXPECT_FALSE(gm()->HasKey<UIAchivementPopUp>()) << "an achievement not reached opens nothing";
    slotFor(3, true)->OnTouchSlot();
    slotFor(4, true)->OnTouchSlot();
    auto* popup = gm()->GetObject<UIAchivementPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MyData().INDEX, 4);
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<UIAchivementPopUp>().size(), 1u);
}

// The second argument chooses the branch: 0 asks for the row with INDEX 1, anything above it for
// one of the others. When no such row exists the result is empty.
TEST_F(Lobby, AttendanceRowChoice)
{
    const std::vector<AttendanceData> rows = {{1, 2, 10, {}}, {2, 3, 11, {}}, {3, 4, 12, {}}};
    EXPECT_EQ(UIAttendance::GetAttendanceData(rows, 0)->INDEX, 1);
    // Repeated because the pick may change between calls. If row 1 were among three equal choices,
    // all 20 calls would miss it only about 3 times in 10,000.
    for (int i = 0; i < 20; ++i) EXPECT_NE(UIAttendance::GetAttendanceData(rows, 5)->INDEX, 1);
    EXPECT_FALSE(UIAttendance::GetAttendanceData({}, 0));
    EXPECT_FALSE(UIAttendance::GetAttendanceData({{1, 2, 10, {}}}, 1)) << "only the first row";
    EXPECT_FALSE(UIAttendance::GetAttendanceData({{2, 2, 10, {}}}, 0)) << "no first row";
}

// Takes the first day's reward with the plain button after the ad button has led nowhere, so the
// player gets the single amount and not the doubled one.
TEST_F(Lobby, AttendanceTakesTheFirstRewardAndCloses)
{
    // The table and texts must be in place before the push, because the popup picks its row and
    // fills its labels as it opens.
    SetTable("Scripts/ATTENDANCE",
             R"([{"INDEX": 1, "CHARACTER_CODE": 2, "STRING_INDEX": 500, "REWARD": [{"ITEM_CODE": 201, "QTY": 4}]},
            {"INDEX": 2, "CHARACTER_CODE": 3, "STRING_INDEX": 501, "REWARD": [{"ITEM_CODE": 201, "QTY": 9}]}])");
    Texts({{500, "Welcome"}, {1034, "Watch an ad for {0}"}});
    const int before = DataManager::Instance()->GetItemQty(201);
    gm()->Push<UIAttendance>(Constants::kPREFAB_UI_ATTENDANCE);
    auto* popup = gm()->GetObject<UIAttendance>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_Data);
    EXPECT_EQ(popup->m_Data->INDEX, 1);
    EXPECT_TRUE(popup->m_Root->IsActiveSelf());
    EXPECT_EQ(popup->m_LabelOfComment->GetText(), "Welcome");
    EXPECT_EQ(popup->m_LabelOfReward->GetText(), "4");
    // The ad pays double: 4 times 2 gives the 8 that fills the placeholder of text 1034.
    EXPECT_EQ(popup->m_LabelOfAdButton->GetText(), "Watch an ad for 8");

    // The ad stand-in has no ad to show: the popup stays and nothing is sent.
    popup->OnTouchAd();
    EXPECT_TRUE(m_Seen.empty());
    EXPECT_TRUE(gm()->HasKey<UIAttendance>());

    popup->OnTouchConfirm();
    EXPECT_EQ(m_Seen.size(), 1u);
    EXPECT_EQ(DataManager::Instance()->GetItemQty(201), before + 4);
    // The record now remembers row 1 as taken, so the first-row choice no longer applies to this
    // player.
    EXPECT_EQ(User().ATTENDANCE.INDEX, 1);
    EXPECT_FALSE(gm()->HasKey<UIAttendance>());
}

// A missing table leaves the popup without a row. A confirm must then send no claim, and the popup
// has to go away without help.
TEST_F(Lobby, AttendanceWithoutItsTableShowsNothingAndSendsNothing)
{
    SetTable("Scripts/ATTENDANCE", std::nullopt);
    gm()->Push<UIAttendance>(Constants::kPREFAB_UI_ATTENDANCE);
    auto* popup = gm()->GetObject<UIAttendance>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_Data);
    popup->OnTouchConfirm();
    EXPECT_TRUE(m_Seen.empty());
    // With nothing to take the popup closes itself rather than trap the player.
    Frames(2);
    EXPECT_FALSE(gm()->HasKey<UIAttendance>());
}

// Takes one ending slot from locked to reached and replayed, then checks that its reward is paid a
// single time and that its mark follows the reward.
TEST_F(Lobby, EndingSlotReplaysOnlyAReachedEnding)
{
    // The replay has to leave the notebook, so one must be open for the last check on it to mean
    // anything.
    RegisterLayerTemplate<UINoteBook>(Constants::kPREFAB_UI_NOTEBOOK_LOBBY, "UINoteBook", 100);
    gm()->Push<UINoteBook>(Constants::kPREFAB_UI_NOTEBOOK_LOBBY);
    Texts({{2547, "First ending"}, {40, "The end"}, {2563, "Needs {0}"}, {77, "courage"}});
    // The ending's episode row (reached by the courage stat) and its script.
    SetTable("Scripts/DIRECTION_SEQ",
             R"([{"INDEX": 136, "DIRECTION_FILE": "ENDING_136", "TYPE": 3,
                  "IF": [{"NEED_TYPE": 2, "NEED_INDEX": 77, "NEED_QTY": 0}]}])");
    SetTable("Scripts/Story/ENDING_136",
             R"([{"INDEX": 1, "SCRIPT": {"KOREAN": "끝", "ENGLISH": "The end."}, "ESCAPE": 1}])");
    // SetUp has already loaded the tables, and replacing a bundle text affects later reads only,
    // so the episode row is picked up by loading them again.
    TableManager::Instance()->LoadDefaultBundles();
    StoryManager* story = StoryManager::Instance();
    platform::GameObject* go =
        frame_detail::InstantiateTemplate(Constants::kPREFAB_UI_NOTEBOOK_ENDING_SLOT, nullptr);
    ASSERT_NE(go, nullptr);
    auto* slot = go->GetComponent<UINoteBookEndingSlot>();
    ASSERT_NE(slot, nullptr);
    // 5 is the key looked up in the record, 136 the episode to play and 40 the title text. The
    // requirement comes from the episode's IF row, whose NEED_INDEX 77 turns "Needs {0}" into
    // "Needs courage".
    slot->InitDefault(MemoryEndingData{5, 136, 40, {ItemQtyData{200, 20}}});
    EXPECT_EQ(slot->m_EndingInfo_Label->GetText(), "First ending");
    EXPECT_EQ(slot->m_EndingTitle_Label->GetText(), "The end");
    EXPECT_EQ(slot->m_EndingNeed_Label->GetText(), "Needs courage");
    EXPECT_TRUE(slot->m_Locked_Obj->IsActiveSelf());
    EXPECT_FALSE(slot->IsReplayEnabled());
    slot->TouchReplayEnding();
    EXPECT_FALSE(story->GetCurrentDirectionData()) << "locked";
    EXPECT_TRUE(m_Seen.empty());

    // Ending 5 is reached but its reward is not taken, which is the state that lights the mark.
    User().MEMORY_ENDING.push_back(MemoryData{5, true, false});
    slot->UpdateIcon(true, false);
    EXPECT_TRUE(slot->IsReplayEnabled());
    EXPECT_TRUE(slot->m_NotiObj->IsActiveSelf());
    EXPECT_FALSE(slot->m_Locked_Obj->IsActiveSelf());
    const int cash = DataManager::Instance()->GetItemQty(200);
    slot->TouchReplayEnding();
    ASSERT_NE(story->GetCurrentDirectionData(), nullptr);
    EXPECT_EQ(story->GetCurrentDirectionData()->INDEX, 136);
    EXPECT_TRUE(story->IsReplay());
    // The order matters: had the reward been claimed first, a replay that failed to start would
    // already have used it up.
    EXPECT_EQ(m_Seen, (std::vector<std::string>{"story", "Memory"}))
        << "the reward is asked for only once the replay has started";
    EXPECT_TRUE(User().MEMORY_ENDING.front().GETREWARD);
    EXPECT_EQ(DataManager::Instance()->GetItemQty(200), cash + 20) << "the first replay pays the reward its mark showed";
    EXPECT_FALSE(gm()->IsActive<UINoteBook>());

    // Once taken, a replay pays nothing more; a row without a reward shows no mark.
    slot->TouchReplayEnding();
    EXPECT_EQ(DataManager::Instance()->GetItemQty(200), cash + 20);
    // The same ending with an empty reward list: the flags passed next are those that lit the mark
    // before, so only the missing reward can keep it dark.
    slot->InitDefault(MemoryEndingData{5, 136, 40, {}});
    slot->UpdateIcon(true, false);
    EXPECT_FALSE(slot->m_NotiObj->IsActiveSelf());
}
}  // namespace
