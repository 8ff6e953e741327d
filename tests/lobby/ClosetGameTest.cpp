// The closet and the interrogation room in the whole game: each case starts from a saved record of
// its own, opens the screen through the lobby's navigation and checks what was saved and shown.
#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "game/GameSession.h"
#include "lobby/InterrogateRules.h"
#include "lobby/UIBullyingSlot.h"
#include "lobby/UICloset.h"
#include "lobby/UIInterrogateLobby.h"
#include "lobby/UIInterrogateSetting.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyNav.h"
#include "platform/ui/UILabel.h"
#include "story/StoryManager.h"

namespace
{
using gametest::GameSession;
using gametest::Json;
using State = UIInterrogateSlot::MyState;

// A returning player after the prologue with `items` (a JSON list) and `extra` fields.
std::string Record(const std::string& items, const std::string& extra = "", const std::string& story = "")
{
    // `extra` is spliced in between ITEM and STORY, so it must hold whole fields and end with a
    // comma, as "EQUIP": [...], does. `story` lands inside the STORY object after FAVOR, so it
    // must begin with a comma instead. Left empty, both still give valid JSON, because the comma
    // after the item list is written here.
    return R"({"NAME": "Mina", "CREATE_DT": 1, "TUTORIAL_CLEAR": {"LOBBY_DT": 1, "INTERROGATE_LOBBY_DT": 1, "INTERROGATE_SELECT_DT": 1},
               "LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "IS_NOWON": true, "IS_CHECKED": true}],
               "ITEM": )" + items + "," + extra +
           R"( "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1}],
                         "CHECKED_LIST": [{"INDEX": 100, "TORF": true}], "FAVOR": [{"INDEX": 2, "QTY": 5}])" + story + "}}";
}

// Returns 0 both for an item without a row and for a row that holds 0, so a check for 0 proves
// that nothing is held, not that the row is gone.
int Qty(const Json& user, int code)
{
    for (const Json& e : user["ITEM"])
        if (e.value("ITEM_CODE", 0) == code) return e.value("QTY", 0);
    return 0;
}

int Favor(const Json& user, int code)
{
    for (const Json& e : user["STORY"]["FAVOR"])
        if (e.value("INDEX", 0) == code) return e.value("QTY", 0);
    return 0;
}

// -1 means the character has no EQUIP row at all, while 0 is a row saved with no costume on. The
// take-off case relies on telling the two apart.
int Worn(const Json& user, int code)
{
    for (const Json& e : user["EQUIP"])
        if (e.value("INDEX", 0) == code) return e.value("CLOTHNUMBER", 0);
    return -1;
}

// The game is not started in SetUp, because each case has to save its own record first. The
// helpers need a running lobby, so they come after SaveReturningGuest and StartIntoLobby, in that
// order.
class ClosetGame : public GameSession
{
protected:
    GameManager* GM() { return GameManager::Instance(); }
    // Presses the lobby's own button, then lets two frames pass before looking the screen up. The
    // result is null if no closet came up, so callers assert on it before use.
    UICloset* OpenCloset()
    {
        GM()->GetObject<UILobbyNav>()->OnTouchCloset();
        Frames(2);
        return GM()->GetObject<UICloset>();
    }
    // Skips handles whose row is gone and rows without data, and returns null when no row carries
    // the code. The cases call it again after a tap instead of trusting a pointer taken before,
    // since the list may have been filled anew.
    UICostumeSlot* CostumeRow(UICloset* closet, int code)
    {
        for (auto& h : closet->m_CostumeList)
            if (UICostumeSlot* row = h.Get(); row && row->m_MyCostumeData && row->m_MyCostumeData->ITEM_CODE == code) return row;
        return nullptr;
    }
    // Entering the room takes two steps: the lobby button brings up the character chooser, and
    // FinishSetting picks `code` in it. Null means that either the chooser or the room did not
    // appear.
    UIInterrogateNav* OpenRoom(int code)
    {
        GM()->GetObject<UILobbyNav>()->OnTouchInterrogate();
        Frames(2);
        UIInterrogateSetting* chooser = GM()->GetObject<UIInterrogateSetting>();
        if (!chooser) return nullptr;
        chooser->FinishSetting(code);
        Frames(2);
        return GM()->GetObject<UIInterrogateNav>();
    }
    // A handle whose object is gone counts as inactive, so a false result does not prove that the
    // object still exists.
    static bool Active(const platform::Handle<platform::GameObject>& go) { return go.Get() && go.Get()->IsActiveInHierarchy(); }
};

