// The game's choice buttons over the whole game: what each state shows, what a tap pays through
// the local server and what the saved record holds afterwards, ads, hints, the countdown and the
// chance path with its stamps and banner.
#include <functional>

#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/UIPopUp.h"
#include "shell/UIShop.h"
#include "shell/UIToast.h"
#include "story/StoryFlowFixture.h"
#include "story_screens/StoryInfo.h"
#include "story_screens/UISCEffectPopUp.h"
#include "story_screens/UISelect.h"

namespace
{
namespace C = Constants;
using State = UISelectSlot::kSTATE;
using Json = platform::json::Json;

// Walks the tree depth first and leaves out the whole subtree of an inactive object, so toasts
// waiting in a pool are not reported. An active toast whose strip is hidden does not count either.
void CollectToasts(platform::GameObject* go, std::vector<std::string>& out)
{
    if (!go || !go->IsActiveSelf()) return;
    if (auto* t = go->GetComponent<UIToast>(); t && t->IsStripVisible()) out.push_back(t->Text());
    for (size_t i = 0; i < go->ChildCount(); ++i) CollectToasts(go->GetChild(i), out);
}

// Popups are pooled, so one may exist without being open; being active in the hierarchy is what
// counts. Null means that no popup is open.
UIPopUp* OpenPopup()
{
    for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
        if (p->GetGameObject()->IsActiveInHierarchy()) return p;
    return nullptr;
}

// Presses the first button whose label matches exactly. False means there was no open popup or no
// such button, so a test can tell a missing button from one without effect.
bool PressPopupButton(const std::string& label)
{
    UIPopUp* p = OpenPopup();
    if (!p) return false;
    for (const auto& h : p->Buttons())
        if (UIPopUpButton* b = h.Get(); b && b->LabelText() == label)
        {
            b->OnTouchButton();
            // Leaves at once, since the press may close the popup whose buttons are being walked.
            return true;
        }
    return false;
}

// A choice of the test's table: a point of group 10 in episode 1.
struct Choice
{
    int select;
    // 0 means that the choice has no price.
    int needIndex = 0;
    int needQty = 0;
    bool ad = false;
    std::vector<std::array<int, 3>> rewards = {};  // type, item code, qty
};

// Runs the real choice screen, popups and toasts on top of the story flow fixture. A test usually
// sets holdings with Hold, builds a choice point with PlayPoint, touches a slot and then looks at
// the current row, the requests sent and the saved record.
class ChoiceButtons : public flowtest::StoryFlowTest
{
protected:
    void SetUp() override
    {
        StoryFlowTest::SetUp();
        // The game's own choice screens from their templates.
        for (const char* path : {C::kPREFAB_UI_STORY_SELECT, "Prefabs/UI/Story/UISelectSlot", C::kPREFAB_UI_STORY_SELECT_TIMER,
                                 C::kPREFAB_UI_SCEFFECTPOPUP, C::kPREFAB_STORYINFO})
        {
            // The lambda is kept by the registry after the loop has moved on, so it captures its
            // own copy of the path.
            const std::string p = path;
            frame_detail::RegisterTemplate(p, [p](platform::GameObject* parent) {
                return platform::ui::UITemplate::Instantiate(p, parent);
            });
        }
        // Clears the select screen and the pooled slots, so that those used from here on are made
        // from the templates just registered.
        GM()->Pop<UIBaseSelect>();
        PoolManager::Instance()->Clear<UIBaseSelectSlot>();
        // Expected texts are looked up by id through TextManager, so the string bundle must be
        // loaded before a test calls Text.
        auto bundle = flowtest::ReadText(std::string(GAME_SOURCE_DIR) + "/content/Scripts/STRING_SERVER.json");
        ASSERT_TRUE(bundle);
        TextManager::Instance()->LoadJson(*bundle, false, true);
        PoolManager::Instance()->Create<UIToast>(C::kPREFAB_UI_COMMON_TOAST, 4);
        PoolManager::Instance()->Create<UIPopUp>(C::kPREFAB_UI_POPUP, 1);
    }

