/*
 * Plays whole stories through the real story manager and checks which rows are shown, what each
 * tap does and how a story ends. A test loads rows and a choice table, starts play, then moves on
 * by taps, drags, skips or elapsed time; the harness records the rows shown and the finishes. A
 * tap first completes whatever is still running and moves to the next row only once nothing is.
 * Loading and any text, voice or table setup must therefore come before Play, and a test about
 * moving on must first let the row finish.
 */
#include <gtest/gtest.h>

#include "shell/UIInputName.h"
#include "story/StoryHarness.h"
#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "lobby/UILobby.h"
#include "platform/json/Json.h"
#include "platform/runtime/GameObject.h"
#include "server/LocalServer.h"
#include "shell/UIToast.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UILog.h"

using State = StoryManager::kSTATE;

TEST_F(StoryHarness, FixtureEpisodePlaysFromFirstRowToItsEndThroughTapsAndOneChoice)
{
    SetText(5001, "Mira");
    SetMusic("calm_theme", 4);
    SetVoice("v_002", 0.5);
    LoadEpisode("episode_demo.json", "SELECT_demo.json");
    Play();
    EXPECT_NE(LayerStates().find("background shown busy"), std::string::npos) << LayerStates();
    EXPECT_EQ(ClipName(MusicChannel()), "calm_theme");
    EXPECT_TRUE(MusicChannel()->IsPlaying());
    // Row 2 speaks: its voice clip plays and the line waits for it.
    for (int i = 0; i < 10 && Story()->GetCurrentIndex() < 2; ++i)
    {
        // Waiting first makes the tap move on instead of completing an effect. The limit of ten
        // rounds keeps a stuck player from looping forever.
        RunUntilIdle();
        Tap();
    }
    ASSERT_EQ(Story()->GetCurrentIndex(), 2);
    RunUntilIdle();
    EXPECT_EQ(ClipName(VoiceChannel()), "v_002");
    EXPECT_FLOAT_EQ(Story()->m_Script->GetAutoDelay(), 1.5f) << "the clip's length and a second";
    EXPECT_EQ(Story()->m_Script->GetNameText(), "Mira");
    ASSERT_TRUE(TapThrough());
    // TapThrough also succeeds when the story ends, as it does further down, so the state is what
    // shows that it stopped at the choice.
    ASSERT_EQ(Story()->State(), State::Select);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    PressChoice(1);
    EXPECT_TRUE(Buttons().empty());
    ASSERT_TRUE(TapThrough());
    EXPECT_FALSE(Story()->IsPlay());
    // Rows 4 and 5 are missing because play passes over them after the choice.
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 6, 7, 8, 9}));
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_EQ(Story()->m_EscapeType, VNStoryData::kESCAPE::None);
    EXPECT_EQ(Story()->m_ListOfSelectIndex.size(), 0u);  // emptied when the story is left
    EXPECT_FALSE(MusicChannel()->IsPlaying()) << "row 8 fades the music out; leaving stops it";
}

TEST_F(StoryHarness, OneTapCompletesOneStageOfARow)
{
    LoadEpisode("episode_demo.json", "SELECT_demo.json");
    Play();
    ASSERT_TRUE(Story()->m_Background->IsEnableDirection());
    Tap();  // completes the background; the line starts typing
    EXPECT_FALSE(Story()->m_Background->IsEnableDirection());
    EXPECT_TRUE(Story()->GetIsScriptDirection());
    Tap();  // completes the line
    // Completing the line leaves the row where it is; moving on costs a tap of its own.
    EXPECT_EQ(Story()->GetCurrentIndex(), 1);
    EXPECT_FALSE(Story()->IsEnableDirection());
    Tap();  // moves on
    EXPECT_EQ(Story()->GetCurrentIndex(), 2);
}

TEST_F(StoryHarness, SidewaysDragIsNotATapButAVerticalOneIs)
{
    LoadRows({Row(1, "one"), Row(2, "two")});
    Play();
    // With the line still typing, an accepted tap would just complete it and the index would not
    // tell a tap from a drag.
    Story()->m_Script->FinishDirection();
    Drag({100, 500}, {110, 500});
    EXPECT_EQ(Story()->GetCurrentIndex(), 1);
    // Sideways travel alone decides: 10 units were refused above, 9 pass here, and the 400
    // vertical units do not count.
    Drag({100, 500}, {109, 900});
    EXPECT_EQ(Story()->GetCurrentIndex(), 2);
}

TEST_F(StoryHarness, EscapeRowIsPlayedAndTheNextTapEndsWithItsMarker)
{
    auto last = Row(2, "bye");
    last.ESCAPE = VNStoryData::kESCAPE::Failure;
    LoadRows({Row(1, "one"), last, Row(3, "never")});
    Play();
    TapThrough();
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Finishes(), 1u);
    // The marker can still be read after the finish, which is how the kind of ending is told
    // apart.
    EXPECT_EQ(Story()->m_EscapeType, VNStoryData::kESCAPE::Failure);
}

