// The episode map: rows and connectors, the episode buttons' states and looks, the follow-up chain,
// chapter tabs and the panel slide, progress markers, tendency toasts and the lobby's story button.
#include <functional>
#include <string>
#include <vector>

#include "story/StoryFlowFixture.h"

#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "lobby/UILobbyNav.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/runtime/Input.h"
#include "shell/UIInputName.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIPopUp.h"
#include "shell/UIShop.h"
#include "shell/UIToast.h"
#include "story_screens/UIEpisodeRewardPopup.h"
#include "story_screens/UIMemberSlot.h"
#include "story_screens/UIStoryMode.h"
#include "story_screens/UIStoryModeSlot.h"

namespace
{
namespace C = Constants;
using S = UIMemberSlot::AccessState;
using Tab = UIChapterButton::ChapterSatate;
using Marker = UIStoryModeProgressMarker::MarkerState;

// Walks the tree depth first and adds the texts of visible toast strips to `out`. An inactive
// object ends its whole branch, so a toast under a hidden parent is not reported. Null is accepted
// and adds nothing.
void CollectToasts(platform::GameObject* go, std::vector<std::string>& out)
{
    if (!go || !go->IsActiveSelf()) return;
    if (auto* t = go->GetComponent<UIToast>(); t && t->IsStripVisible()) out.push_back(t->Text());
    for (size_t i = 0; i < go->ChildCount(); ++i) CollectToasts(go->GetChild(i), out);
}

bool Shown(platform::GameObject* go) { return go && go->IsActiveSelf(); }

class EpisodeMap : public flowtest::StoryFlowTest
{
protected:
    // Runs the base setup first, then puts the map's tables, texts and pools in place. Tests here
    // rely on the texts below for their expected strings.
    void SetUp() override
    {
        StoryFlowTest::SetUp();
        frame_detail::RegisterTemplate(C::kPREFAB_UI_STORYMODE, [](platform::GameObject* parent) {
            return platform::ui::UITemplate::Instantiate(C::kPREFAB_UI_STORYMODE, parent);
        });
        // The map's tables over the flow's.
        m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/story_map/Scripts", "Scripts/");
        // The scripts must be installed before the tables are cleared and loaded again; loading
        // first would read the tables without the map's folder.
        m_Scripts.Install();
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        // Short stand-alone texts keep the expectations readable. Placeholders are filled by the
        // screens: "needs {0}" becomes "needs 5", "{0}%" becomes "14%", and "rooms {0} and {1}"
        // becomes "rooms Leon and Ren" from the names at 2 and 4.
        TextManager::Instance()->LoadJson(R"([
          {"INDEX": 2, "SCRIPT": {"ENGLISH": "Leon"}}, {"INDEX": 4, "SCRIPT": {"ENGLISH": "Ren"}},
          {"INDEX": 3, "SCRIPT": {"ENGLISH": "Elise"}}, {"INDEX": 5, "SCRIPT": {"ENGLISH": "Sylvie"}},
          {"INDEX": 1016, "SCRIPT": {"ENGLISH": "no strength"}}, {"INDEX": 1022, "SCRIPT": {"ENGLISH": "chapter locked"}},
          {"INDEX": 1023, "SCRIPT": {"ENGLISH": "ahead"}}, {"INDEX": 1024, "SCRIPT": {"ENGLISH": "cleared"}},
          {"INDEX": 1031, "SCRIPT": {"ENGLISH": "needs {0}"}}, {"INDEX": 1033, "SCRIPT": {"ENGLISH": "{0}%"}},
          {"INDEX": 1073, "SCRIPT": {"ENGLISH": "other path"}}, {"INDEX": 1080, "SCRIPT": {"ENGLISH": "no chaotic"}},
          {"INDEX": 1081, "SCRIPT": {"ENGLISH": "no lawful"}}, {"INDEX": 1082, "SCRIPT": {"ENGLISH": "lawful {0}"}},
          {"INDEX": 1083, "SCRIPT": {"ENGLISH": "chaotic {0}"}}, {"INDEX": 1084, "SCRIPT": {"ENGLISH": "reward taken"}},
          {"INDEX": 1113, "SCRIPT": {"ENGLISH": "room {0}"}}, {"INDEX": 1114, "SCRIPT": {"ENGLISH": "rooms {0} and {1}"}}])",
                                          false, true);
        // The map takes its rows from this pool, so it has to exist before a test opens the map or
        // pops a row itself.
        PoolManager::Instance()->Create<UIStoryModeSlot>(C::kPREFAB_UI_STORYMODE_SLOT, 31);
        PoolManager::Instance()->Create<UIToast>(C::kPREFAB_UI_COMMON_TOAST, 4);
        User().TUTORIAL_CLEAR.STORYMODE_DT = 1;
        User().NAME = "Ari";
    }

    // The player at `scene` with these clears, reached episodes and bought episodes.
    void Record(int scene, std::vector<int> clear, std::vector<std::pair<int, bool>> checked = {},
                std::vector<int> bought = {}, int round = 0)
    {
        // The story lists are replaced, not extended, so a loop can call this once per case.
        // Items, receipts and PROGRESS_REWARD are left alone; a test that depends on them sets
        // them itself.
        StoryData& s = User().STORY;
        s.SCENE_NUMBER = scene;
        s.ROUND = round;
        s.CLEAR.clear();
        for (int i : clear)
        {
            UserClearData c;
            c.INDEX = i;
            // The player's round counts from 0 while a clear carries round + 1, so a clear made in
            // the first playthrough has ROUND 1.
            c.ROUND = round + 1;
            s.CLEAR.push_back(c);
        }
        s.CHECKED_LIST.clear();
        for (auto [i, taken] : checked)
        {
            RewardGetData r;
            r.INDEX = i;
            // TORF tells whether the finish reward of a reached episode was taken; false leaves it
            // waiting, which is what starts the follow-up chain.
            r.TORF = taken;
            s.CHECKED_LIST.push_back(r);
        }
        s.PURCHASE_STORY.clear();
        for (int i : bought) s.PURCHASE_STORY.push_back(IndexTimeData(i, 0));
        SaveRecord();
    }
    // Sets the absolute quantity of an item. An existing entry is changed in place, and a new one
    // is appended only when the code is not found, so repeated calls don't create duplicates. The
    // tests use 200 for cash, 202 for strength, 205 for lawful and 206 for chaotic points.
    void SetItem(int code, int qty)
    {
        for (ItemQtyData& i : User().ITEM)
            if (i.ITEM_CODE == code)
            {
                i.QTY = qty;
                SaveRecord();
                return;
            }
        ItemQtyData item;
        item.ITEM_CODE = code;
        item.QTY = qty;
        User().ITEM.push_back(item);
        SaveRecord();
    }
    // Pushes the map and shows it at once. Tests that must raise notify flags before the first
    // show do these steps by hand instead. The result should be checked for null before use.
    UIStoryMode* OpenMap()
    {
        GM()->Push<UIStoryMode>(C::kPREFAB_UI_STORYMODE);
        GM()->Show<UIStoryMode>();
        return GM()->GetObject<UIStoryMode>();
    }
    // Looks under both the scene root and the pool's own object, since a showing toast may hang
    // under either. Comparing the result with a one-element vector therefore also proves that no
    // second toast is up.
    std::vector<std::string> Toasts()
    {
        std::vector<std::string> out;
        CollectToasts(m_Root, out);
        CollectToasts(PoolManager::Instance()->GetGameObject(), out);
        return out;
    }
    // Lets every toast run out.
    void ClearToasts() { Frames(400); }
    // Returns the first reward popup that is active in the hierarchy, or null when none is open.
    // Here too both the scene root and the pool are searched.
    UIEpisodeRewardPopup* OpenRewardPopup()
    {
        std::vector<UIEpisodeRewardPopup*> found;
        // A std::function held by reference lets the lambda call itself. Unlike CollectToasts it
        // descends into inactive objects too and tests activity only where it finds a popup.
        std::function<void(platform::GameObject*)> walk = [&](platform::GameObject* go) {
            if (!go) return;
            if (auto* p = go->GetComponent<UIEpisodeRewardPopup>(); p && go->IsActiveInHierarchy()) found.push_back(p);
            for (size_t i = 0; i < go->ChildCount(); ++i) walk(go->GetChild(i));
        };
        walk(m_Root);
        walk(PoolManager::Instance()->GetGameObject());
        return found.empty() ? nullptr : found.front();
    }
};