// ---------------------------------------------------------------- closet

TEST_F(ClosetGame, CostumeBoughtWithExactlyItsPriceIsHeldWornAndRaisesFavourAndTendency)
{
    // 4021 is sold for 10 strength (another item than cash).
    SaveReturningGuest(Record(R"([{"ITEM_CODE": 202, "QTY": 10}])"));
    StartIntoLobby();
    UICloset* closet = OpenCloset();
    ASSERT_NE(closet, nullptr);
    // 4021 belongs to character 2, the one the record has on in the lobby, so its row is found
    // without switching characters first.
    UICostumeSlot* row = CostumeRow(closet, 4021);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_MyStatus, UICostumeSlot::ClothesStatus::NeedBuy);
    EXPECT_EQ(row->m_NeedQty.Get()->GetText(), "10");
    // Pictured by its item icon, which its atlas holds.
    const platform::ui::UISprite* picture = row->m_CostumeSprite.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSpriteName(), "4021");
    ASSERT_TRUE(picture->GetAtlas());
    EXPECT_NE(picture->GetAtlas()->Find("4021"), nullptr);
    row->OnclickCostume();
    Frames(3);
    const Json saved = SavedUser();
    EXPECT_EQ(Qty(saved, 4021), 1);
    EXPECT_EQ(Qty(saved, 202), 0) << "the price was not spent";
    // The record starts without any 205, so the whole 2 comes from this purchase.
    EXPECT_EQ(Qty(saved, 205), 2) << "the costume's lawful points";
    // Record() gives character 2 a favour of 5, so the costume adds 10.
    EXPECT_EQ(Favor(saved, 2), 15);
    EXPECT_EQ(Worn(saved, 2), 4021) << "a bought costume is put on at once";
    row = CostumeRow(closet, 4021);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_MyStatus, UICostumeSlot::ClothesStatus::NowOn);
    EXPECT_TRUE(Active(row->m_TakeOffRoot));
    // The closet counts the gain of the visit separately from the saved item. Both show 2 here
    // because the record held none before.
    EXPECT_EQ(closet->a_TotalLawQty, 2);
    // Leaving hands the visit's gain to the lobby for the map.
    const int pending = UILobby::a_LawfulQty;
    // a_LawfulQty is static and may already hold something, so the check below compares with the
    // value read just before closing instead of expecting exactly 2.
    closet->OnTouchClose();
    Frames(2);
    EXPECT_EQ(UILobby::a_LawfulQty, pending + 2);
    EXPECT_FALSE(GM()->HasKey<UICloset>());
    // The static total outlives this game session. Without the reset, the gain would carry over
    // into whichever case runs next in the same process.
    UILobby::a_LawfulQty = 0;
}

TEST_F(ClosetGame, CostumeThatCannotBePaidOrIsNotForSaleSendsNothing)
{
    SaveReturningGuest(Record(R"([{"ITEM_CODE": 202, "QTY": 9}, {"ITEM_CODE": 200, "QTY": 500}])"));
    StartIntoLobby();
    UICloset* closet = OpenCloset();
    ASSERT_NE(closet, nullptr);
    // Comparing the whole saved text catches any change to the record, not just one to the items
    // or the costume.
    const std::string before = platform::PreferenceStore::Get().GetString("user");
    // One strength short: the cash held does not pay a costume priced in strength.
    CostumeRow(closet, 4021)->OnclickCostume();
    Frames(2);
    // Elise's 4031 has no shop row: shown at the stand-in price, never bought.
    closet->OnTouchSDButton(platform::ui::FindOptional(closet->GetGameObject(), "Characters/SD_3"));
    Frames(2);
    ASSERT_EQ(closet->m_CharIdx, 3);
    UICostumeSlot* unsold = CostumeRow(closet, 4031);
    ASSERT_NE(unsold, nullptr);
    // Price() still gives a number for a costume that has no shop row, so the number alone cannot
    // tell whether it is for sale. That is why the tap below has to leave the record untouched.
    EXPECT_EQ(unsold->Price(), 100);
    unsold->OnclickCostume();
    Frames(2);
    EXPECT_EQ(platform::PreferenceStore::Get().GetString("user"), before) << "a request was sent";
    EXPECT_EQ(CostumeRow(closet, 4031)->m_MyStatus, UICostumeSlot::ClothesStatus::NeedBuy);
}