TEST_F(StoryHarness, AutoModeAtTheLastRowTurnsItselfOffAndTheNextTapEnds)
{
    LoadRows({Row(1, "one"), Row(2, "two")});
    Play();
    Story()->SetAuto(StoryManager::kAUTO::Fast);
    // Long enough for auto mode to leave row 1 and finish row 2. It must not end the story by
    // itself.
    Advance(3);
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Story()->GetAuto(), StoryManager::kAUTO::None);
    EXPECT_TRUE(Story()->IsPlay());
    EXPECT_EQ(Finishes(), 0u);
    Tap();
    EXPECT_EQ(Finishes(), 1u);
}

namespace
{
// The achievements the player's record holds.
std::vector<int> Unlocked()
{
    std::vector<int> out;
    for (const MemoryData& m : DataManager::Instance()->UserData()->MEMORY_ACHIEVE) out.push_back(m.INDEX);
    return out;
}

// The achievement unlocks the local server was asked for while it lives.
struct AchieveRequests
{
    AchieveRequests()
    {
        // The observer holds this object's address, so the destructor has to remove it. Only
        // unlock requests are kept; other traffic passes by.
        LocalServer::SetObserver([this](const std::string&, const platform::json::Json& node) {
            if (node.value("API_TYPE", 0) == Constants::kAPI_TYPE_MEMORY_CLEARACHIEVE)
                indexes.push_back(node.value("INDEX", 0));
        });
    }
    ~AchieveRequests() { LocalServer::SetObserver(nullptr); }
    std::vector<int> indexes;
};

VNSelectData Choice(int group, int select, int button, int torfIndex = 0)
{
    VNSelectData s;
    s.GROUP_CODE = group;
    s.SELECT_INDEX = select;
    s.BUTTON_INDEX = button;
    // Index 0 means no jump, so both jump fields keep their defaults.
    if (torfIndex)
    {
        s.TORF_JUMP.TORF = 1;
        s.TORF_JUMP.INDEX = torfIndex;
    }
    return s;
}
}  // namespace

TEST_F(StoryHarness, BranchExits)
{
    // 1 choice (A: 2-3 tag 1, B: 4-5 tag 2, C: 6 tag 3 with a jump to 9), 7 common, 8, 9.
    auto rows = [] {
        std::vector<VNStoryData> r{Row(1, "choose"), Row(2, "a1", 1), Row(3, "a2", 1), Row(4, "b1", 2), Row(5, "b2", 2),
                                   Row(6, "c1", 3),  Row(7, "common"), Row(8, "more"), Row(9, "jumped")};
        r[0].SELECT.GROUP_CODE = 10;
        return r;
    };
    std::vector<VNSelectData> table{Choice(10, 101, 1), Choice(10, 102, 3), Choice(10, 103, 5, 9)};
    // In case A row 4 carries another tag than rows 2 and 3, so the branch ends there and play
    // goes on at the untagged row 7. In case C the end of row 6 looks up choice 103, finds its
    // jump and goes to 9. The replay has no recorded choice, so the same branch runs on into 7.
    // Choice 104 is in no table, so the story ends after row 3.
    struct Case
    {
        const char* name;
        int select;
        int start;
        bool replay;
        bool inTable;
        std::vector<int> trace;
        bool finishedAtBranchEnd;
    } cases[] = {
        {"A", 101, 2, false, true, {1, 2, 3, 7, 8, 9}, false},
        {"B", 102, 4, false, true, {1, 4, 5, 7, 8, 9}, false},
        {"C jumps", 103, 6, false, true, {1, 6, 9}, false},
        {"replay skips tagged rows", 103, 6, true, true, {1, 6, 7, 8, 9}, false},
        {"taken choice missing from the table", 104, 2, false, false, {1, 2, 3}, true},
    };
    for (const Case& c : cases)
    {
        ClearFinishes();
        // The manager carries over from case to case, and a choice left from the last one would be
        // looked up at this branch's end.
        Story()->m_ListOfSelectIndex.clear();
        Story()->m_IsReplay = c.replay;
        LoadRows(rows(), table);
        Play();
        RunUntilIdle();
        ASSERT_EQ(Story()->State(), State::Select) << c.name;
        testsupport::LogCapture log;
        // Recorded by hand because choice 104 has no button to press.
        if (!c.replay) Story()->AddSelectIndex(c.select);
        Story()->m_Select->Hide();
        Story()->MoveToSelect(1, c.start);
        TapThrough();
        EXPECT_EQ(ShownRows(), c.trace) << c.name;
        EXPECT_EQ(Finishes(), 1u) << c.name;
        // Leaving takes time after the finish, and the next case must not start while it is under
        // way.
        EXPECT_TRUE(WaitForLeave()) << c.name;
        // Leaving shows the lobby, which asks for the missing name; the next case plays over the
        // option bar again.
        if (GameManager::Instance()->HasKey<UIInputName>()) GameManager::Instance()->Pop<UIInputName>();
        GameManager::Instance()->Pop<UILobby>();
        if (c.finishedAtBranchEnd)
        {
            EXPECT_TRUE(log.Contains("104번의 선택지 테이블 역참조 값 없음")) << c.name;
        }
    }
}