// ---------------------------------------------------------------- episode buttons

// One row built from `episodes` for a player in a given state.
struct ButtonCase
{
    const char* name;
    // The first index goes to the main button, the second to lawful and the third to chaotic. A
    // row of one index has a main button only.
    std::vector<int> row;  // episode indexes of the row
    int scene;
    std::vector<int> clear, bought;
    std::vector<std::pair<int, bool>> checked;
    int lawful, chaotic, strength;
    // The length of this list decides how many buttons are compared.
    std::vector<S> states;  // main, lawful, chaotic (as many as the row has)
};

// Builds a single row per case straight from the pool, without opening the map, and compares the
// state each button derives from the player's record.
TEST_F(EpisodeMap, ButtonStatesFollowTheRecord)
{
    // Neighbouring cases differ in little, which shows what decides a state. With 3 lawful and 3
    // chaotic points the lawful button, which needs 5, is Lacked while the chaotic one can be
    // bought. Buying one route already turns the other two to NotSelected, before it is cleared. A
    // scene passed without a clear gives Yet on a single row but Error on a branch.
    const ButtonCase cases[] = {
        {"free prologue at the current scene", {100}, 0, {}, {}, {}, 0, 0, 0, {S::OnGoing}},
        {"main episode at the current scene, not bought", {101}, 1, {100}, {}, {}, 0, 0, 0, {S::NeedBuy}},
        {"main episode bought", {101}, 1, {100}, {101}, {}, 0, 0, 0, {S::OnGoing}},
        {"main episode ahead", {105}, 2, {100}, {}, {}, 0, 0, 0, {S::Yet}},
        {"main episode passed without a clear", {101}, 3, {100}, {}, {}, 0, 0, 0, {S::Yet}},
        {"main episode cleared", {101}, 2, {100, 101}, {}, {}, 0, 0, 0, {S::Cleared}},
        {"lawful bought, not cleared", {102, 103, 104}, 2, {101}, {103}, {}, 0, 0, 0,
         {S::NotSelected, S::OnGoing, S::NotSelected}},
        {"lawful cleared", {102, 103, 104}, 3, {101, 103}, {103}, {}, 0, 0, 0,
         {S::NotSelected, S::Cleared, S::NotSelected}},
        {"branch at the current scene short of points", {102, 103, 104}, 2, {101}, {}, {}, 3, 3, 0,
         {S::NeedBuy, S::Lacked, S::NeedBuy}},
        {"branch passed without a record", {102, 103, 104}, 3, {101}, {}, {}, 0, 0, 0, {S::Error, S::Error, S::Error}},
        {"branch ahead", {102, 103, 104}, 1, {}, {}, {}, 0, 0, 0, {S::Yet, S::Yet, S::Yet}},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The record and the points must be in place before SetMyMember runs, because the states
        // checked below are worked out from them.
        Record(c.scene, c.clear, c.checked, c.bought);
        SetItem(205, c.lawful);
        SetItem(206, c.chaotic);
        std::vector<DirectionData> row;
        // The data is copied out of the table through a dereferenced pointer, so an index used in
        // a case has to exist in the map's tables.
        for (int i : c.row) row.push_back(*Story()->GetDirectionData(i));
        UIStoryModeSlot* slot = PoolManager::Instance()->Pop<UIStoryModeSlot>();
        ASSERT_NE(slot, nullptr);
        slot->SetMyMember(row, nullptr);
        // Same order as `row` and `states`; changing one of the three means changing the others.
        UIMemberSlot* members[] = {slot->m_MainMember, slot->m_LawfulMember, slot->m_ChaoticMember};
        for (size_t i = 0; i < c.states.size(); ++i) EXPECT_EQ(members[i]->m_MyState, c.states[i]) << "button " << i;
        // A row counts as the one to play when at least one of its buttons can be bought or
        // continued. The branch short of lawful points still qualifies, because its main and
        // chaotic buttons are NeedBuy.
        const bool playable = std::any_of(c.states.begin(), c.states.end(),
                                          [](S s) { return s == S::NeedBuy || s == S::OnGoing; });
        EXPECT_EQ(slot->m_IsNowPlaying, playable);
        // Pooled rows are reused, so a single-episode row has to hide the side buttons that a
        // branch may have left showing.
        if (c.states.size() == 1)
        {
            EXPECT_FALSE(Shown(slot->m_LawfulMember->GetGameObject()));
            EXPECT_FALSE(Shown(slot->m_ChaoticMember->GetGameObject()));
        }
        // The row goes back without an offset, ready for the next case to pop.
        slot->GetTransform().SetLocalPosition({0, 0, 0});
        PoolManager::Instance()->Push<UIStoryModeSlot>(slot);
    }
}