TEST_F(ClosetGame, TakingOffSavesNoCostume)
{
    SaveReturningGuest(Record(R"([{"ITEM_CODE": 4021, "QTY": 1}])", R"("EQUIP": [{"INDEX": 2, "CLOTHNUMBER": 4021}],)"));
    StartIntoLobby();
    UICloset* closet = OpenCloset();
    ASSERT_NE(closet, nullptr);
    UICostumeSlot* row = CostumeRow(closet, 4021);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->m_MyStatus, UICostumeSlot::ClothesStatus::NowOn);
    // The same tap that buys a NeedBuy row takes the costume off when the row is NowOn, so the
    // status asserted above decides what this line tests.
    row->OnclickCostume();
    Frames(2);
    // The EQUIP row stays and its costume number becomes 0. Had the row been removed, Worn would
    // return -1.
    EXPECT_EQ(Worn(SavedUser(), 2), 0);
    // The costume is still owned, so the row goes to NowOff and not back to NeedBuy.
    EXPECT_EQ(CostumeRow(closet, 4021)->m_MyStatus, UICostumeSlot::ClothesStatus::NowOff);
}

TEST_F(ClosetGame, GivingTheLastGiftRemovesItsRowAndRecordsIt)
{
    // 6500 is an item code here. The interrogation cases below use the same number as an episode
    // index, which is a different thing.
    SaveReturningGuest(Record(R"([{"ITEM_CODE": 6500, "QTY": 1}])"));
    StartIntoLobby();
    UICloset* closet = OpenCloset();
    ASSERT_NE(closet, nullptr);
    // The gifts are looked at only after this button is pressed, and the frame that follows gives
    // the list time to fill.
    closet->TouchPresentButton();
    Frames(1);
    ASSERT_EQ(closet->m_GiftList.size(), 1u);
    EXPECT_FALSE(Active(closet->m_NoGiftRoot));
    closet->m_GiftList.front().Get()->OnClickGift();
    Frames(3);
    const Json saved = SavedUser();
    EXPECT_EQ(Qty(saved, 6500), 0);
    // Favour rises from the record's 5 by 3, and the next line expects one lawful point from the
    // same gift.
    EXPECT_EQ(Favor(saved, 2), 8);
    EXPECT_EQ(Qty(saved, 205), 1);
    bool used = false;
    for (const Json& e : saved["USED_GIFT"]) used = used || e.value("ITEM_CODE", 0) == 6500;
    EXPECT_TRUE(used) << saved["USED_GIFT"].dump();
    // The saved record and the open screen are checked separately: the gift has to leave the list
    // at once and bring up the notice for having none, without the closet being opened again.
    EXPECT_TRUE(closet->m_GiftList.empty());
    EXPECT_TRUE(Active(closet->m_NoGiftRoot));
    // The other way out hands the gain over too.
    const int pending = UILobby::a_LawfulQty;
    closet->OnTouchGoMission();
    Frames(2);
    EXPECT_EQ(UILobby::a_LawfulQty, pending + 1);
    UILobby::a_LawfulQty = 0;
}

// ---------------------------------------------------------------- interrogation room

class EpisodePurchase : public ClosetGame, public ::testing::WithParamInterface<int>
{
};