    // Row 1 asks; choice i has its caption at row 2 + 2i and its branch at the row after.
    void PlayPoint(const std::vector<Choice>& list, float timeLimit = 0, bool waits = true)
    {
        // A test may play several points in a row; a choice screen left from the one before is
        // hidden first.
        if (UISelect* shown = Select()) shown->Hide();
        Json table = Json::array();
        std::vector<VNStoryData> rows = {Row(1, "Which way?")};
        rows[0].SELECT.GROUP_CODE = 10;
        rows[0].SELECT.TIME_LIMIT = timeLimit;
        for (size_t i = 0; i < list.size(); ++i)
        {
            const Choice& c = list[i];
            // Choice 0 gets caption row 2 and branch row 3, choice 1 gets rows 4 and 5. Tests that
            // expect a row number, such as 3 or 5, rely on this.
            const int button = 2 + 2 * static_cast<int>(i);
            Json rewards = Json::array();
            for (const auto& r : c.rewards) rewards.push_back({{"TYPE", r[0]}, {"ITEM_CODE", r[1]}, {"INDEX", 0}, {"QTY", r[2]}});
            table.push_back({{"GROUP_CODE", 10}, {"DIRECTION_INDEX", 1}, {"SELECT_INDEX", c.select}, {"BUTTON_INDEX", button},
                             {"AD", c.ad}, {"PAY", {{"NEED_INDEX", c.needIndex}, {"NEED_QTY", c.needQty}}}, {"REWARD", rewards}});
            rows.push_back(Row(button, "caption " + std::to_string(c.select)));
            rows.push_back(Row(button + 1, "branch " + std::to_string(c.select)));
        }
        // The choices go through the game's own table loader as JSON text, so the table must be
        // set before it is loaded.
        SetTable("Scripts/SELECT", table.dump());
        auto choices = StoryManager::LoadSelectTableText("Scripts/SELECT");
        ASSERT_TRUE(choices);
        // The select screen is created before the rows are loaded and played, so it is there when
        // row 1 reaches its choice.
        Story()->OnSelectEvent<UISelect>(C::kPREFAB_UI_STORY_SELECT, *choices);
        ASSERT_NE(Select(), nullptr);
        LoadRows(rows, *choices);
        Play();
        // With waits false the story is not expected to stop at the choice, so one tap is enough
        // and the state is not checked. The replay test needs this.
        TapThrough(waits ? 200 : 1);
        if (waits)
        {
            ASSERT_EQ(Story()->State(), StoryManager::kSTATE::Select);
        }
    }
    UISelect* Select() { return dynamic_cast<UISelect*>(Story()->m_Select.Get()); }
    // Null once the buttons are gone, which the tests use to tell whether a choice point is still
    // open. Select must not be null here.
    UISelectSlot* Slot(size_t i)
    {
        auto slots = Select()->Slots();
        return i < slots.size() ? slots[i] : nullptr;
    }
    // Sets the quantity instead of adding to it, so a later case can lower what an earlier one
    // left, and adds an entry only when the item has none.
    void Hold(int code, int qty)
    {
        for (ItemQtyData& i : User().ITEM)
            if (i.ITEM_CODE == code)
            {
                i.QTY = qty;
                return;
            }
        User().ITEM.push_back(ItemQtyData(code, qty));
    }
    int Held(int code) const { return DataManager::Instance()->GetItemQty(code); }
    // Looks below both the scene root and the pool's own object, as a visible toast may hang under
    // either.
    std::vector<std::string> Toasts()
    {
        std::vector<std::string> out;
        CollectToasts(m_Root, out);
        CollectToasts(PoolManager::Instance()->GetGameObject(), out);
        return out;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    bool Entered(int select) { return Story()->GetCurrentIndex() == Story()->GetCurrentIndex() && InBranch(select); }
    // Recognizes the branch by the text PlayPoint gave its row, so choice 41 is entered when the
    // current row reads "branch 41". False when the current index has no row.
    bool InBranch(int select)
    {
        VNStoryData row;
        return Story()->TryGetStoryData(Story()->GetCurrentIndex(), row) &&
               row.SCRIPT.ENGLISH == "branch " + std::to_string(select);
    }
    bool SavedPurchase(int select)
    {
        // Reads the saved record rather than the live user data, and keeps it in a local so that
        // the array outlives the loop.
        const Json saved = Saved();
        for (const Json& p : saved["STORY"]["PURCHASE_SELECT"])
            if (p["INDEX"] == select) return true;
        return false;
    }
};
}  // namespace

TEST_F(ChoiceButtons, StateTableFirstMatchWins)
{
    // Item 700 is held and 730 is not, which separates the owned object from the one still to be
    // bought.
    Hold(700, 1);
    User().STORY.PURCHASE_SELECT.push_back(IndexTimeData{});
    User().STORY.PURCHASE_SELECT.back().INDEX = 31;
    User().STORY.PURCHASE_SELECT.push_back(IndexTimeData{});
    User().STORY.PURCHASE_SELECT.back().INDEX = 32;
    struct Case
    {
        Choice choice;
        State state;
        bool pay, paid, object, ad;
    };
    // Several rows meet more than one condition, and the expected state shows which one goes
    // first: 31 has a price but is on record as bought, and 33 has both a price and an ad.
    const std::vector<Case> cases = {
        {{31, 200, 5}, State::Purchased, false, true, false, false},
        {{32, 1000, 1}, State::NeedPurchase, true, false, false, false},  // 1000 never counts as bought
        {{33, 200, 5, true}, State::NeedAd, false, false, false, true},   // the ad wins over the price
        {{34, 1001, 3}, State::NeedTendency, false, false, false, false},
        {{35}, State::Normal, false, false, false, false},
        {{36, 202, 2}, State::NeedPurchase, true, false, false, false},
        {{37, 700, 1}, State::PurcaseObject, false, false, true, false},
        {{38, 730, 1}, State::NeedObject, false, false, true, false},
    };
    std::vector<Choice> list;
    for (const Case& c : cases) list.push_back(c.choice);
    // All cases go into one choice point, so slot i belongs to case i; the size check guards that
    // pairing before the slots are read.
    PlayPoint(list);
    ASSERT_EQ(Select()->Slots().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].choice.select);
        UISelectSlot* s = Slot(i);
        EXPECT_EQ(s->GetState(), cases[i].state);
        EXPECT_EQ(s->m_RootOfPay->IsActiveSelf(), cases[i].pay);
        EXPECT_EQ(s->m_RootOfPaid->IsActiveSelf(), cases[i].paid);
        EXPECT_EQ(s->m_RootOfObject->IsActiveSelf(), cases[i].object);
        EXPECT_EQ(s->m_RootOfAd->IsActiveSelf(), cases[i].ad);
    }
    EXPECT_EQ(Slot(0)->CaptionText(), "caption 31");
    EXPECT_EQ(Slot(5)->m_SpriteOfPayIcon->GetSpriteName(), "Icon_Common_Money010");
    EXPECT_EQ(Slot(6)->ObjectStateText(), Text(1043));
    EXPECT_EQ(Slot(7)->ObjectStateText(), Text(1045));
}