// Forces each state onto one button and redraws it, so the look is tested apart from the rules
// that choose the state.
TEST_F(EpisodeMap, ButtonLooksFollowTheirState)
{
    struct Look
    {
        S state;
        bool price, cont, unable, clear, nowOn;
    };
    // Yet is the only state that shows the price together with the unable part, and only NeedBuy
    // and OnGoing light the now-on mark. Error shows none of the five parts.
    const Look looks[] = {
        {S::Yet, true, false, true, false, false},      {S::Lacked, false, false, false, false, false},
        {S::NeedBuy, true, false, false, false, true},  {S::OnGoing, false, true, false, false, true},
        {S::Cleared, false, false, true, true, false},  {S::NotSelected, false, false, true, false, false},
        {S::Error, false, false, false, false, false},
    };
    Record(2, {101});
    UIStoryModeSlot* slot = PoolManager::Instance()->Pop<UIStoryModeSlot>();
    std::vector<DirectionData> row = {*Story()->GetDirectionData(102), *Story()->GetDirectionData(103),
                                      *Story()->GetDirectionData(104)};
    slot->SetMyMember(row, nullptr);
    UIMemberSlot* lawful = slot->m_LawfulMember;
    for (const Look& l : looks)
    {
        SCOPED_TRACE(EnumName(l.state));
        // Writing the state directly bypasses the record; SetMyUI then has to switch parts off as
        // well as on, since the same button runs through the whole table.
        lawful->m_MyState = l.state;
        lawful->SetMyUI();
        EXPECT_EQ(Shown(lawful->m_Price_Root), l.price);
        EXPECT_EQ(Shown(lawful->m_Continue_Root), l.cont);
        EXPECT_EQ(Shown(lawful->m_Unable_Root), l.unable);
        EXPECT_EQ(Shown(lawful->m_Clear_Root), l.clear);
        EXPECT_EQ(Shown(lawful->m_NowOn_Root), l.nowOn);
        EXPECT_EQ(Shown(lawful->m_Lack_Root), l.state == S::Lacked);
        // The lawful button's condition stays visible in every state, Error included, and names
        // the 5 points it needs.
        EXPECT_TRUE(Shown(lawful->m_Condition_Root));
        EXPECT_EQ(lawful->m_Condition_Label->GetText(), "needs 5");
    }
    // The loop touched only the lawful button, so the main one still shows what SetMyMember gave
    // it.
    EXPECT_EQ(slot->m_MainMember->m_Price_Label->GetText(), "5");
    EXPECT_EQ(slot->m_MainMember->m_Episode_Label->GetText(), "2");
    EXPECT_TRUE(Shown(slot->m_MainMember->m_Reward_Root));
    PoolManager::Instance()->Push<UIStoryModeSlot>(slot);

    // The free prologue keeps its continue part only until it has been reached.
    for (bool reached : {false, true})
    {
        SCOPED_TRACE(reached ? "prologue reached" : "prologue new");
        // No clear is recorded either way, so the state remains OnGoing and only the reached entry
        // for 100 makes the difference.
        Record(0, {}, reached ? std::vector<std::pair<int, bool>>{{100, true}} : std::vector<std::pair<int, bool>>{});
        UIStoryModeSlot* one = PoolManager::Instance()->Pop<UIStoryModeSlot>();
        one->SetMyMember({*Story()->GetDirectionData(100)}, nullptr);
        EXPECT_EQ(one->m_MainMember->m_MyState, S::OnGoing);
        EXPECT_EQ(Shown(one->m_MainMember->m_Continue_Root), !reached);
        EXPECT_FALSE(Shown(one->m_MainMember->m_Reward_Root));
        PoolManager::Instance()->Push<UIStoryModeSlot>(one);
    }
}