// Episode 6500 costs 5 strength.
TEST_P(EpisodePurchase, ExactStrengthBuysAndEntersOneLessBuysNothing)
{
    // The parameter is the strength held. With 5 the price is met exactly and nothing is left;
    // with 4 the purchase must be refused and all 4 must remain.
    const int held = GetParam();
    SaveReturningGuest(Record("[{\"ITEM_CODE\": 202, \"QTY\": " + std::to_string(held) + "}]"));
    StartIntoLobby();
    UIInterrogateNav* nav = OpenRoom(2);
    ASSERT_NE(nav, nullptr);
    ASSERT_GE(nav->m_TestBtns.size(), 3u);
    UIInterrogateSlot* first = nav->m_TestBtns[0].Get();
    EXPECT_EQ(first->m_Mystate, State::NeedBuy);
    // The second episode waits for the first to be cleared, so it shows LockedPrev whatever
    // strength is held.
    EXPECT_EQ(nav->m_TestBtns[1].Get()->m_Mystate, State::LockedPrev);
    first->ClickTest();
    Frames(3);
    const Json saved = SavedUser();
    const Json& bought = saved["STORY"]["PURCHASE_STORY"];
    const bool has = std::any_of(bought.begin(), bought.end(), [](const Json& e) { return e.value("INDEX", 0) == 6500; });
    EXPECT_EQ(has, held == 5);
    EXPECT_EQ(Qty(saved, 202), held == 5 ? 0 : 4);
    // Read after the tap has had its frames. When the purchase went through, the story must
    // already be playing the episode, and the room must have given way to it.
    const DirectionData* playing = StoryManager::Instance()->GetCurrentDirectionData();
    if (held == 5)
    {
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->INDEX, 6500);
        EXPECT_FALSE(GM()->IsActive<UIInterrogateNav>());
    }
    else
        EXPECT_TRUE(GM()->IsActive<UIInterrogateNav>());
}
// The values are tied to the test body, which expects 4 to remain whenever `held` is not 5.
// Another value here needs that expectation changed as well.
INSTANTIATE_TEST_SUITE_P(Strength, EpisodePurchase, ::testing::Values(5, 4));

TEST_F(ClosetGame, ResultBelongsToTheRoomAndEachEpisodeStartsFailed)
{
    SaveReturningGuest(Record(R"([{"ITEM_CODE": 202, "QTY": 10}])", "", R"(, "PURCHASE_STORY": [{"INDEX": 6500, "DT": 1}])"));
    StartIntoLobby();
    // The result can be asked for before any room is open, and then reads as a failure.
    EXPECT_EQ(UIInterrogateLobby::CurrentResult(), UIInterrogateLobby::Result::Fail) << "no room";
    UIInterrogateNav* nav = OpenRoom(2);
    ASSERT_NE(nav, nullptr);
    // A ClearTORF reward with zeros stands for a won interrogation, in line with code 0 meaning
    // Success in the checks at the end.
    UIInterrogateLobby::TakeChoiceResult({VNRewardData{VNRewardData::VNRewardType::ClearTORF, 0, 0, 0}});
    EXPECT_EQ(UIInterrogateLobby::CurrentResult(), UIInterrogateLobby::Result::Success);
    EXPECT_EQ(UIInterrogateResult::NotiOf(UIInterrogateLobby::CurrentResult()), UIInterrogateResult::NotiType::Suceeded);
    // Entering the bought episode again starts without the last result.
    ASSERT_EQ(nav->m_TestBtns[0].Get()->m_Mystate, State::OnGoing);
    // The episode is already bought, so this tap enters it directly. The Success taken above would
    // still be there if entering did not put the result back to Fail.
    nav->m_TestBtns[0].Get()->ClickTest();
    Frames(2);
    EXPECT_EQ(UIInterrogateLobby::CurrentResult(), UIInterrogateLobby::Result::Fail);
    // Codes by meaning; an unknown one is a failure.
    EXPECT_EQ(UIInterrogateLobby::ResultOfCode(0), UIInterrogateLobby::Result::Success);
    EXPECT_EQ(UIInterrogateLobby::ResultOfCode(1), UIInterrogateLobby::Result::Fail);
    EXPECT_EQ(UIInterrogateLobby::ResultOfCode(7), UIInterrogateLobby::Result::Fail);
}