TEST_F(ChoiceButtons, TapChargesOnceThroughTheServerOrShowsTheLackToast)
{
    struct Case
    {
        const char* name;
        int select, item, cost, held;
        // The number of buy requests expected; 1 also means that the purchase goes through and the
        // branch is entered.
        int charges;
        std::string toast;
    };
    const std::vector<Case> cases = {
        {"cash held", 41, 200, 5, 12, 1, ""},
        {"cost item 1000 held", 42, 1000, 3, 7, 1, ""},
        {"cash short", 43, 200, 5, 2, 0, Text(1015)},
        {"strength short", 44, 202, 4, 1, 0, Text(1016)},
        {"other item short", 45, 900, 1, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Toasts reads whatever is still visible, so a strip from the previous case would be taken
        // for this one's.
        Frames(400);  // earlier toasts run out
        m_ApiTypes.clear();
        Hold(c.item, c.held);
        // The cases use different choice indexes, because an index already bought would show as
        // Purchased and charge nothing. Choice 49 is a free second button.
        PlayPoint({{c.select, c.item, c.cost, false, {{1, 2, 5}}}, {49}});
        Slot(0)->OnTouch();
        Frames(2);
        EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_SELECT_BUY), c.charges);
        const bool bought = c.charges == 1;
        EXPECT_EQ(InBranch(c.select), bought);
        // For the first case 12 - 5 = 7 must remain; with only 2 held nothing is taken and 2
        // stays.
        EXPECT_EQ(Held(c.item), bought ? c.held - c.cost : c.held);
        if (bought)
        {
            EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_SELECT_REWARD), 1) << "first clear with it: its rewards";
            EXPECT_EQ(SavedItem(Saved(), c.item), c.held - c.cost) << "saved lowered once";
            EXPECT_TRUE(SavedPurchase(c.select)) << Saved()["STORY"].dump();
            EXPECT_EQ(Story()->m_ListOfSelectIndex.back(), c.select);
        }
        else
        {
            ASSERT_NE(Slot(0), nullptr) << "the button stays";
            // The whole list is compared, so a second toast would fail as well. A shortage of item
            // 900 is expected to show none.
            EXPECT_EQ(Toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
        }
    }
}