TEST_F(EpisodeMap, TapsExplainTheStateOrBuyAndEnter)
{
    // One tap per case on a button that can't be entered, with the toast that explains why.
    struct Case
    {
        const char* name;
        int scene;
        std::vector<int> clear, bought;
        int member;  // 0 main, 1 lawful, 2 chaotic
        std::string toast;
    } cases[] = {
        {"ahead", 1, {100}, {}, 0, "ahead"},
        {"cleared", 3, {101, 103}, {103}, 1, "cleared"},
        {"other route taken", 3, {101, 103}, {103}, 0, "other path"},
        {"lawful short", 2, {101}, {}, 1, "no lawful"},
        {"chaotic short", 2, {101}, {}, 2, "no chaotic"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Record(c.scene, c.clear, {}, c.bought);
        // Zero points make both side routes short. The other cases don't depend on the points, as
        // their toasts come from the scene or the route taken.
        SetItem(205, 0);
        SetItem(206, 0);
        UIStoryMode* map = OpenMap();
        ASSERT_NE(map, nullptr);
        // Chapter 1: scene 1, the branch of scene 2, scene 3.
        ASSERT_EQ(map->m_SlotList.size(), 3u);
        // The "ahead" case taps the last row, which belongs to scene 3 while the player is at
        // scene 1. The remaining cases use the branch row at index 1.
        UIStoryModeSlot* row = map->m_SlotList[c.scene == 1 && c.member == 0 ? 2 : 1];
        UIMemberSlot* m[] = {row->m_MainMember, row->m_LawfulMember, row->m_ChaoticMember};
        m[c.member]->OnTouchMySlot();
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
        // A second tap while the toast shows adds nothing.
        m[c.member]->OnTouchMySlot();
        EXPECT_EQ(Toasts().size(), 1u);
        // A toast left running would show up in the next case's list, so it must end before the
        // map is opened again.
        ClearToasts();
        GM()->Pop<UIStoryMode>();
    }
}

TEST_F(EpisodeMap, BuyingNeedsTheFullPriceThenEntersTheEpisode)
{
    // The episode costs 5, so 4 is one short and 5 is the exact price. The refused pass comes
    // first and must leave nothing behind for the second.
    for (int strength : {4, 5})
    {
        SCOPED_TRACE(strength);
        Record(1, {100});
        SetItem(202, strength);
        // Requests sent by an earlier pass would otherwise be counted below.
        m_ApiTypes.clear();
        UIStoryMode* map = OpenMap();
        ASSERT_NE(map, nullptr);
        UIMemberSlot* button = map->m_SlotList.at(0)->m_MainMember;
        ASSERT_EQ(button->m_MyState, S::NeedBuy);
        button->OnTouchMySlot();
        if (strength < 5)
        {
            // A refusal is decided before any buy request goes out: the map stays, and no episode
            // becomes current.
            EXPECT_EQ(Toasts(), std::vector<std::string>{"no strength"});
            EXPECT_EQ(Requests(C::kAPI_TYPE_SUB_STORY_BUY), 0);
            EXPECT_TRUE(GM()->HasKey<UIStoryMode>());
            EXPECT_EQ(Story()->GetCurrentDirectionData(), nullptr);
            ClearToasts();
            // The shop is popped as well as the map, so that neither is still open when the pass
            // with 5 strength starts.
            GM()->Pop<UIShop>();
            GM()->Pop<UIStoryMode>();
            continue;
        }
        EXPECT_EQ(Requests(C::kAPI_TYPE_SUB_STORY_BUY), 1);
        // The full price was taken: 5 held minus 5 leaves 0.
        EXPECT_EQ(Data()->GetItemQty(202), 0);
        EXPECT_TRUE(Data()->HasPurchaseStory(101));
        ASSERT_NE(Story()->GetCurrentDirectionData(), nullptr);
        EXPECT_EQ(Story()->GetCurrentDirectionData()->INDEX, 101);
        EXPECT_FALSE(GM()->HasKey<UIStoryMode>());
        // The rows went back to their pool instead of being destroyed with the map.
        EXPECT_NE(PoolManager::Instance()->Pop<UIStoryModeSlot>(), nullptr);
        // Entering goes on over several frames. The episode is awaited, finished and left again so
        // that the test does not end in the middle of it.
        ASSERT_TRUE(WaitForPlay());
        Story()->FinishEpisode(VNStoryData::kESCAPE::None, true);
        ASSERT_TRUE(WaitForLeave());
    }
}

// ---------------------------------------------------------------- map build

TEST_F(EpisodeMap, MapRowsConnectorsAndTheRowToPlay)
{
    // Scene 2 with 100 and 101 cleared puts the player on the branch, the middle of chapter 1's
    // three rows.
    Record(2, {100, 101}, {{101, true}});
    UIStoryMode* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_SlotList.size(), 3u);
    // Rows are 220 apart going down, so row 2 sits at -440. Single-episode rows stand at x 130 and
    // the branch, with its three buttons, at x 0.
    const platform::Vec3 expected[] = {{130, 0, 0}, {0, -220, 0}, {130, -440, 0}};
    // A connector leads to the row below: from x 130 to the branch it goes left, and from the
    // branch to the next single row it goes right.
    const char* connector[] = {"m_ToLeft", "m_ToRight", ""};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(map->m_SlotList[i]->GetTransform().LocalPosition(), expected[i]);
        EXPECT_EQ(map->m_SlotList[i]->ShownConnector(), connector[i]);
        EXPECT_EQ(map->m_SlotList[i]->m_IsNowPlaying, i == 1);
    }
    EXPECT_EQ(map->m_SlotList[1]->m_RouteType, UIStoryModeSlot::RouteType::Tendency);
    // Row 0 is already cleared and row 1 is the one to play; the map keeps a pointer to the panel
    // of each.
    EXPECT_EQ(map->m_LockedStoryBtnPanel, map->m_SlotList[0]->GetGameObject());
    EXPECT_EQ(map->m_NewStoryBtnPanel, map->m_SlotList[1]->GetGameObject());
    EXPECT_EQ(map->ChapterSpriteName(), "Img_Story_Chapter01");

    // Showing the map again reuses the same rows from the pool.
    GM()->Hide<UIStoryMode>();
    GM()->Show<UIStoryMode>();
    // Still 3 and not 6, so a show has to drop the old rows before it builds new ones.
    EXPECT_EQ(map->m_SlotList.size(), 3u);
    EXPECT_EQ(map->m_SlotList[0]->GetTransform().LocalPosition(), expected[0]);
}