TEST_F(ClosetGame, PaidActionOpensOnceBoughtAndFreeOnesAreOpen)
{
    SaveReturningGuest(Record(R"([{"ITEM_CODE": 202, "QTY": 5}])"));
    StartIntoLobby();
    UIInterrogateNav* nav = OpenRoom(2);
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->m_BullyingList.size(), 5u);
    UIBullyingSlot* hood = nullptr;
    for (auto& h : nav->m_BullyingList)
    {
        UIBullyingSlot* row = h.Get();
        ASSERT_NE(row, nullptr);
        // The lines of a row belong to one action, so the first one is enough to tell its type.
        // Types 1 and 2 need no purchase; higher ones start closed.
        const int type = row->m_MyData.front().TYPE;
        EXPECT_EQ(row->m_MyState, type <= 2 ? UIBullyingSlot::MyState::Open : UIBullyingSlot::MyState::Closed) << type;
        if (type == 4) hood = row;
    }
    ASSERT_NE(hood, nullptr);
    // Buys the row directly. The 5 strength in the record is just what it costs, which leaves 0
    // below.
    hood->ProceedPurchase();
    Frames(2);
    const Json saved = SavedUser();
    ASSERT_EQ(saved["BULLYING_ITEM"].size(), 1u);
    // CHAR_IDX is the character whose room is open and PART_IDX is the type of the action bought,
    // here 2 and 4.
    EXPECT_EQ(saved["BULLYING_ITEM"][0].value("CHAR_IDX", 0), 2);
    EXPECT_EQ(saved["BULLYING_ITEM"][0].value("PART_IDX", 0), 4);
    EXPECT_EQ(Qty(saved, 202), 0);
    // `hood` is the row found before the purchase, so this also shows that the row on screen is
    // updated in place.
    EXPECT_EQ(hood->m_MyState, UIBullyingSlot::MyState::Open);
    EXPECT_FALSE(Active(hood->m_LockedObject));
}

// ---------------------------------------------------------------- rules over the record

TEST_F(ClosetGame, EpisodeStateRule)
{
    SaveReturningGuest(Record("[]"));
    StartIntoLobby();
    // Points into the live user data. The edits below are seen by StateOf and HasNewEpisode at
    // once, without saving or reloading anything.
    StoryData* story = &DataManager::Instance()->UserData()->STORY;
    auto episode = [](std::vector<IfData> conditions) {
        DirectionData d;
        d.INDEX = 9000;
        d.TYPE = DirectionData::kTYPE::Interrogate;
        d.DIRECTION_FILE = "INTERRO_EPISODE_101";
        d.IF = std::move(conditions);
        return d;
    };
    // Record() lists episode 100 both as cleared and as read, and 101 as neither, which makes the
    // first condition hold and the second fail.
    const IfData reached{IfData::kTYPE::DirectionIndex, 100, 0};
    const IfData unreached{IfData::kTYPE::DirectionIndex, 101, 0};
    const IfData sceneReached{IfData::kTYPE::SceneNumber, 0, 0};  // episode 100 is scene 0
    struct Case
    {
        std::vector<IfData> conditions;
        bool bought, cleared;
        State expected;
    };
    // The first case sets the order of the rule: an unmet condition locks the episode even though
    // it is bought and cleared. Once the conditions hold, an unbought episode is NeedBuy, a bought
    // one OnGoing, and a bought and cleared one Cleared.
    const Case cases[] = {
        {{unreached}, true, true, State::LockedMain},
        {{reached}, false, false, State::NeedBuy},
        {{sceneReached}, false, false, State::NeedBuy},
        {{reached}, true, false, State::OnGoing},
        {{reached}, true, true, State::Cleared},
        // Without conditions: purchase and clear alone decide, whatever the button showed before.
        {{}, false, false, State::NeedBuy},
        {{}, true, false, State::OnGoing},
        {{}, true, true, State::Cleared},
    };
    for (const Case& c : cases)
    {
        story->PURCHASE_STORY.clear();
        // Episode 100 has to be put back on every pass, since replacing the list drops the 9000
        // that an earlier case may have added.
        story->CLEAR = {UserClearData{100, 1}};
        if (c.bought) story->PURCHASE_STORY.push_back({9000, 1});
        if (c.cleared) story->CLEAR.push_back(UserClearData{9000, 1});
        // Cleared is passed as the button's present state in every case, so a rule that simply
        // kept that state would fail wherever NeedBuy, OnGoing or LockedMain is expected.
        EXPECT_EQ(UIInterrogateSlot::StateOf(episode(c.conditions), State::Cleared), c.expected)
            << c.conditions.size() << " " << c.bought << c.cleared;
    }
    // The chooser's badge: the first episode reached and not bought; then only after its clear.
    story->PURCHASE_STORY.clear();
    // The last case left 100 and 9000 in CLEAR, which does not matter here: the badge depends on
    // episode 6500, now neither bought nor cleared.
    EXPECT_TRUE(interrogate::HasNewEpisode(*story, 2));
    story->PURCHASE_STORY.push_back({6500, 1});
    EXPECT_FALSE(interrogate::HasNewEpisode(*story, 2)) << "the second episode waits for the first one's clear";
    story->CLEAR.push_back(UserClearData{6500, 1});
    EXPECT_TRUE(interrogate::HasNewEpisode(*story, 2));
    EXPECT_FALSE(interrogate::HasNewEpisode(*story, 3)) << "Elise's episode is not reached";
}