TEST_F(StoryHarness, ChoiceButtonsComeFromThePoolAtTheirPositions)
{
    auto r1 = Row(1, "pick");
    r1.SELECT.GROUP_CODE = 10;
    // The fifth choice belongs to group 11 and must get no button on a row that asks for group 10.
    LoadRows({r1, Row(2, "x")}, {Choice(10, 1, 1), Choice(10, 2, 1), Choice(10, 3, 1), Choice(10, 4, 1), Choice(11, 5, 1)});
    Play();
    RunUntilIdle();
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);  // one more than the pool held
    // Each button sits 100 to the right of the one before and 80 lower.
    const float expect[][2] = {{30, -100}, {130, -180}, {230, -260}, {330, -340}};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ(buttons[i]->GetTransform().LocalPosition().x, expect[i][0]);
        EXPECT_EQ(buttons[i]->GetTransform().LocalPosition().y, expect[i][1]);
        EXPECT_EQ(buttons[i]->GetData()->SELECT_INDEX, static_cast<int>(i) + 1);
    }
    // The choice layer keeps the player busy and a tap cannot complete it.
    Tap();
    EXPECT_EQ(Story()->State(), State::Select);
    EXPECT_TRUE(Story()->IsEnableDirection());
    Story()->m_Select->Hide();
    // Hiding twice must do no harm, such as returning the same buttons to the pool again.
    Story()->m_Select->Hide();
    EXPECT_TRUE(Story()->m_Select->m_List.empty());
    // The buttons are not destroyed: the old pointers stay usable and only the choice data is
    // gone.
    for (auto* b : buttons) EXPECT_FALSE(b->GetData().has_value());
}

TEST_F(StoryHarness, SkipMergesAndStops)
{
    auto rows = [] {
        std::vector<VNStoryData> r{Row(1, "start"), Row(2, "bgA"), Row(3, "plain"), Row(4, "bgB"), Row(5, "seen"),
                                   Row(6, "unseen"), Row(7, "choice"), Row(8, "after")};
        r[1].BG.IMAGE_NAME = "A";
        r[1].SOUND.BGM = "1";
        r[3].BG.IMAGE_NAME = "B";
        r[3].BG.EFFECT = VNBackgroundData::kEFFECT::FadeIn;
        r[3].SOUND.BGM = "night";
        r[4].REWARD.TYPE = ScriptRewardData::kTYPE::Achieve;
        r[4].REWARD.INDEX = 50;
        r[5].REWARD.TYPE = ScriptRewardData::kTYPE::Achieve;
        r[5].REWARD.INDEX = 51;
        r[6].SELECT.GROUP_CODE = 10;
        return r;
    };
    MemoryData seen;
    seen.INDEX = 50;
    // Marks achievement 50 as already held before play starts, so row 5 gives the skip no reason
    // to stop while row 6, with 51, does.
    DataManager::Instance()->UserData()->MEMORY_ACHIEVE.push_back(seen);
    AchieveRequests requests;
    LoadRows(rows(), {Choice(10, 1, 7)});
    Play();
    Story()->Skip();
    // Stops at the unseen achievement; the seen one was passed.
    EXPECT_EQ(Story()->GetCurrentIndex(), 6);
    // The skipped rows are merged and the later value wins: picture A and music 1 from row 2 give
    // way to those of row 4.
    EXPECT_EQ(Story()->m_SkipRow.BG.IMAGE_NAME, "B");
    EXPECT_EQ(Story()->m_SkipRow.SOUND.BGM, "night");
    ASSERT_FALSE(ShownRows().empty());
    EXPECT_EQ(ShownRows().back(), 6);
    EXPECT_EQ(Story()->m_Background->GetShownName(), "B");
    // A rewarded row refuses the skip until an achievement step has run.
    Story()->m_ToastSkip = false;
    // Names the base class to get past the game's own Skip, which would complete the row first and
    // so lift the refusal.
    Story()->VNScriptManager<StoryManager>::Skip();
    EXPECT_EQ(Story()->GetCurrentIndex(), 6);
    // The game's skip first completes the row, whose achievement step then runs.
    Story()->Skip();
    // Row 5 was skipped over without asking for 50 again.
    EXPECT_EQ(requests.indexes, (std::vector<int>{51}));
    EXPECT_EQ(Unlocked(), (std::vector<int>{50, 51})) << "the server's answer is in the record";
    // The same call goes on after the unlock and stops at the choice on row 7.
    EXPECT_EQ(Story()->GetCurrentIndex(), 7);
    RunUntilIdle();
    EXPECT_EQ(Story()->State(), State::Select);
    Story()->Skip();  // refused in Select
    EXPECT_EQ(Story()->GetCurrentIndex(), 7);
}