TEST_F(EpisodeMap, ChapterTabsAndTheSlidingPanel)
{
    // Scene 4 lies in chapter 2, which has a single row. Chapter 1 is behind the player and
    // chapter 3 has not been reached.
    Record(4, {100, 101, 102, 105});
    UIStoryMode* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_ChapterBtns.size(), 3u);
    EXPECT_EQ(map->m_ChapterNum, 2);
    EXPECT_EQ(map->m_ChapterBtns[0]->m_MyState, Tab::Cleared);
    // NoOn marks the chapter on display. It says nothing about progress, as picking chapter 1
    // below moves it there and turns this tab to Cleared.
    EXPECT_EQ(map->m_ChapterBtns[1]->m_MyState, Tab::NoOn);
    EXPECT_EQ(map->m_ChapterBtns[2]->m_MyState, Tab::Locked);
    EXPECT_EQ(map->m_SlotList.size(), 1u);

    map->m_ChapterBtns[2]->OnClickChapterButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"chapter locked"});
    ClearToasts();

    // Open the panel; a second tap while it slides is ignored; it arrives after 0.75 s.
    platform::Transform& panel = map->m_ChapterPanel->GetTransform();
    EXPECT_EQ(panel.LocalPosition(), map->m_Start_Pos);
    map->OnChapterOpen();
    EXPECT_TRUE(map->m_IsChapter);
    // At 60 frames a second this is 0.5 s, so the panel is still on its way. Had the second tap
    // been taken, m_IsChapter would have flipped back to false.
    Frames(30);
    map->OnChapterOpen();
    EXPECT_TRUE(map->m_IsChapter);
    EXPECT_TRUE(map->m_IsMove);
    Frames(12);  // 0.70 s in
    EXPECT_TRUE(map->m_IsMove);
    // 30 + 12 + 8 = 50 frames, about 0.83 s, which is past the 0.75 s slide.
    Frames(8);
    EXPECT_FALSE(map->m_IsMove);
    EXPECT_EQ(panel.LocalPosition(), map->m_Target_Pos);
    EXPECT_FLOAT_EQ(map->m_ArrowIcon->GetTransform().LocalRotation(), 180);

    // Picking chapter 1 closes the panel and rebuilds the map.
    map->m_ChapterBtns[0]->OnClickChapterButton();
    // The flag changes at once, while the panel itself needs the frames run below to get back.
    EXPECT_FALSE(map->m_IsChapter);
    EXPECT_EQ(map->m_ChapterBtns[0]->m_MyState, Tab::NoOn);
    EXPECT_EQ(map->m_ChapterBtns[1]->m_MyState, Tab::Cleared);
    EXPECT_EQ(map->m_SlotList.size(), 3u);
    EXPECT_EQ(map->ChapterSpriteName(), "Img_Story_Chapter01");
    Frames(50);
    EXPECT_EQ(panel.LocalPosition(), map->m_Start_Pos);

    // Every show closes the panel and goes back to the player's chapter.
    map->OnChapterOpen();
    // Stops 10 frames into the slide, so the next show meets a panel that is still moving.
    Frames(10);
    GM()->Show<UIStoryMode>();
    EXPECT_FALSE(map->m_IsChapter);
    EXPECT_FALSE(map->m_IsMove);
    // No frame has run since the show, so the panel must have been put back directly and not by
    // sliding.
    EXPECT_EQ(panel.LocalPosition(), map->m_Start_Pos);
    EXPECT_EQ(map->m_ChapterBtns[1]->m_MyState, Tab::NoOn);
}