TEST_F(ClosetGame, ButtonsBackFromThePoolStartInTheirCreationState)
{
    SaveReturningGuest(Record("[]", "", R"(, "PURCHASE_STORY": [{"INDEX": 6500, "DT": 1}])"));
    StartIntoLobby();
    UIInterrogateNav* nav = OpenRoom(2);
    ASSERT_NE(nav, nullptr);
    UIInterrogateSlot* first = nav->m_TestBtns[0].Get();
    // Makes sure the button has left its creation state first; otherwise the checks after the
    // disposal would pass even if nothing were reset.
    ASSERT_EQ(first->m_Mystate, State::OnGoing);
    // A button handed out again must not carry its last episode. Without the reset it could show
    // OnGoing, with the old data, before being filled for another one.
    first->DisposeObject();
    EXPECT_EQ(first->m_Mystate, State::LockedMain);
    EXPECT_FALSE(first->m_Mydata.has_value());
}

TEST(InterrogateStrip, CentreTargetAndShift)
{
    using E = UIInterrogateNav::StripEntry;
    struct Case
    {
        std::vector<E> strip;
        size_t expected;
    };
    // `expected` is a position in the strip, not the number stored in the entry: the first case
    // expects 1, whose entry carries 2. An episode that can be bought or played wins. Failing
    // that, a fully cleared strip goes to its start, cleared episodes followed by a lock go to the
    // last cleared one, and a strip of locks goes to its start.
    const Case cases[] = {
        {{{State::Cleared, 1}, {State::NeedBuy, 2}, {State::LockedPrev, 3}}, 1},
        {{{State::LockedMain, 1}, {State::LockedPrev, 2}, {State::OnGoing, 3}}, 2},
        {{{State::Cleared, 1}, {State::Cleared, 2}, {State::Cleared, 3}}, 0},
        {{{State::Cleared, 5}, {State::Cleared, 7}, {State::LockedMain, 8}}, 1},
        {{{State::LockedMain, 1}, {State::LockedPrev, 2}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UIInterrogateNav::CentreTarget(c.strip), c.expected);
    EXPECT_EQ(UIInterrogateNav::CentreShift(80, 160, 6, 280), 0);     // near the start
    EXPECT_EQ(UIInterrogateNav::CentreShift(880, 160, 6, 280), 710);  // near the end
    // In the middle the shift is the plain difference, 400 - 280 = 120. For 80 that would be -200,
    // and the strip stays at 0. For 880 it would be 600, but the end of the strip has its own
    // result.
    EXPECT_EQ(UIInterrogateNav::CentreShift(400, 160, 6, 280), 120);  // in the middle
}

TEST(InterrogateActions, PaidKindByItsFirstLine)
{
    auto lines = [](int code, int qty) {
        CharacterLineData l;
        l.CHARACTER = 2;
        l.TYPE = 3;
        l.PAY = {code, qty};
        return std::vector<CharacterLineData>{l};
    };
    // Either a pay code or a quantity in the first line makes the action paid. An empty list is
    // free, so IsPaid has to check for it before reading the first line.
    EXPECT_FALSE(UIBullyingSlot::IsPaid(lines(0, 0)));
    EXPECT_TRUE(UIBullyingSlot::IsPaid(lines(202, 0)));
    EXPECT_TRUE(UIBullyingSlot::IsPaid(lines(0, 5)));
    EXPECT_FALSE(UIBullyingSlot::IsPaid({}));
    std::vector<CharacterLineData> negative = lines(202, 5);
    negative.front().CHARACTER = -1;
    // The line is a paid one, yet the state passed in comes back as it was, because a negative
    // CHARACTER names nobody whose purchases could be looked up.
    EXPECT_EQ(UIBullyingSlot::StateOf(negative, UIBullyingSlot::MyState::Open), UIBullyingSlot::MyState::Open);
}
}  // namespace

#if GAME_DEV_TOOLS
#include "story_screens/UICheatMode.h"

namespace
{
// Looks at the saved record, not the live data, so it can be polled until a save arrives.
bool Cleared(const Json& user, int index)
{
    for (const Json& e : user["STORY"]["CLEAR"])
        if (e.value("INDEX", 0) == index) return true;
    return false;
}

// A jump from the developer screen plays the episode without saving it; the same episode entered
// from the room afterwards, and won, is saved as cleared.
TEST_F(ClosetGame, InterrogationFromTheJumpScreenIsNotSavedButOneFromTheRoomIs)
{
    SaveReturningGuest(Record("[]", "", R"(, "PURCHASE_STORY": [{"INDEX": 6500, "DT": 1}])"));
    StartIntoLobby();
    GM()->Push<UICheatMode>(Constants::kPREFAB_UI_STORY_CHEAT_MODE);
    UICheatMode* jump = GM()->GetObject<UICheatMode>();
    ASSERT_NE(jump, nullptr);
    ASSERT_FALSE(jump->m_SelkorBtnList.empty());
    ASSERT_TRUE(jump->m_SelkorBtnList[0]->m_MyData);
    // Both halves of the case must play the same episode, or the second would prove nothing about
    // the first.
    ASSERT_EQ(jump->m_SelkorBtnList[0]->m_MyData->INDEX, 6500);
    jump->m_SelkorBtnList[0]->OnClick();
    ASSERT_TRUE(RunUntil([] { return StoryManager::Instance()->GetCurrentDirectionData() != nullptr; }, 10));
    StoryManager::Instance()->FinishEpisode(VNStoryData::kESCAPE::None, false);
    // The condition never holds, so this runs for its full limit and the result is ignored on
    // purpose. A save that must not happen can only be checked after giving it time to happen.
    RunUntil([] { return false; }, 6);
    EXPECT_FALSE(Cleared(SavedUser(), 6500)) << "a developer jump saved its clear";
    // A flag left on would also keep the second half of the case from saving.
    EXPECT_FALSE(DataManager::Instance()->a_IsCheat) << "the jump lasts one episode";

    ASSERT_TRUE(UIInterrogateLobby::OpenRoom(2));
    UIInterrogateNav* nav = GM()->GetObject<UIInterrogateNav>();
    ASSERT_NE(nav, nullptr);
    ASSERT_FALSE(nav->m_TestBtns.empty());
    nav->m_TestBtns[0].Get()->ClickTest();
    ASSERT_TRUE(RunUntil([] { return StoryManager::Instance()->GetCurrentDirectionData() != nullptr; }, 10));
    // Entering an episode puts the result back to Fail, so the win has to be taken after the entry
    // and before FinishEpisode.
    UIInterrogateLobby::TakeChoiceResult({VNRewardData{VNRewardData::VNRewardType::ClearTORF, 0, 0, 0}});
    StoryManager::Instance()->FinishEpisode(VNStoryData::kESCAPE::None, false);
    EXPECT_TRUE(RunUntil([&] { return Cleared(SavedUser(), 6500); }, 10)) << "the won interrogation was not saved";
}
}  // namespace
#endif