TEST_F(ChoiceButtons, ObjectIsBoughtThroughItsPopupOnceAndTheChoiceTaken)
{
    // Object 730 has no shop row and costs the default 100 of item 200, so 150 held leaves 50.
    Hold(200, 150);
    PlayPoint({{51, 730, 1}, {52}});
    ASSERT_EQ(Slot(0)->GetState(), State::NeedObject);
    Slot(0)->OnTouch();
    ASSERT_NE(OpenPopup(), nullptr);
    // An open popup counts as cover, which keeps a choice countdown from running out behind it.
    EXPECT_TRUE(UISelectTimer::IsCovered());
    ASSERT_TRUE(PressPopupButton(Text(1123)));
    Frames(2);
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_BUY_OBJECT), 1);
    EXPECT_EQ(OpenPopup(), nullptr) << "not reopened after payment";
    EXPECT_TRUE(InBranch(51));
    const Json saved = Saved();
    EXPECT_EQ(SavedItem(saved, 200), 50);
    // The object stays with the player: it is required for the choice, not used up by it.
    EXPECT_EQ(SavedItem(saved, 730), 1);
}

TEST_F(ChoiceButtons, ObjectPriceIsTheShopRowsOrTheDefaultAndARowWithoutOneIsRefused)
{
    testsupport::LogCapture log;
    EXPECT_EQ(LocalServer::ObjectPrice(612), ItemQtyData(200, 5));
    EXPECT_EQ(LocalServer::ObjectPrice(730), ItemQtyData(200, 100)) << "no row: 100 cash";
    EXPECT_EQ(LocalServer::ObjectPrice(600), std::nullopt) << "a store-only row has no in-game price";
    EXPECT_TRUE(log.Contains("no in-game price"));
    // Without a price the popup is not opened at all, and the caller gets null.
    EXPECT_EQ(PopupManager::Instance()->ShowNewBuyObjectPopup(VNSelectPayData{600, 1}, true, nullptr, nullptr), nullptr);
}

TEST_F(ChoiceButtons, AdChoiceEntersOnARewardOnlyAndALateResultDoesNothing)
{
    PlayPoint({{61, 0, 0, true, {{1, 2, 3}}}, {62}});
    Slot(0)->OnTouch();
    ASSERT_TRUE(Slot(0)->IsWaiting());
    // The ad may already be over at this point; only while one is still running does the countdown
    // have to be covered.
    EXPECT_TRUE(UISelectTimer::IsCovered() || !AdmobManager::Instance()->IsBusy());
    // Results are handed straight to the slot, so the three outcomes do not depend on a real ad.
    // Failed and Cancel must leave the button usable for the Rewarded that follows.
    Slot(0)->OnAdResult(static_cast<int>(AdmobManager::kSTATE::Failed));
    Frames(2);
    const auto toasts = Toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front(), Text(7507));
    ASSERT_NE(Slot(0), nullptr);
    Slot(0)->OnAdResult(static_cast<int>(AdmobManager::kSTATE::Cancel));
    EXPECT_NE(Slot(0), nullptr) << "a cancelled ad leaves the choices";
    Slot(0)->OnAdResult(static_cast<int>(AdmobManager::kSTATE::Rewarded));
    EXPECT_TRUE(InBranch(61));
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_SELECT_REWARD), 0) << "an ad choice asks no reward";

    // A result for a choice point that has ended reaches a button that now shows another choice.
    PlayPoint({{63, 0, 0, true}, {64}});
    // The pointer is kept across the end of the point because the slot object stays in use for
    // later choices. The serial, not the address, tells one use from the next.
    UISelectSlot* slot = Slot(0);
    const uint64_t serial = slot->Serial();
    // Taking the other choice ends the point, after which the serial must differ, so a result that
    // belongs to the old one can be recognized.
    Slot(1)->OnTouch();
    EXPECT_TRUE(InBranch(64));
    EXPECT_NE(slot->Serial(), serial);
}