// ---------------------------------------------------------------- progress

TEST_F(EpisodeMap, ProgressGaugeAndMarkers)
{
    // One of the seven story episodes reached: 14.28 %, shown truncated.
    Record(1, {100}, {{100, true}});
    UIStoryMode* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The label drops the fraction while the fill keeps it: 1/7 is 0.1428..., shown as 14%.
    EXPECT_EQ(map->m_ProgressRateLabel->GetText(), "14%");
    EXPECT_NEAR(map->ProgressFill(), 1.0f / 7, 1e-4);
    ASSERT_GE(map->m_ProgressMarkers.size(), 3u);
    // 14.28 is below 15, so the truncated label and the marker agree that the first reward is not
    // yet earned.
    EXPECT_EQ(map->m_ProgressMarkers[0]->m_MyState, Marker::UnCleared);  // 15 %
    EXPECT_EQ(map->m_ProgressMarkers[0]->m_ProgressRateLabel->GetText(), "15%");
    // The map has markers only for as many rewards as the table lists, three here; spare ones must
    // be hidden.
    for (size_t i = 3; i < map->m_ProgressMarkers.size(); ++i)
        EXPECT_FALSE(Shown(map->m_ProgressMarkers[i]->GetGameObject())) << "marker without a row";
    GM()->Pop<UIStoryMode>();

    // Two reached: 28 %; the 15 % reward was taken, the 25 % one waits.
    Record(2, {100, 101}, {{100, true}, {101, true}});
    // Holds the rewards already taken; 1 belongs to the 15 % marker and 2 to the 25 % one.
    User().STORY.PROGRESS_REWARD = {1};
    SaveRecord();
    map = OpenMap();
    // 2/7 is 28.57 %, past 15 and 25 but short of the third marker, which gives one marker in each
    // state.
    UIStoryModeProgressMarker* taken = map->m_ProgressMarkers[0];
    UIStoryModeProgressMarker* waiting = map->m_ProgressMarkers[1];
    UIStoryModeProgressMarker* ahead = map->m_ProgressMarkers[2];
    EXPECT_EQ(taken->m_MyState, Marker::FullyCleared);
    EXPECT_FALSE(Shown(taken->m_RewardLabel->GetGameObject()));
    EXPECT_TRUE(Shown(taken->m_ClearedObj));
    EXPECT_EQ(waiting->m_MyState, Marker::NoRewardCleared);
    EXPECT_TRUE(Shown(waiting->m_NewOpenObj));
    EXPECT_EQ(waiting->m_RewardLabel->GetText(), "20");
    EXPECT_EQ(ahead->m_MyState, Marker::UnCleared);

    const int cash = Data()->GetItemQty(200);
    m_ApiTypes.clear();
    // Neither an unearned nor a taken reward may send a request when tapped.
    ahead->OnTouchReward();
    taken->OnTouchReward();
    EXPECT_TRUE(m_ApiTypes.empty());
    waiting->OnTouchReward();
    EXPECT_EQ(Data()->GetItemQty(200), cash + 20);
    EXPECT_EQ(User().STORY.PROGRESS_REWARD, (std::vector<int>{1, 2}));
    EXPECT_EQ(waiting->m_MyState, Marker::FullyCleared);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"reward taken"});
    // The marker is FullyCleared by now, so a second tap grants nothing: the cash stays at +20 and
    // does not reach +40.
    waiting->OnTouchReward();
    EXPECT_EQ(Data()->GetItemQty(200), cash + 20);
}

// ---------------------------------------------------------------- follow-up chain