TEST_F(StoryHarness, AchievementStepRequestsOnceAndFillsTheTitleLiterally)
{
    SetText(1065, "Unlocked: {0}!");
    // The title has placeholders of its own. They must come out as written, which shows that the
    // inserted text is neither scanned again nor used as a format.
    SetText(90009, "{0} and %s");
    // Reward 9 leads to title index 90009, and that to the text above.
    SetTable("Scripts/COLLECTION_ACHIEVE", R"([{"INDEX": 9, "TITLE_NAME_INDEX": 90009}])");
    auto r = Row(1, "x");
    r.REWARD.TYPE = ScriptRewardData::kTYPE::Achieve;
    r.REWARD.INDEX = 9;
    AchieveRequests requests;
    LoadRows({r, Row(2, "y")});
    Play();
    TapThrough();
    EXPECT_EQ(Unlocked(), (std::vector<int>{9}));
    EXPECT_EQ(requests.indexes, (std::vector<int>{9}));
    std::vector<std::string> toasts;
    // Inactive toasts are left out, so the list holds just what is on screen.
    for (UIToast* t : platform::GameObject::FindObjectsOfType<UIToast>())
        if (t->GetGameObject()->IsActiveSelf()) toasts.push_back(t->Text());
    EXPECT_EQ(toasts, (std::vector<std::string>{"Unlocked: {0} and %s!"}));
    EXPECT_TRUE(Story()->m_ToastSkip);
    // Once unlocked, the step neither asks nor shows again.
    Story()->UpdateAchieveMemo(r.REWARD);
    EXPECT_EQ(requests.indexes, (std::vector<int>{9}));
}

TEST_F(StoryHarness, PhoneCallEndsVoiceLengthPlusTwoSecondsAfterItsLastRow)
{
    SetVoice("c_001", 0.5);
    SetVoice("c_002", 1.5);
    auto calls = StoryManager::ParseToCallBundleJson("call_demo");
    ASSERT_TRUE(calls);
    Story()->SetCallData(*calls);
    GameManager::Instance()->Push<UIStoryOption>("Prefabs/UI/Story/UIStoryOption");
    // The 3 picks both the call picture and the speaker, as the checks below show.
    Story()->PlayCall(3, StoryManager::kSCRIPT_TYPE::Script, StoryManager::k_STORY_TYPE::CallEvent);
    EXPECT_EQ(Story()->GetCurrentIndex(), 1);
    EXPECT_EQ(Story()->m_Background->GetShownName(), "Call_Illust_3");
    EXPECT_EQ(Story()->GetSpeakerIdx(), 3);
    Story()->m_Script->FinishDirection();
    Tap();
    ASSERT_EQ(Story()->GetCurrentIndex(), 2);
    EXPECT_TRUE(Story()->m_IsCallLast);
    // Completing the text does not end the call; the time counted from the start of the row does.
    Story()->m_Script->FinishDirection();
    // The clip's 1.5 s and 2 s more make 3.5 s, or 224 frames of 1/64 s. Two are already spent, so
    // 222 remain and the call must still be open after them.
    Advance(3.5 - 2 * testsupport::kStep);  // Tap() already ran two frames
    EXPECT_EQ(Finishes(), 0u);
    Frames(2);
    EXPECT_EQ(Finishes(), 1u);
}

TEST_F(StoryHarness, MissingScriptIsReportedAndAnEmptyEpisodeEndsAtTheFirstTap)
{
    testsupport::LogCapture log;
    // This script exists but has a value of the wrong kind; the next one does not exist. Both come
    // back as nothing, and only the log tells them apart.
    EXPECT_FALSE(StoryManager::ParseToBundleJson("episode_bad_type"));
    EXPECT_TRUE(log.Contains("episode_bad_type"));
    EXPECT_FALSE(StoryManager::ParseToBundleJson("no_such_file"));
    EXPECT_TRUE(log.Contains("script no_such_file is missing or empty"));
    LoadRows({});
    Play();
    // With no row to show, play still starts and waits for the player instead of finishing inside
    // Play.
    EXPECT_EQ(Finishes(), 0u);
    Tap();
    EXPECT_EQ(Finishes(), 1u);
}