TEST_F(ChoiceButtons, HintByItemRevealsAndByAdGrantsAnItemOnly)
{
    Hold(201, 1);
    // The first two choices have rewards and the third has none, so a hint has something to reveal
    // on the first two only.
    PlayPoint({{71, 0, 0, false, {{1, 3, 2}}}, {72, 0, 0, false, {{2, 206, 1}}}, {73}});
    ASSERT_TRUE(Select()->IsHintShown());
    EXPECT_EQ(Slot(0)->HintSpriteName(), "Icon_Story_Hint_02");
    Select()->OnTouchHint();
    Frames(2);
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_USE_HINT), 1);
    // The single hint item is spent once for the whole point, not once for each button.
    EXPECT_EQ(Held(201), 0);
    EXPECT_TRUE(Slot(0)->useHint);
    EXPECT_TRUE(Slot(1)->useHint);
    EXPECT_FALSE(Slot(2)->useHint);
    EXPECT_FALSE(Select()->IsHintShown());

    // No item, no hint ads left: the popup's ad button ends in toast 7508.
    PlayPoint({{71, 0, 0, false, {{1, 3, 2}}}, {73}});
    // The item was used up above, so with this count at 0 neither way to a hint is left.
    User().AD.HINT_AD_COUNT = 0;
    Select()->OnTouchHint();
    ASSERT_NE(OpenPopup(), nullptr);
    ASSERT_TRUE(PressPopupButton(Text(1059)));
    Frames(2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{Text(7508)});
    EXPECT_FALSE(Slot(0)->useHint);
    // The popup's other button opens the shop.
    Select()->OnTouchHint();
    ASSERT_TRUE(PressPopupButton(Text(1123)));
    Frames(2);
    EXPECT_TRUE(GM()->HasKey<UIShop>());
}

TEST_F(ChoiceButtons, CountdownFillsOnTheSteppedClockAndTimesOutOnceWhileUncovered)
{
    PlayPoint({{81, 0, 0, false, {{1, 2, 3}}}, {82, 0, 0, false, {{1, 3, 1}}}, {83, 0, 0, false, {{1, 4, 1}}}}, 1.0f);
    UISelectTimer* timer = GM()->GetObject<UISelectTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->Fill(), 1.0f);
    // 1/64 is exact in binary, so 32 steps add up to exactly 0.5 and the fill can be compared
    // without drift.
    for (int i = 0; i < 32; ++i) timer->Step(1.0f / 64);
    EXPECT_FLOAT_EQ(timer->Fill(), 0.5f);
    timer->Notify(UISelectTimer::kNOTIFY::Pause);
    // A full second would end the countdown if it were counted, so the unchanged fill proves the
    // pause.
    timer->Step(1.0f);
    EXPECT_FLOAT_EQ(timer->Fill(), 0.5f) << "paused";
    timer->Notify(UISelectTimer::kNOTIFY::Resume);
    // This brings the clock to 63/64, one step before the limit: the timer must still be there and
    // no branch taken.
    for (int i = 0; i < 31; ++i) timer->Step(1.0f / 64);
    EXPECT_TRUE(GM()->HasKey<UISelectTimer>());
    EXPECT_FALSE(InBranch(82));
    timer->Step(1.0f / 64);
    // Choices 82 and 83 both have quantity 1, and the earlier one is taken.
    EXPECT_TRUE(InBranch(82)) << "quantities 3, 1, 1: the second choice";
    EXPECT_FALSE(GM()->HasKey<UISelectTimer>());
    // A timeout is recorded like a tap, and only once.
    EXPECT_EQ(Story()->m_ListOfSelectIndex, std::vector<int>{82});
}