TEST_F(EpisodeMap, FollowUpChainRunsRewardPackageToastAndReviewInOrder)
{
    // The two cases cover both ways through the reward step and both outcomes of the package step.
    struct Case
    {
        const char* name;
        bool alreadyBought;
        bool withAd;
    } cases[] = {{"offer, plain reward", false, false}, {"package already bought, ad reward", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Episode 101 is reached with its reward not yet taken, which makes the reward popup open
        // first.
        Record(2, {100, 101}, {{100, true}, {101, false}});
        // Record doesn't touch receipts, so they are reset here for each case.
        User().RECEIPT.clear();
        if (c.alreadyBought) User().RECEIPT.push_back("pkg_262");
        SaveRecord();
        const int cash = Data()->GetItemQty(200);
        GM()->Push<UIStoryMode>(C::kPREFAB_UI_STORYMODE);
        // The flags have to be raised between the push and the show, because the show is what
        // starts the chain. That is why OpenMap is not used.
        for (auto n : {UIStoryMode::kNOTIFY::CheckPackage, UIStoryMode::kNOTIFY::CheckReview,
                       UIStoryMode::kNOTIFY::CheckInterrogate})
            GM()->Notify<UIStoryMode>(n);
        GM()->Show<UIStoryMode>();
        UIStoryMode* map = GM()->GetObject<UIStoryMode>();

        // 1. The finish reward waits for its button.
        UIEpisodeRewardPopup* popup = OpenRewardPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->Rewards().size(), 1u);
        EXPECT_EQ(popup->Rewards()[0].ITEM_CODE, 200);
        EXPECT_EQ(popup->Rewards()[0].QTY, 10);
        // The package flag is still up and no offer is open, so the chain is waiting for the
        // reward popup.
        EXPECT_TRUE(map->m_CheckPackage);
        EXPECT_FALSE(GM()->HasKey<UIPackagePopup>());
        if (c.withAd)
        {
            // A copy is called, so the callable stays alive whatever the call does to the popup
            // that holds it.
            auto ad = popup->m_AfterADCallback;
            ASSERT_TRUE(ad);
            ad();
        }
        else
            popup->ExitPopUp();
        // The plain button pays 10 and the ad doubles it to 20.
        EXPECT_EQ(Data()->GetItemQty(200), cash + (c.withAd ? 20 : 10));
        EXPECT_TRUE(User().STORY.CHECKED_LIST[1].TORF);

        // 2. The package offer for the episode of VALUE 30021, unless bought already.
        if (!c.alreadyBought)
        {
            // The chain stops again at the offer: no interrogation toast may appear until the
            // package popup is popped, which lets the chain go on.
            EXPECT_TRUE(GM()->HasKey<UIPackagePopup>());
            EXPECT_TRUE(map->m_CheckPackage);
            EXPECT_TRUE(Toasts().empty());
            GM()->Pop<UIPackagePopup>();
        }
        EXPECT_FALSE(map->m_CheckPackage);

        // 3. and 4. Interrogations opened by scene 1 (characters 2 and 4), then the review check.
        EXPECT_EQ(Toasts(), std::vector<std::string>{"rooms Leon and Ren"});
        // Both later flags are already down while the toast is still showing, so the chain doesn't
        // wait for the toast to end.
        EXPECT_FALSE(map->m_CheckInterrogateOpen);
        EXPECT_FALSE(map->m_CheckReviewPopup);
        ClearToasts();
        // A reward popup can still be up here, since the ad case runs its callback without
        // ExitPopUp. Its default callback is dropped first, so closing it triggers nothing
        // further.
        if (UIEpisodeRewardPopup* open = OpenRewardPopup())
        {
            open->m_DefaultBtnCallback = nullptr;
            open->ExitPopUp();
        }
        GM()->Pop<UIStoryMode>();
    }
}

TEST_F(EpisodeMap, LaterPlaythroughKeepsTheReviewFlagForTheLobby)
{
    // Round 1 is the second playthrough. Here the interrogation check shows no toast and the
    // review flag stays on the map until it closes.
    Record(2, {101}, {{101, true}}, {}, 1);
    User().TUTORIAL_CLEAR.LOBBY_DT = 1;  // the lobby's prompts run once its tutorial has
    GM()->Push<UILobby>(C::kPREFAB_UI_LOBBY);
    GM()->Push<UIStoryMode>(C::kPREFAB_UI_STORYMODE);
    GM()->Notify<UIStoryMode>(UIStoryMode::kNOTIFY::CheckReview);
    GM()->Notify<UIStoryMode>(UIStoryMode::kNOTIFY::CheckInterrogate);
    GM()->Show<UIStoryMode>();
    UIStoryMode* map = GM()->GetObject<UIStoryMode>();
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(map->m_CheckReviewPopup);
    EXPECT_FALSE(Shown(map->m_InitialTipMent));
    // Capturing starts just before the close, so the log line checked below comes from the lobby
    // being shown again.
    testsupport::LogCapture log;
    map->OnTouchClose();
    EXPECT_FALSE(GM()->HasKey<UIStoryMode>());
    ASSERT_NE(GM()->GetObject<UILobby>(), nullptr);
    // The lobby's show takes the flag in its review step; mid-story in a later playthrough
    // that step clears it without a prompt.
    EXPECT_TRUE(log.Contains("2. review: True"));
    EXPECT_FALSE(GM()->GetObject<UILobby>()->m_CheckReview);
    EXPECT_TRUE(GM()->IsActive<UILobby>());
}

