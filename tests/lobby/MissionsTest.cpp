/*
 * Checks the duty-mission board with its cards and countdown, the notebook with its picture
 * viewer, and the popups that pay out rewards. Plain rules are run over tables of values first;
 * after that, tests tap controls on opened screens, let frames pass, and read back the user
 * record, item counts and labels. Two kinds of time are kept apart: frames drive the panel's
 * countdown, the ads and the viewer's lines, while mission end times are set from a fake wall
 * clock that a test moves by hand. The Missions fixture prepares tables, ads and clock in a fixed
 * order, and Notebook adds the collection tables on top of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LobbyFixture.h"
#include "frame/TimeExtension.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UIDutyMission.h"
#include "lobby/UIMissionProgress.h"
#include "lobby/UIMissionSlot.h"
#include "lobby/UINoteBook.h"
#include "lobby/UINoteBookAchievementSlot.h"
#include "lobby/UINoteBookCutsceneLogSlot.h"
#include "lobby/UINoteBookIllustPopUp.h"
#include "lobby/UINotebookIllustSlot.h"
#include "platform/device/Device.h"
#include "platform/sdk/Ads.h"
#include "platform/sdk/Services.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UISprite.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "lobby/UIAchivementPopUp.h"
#include "story_screens/UIEpisodeRewardPopup.h"

namespace
{
using namespace frametest;
using Json = platform::json::Json;
namespace sdk = platform::sdk;
constexpr int64_t kTPS = DateTime::kTicksPerSecond;

// ---- rules without a screen

TEST(MissionRules, StateComesFromTheFirstRunningThenTheFirstWaitingRow)
{
    struct Case
    {
        const char* name;
        std::vector<UserMissionData> rows;
        UIDutyMission::SelectState state;
        int mission;
    };
    const std::vector<ItemQtyData> won = {ItemQtyData{201, 3}};
    // A row with an end time wins over a row with rewards wherever it stands: in "running beats
    // waiting" the reward row comes first, yet mission 2 is reported. StateOf is given no clock,
    // so 5.0e17 only stands for an end that is set; whether it has passed is not asked here.
    const Case cases[] = {
        {"no rows", {}, UIDutyMission::SelectState::BeforeSelect, 0},
        {"all idle", {{1, 0, 0, {}, true}, {2, 0, 0, {}, false}}, UIDutyMission::SelectState::BeforeSelect, 0},
        {"one running", {{1, 0, 0, {}, true}, {3, 5.0e17, 0, {}, true}}, UIDutyMission::SelectState::InProgress, 3},
        {"running beats waiting", {{1, 0, 0, won, true}, {2, 5.0e17, 0, {}, true}}, UIDutyMission::SelectState::InProgress, 2},
        {"rewards waiting", {{1, 0, 0, {}, true}, {2, 0, 0, won, true}}, UIDutyMission::SelectState::BeforeReward, 2},
    };
    for (const Case& c : cases)
    {
        // Set back to 0 for each case, since StateOf reports the mission through this reference
        // and 0 is the expected answer when no row matches.
        int mission = 0;
        EXPECT_EQ(UIDutyMission::StateOf(c.rows, mission), c.state) << c.name;
        EXPECT_EQ(mission, c.mission) << c.name;
    }
}

TEST(MissionRules, CardLocksOnlyOnAMissingNeedOfAnUnopenedMission)
{
    struct Case
    {
        int needIndex, needAp, held;
        bool open;
        UIMissionSlot::MissionSlotState state;
    };
    using S = UIMissionSlot::MissionSlotState;
    // A card locks when three things hold together: there is a need index, the held points are
    // below NEED_AP, and the mission was not opened before. 4 of 5 locks, 5 of 5 opens.
    const Case cases[] = {
        {0, 5, 0, false, S::Open},    // no need
        {205, 0, 0, false, S::Open},  // a need of nothing
        {205, 5, 4, false, S::Locked},
        {205, 5, 5, false, S::Open},
        {206, 5, 0, true, S::Open},  // opened for good stays open when the points drop
    };
    for (const Case& c : cases)
    {
        MissionData row;
        row.INDEX = 1;
        row.NEED_INDEX = c.needIndex;
        row.NEED_AP = c.needAp;
        EXPECT_EQ(UIMissionSlot::LockState(row, c.held, c.open), c.state)
            << c.needIndex << " needs " << c.needAp << ", held " << c.held << (c.open ? ", open" : "");
    }
    EXPECT_EQ(UIMissionSlot::RewardIcons(1).size(), 3u);
    EXPECT_EQ(UIMissionSlot::RewardIcons(2).size(), 4u);
    EXPECT_TRUE(UIMissionSlot::RewardIcons(4).empty());
}

// The fill is the elapsed share, 1 - remaining / total: 25 of 100 left gives 0.75. It isn't
// clamped, so one second below zero gives 1.01, and a total of 0 is answered with 0 before any
// division.
TEST(MissionRules, FillOfAZeroTotalIsZero)
{
    EXPECT_FLOAT_EQ(UIMissionProgress::Fill(0, 0), 0);
    EXPECT_FLOAT_EQ(UIMissionProgress::Fill(25, 100), 0.75f);
    EXPECT_FLOAT_EQ(UIMissionProgress::Fill(-1, 100), 1.01f);
}

TEST(NotebookRules, TabNamesGiveTheirPageAndLinesWaitForTheirVoice)
{
    // The page is the piece after the first underscore, up to the next one: "A_2_3" gives 2. A
    // name with no such piece, or with one that is no number, falls back to page 0.
    const std::pair<const char*, int> tabs[] = {{"Tab_0", 0}, {"Tab_3", 3}, {"Tab_12", 12}, {"Tab_-1", -1},
                                                {"Tab_X", 0}, {"Tab", 0},   {"A_2_3", 2}};
    for (const auto& [name, page] : tabs) EXPECT_EQ(UINoteBook::PageOfTab(name), page) << name;

    // The fallback is 4 so that it can't be mistaken for the fixed 3 s of a line without voice.
    // With a voice, a 2 s clip waits 2 + 0.5 = 2.5 s, while clips of 0.4 s and 0 s take the
    // fallback.
    const float d = 4;
    EXPECT_FLOAT_EQ(UINoteBookIllustPopUp::LineWait(false, 2.0f, d), 3) << "no voice: 3 s";
    EXPECT_FLOAT_EQ(UINoteBookIllustPopUp::LineWait(true, 2.0f, d), 2.5f) << "the clip plus half a second";
    EXPECT_FLOAT_EQ(UINoteBookIllustPopUp::LineWait(true, 0.4f, d), 4) << "a clip too short";
    EXPECT_FLOAT_EQ(UINoteBookIllustPopUp::LineWait(true, 0, d), 4) << "a clip that did not load";
}

// ---- the screens over their templates, with the local server, the ad stand-in and a fake wall clock

class Missions : public lobbytest::Lobby
{
protected:
    // The order matters: the ads are installed before AdmobManager is initialised, and the tables
    // are set before LoadDefaultBundles is called.
    void SetUp() override
    {
        Lobby::SetUp();
        sdk::ResetServices();
        platform::device::SetDataFolder(m_Dir.Path());
        platform::device::SetInternetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        ads = std::make_shared<sdk::LocalAds>();
        sdk::SetAds(ads);
        // Later expectations rest on these values: 600 s is the length of mission 1, 120 s the cut
        // from one ad, 4 the strength paid for one shortening, and 7, 15, 11 and 23 the amounts of
        // the notebook claims. Changing a row here means changing those checks.
        SetTable("Scripts/VALUE", R"([{"INDEX":30003,"VALUE":600},{"INDEX":30004,"VALUE":7200},{"INDEX":30005,"VALUE":3600},
            {"INDEX":30006,"VALUE":120},{"INDEX":30007,"VALUE":120},{"INDEX":30008,"VALUE":120},
            {"INDEX":30010,"VALUE":4},{"INDEX":30011,"VALUE":6},{"INDEX":30012,"VALUE":8},
            {"INDEX":30013,"VALUE":300},{"INDEX":30014,"VALUE":300},{"INDEX":30015,"VALUE":300},
            {"INDEX":30032,"VALUE":7},{"INDEX":30033,"VALUE":15},{"INDEX":30034,"VALUE":11},{"INDEX":30035,"VALUE":23}])");
        // QTY_MIN equals QTY_MAX, so a finished mission 1 gives exactly 3 of item 201. Mission 2
        // is the one card with a need.
        SetTable("Scripts/MISSION", R"([
            {"INDEX":1,"MISSION_INDEX":700,"NEED_INDEX":0,"NEED_AP":0,"REWARD":[{"ITEM_CODE":201,"PROB_NUM":1,"QTY_MIN":3,"QTY_MAX":3}]},
            {"INDEX":2,"MISSION_INDEX":701,"NEED_INDEX":205,"NEED_AP":10,"REWARD":[{"ITEM_CODE":201,"PROB_NUM":1,"QTY_MIN":1,"QTY_MAX":1}]},
            {"INDEX":3,"MISSION_INDEX":702,"NEED_INDEX":0,"NEED_AP":0,"REWARD":[{"ITEM_CODE":201,"PROB_NUM":0,"QTY_MIN":1,"QTY_MAX":1}]}])");
        TableManager::Instance()->LoadDefaultBundles();
        Texts({{1209, "{0}:{1}:{2}"}, {1011, "{0}:{1}"}, {1216, "AD"}, {1016, "Not enough"}, {7507, "Ad failed"}});
        // The wall clock stands still until a test calls Advance, so an end time can be compared
        // exactly even after frames have run. End times are stored as doubles, which are 128 apart
        // near 6.4e17; this start is a multiple of 128 and loses nothing in the conversion.
        clock = std::make_unique<ScopedFakeWallClock>(DateTime(638400000000000000, DateTimeKind::Utc));
        // A constant random number makes every reward roll repeatable.
        LocalServer::SetRandom([] { return 0.0; });
        // The manager is a singleton that outlives a test, so it is disposed before it starts
        // again with this test's ads.
        AdmobManager::Instance()->DisposeObject();
        AdmobManager::Instance()->Initialization();
        // A rewarded ad becomes ready only after some frames. Tests that script an ad need one
        // loaded, so set-up stops here if none arrives.
        engine().RunUntil([] { return AdmobManager::Instance()->IsReadyRewardedAd(); }, 30);
        ASSERT_TRUE(AdmobManager::Instance()->IsReadyRewardedAd());
        // The toast counter is static and would carry over from an earlier test. Both records are
        // cleared last, so that nothing from the set-up above is counted.
        UIToast::m_Count = 0;
        m_Seen.clear();
    }
    void TearDown() override
    {
        // The manager goes first, while the ads it was started with are still installed; the base
        // fixture is torn down last.
        AdmobManager::Instance()->DisposeObject();
        clock.reset();
        sdk::ResetServices();
        platform::device::ResetForTests();
        Lobby::TearDown();
    }
    static int64_t NowTicks() { return TimeExtension::GetLocalTicks(); }
    const UserMissionData* Row(int n) { return UIDutyMission::RecordRow(n); }
    // Pushes the screen only when it isn't there yet, but calls Show each time. A test can
    // therefore call it again after a Pop to act out a return to the screen.
    UIDutyMission* Open()
    {
        if (!gm()->HasKey<UIDutyMission>()) gm()->Push<UIDutyMission>(Constants::kPREFAB_UI_MISSION);
        auto* screen = gm()->GetObject<UIDutyMission>();
        if (screen) screen->Show();
        return screen;
    }
    // An ad watched to the end (or not), its result delivered.
    void Ad(sdk::AdShowOutcome outcome)
    {
        // The outcome has to be scripted before the button is tapped. The ad then runs for 0.1 s,
        // so callers let frames pass before they look at the result.
        ads->ScriptShow(sdk::AdKind::Rewarded, outcome, 0.1);
        AdNext = true;
    }
    // Adding 0.5 rounds to the nearest frame count: a quotient a hair under 58, as 2.9 / 0.05 can
    // give, would otherwise be cut to 57 frames.
    void Seconds(double s) { Frames(static_cast<int>(s / 0.05 + 0.5), 0.05); }
    // Inactive popups are passed over, so null means that no reward popup is showing, not that
    // none exists.
    static UIEpisodeRewardPopup* RewardPopup()
    {
        for (auto* p : platform::GameObject::FindObjectsOfType<UIEpisodeRewardPopup>())
            if (p->GetGameObject()->IsActiveInHierarchy()) return p;
        return nullptr;
    }

    std::shared_ptr<sdk::LocalAds> ads;
    std::unique_ptr<ScopedFakeWallClock> clock;
    bool AdNext = false;
};

TEST_F(Missions, BoardSelectsOpenCardsAndStartSavesTheEndTime)
{
    UIDutyMission* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->m_MissonSlotList.size(), 3u);
    EXPECT_TRUE(screen->m_BeforeSelectRoot->IsActiveSelf());
    EXPECT_FALSE(screen->m_InProgressRoot->IsActiveSelf());
    UIMissionSlot* first = screen->m_MissonSlotList[0];
    UIMissionSlot* locked = screen->m_MissonSlotList[1];
    EXPECT_EQ(locked->m_MyState, UIMissionSlot::MissionSlotState::Locked) << "mission 2 needs 10 lawful points";
    EXPECT_TRUE(locked->m_LockedObj->IsActiveSelf());
    EXPECT_EQ(first->m_NeedTimeLabel->GetText(), "00:00:00") << "600 s is 0 whole hours";

    locked->OnTouchMission();
    EXPECT_EQ(screen->m_MissionIdx, 0) << "a locked card cannot be picked";
    screen->OnTouchSelect();
    EXPECT_TRUE(m_Seen.empty()) << "start without a pick does nothing";

    first->OnTouchMission();
    EXPECT_EQ(screen->m_MissionIdx, 1);
    EXPECT_TRUE(first->IsSelected());
    first->OnTouchMission();
    EXPECT_EQ(screen->m_MissionIdx, 0) << "a second tap unpicks";
    EXPECT_FALSE(first->IsSelected());

    // Card 3 is picked first and card 1 straight after, without unpicking: the new pick has to
    // clear the old one.
    screen->m_MissonSlotList[2]->OnTouchMission();
    first->OnTouchMission();
    EXPECT_FALSE(screen->m_MissonSlotList[2]->IsSelected()) << "one pick at a time";
    const int64_t now = NowTicks();
    screen->OnTouchSelect();
    ASSERT_NE(Row(1), nullptr);
    EXPECT_EQ(static_cast<int64_t>(Row(1)->EDDT), now + 600 * kTPS);
    EXPECT_FALSE(screen->m_BeforeSelectRoot->IsActiveSelf());
    EXPECT_TRUE(screen->m_InProgressRoot->IsActiveSelf());
    EXPECT_EQ(screen->m_MissionProgress->m_RemainTimeLabel->GetText(), "00:10:00");
    // Parses the stored text instead of asking DataManager, so it proves that the start was
    // written to disk-side preferences and not just kept in memory.
    Json saved;
    ASSERT_TRUE(platform::json::Parse(platform::PreferenceStore::Get().GetString("user", "{}"), saved));
    ASSERT_TRUE(saved["MISSION"].is_array() && !saved["MISSION"].empty()) << saved.dump();
    EXPECT_EQ(static_cast<int64_t>(saved["MISSION"][0]["EDDT"].get<double>()), now + 600 * kTPS) << "saved";
}

TEST_F(Missions, PanelCountsOnTheFrameClockAndFinishesBelowZero)
{
    UIDutyMission* screen = Open();
    screen->SelectMissionCall(1);
    screen->OnTouchSelect();
    UIMissionProgress* panel = screen->m_MissionProgress;
    // One step of each kind at most per frame, however long the frame.
    Frames(1, 2.5);
    // The 2.5 s frame takes off one second only, 600 to 599.
    EXPECT_DOUBLE_EQ(panel->m_RemainTime, 599);
    EXPECT_EQ(panel->m_RemainTimeLabel->GetText(), "00:09:59");
    // Half a second isn't enough for a step by itself. It works because time left over from the
    // 2.5 s frame is carried on, so the count goes from 599 to 598.
    Frames(1, 0.5);
    EXPECT_DOUBLE_EQ(panel->m_RemainTime, 598);
    // The elapsed share again: 1 - 598 / 600 = 2 / 600.
    EXPECT_NEAR(panel->m_TimeFill->GetFillAmount(), 2.0 / 600, 1e-4);
    EXPECT_EQ(RewardPopup(), nullptr);

    // Down to the last second, then below 0: the rewards are rolled and offered.
    panel->m_RemainTime = 0;
    // One step takes the count from 0 to -1, and only below 0 does the mission finish. The wall
    // clock has not moved, so it is the panel's own count that ends it here.
    Frames(1, 1);
    ASSERT_NE(Row(1), nullptr);
    // Finishing swaps one mark for the other: the end time returns to 0 and the rolled items wait
    // in REWARD until they are claimed.
    EXPECT_EQ(Row(1)->EDDT, 0);
    ASSERT_EQ(Row(1)->REWARD.size(), 1u);
    EXPECT_EQ(Row(1)->REWARD[0].QTY, 3);
    EXPECT_EQ(panel->m_ProgressState, UIMissionProgress::MissionState::DoneMission);
    UIEpisodeRewardPopup* popup = RewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Type(), static_cast<int>(PopupManager::RewardType::FinishMission));

    // The plain claim grants the roll once and resets the mission; the board is offered again.
    const int before = DataManager::Instance()->GetItemQty(201);
    // Closing the popup is itself the plain claim, so the count is read before this call.
    popup->ExitPopUp();
    EXPECT_EQ(DataManager::Instance()->GetItemQty(201), before + 3);
    EXPECT_TRUE(Row(1)->REWARD.empty());
    EXPECT_EQ(Row(1)->AD_EDDT, 0);
    EXPECT_TRUE(screen->m_BeforeSelectRoot->IsActiveSelf());
}

TEST_F(Missions, ReturningAfterTheEndShowsTheRewardsAtOnceAndTheDoubleClaimPaysTwice)
{
    UIDutyMission* screen = Open();
    screen->SelectMissionCall(1);
    screen->OnTouchSelect();
    gm()->Pop<UIDutyMission>();
    Frames(1);
    // Only the wall clock moves, to one second past the 600 s end. No panel was counting
    // meanwhile, so the reopened screen must find from the stored EDDT that the mission is over.
    clock->Advance(601);
    screen = Open();
    EXPECT_EQ(screen->m_MissionProgress->m_RemainTimeLabel->GetText(), "00:00:00");
    EXPECT_FLOAT_EQ(screen->m_MissionProgress->m_TimeFill->GetFillAmount(), 1);
    UIEpisodeRewardPopup* popup = RewardPopup();
    ASSERT_NE(popup, nullptr) << "the popup shows on opening";

    const int before = DataManager::Instance()->GetItemQty(201);
    Ad(sdk::AdShowOutcome::Completed);
    popup->TouchWatchADBtn();
    Seconds(1);
    popup->TouchAfterADButton();
    // Twice the roll of 3. One second of frames was enough for the 0.1 s ad to end before the
    // second button was tapped.
    EXPECT_EQ(DataManager::Instance()->GetItemQty(201), before + 6);
    EXPECT_TRUE(Row(1)->REWARD.empty());
}

TEST_F(Missions, StrengthShorteningPaysTheExactCostOrSendsToTheShop)
{
    UIDutyMission* screen = Open();
    screen->SelectMissionCall(1);
    screen->OnTouchSelect();
    UIMissionProgress* panel = screen->m_MissionProgress;
    const double end = Row(1)->EDDT;
    User().ITEM.clear();
    // Item 202 is the strength that pays; 3 is one short of the cost of 4.
    DataManager::Instance()->UserData()->ITEM.push_back(ItemQtyData{202, 3});
    m_Seen.clear();
    panel->OnTouchShortenItem();
    EXPECT_TRUE(m_Seen.empty()) << "3 strength do not pay 4";
    EXPECT_EQ(UIToast::m_Count, 1);
    EXPECT_EQ(Row(1)->EDDT, end);

    // 9 covers two payments, 9 to 5 and then 5 to 1. The first cut takes 300 s off 600, which
    // leaves the five minutes shown below.
    User().ITEM[0].QTY = 9;
    panel->OnTouchShortenItem();
    EXPECT_EQ(DataManager::Instance()->GetItemQty(202), 5);
    EXPECT_EQ(Row(1)->EDDT, end - 300.0 * kTPS);
    EXPECT_EQ(panel->m_RemainTimeLabel->GetText(), "00:05:00");

    // Shortened past the end: the next status finishes and rolls.
    panel->OnTouchShortenItem();
    // The second cut leaves 600 - 300 - 300 = 0 seconds. That already counts as finished here,
    // with no frame run in between.
    EXPECT_EQ(Row(1)->EDDT, 0);
    EXPECT_FALSE(Row(1)->REWARD.empty());
    EXPECT_NE(RewardPopup(), nullptr);
}

TEST_F(Missions, AdShorteningCoolsDownFiveMinutesAndAFailedAdSavesNothing)
{
    UIDutyMission* screen = Open();
    screen->SelectMissionCall(1);
    screen->OnTouchSelect();
    UIMissionProgress* panel = screen->m_MissionProgress;
    const double end = Row(1)->EDDT;

    // The failure comes first, so that the checks below can show that it started no cool-down and
    // left the end time alone.
    Ad(sdk::AdShowOutcome::FailedToShow);
    m_Seen.clear();
    panel->OnTouchShortenAD();
    Seconds(0.8);
    EXPECT_EQ(UIToast::m_Count, 1) << "toast 7507";
    Seconds(2.2);
    EXPECT_TRUE(m_Seen.empty());
    EXPECT_EQ(Row(1)->AD_EDDT, 0);
    EXPECT_EQ(Row(1)->EDDT, end);

    Ad(sdk::AdShowOutcome::Completed);
    // Taken before the tap. AD_EDDT is exactly 300 s after it although 3 s of frames run, because
    // frames don't move the wall clock.
    const int64_t now = NowTicks();
    panel->OnTouchShortenAD();
    Seconds(3);
    EXPECT_EQ(Row(1)->EDDT, end - 120.0 * kTPS);
    EXPECT_EQ(static_cast<int64_t>(Row(1)->AD_EDDT), now + 300 * kTPS);
    // The label is counted down by frames, from 05:00 by the 3 s above, while AD_EDDT keeps the
    // fixed end.
    EXPECT_EQ(panel->m_LabelOfReductionWithAd->GetText(), "04:57") << "the cool-down counts";

    m_Seen.clear();
    // Comparing the number of calls shows that the refusal comes before the ads are asked, not
    // after an ad has run.
    const size_t calls = ads->Calls().size();
    panel->OnTouchShortenAD();
    Seconds(3);
    EXPECT_TRUE(m_Seen.empty()) << "refused during the cool-down";
    EXPECT_EQ(ads->Calls().size(), calls) << "no ad shown";

    // After the cool-down the button is offered again.
    panel->m_RemainAdTime = 0.05;
    Frames(1, 0.1);
    EXPECT_EQ(panel->m_LabelOfReductionWithAd->GetText(), "AD");
}

// ---- notebook and viewer

class Notebook : public Missions
{
protected:
    void SetUp() override
    {
        Missions::SetUp();
        // Rows 1 and 2 share Pic_A and so share one slot, each adding a voice line; row 3 has no
        // line. The REWARD quantity of 5 differs from the 7 and 15 in VALUE, so a claim paid from
        // the wrong table would show.
        SetTable("Scripts/COLLECTION_CUTSCENE", R"([
            {"INDEX":1,"TYPE":1,"FILE_NAME":"Pic_A","INFO_INDEX":0,"VOICE_STORY":{"INDEX":1,"STRING_INDEX":801},"VOICE_NAME":"","REWARD":[{"ITEM_CODE":200,"QTY":5}]},
            {"INDEX":2,"TYPE":1,"FILE_NAME":"Pic_A","INFO_INDEX":0,"VOICE_STORY":{"INDEX":2,"STRING_INDEX":802},"VOICE_NAME":"","REWARD":[]},
            {"INDEX":3,"TYPE":2,"FILE_NAME":"Pic_B","INFO_INDEX":0,"VOICE_STORY":{"INDEX":0,"STRING_INDEX":0},"VOICE_NAME":"","REWARD":[]}])");
        SetTable("Scripts/COLLECTION_ACHIEVE", R"([
            {"INDEX":1,"TITLE_NAME_INDEX":0,"INFO_INDEX":0,"EX_INDEX":0,"REWARD":[{"ITEM_CODE":200,"QTY":5}]},
            {"INDEX":2,"TITLE_NAME_INDEX":0,"INFO_INDEX":0,"EX_INDEX":0,"REWARD":[{"ITEM_CODE":200,"QTY":5}]}])");
        SetTable("Scripts/COLLECTION_ENDING", "[]");
        // Called again because the collection tables were set after the base set-up had already
        // loaded its own.
        TableManager::Instance()->LoadDefaultBundles();
        Texts({{801, "First line"}, {802, "Second line"}});
    }
    UINoteBook* OpenNotebook()
    {
        if (!gm()->HasKey<UINoteBook>()) gm()->Push<UINoteBook>(Constants::kPREFAB_UI_NOTEBOOK_LOBBY);
        auto* nb = gm()->GetObject<UINoteBook>();
        if (nb) nb->Show();
        return nb;
    }
    // A null object counts as off, so callers need no null check of their own.
    static bool On(platform::GameObject* go) { return go && go->IsActiveSelf(); }
};

TEST_F(Notebook, SlotsAreMadeOnceAndRefreshedFromTheRecordSkippingRowsWithoutASlot)
{
    UINoteBook* nb = OpenNotebook();
    ASSERT_NE(nb, nullptr);
    ASSERT_EQ(nb->m_IllustObjList.size(), 2u) << "one slot per file name";
    ASSERT_EQ(nb->m_AchieveObjList.size(), 2u);
    EXPECT_EQ(nb->MyType(), UINoteBook::ShowType::Profile);
    for (auto* mark : nb->rewardAlarm) EXPECT_FALSE(On(mark)) << "empty record: no marks";
    EXPECT_FALSE(nb->m_IllustObjList[0]->IsTappable());

    // Only index 1 has a slot. Indexes 0 and 9, and -1 among the achievements, must be skipped
    // rather than used as list positions, where index - 1 would fall outside.
    User().MEMORY_ILLUST = {MemoryData{1, true, false}, MemoryData{0, true, false}, MemoryData{9, true, false}};
    User().MEMORY_ACHIEVE = {MemoryData{2, true, true}, MemoryData{-1, true, true}};
    nb->OnClickCategory(nb->m_ActiveObjs[1]->GetParent());
    EXPECT_EQ(nb->MyType(), UINoteBook::ShowType::Illust);
    EXPECT_TRUE(On(nb->m_CategoryPanels[1]));
    EXPECT_FALSE(On(nb->m_CategoryPanels[0]));
    EXPECT_TRUE(nb->m_IllustObjList[0]->IsTappable());
    EXPECT_TRUE(On(nb->m_IllustObjList[0]->m_Reward_Obj));
    EXPECT_FALSE(nb->m_IllustObjList[1]->IsTappable());
    // The marks run one behind the categories: mark 0 belongs to category 1 and mark 2 to category
    // 3.
    EXPECT_TRUE(On(nb->rewardAlarm[0]));
    EXPECT_FALSE(On(nb->rewardAlarm[2])) << "the achievement reached was taken";

    nb->OnClickCategory(nb->m_ActiveObjs[3]->GetParent());
    // The record with index 2 lands in slot 1. Slot 0 has no record and stays NotCleared.
    EXPECT_EQ(nb->m_AchieveObjList[1]->m_ArchiveStatus, UINoteBookAchievementSlot::ArchiveStatus::AfterReward);
    EXPECT_EQ(nb->m_AchieveObjList[0]->m_ArchiveStatus, UINoteBookAchievementSlot::ArchiveStatus::NotCleared);

    // The lobby's separate enumeration is ignored, even where its names match.
    nb->Notify(UINoteBook::NoteNotify::UpdateIllust);
    EXPECT_EQ(nb->MyType(), UINoteBook::ShowType::Archive);
    nb->Notify(UINoteBook::kNOTIFY::UpdateIllust);
    EXPECT_EQ(nb->MyType(), UINoteBook::ShowType::Illust);

    nb->Hide();
    nb->Show();
    EXPECT_EQ(nb->m_IllustObjList.size(), 2u) << "a second show makes no new slots";
}

TEST_F(Notebook, ViewerPlaysHighlightsLineByLineUntilTappedAndClaimsWhatItShows)
{
    User().MEMORY_ILLUST = {MemoryData{1, true, false}};
    UINoteBook* nb = OpenNotebook();
    nb->OnClickCategory(nb->m_ActiveObjs[1]->GetParent());
    nb->m_IllustObjList[0]->TouchIcon();
    auto* viewer = gm()->GetObject<UINoteBookIllustPopUp>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(gm()->IsActive<UINoteBook>());
    EXPECT_TRUE(lobby::IsButtonEnabled(viewer->m_VoiceBtn)) << "two rows of one picture have voice lines";
    EXPECT_EQ(viewer->m_RewardQtyLabel->GetText(), "7") << "the label shows what the plain claim pays";

    viewer->TouchPlayVoice();
    EXPECT_TRUE(viewer->IsPlaying());
    ASSERT_EQ(viewer->LogList().size(), 1u);
    EXPECT_EQ(viewer->LogList()[0]->m_LogLabel->GetText(), "First line");
    // The two waits bracket the 3 s limit: at 2.9 s the first line still stands alone, at 3.1 s
    // the second has joined it.
    Seconds(2.9);
    EXPECT_EQ(viewer->LogList().size(), 1u) << "a line without voice stays 3 s";
    Seconds(0.2);
    ASSERT_EQ(viewer->LogList().size(), 2u);
    // Later lines are placed lower, which means a smaller y.
    EXPECT_LT(viewer->LogList()[1]->GetTransform().LocalPosition().y, viewer->LogList()[0]->GetTransform().LocalPosition().y);
    viewer->TouchPlayVoice();
    EXPECT_FALSE(viewer->IsPlaying()) << "a tap stops them";
    EXPECT_TRUE(viewer->LogList().empty());
    viewer->TouchPlayVoice();
    ASSERT_EQ(viewer->LogList().size(), 1u) << "and a second tap starts again from the first line";

    const int before = DataManager::Instance()->GetItemQty(200);
    viewer->TouchReward();
    EXPECT_FALSE(viewer->IsPlaying()) << "the claim stops the highlights";
    UIEpisodeRewardPopup* popup = RewardPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rewards().size(), 1u);
    EXPECT_EQ(popup->Rewards()[0].QTY, 7);
    Ad(sdk::AdShowOutcome::Completed);
    popup->TouchWatchADBtn();
    Seconds(1);
    popup->TouchAfterADButton();
    // The ad claim pays 15 in place of the plain 7, neither added to it nor doubled.
    EXPECT_EQ(DataManager::Instance()->GetItemQty(200), before + 15) << "VALUE 30033 after the ad";
    EXPECT_TRUE(User().MEMORY_ILLUST[0].GETREWARD);
    EXPECT_TRUE(On(viewer->m_AfterReward));
    EXPECT_FALSE(On(viewer->m_BeforeReward));
    EXPECT_FALSE(On(nb->rewardAlarm[0])) << "nothing else waits";
    EXPECT_FALSE(gm()->IsActive<UINoteBook>()) << "the viewer stays in front";
    viewer->TouchReward();
    EXPECT_EQ(RewardPopup(), nullptr) << "taken: a second claim does nothing";

    viewer->ExitPopUp();
    // One frame passes between closing the viewer and checking that its key is gone.
    Frames(1);
    EXPECT_FALSE(gm()->HasKey<UINoteBookIllustPopUp>());
    EXPECT_TRUE(gm()->IsActive<UINoteBook>());
    EXPECT_EQ(nb->MyType(), UINoteBook::ShowType::Illust);
}

TEST_F(Notebook, AchievementClaimsPayTheValueSettings)
{
    User().MEMORY_ACHIEVE = {MemoryData{1, true, false}};
    UINoteBook* nb = OpenNotebook();
    nb->OnClickCategory(nb->m_ActiveObjs[3]->GetParent());
    nb->m_AchieveObjList[0]->OnTouchSlot();
    auto* popup = gm()->GetObject<UIAchivementPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_RewardQty_Label->GetText(), "11");
    EXPECT_EQ(popup->m_AdQty_Label->GetText(), "x23");
    const int before = DataManager::Instance()->GetItemQty(200);
    Ad(sdk::AdShowOutcome::Completed);
    // This popup pays once the ad has ended, with no second button to tap, unlike the reward popup
    // of the viewer.
    popup->OnTouchADBtn();
    Seconds(1);
    // The ad amount of 23 replaces the plain 11; the 5 in the achievement row isn't used.
    EXPECT_EQ(DataManager::Instance()->GetItemQty(200), before + 23);
    EXPECT_TRUE(User().MEMORY_ACHIEVE[0].GETREWARD);
    EXPECT_TRUE(popup->IsGetReward());
    EXPECT_EQ(nb->m_AchieveObjList[0]->m_ArchiveStatus, UINoteBookAchievementSlot::ArchiveStatus::AfterReward);
    popup->OnTouchGetBtn();
    EXPECT_EQ(DataManager::Instance()->GetItemQty(200), before + 23) << "a second claim is ignored";
}
}  // namespace