TEST_F(ChoiceButtons, ChancePathShowsTheStampAndAnnouncesTheLoss)
{
    struct Case
    {
        // failIndex is the row entered on failure. In these cases chance 0 skips the test, 1
        // always succeeds and 2 compares the roll with successValue.
        int failIndex, chance;
        float roll;
        bool success, fail;
        int target;
    };
    // With successValue 0.5, a roll of 0.9 fails and goes to row 5, while 0.1 succeeds and goes to
    // row 3, the branch of choice 91. With chance 1 even 0.9 succeeds.
    const std::vector<Case> cases = {
        {0, 1, 0.9f, true, false, 3},  // certain success
        {5, 2, 0.9f, false, true, 5},  // above the threshold: failure row
        {5, 2, 0.1f, true, false, 3},
        {0, 0, 0.9f, false, false, 3},  // no chance test
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.roll + c.chance);
        // A stamp or banner left by the previous case would be found by the checks below, so both
        // are removed first.
        GM()->Pop<UISCEffectPopUp>();
        GM()->Pop<StoryInfo>();
        // A failure applies the loss named by notiType, here one life: 3 becomes 2.
        Story()->notiType = StoryManager::NotiType::minusLife;
        Story()->lifeValue = 3;
        PlayPoint({{91}, {92}});
        Slot(0)->successValue = 0.5f;
        // The roll is passed in, so no random number decides the outcome.
        Slot(0)->MoveToSelect(c.failIndex, c.chance, c.roll);
        UISCEffectPopUp* stamp = GM()->GetObject<UISCEffectPopUp>();
        EXPECT_EQ(stamp != nullptr, c.success || c.fail);
        if (stamp)
        {
            EXPECT_EQ(stamp->successObj->IsActiveSelf(), c.success);
            EXPECT_EQ(stamp->failObj->IsActiveSelf(), c.fail);
        }
        EXPECT_EQ(Story()->GetCurrentIndex(), c.target);
        // The choice is recorded even when the chance fails and the story goes on at the failure
        // row.
        EXPECT_EQ(Story()->m_ListOfSelectIndex, std::vector<int>{91});
        EXPECT_EQ(GM()->HasKey<StoryInfo>(), c.fail);
        EXPECT_EQ(Story()->lifeValue, c.fail ? 2 : 3);
        if (!stamp) continue;
        // The stamp's end leaves neither stamp on and the layer gone.
        platform::GameObject* success = stamp->successObj;
        platform::GameObject* fail = stamp->failObj;
        stamp->EndAnimationEvent();
        EXPECT_FALSE(GM()->HasKey<UISCEffectPopUp>());
        EXPECT_FALSE(success->IsActiveSelf() || fail->IsActiveSelf());
    }

    struct Loss
    {
        StoryManager::NotiType type;
        int text;
    };
    // The order matters for the final values: minusLife takes the 3 left by the last case to 2,
    // and EmptyLife then takes it to 0.
    for (Loss l : {Loss{StoryManager::NotiType::minusLife, 1252}, Loss{StoryManager::NotiType::minusHappy, 1253},
                   Loss{StoryManager::NotiType::EmptyLife, 1250}, Loss{StoryManager::NotiType::EmptyHappy, 1251}})
    {
        Story()->notiType = l.type;
        StoryInfo::ApplyLoss(*Story());
        StoryInfo* banner = GM()->GetObject<StoryInfo>();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->textLabel->GetText(), Text(l.text));
        // Eight frames pass between two losses, so an elapsed time of 0 shows that the banner was
        // restarted and not just given a new text.
        EXPECT_FLOAT_EQ(banner->Elapsed(), 0) << "a second banner starts again";
        Frames(8);
    }
    EXPECT_EQ(Story()->lifeValue, 0);
    EXPECT_EQ(Story()->happyValue, 0);
}

TEST_F(ChoiceButtons, ReplayPassesAChoiceOnRecordUnpaid)
{
    Hold(200, 20);
    // The record says that episode 1 was cleared with choice 102, so the current episode set below
    // must have index 1 to match it.
    User().STORY.CLEAR.push_back(UserClearData{1, 1, 0, {102}});
    DirectionData episode;
    episode.INDEX = 1;
    Story()->m_CurrentDirection = episode;
    // Set before the point is played, because the choice is passed as soon as the story reaches
    // it.
    Story()->m_IsReplay = true;
    PlayPoint({{101, 200, 5}, {102, 200, 5}}, 0, false);
    const std::vector<int> shown = ShownRows();
    // 102 is the second choice, so its branch is row 5; row 3 belongs to 101 and must not appear.
    EXPECT_NE(std::find(shown.begin(), shown.end(), 5), shown.end()) << "the branch of the recorded choice";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), 3), shown.end());
    EXPECT_TRUE(Select()->Slots().empty()) << "passed without buttons";
    EXPECT_TRUE(Story()->m_ListOfSelectIndex.empty()) << "a replay records nothing";
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_SELECT_BUY), 0);
    // The recorded choice has a price of 5, yet the 20 held stay untouched.
    EXPECT_EQ(Held(200), 20);
    Story()->m_IsReplay = false;
}