TEST_F(EpisodeMap, TendencyGainsThatCrossARouteShowTheirToastsLawfulFirst)
{
    // The held amounts already include the gains. A route opens when held minus gain is below its
    // need and held is not.
    struct Case
    {
        const char* name;
        int lawfulHeld, chaoticHeld, lawfulGain, chaoticGain;
        std::vector<std::string> first, second;
    } cases[] = {
        {"both crossed", 5, 3, 2, 3, {"lawful 2"}, {"chaotic 2"}},
        {"only chaotic", 5, 4, 0, 2, {"chaotic 2"}, {}},
        {"already open before", 7, 0, 1, 0, {}, {}},
        {"nothing gained", 5, 3, 0, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Record(2, {100, 101}, {{101, true}});
        SetItem(205, c.lawfulHeld);
        SetItem(206, c.chaoticHeld);
        UIStoryMode* map = OpenMap();
        map->CheckTendencyOpen(c.lawfulGain, c.chaoticGain);
        EXPECT_EQ(Toasts(), c.first);
        // The second toast follows when the first one ends.
        for (int i = 0; i < 400 && !c.first.empty() && Toasts() == c.first; ++i) Frames(1);
        // With one toast expected, `second` is empty and this proves that nothing follows it. With
        // none expected, the wait above is skipped.
        EXPECT_EQ(Toasts(), c.second);
        ClearToasts();
        GM()->Pop<UIStoryMode>();
    }
}

// ---------------------------------------------------------------- lobby story button

TEST_F(EpisodeMap, LobbyStoryButtonOpensTheMapOrTheEnding)
{
    // Empties the pools made in SetUp, so the row pool found later must have been created by the
    // story button. Only the toast pool is put back, as the test reads toasts.
    PoolManager::Instance()->Clear();
    PoolManager::Instance()->Create<UIToast>(C::kPREFAB_UI_COMMON_TOAST, 4);
    Record(2, {100, 101}, {{101, true}});
    SetItem(205, 5);
    GM()->Push<UILobby>(C::kPREFAB_UI_LOBBY);
    UILobby* lobby = GM()->GetObject<UILobby>();
    ASSERT_NE(lobby, nullptr);
    UILobbyNav* nav = GM()->GetObject<UILobbyNav>();
    ASSERT_NE(nav, nullptr);
    // The lobby keeps a pending gain in a static. Opening the map uses it up: 5 held with 2 gained
    // crosses the lawful need, shows one toast and sets the static back to 0, so the same gain
    // isn't announced twice.
    UILobby::a_LawfulQty = 2;
    nav->OnTouchEnterStory();
    EXPECT_TRUE(PoolManager::Instance()->HasKey<UIStoryModeSlot>());
    ASSERT_TRUE(GM()->IsActive<UIStoryMode>());
    EXPECT_EQ(GM()->GetObject<UIStoryMode>()->m_SlotList.size(), 3u);
    EXPECT_FALSE(GM()->IsActive<UILobby>());
    EXPECT_EQ(UILobby::a_LawfulQty, 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"lawful 2"});
    GM()->GetObject<UIStoryMode>()->OnTouchClose();
    EXPECT_TRUE(GM()->IsActive<UILobby>());

    // At the last scene the same button leads to the ending, and the map must not even be created.
    Record(C::kSCENE_LAST, {100, 101});
    nav->OnTouchEnterStory();
    EXPECT_TRUE(GM()->IsActive<UIEndingMode>());
    EXPECT_FALSE(GM()->HasKey<UIStoryMode>());
    EXPECT_FALSE(GM()->IsActive<UILobby>());
}

// The map and the name prompt have no back-key action of their own: the key reaches them (not
// the lobby behind them) and changes nothing. With the name's confirmation open, the key only
// closes the confirmation; no name is sent.
TEST_F(EpisodeMap, BackKeyHasNoActionOnTheMapNorOnTheNamePrompt)
{
    frame_detail::RegisterTemplate(C::kPREFAB_UI_POPUP_INPUT_NAME, [](platform::GameObject* parent) {
        return platform::ui::UITemplate::Instantiate(C::kPREFAB_UI_POPUP_INPUT_NAME, parent);
    });
    // The name's confirmation is a common popup, so its pool has to exist before a name is
    // submitted.
    PoolManager::Instance()->Create<UIPopUp>(C::kPREFAB_UI_POPUP, 1);
    Record(2, {100, 101}, {{101, true}});
    GM()->Push<UILobby>(C::kPREFAB_UI_LOBBY);
    ASSERT_TRUE(GM()->IsActive<UILobby>());
    // SetUp gave the player a name. It is cleared here so that the emptiness check below can tell
    // whether one was stored.
    User().NAME.clear();
    SaveRecord();

    // `open` brings a screen up, and `onTop` describes what must hold after the back key, not
    // before it.
    struct Case
    {
        const char* name;
        std::function<void()> open;
        std::function<bool()> onTop;
    };
    const Case cases[] = {
        {"episode map from the lobby's story button",
         [this] { GM()->GetObject<UILobbyNav>()->OnTouchEnterStory(); },
         [this] { return GM()->IsTop<UIStoryMode>() && GM()->IsActive<UIStoryMode>() && !GM()->IsActive<UILobby>(); }},
        {"name prompt", [this] { GM()->Push<UIInputName>(C::kPREFAB_UI_POPUP_INPUT_NAME); },
         [this] { return GM()->IsTop<UIInputName>() && !GM()->IsActivePopup(); }},
        {"name prompt with its confirmation open",
         [this] {
             GM()->Push<UIInputName>(C::kPREFAB_UI_POPUP_INPUT_NAME);
             GM()->GetObject<UIInputName>()->OnTouchSubmit("  Mina ");
             // A fatal assertion inside a lambda leaves only the lambda. The test goes on and
             // reports the failure along with the later checks.
             ASSERT_TRUE(GM()->IsActivePopup());
         },
         [this] { return GM()->IsActive<UIInputName>() && !GM()->IsActivePopup(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.open();
        Frames(2);
        // Counted after the screen has opened, so only requests caused by the back key would make
        // a difference.
        const size_t requests = m_ApiTypes.size();
        platform::Input::Get().PushBack();
        Frames(2);
        EXPECT_TRUE(c.onTop());
        EXPECT_EQ(m_ApiTypes.size(), requests) << "nothing sent";
        EXPECT_TRUE(User().NAME.empty());
        // Once more: still nothing.
        platform::Input::Get().PushBack();
        Frames(2);
        // In the confirmation case this second press reaches the name prompt itself, as the first
        // one closed the confirmation.
        EXPECT_TRUE(c.onTop());

        // Both screens are popped whichever case ran, and the lobby, hidden behind the map in the
        // first case, is shown again so the next case starts from it.
        GM()->Pop<UIStoryMode>();
        GM()->Pop<UIInputName>();
        GM()->Show<UILobby>();
        Frames(1);
    }
}
}  // namespace
