// Ending selection, ending book and illustration, call lobby, call list and in-call ringing: the
// screens from their templates over the story flow, the local server and a real preference store.
#include <functional>
#include <string>
#include <vector>

#include "story/StoryFlowFixture.h"

#include "data/MemoryManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"
#include "shell/UITitle.h"
#include "story_screens/PhoneCircleEffect.h"
#include "story_screens/UIEnding.h"
#include "story_screens/UIEpisodeRewardPopup.h"
#include "story_screens/UIEndingIllust.h"
#include "story_screens/UIEndingMode.h"
#include "story_screens/UIPhoneCallHistory.h"
#include "story_screens/UIPhoneCallLobby.h"
#include "story_screens/UIPhoneCallPlay.h"

namespace
{
namespace C = Constants;
using State = UIPhoneCallSlot::ButtonState;
using flowtest::Json;

// Null counts as hidden. Only the object's own flag is read, so an object under a hidden parent
// still counts as shown.
bool Shown(const platform::GameObject* go) { return go && go->IsActiveSelf(); }

// Walks depth first, a parent before its children, and returns the first component whose object is
// active along with its parents. A null root, or no match, gives null.
template <class T>
T* FindActive(platform::GameObject* root)
{
    T* found = nullptr;
    // A plain lambda cannot call itself by name, hence the std::function captured by reference.
    std::function<void(platform::GameObject*)> walk = [&](platform::GameObject* go) {
        if (!go || found) return;
        if (auto* t = go->GetComponent<T>(); t && go->IsActiveInHierarchy()) found = t;
        for (size_t i = 0; i < go->ChildCount() && !found; ++i) walk(go->GetChild(i));
    };
    walk(root);
    return found;
}

class Endings : public flowtest::StoryFlowTest
{
protected:
    void SetUp() override
    {
        StoryFlowTest::SetUp();
        // Each screen path gets a builder that makes the screen from its template. The path is
        // captured by value because the loop variable is gone when a builder runs.
        for (const char* path : {C::kPREFAB_UI_ENDINGMODE, C::kPREFAB_UI_PHONE_CALL_HISTORY, C::kPREFAB_UI_PHONE_CALL_LOBBY,
                                 C::kPREFAB_UI_ENDING})
            frame_detail::RegisterTemplate(path, [path](platform::GameObject* parent) {
                return platform::ui::UITemplate::Instantiate(path, parent);
            });
        m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/endings/Scripts", "Scripts/");
        m_Scripts.Install();
        // The fixture scripts are installed first and the tables loaded again after that, so that
        // the tests read the endings and calls of this folder and not what was loaded before.
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        MemoryManager::Instance()->Initialization();
        PoolManager::Instance()->Create<UIPopUp>(C::kPREFAB_UI_POPUP, 1);
        // Slots are taken from the pool by the screens, and one test pops them directly, so the
        // pools must exist before a screen is opened.
        PoolManager::Instance()->Create<UIPhoneCallSlot>(C::kPREFAB_UI_PHONE_CALL_SLOT, 15);
        PoolManager::Instance()->Create<UIPhoneCallCharSlot>(C::kPREFAB_UI_PHONE_CALL_CHAR_SLOT, 4);
        // Short texts that differ from each other let a check tell which id was used. The marks
        // {0} and {1} show where a screen fills in its values.
        for (auto [id, text] : std::vector<std::pair<int, std::string>>{
                 {2, "Leon"}, {3, "Elise"}, {4, "Ren"}, {5, "Sylvie"}, {500, "Buy {0}?"}, {501, "{0} for sure?"},
                 {502, "tip"}, {503, "Buy"}, {504, "No"}, {1015, "no cash"}, {1016, "no strength"},
                 {1077, "{0}% / {1}%"}, {1079, "{0} / {1}"}, {1231, "{0}/{1}"}, {1233, "trust {0}%"},
                 {1234, "needs {0}"}, {1235, "chaotic {0}"}, {1236, "lawful {0}"}, {1229, "chapter {0}"},
                 {1237, "scene {0}"}, {1245, "clock shop"}, {3136, "Clocks"}, {3500, "Lawful"}, {3501, "Normal"},
                 {3502, "Chaotic"}, {1562, "bad"}, {1563, "normal"}, {1564, "happy"}, {1556, "hidden"},
                 {1557, "still hidden"}, {1558, "Leon's"}, {1561, "Sylvie's"}, {1566, "Leon again?"},
                 {1569, "Sylvie again?"}, {1570, "{0}, again?"}, {1571, "ending"}})
            SetText(id, text);
    }
    void TearDown() override
    {
        // A test may end with one of these screens still up, so they are popped before the base
        // fixture takes down what they stand on.
        GM()->Pop<UIEndingMode>();
        GM()->Pop<UIPhoneCallHistory>();
        GM()->Pop<UIPhoneCallLobby>();
        StoryFlowTest::TearDown();
    }

    // Sets the quantity and does not add to it, so there is one row per item: Hold(200, 4) and
    // then Hold(200, 5) leaves 5. The change is in memory until SaveRecord is called.
    void Hold(int item, int qty)
    {
        for (ItemQtyData& i : User().ITEM)
            if (i.ITEM_CODE == item)
            {
                i.QTY = qty;
                return;
            }
        ItemQtyData row;
        row.ITEM_CODE = item;
        row.QTY = qty;
        User().ITEM.push_back(row);
    }
    // Unlike Hold this adds a row each time, so give a character once per record.
    void Favor(int character, int qty) { User().STORY.FAVOR.push_back({character, qty}); }
    // A record at the last scene with the prologue and episode 101 behind it.
    void AtTheEnd()
    {
        User().NAME = "Ari";
        User().STORY.SCENE_NUMBER = C::kSCENE_LAST;
        for (int index : {100, 101})
        {
            UserClearData clear;
            clear.INDEX = index;
            clear.ROUND = 1;
            User().STORY.CLEAR.push_back(clear);
            // The true marks the episode's finish as already dealt with. The reward test adds
            // episode 102 with false to get the opposite.
            User().STORY.CHECKED_LIST.push_back({index, true});
        }
    }
    UIEndingMode* OpenEndingMode()
    {
        // The screen is pushed only when it is not there yet, but Show runs on each call, and one
        // frame passes before the caller looks at the buttons.
        if (!GM()->HasKey<UIEndingMode>()) GM()->Push<UIEndingMode>(C::kPREFAB_UI_ENDINGMODE);
        GM()->Show<UIEndingMode>();
        Frames(1);
        return GM()->GetObject<UIEndingMode>();
    }
    // A popup may hang under the test's root or still under the pool's object, so both are
    // searched, the root first. Null means that no popup is up.
    UIPopUp* Popup() { return FindActive<UIPopUp>(m_Root) ? FindActive<UIPopUp>(m_Root) : FindActive<UIPopUp>(PoolManager::Instance()->GetGameObject()); }
    // The right button, index 1 of exactly two, is the one that agrees. The asserts end only this
    // helper, so a caller has to check the result of the press itself.
    void PressRight()
    {
        UIPopUp* p = Popup();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->Buttons().size(), 2u);
        p->Buttons()[1]->OnTouchButton();
        Frames(2);
    }
    std::vector<std::string> Toasts()
    {
        std::vector<std::string> out;
        std::function<void(platform::GameObject*)> walk = [&](platform::GameObject* go) {
            // A hidden object ends the walk for its whole subtree, so toasts waiting in the pool
            // under a hidden parent are left out.
            if (!go || !go->IsActiveSelf()) return;
            // The result lists the visible strips, the root's before the pool's. Callers compare
            // the whole list, so a second, unexpected toast fails them too.
            if (auto* t = go->GetComponent<UIToast>(); t && t->IsStripVisible()) out.push_back(t->Text());
            for (size_t i = 0; i < go->ChildCount(); ++i) walk(go->GetChild(i));
        };
        walk(m_Root);
        walk(PoolManager::Instance()->GetGameObject());
        return out;
    }
    static bool Holds(const Json& list, int index)
    {
        // Linear search by INDEX; an empty list gives false.
        for (const Json& e : list)
            if (e["INDEX"] == index) return true;
        return false;
    }
};

// ---------------------------------------------------------------- ending selection

TEST_F(Endings, ButtonsShowTheirEndingsLookAndCondition)
{
    AtTheEnd();
    Favor(2, 150);  // of 200; the ending needs 180
    Favor(5, 40);   // character 5 has no maximum
    // The two item endings are set on either side of their limits: 1 of the 2 needed for ending
    // 137, and 4 where ending 138 needs 3.
    Hold(205, 1);
    Hold(206, 4);
    UIEndingMode* mode = OpenEndingMode();
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->m_EndingButtonList.size(), 7u);
    // Rows stand in button order, so button i shows ending 136 + i. Favour is given as held and
    // needed percent of the character's maximum: 150 of 200 is 75% and 180 of 200 is 90%, so
    // ending 139 stays covered. Character 5 has no maximum, so both numbers are 0% and the ending
    // is open in spite of its 40 points.
    struct Row
    {
        int index;
        const char* name;
        const char* sprite;
        bool condition;
        const char* conditionText;
        bool possible;
    } rows[] = {
        {136, "Normal", "Btn_Ending_Normal", false, "", true},
        {137, "Lawful", "Btn_Ending_Lawful", true, "1 / 2", false},
        {138, "Chaotic", "Btn_Ending_Chaotic", true, "4 / 3", true},
        {139, "Leon", "Btn_Ending_Character01", true, "75% / 90%", false},
        {140, "Elise", "Btn_Ending_Character02", true, "0% / 10%", false},
        {141, "Ren", "Btn_Ending_Character03", true, "0% / 10%", false},
        {142, "Sylvie", "Btn_Ending_Character04", true, "0% / 0%", true},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const Row& r = rows[i];
        SCOPED_TRACE(r.index);
        UIEndingButton* b = mode->m_EndingButtonList[i];
        ASSERT_TRUE(b->m_MyData.has_value());
        EXPECT_EQ(b->m_MyData->INDEX, r.index);
        EXPECT_EQ(b->m_NameLabel->GetText(), r.name);
        EXPECT_EQ(b->m_BtnSprite->GetSpriteName(), r.sprite);
        EXPECT_EQ(Shown(b->m_ConditionLabel->GetGameObject()), r.condition);
        EXPECT_EQ(Shown(b->m_IconSprite->GetGameObject()), r.condition);
        // Ending 136 has no condition: its label is hidden, so whatever text it holds is not
        // checked.
        if (r.condition)
        {
            EXPECT_EQ(b->m_ConditionLabel->GetText(), r.conditionText);
        }
        EXPECT_EQ(b->isPossible, r.possible);
        EXPECT_EQ(Shown(b->m_InactiveObj), !r.possible);
    }
    const platform::Color leon = mode->m_EndingButtonList[3]->m_NameLabel->GetColor();
    // Colour parts run from 0 to 1, so they are scaled to 255 and compared to within half a step:
    // red 201 is about 0.788.
    EXPECT_NEAR(leon.r * 255, 201, 0.5);
    EXPECT_NEAR(leon.b * 255, 216, 0.5);
    EXPECT_EQ(leon.a, 1);
    EXPECT_EQ(UIEndingButton::FavorPercents(150, 180, 200), std::make_pair(75, 90));
    // A maximum of 0 gives 0 and 0 instead of a division by zero.
    EXPECT_EQ(UIEndingButton::FavorPercents(150, 180, 0), std::make_pair(0, 0));

    testsupport::LogCapture log;
    DirectionData notAnEnding;
    notAnEnding.INDEX = 101;
    // A direction that is no ending is logged and refused, and the button keeps ending 136.
    mode->m_EndingButtonList[0]->SetMyButton(&notAnEnding);
    EXPECT_TRUE(log.Contains("WRONG DIRECTION INDEX, 101IS NOT AN ENDGIND DIRECTION"));
    EXPECT_EQ(mode->m_EndingButtonList[0]->m_MyData->INDEX, 136);
}

TEST_F(Endings, ABoughtEndingIsTheOnlyOneLeftAndEntersWithoutAPopup)
{
    AtTheEnd();
    Favor(2, 190);
    // Four of item 206 would open ending 138 on its own, so its cover below can come only from the
    // purchase of 139.
    Hold(206, 4);
    User().STORY.PURCHASE_STORY.push_back({139, 0});
    UIEndingMode* mode = OpenEndingMode();
    ASSERT_NE(mode, nullptr);
    for (UIEndingButton* b : mode->m_EndingButtonList)
    {
        SCOPED_TRACE(b->m_MyData->INDEX);
        // isPurchased is set on every button, not just on the bought one: it says that some ending
        // has been bought. isPossible singles out which.
        EXPECT_TRUE(b->isPurchased);
        EXPECT_EQ(b->isPossible, b->m_MyData->INDEX == 139);
        EXPECT_EQ(Shown(b->m_InactiveObj), b->m_MyData->INDEX != 139);
    }
    // A covered ending is silent: no popup, no request.
    m_ApiTypes.clear();
    mode->m_EndingButtonList[0]->OnTouchEndingBtn();
    Frames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(GM()->HasKey<UIEndingMode>());

    // Button 3 is ending 139, already paid for, so the story starts with no popup and no second
    // buy request.
    mode->m_EndingButtonList[3]->OnTouchEndingBtn();
    Frames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Requests(C::kAPI_TYPE_SUB_STORY_BUY), 0);
    EXPECT_FALSE(GM()->HasKey<UIEndingMode>());
    EXPECT_TRUE(WaitForPlay());
}

TEST_F(Endings, AnEndingIsBoughtOnlyWithItsPriceHeld)
{
    struct Case
    {
        const char* name;
        int index;
        int item, held;
        bool bought;
        const char* toast;
    } cases[] = {
        {"cash lacking", 136, 200, 4, false, "no cash"},
        {"strength lacking", 139, 202, 49, false, "no strength"},
        {"cash held", 136, 200, 5, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AtTheEnd();
        // 190 points are above the 180 that ending 139 needs, so its button is open and the price
        // alone decides.
        Favor(2, 190);
        Hold(c.item, c.held);
        // The holdings go into the store before the purchase, because the outcome is read back
        // from there through Saved().
        SaveRecord();
        m_ApiTypes.clear();
        UIEndingMode* mode = OpenEndingMode();
        ASSERT_NE(mode, nullptr);
        // The seven endings are numbered from 136 in button order, so 139 is at place 3.
        UIEndingButton* b = mode->m_EndingButtonList[c.index - 136];
        ASSERT_TRUE(b->isPossible);
        b->OnTouchEndingBtn();
        Frames(2);
        ASSERT_NE(Popup(), nullptr);
        PressRight();
        // A shortage is noticed before anything is sent: no buy request goes out and the screen
        // stays open.
        EXPECT_EQ(Requests(C::kAPI_TYPE_SUB_STORY_BUY), c.bought ? 1 : 0);
        EXPECT_EQ(GM()->HasKey<UIEndingMode>(), !c.bought);
        const Json saved = Saved();
        EXPECT_EQ(Holds(saved["STORY"]["PURCHASE_STORY"], c.index), c.bought);
        if (c.toast)
        {
            EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
        }
        else
        {
            // The whole holding was the price: 5 - 5 leaves 0.
            EXPECT_EQ(SavedItem(saved, c.item), 0);
        }
        Frames(400);  // the toast runs out
        if (c.bought)
        {
            // Playing has to be under way before the episode is finished below.
            ASSERT_TRUE(WaitForPlay());
        }
        GM()->Pop<UIEndingMode>();
        Story()->FinishEpisode(StoryManager::kESCAPE::None, true);
        Frames(200);
        // AtTheEnd and Favor add rows, so without a fresh record the next case would carry the
        // last one's clears and purchases and find an ending already bought.
        User() = UserData{};
    }
}

TEST_F(Endings, ABoughtEndingPlaysToItsIllustrationAndANewPlaythrough)
{
    AtTheEnd();
    // The ending costs 5, which leaves the 15 checked in the saved record.
    Hold(200, 20);
    User().STORY.PURCHASE_STORY.push_back({6201, 0});  // a call bought in this playthrough
    SaveRecord();
    UIEndingMode* mode = OpenEndingMode();
    ASSERT_NE(mode, nullptr);
    mode->m_EndingButtonList[0]->OnTouchEndingBtn();
    Frames(2);
    PressRight();
    EXPECT_TRUE(GM()->HasKey<UIStoryLogo>()) << "the ending opens with its title card";
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(TapThrough());
    // Waits up to 600 frames for the illustration; the assert after the loop reports it if it
    // never comes.
    for (int i = 0; i < 600 && !GM()->HasKey<UIEndingIllust>(); ++i) Frames(1);
    ASSERT_TRUE(GM()->HasKey<UIEndingIllust>());
    UIEndingIllust* illust = GM()->GetObject<UIEndingIllust>();
    EXPECT_EQ(illust->ImageName(), "Ending_Char2");

    const Json saved = Saved();
    // Finishing an ending starts the next round: the scene goes back to 0 and the clear of episode
    // 101 is gone.
    EXPECT_EQ(saved["STORY"]["ROUND"], 1) << SavedText();
    EXPECT_EQ(saved["STORY"]["SCENE_NUMBER"], 0);
    EXPECT_EQ(SavedClear(saved, 101), nullptr);
    EXPECT_EQ(SavedItem(saved, 200), 15);
    EXPECT_TRUE(Holds(saved["STORY"]["PURCHASE_STORY"], 6201)) << "phone purchases outlive the playthrough";
    // The ending's own purchase is dropped, unlike the call's. Left in the record it would cover
    // the other endings in the new playthrough, as a bought ending does.
    EXPECT_FALSE(Holds(saved["STORY"]["PURCHASE_STORY"], 136));
    EXPECT_FALSE(saved["MEMORY_ENDING"].empty()) << SavedText();

    // Confirm twice during the fade: one title, one new playthrough.
    illust->OnTouchConfirm();
    illust->OnTouchConfirm();
    for (int i = 0; i < 400 && GM()->HasKey<UIEndingIllust>(); ++i) Frames(1);
    // A few more frames give a second title, if the second confirm had caused one, time to appear.
    Frames(5);
    EXPECT_FALSE(GM()->HasKey<UIEndingIllust>());
    EXPECT_TRUE(GM()->HasKey<UITitle>());
    // The key tells only that a title exists, so the objects themselves are counted.
    EXPECT_EQ(platform::GameObject::FindObjectsOfType<UITitle>(true).size(), 1u);
}

TEST_F(Endings, TheFinishRewardOfTheLastEpisodeIsOfferedOnShow)
{
    AtTheEnd();
    // Episode 102 is on the list but still unchecked, and that is what brings up the reward when
    // the screen is shown.
    User().STORY.CHECKED_LIST.push_back({102, false});
    OpenEndingMode();
    auto* popup = FindActive<UIEpisodeRewardPopup>(PoolManager::Instance()->GetGameObject());
    if (!popup) popup = FindActive<UIEpisodeRewardPopup>(m_Root);
    ASSERT_NE(popup, nullptr);
}

// ---------------------------------------------------------------- ending book

TEST_F(Endings, EndingBookTextsByKind)
{
    using K = UIEndingSlot::kTYPE;
    struct Row
    {
        int kind, name, title, info;
        bool withName;
    } rows[] = {
        {0, 1571, 1562, 1570, true},  {1, 1571, 1563, 1570, true}, {2, 1558, 1563, 1566, false},
        {5, 1561, 1563, 1569, false}, {6, 1571, 1564, 1570, true}, {7, 1558, 1564, 1566, false},
        {10, 1561, 1564, 1569, false}, {11, 1557, 1556, 1557, false}, {12, 0, 0, 0, false}, {-1, 0, 0, 0, false},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.kind);
        const UIEndingSlot::Texts t = UIEndingSlot::TextsOf(static_cast<K>(r.kind));
        EXPECT_EQ(t.name, r.name);
        EXPECT_EQ(t.title, r.title);
        EXPECT_EQ(t.info, r.info);
        EXPECT_EQ(t.infoWithName, r.withName);
    }
}

TEST_F(Endings, EndingBookOpensABookGreysUnreachableEndingsAndAsksBeforePlaying)
{
    AtTheEnd();
    SaveRecord();
    GM()->Push<UIEnding>(C::kPREFAB_UI_ENDING);
    UIEnding* book = GM()->GetObject<UIEnding>();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->bookObj.size(), 2u);
    ASSERT_EQ(book->popupObj.size(), 2u);
    EXPECT_FALSE(Shown(book->yesNoPopUp->GetGameObject()));
    // The press only starts the slide. The book hides and its page opens once that is over, so
    // frames have to pass before either is checked.
    book->OnClickBook(1);
    Frames(60);  // the slide ends and opens the page
    EXPECT_FALSE(Shown(book->bookObj[1]->GetGameObject()));
    EXPECT_TRUE(Shown(book->popupObj[1]));
    UIEndingSlot* leon = nullptr;
    UIEndingSlot* normal = nullptr;
    // Entries are found by their ending's number, so the test does not depend on their order or on
    // which book holds them.
    for (UIEndingSlot* s : book->m_EndingSlots)
    {
        if (s->storyIndexNum == 139) leon = s;
        if (s->storyIndexNum == 136) normal = s;
    }
    ASSERT_NE(leon, nullptr);
    ASSERT_NE(normal, nullptr);
    EXPECT_FALSE(leon->IsEnabled());
    // Grey is a tint of one half; 0.5 is exact in a float, so it can be compared directly.
    EXPECT_EQ(leon->m_LabelOfName->GetColor().r, 0.5f);
    EXPECT_EQ(leon->m_LabelOfName->GetText(), "Leon's");
    // The handler is called directly, so the entry itself has to refuse the touch.
    leon->OnTouch();
    EXPECT_FALSE(Shown(book->yesNoPopUp->GetGameObject())) << "a grey entry does nothing";

    // Leaving a page puts its book back and hides the page, after which the other book can be
    // opened.
    book->OnClickExitBtn();
    EXPECT_TRUE(Shown(book->bookObj[1]->GetGameObject()));
    EXPECT_FALSE(Shown(book->popupObj[1]));
    book->OnClickBook(0);
    Frames(60);
    // Ending 136 has no condition, so it can be played on this record, which holds no favour or
    // items.
    ASSERT_TRUE(normal->IsEnabled());
    normal->OnTouch();
    ASSERT_TRUE(Shown(book->yesNoPopUp->GetGameObject()));
    EXPECT_EQ(book->yesNoPopUp->nameLabel->GetText(), "normal");
    // Text 1570 with the name from AtTheEnd in place of its mark.
    EXPECT_EQ(book->yesNoPopUp->infoLabel->GetText(), "Ari, again?");
    book->yesNoPopUp->OnClickYes();
    Frames(2);
    EXPECT_TRUE(GM()->HasKey<UIStoryLogo>());
    EXPECT_FALSE(GM()->HasKey<UIEnding>());
    ASSERT_TRUE(WaitForPlay());
}

// ---------------------------------------------------------------- calls

struct CallCase
{
    const char* name;
    // kind, index and qty fill the call's one condition; kind 0 gives the call no condition at
    // all.
    int kind, index, qty;
    bool met;
    bool bought, checked;
    State state;
    // Empty means that the label is not checked. "keep" means that the slot must leave the label
    // as it was.
    const char* conditionText;
};

TEST_F(Endings, CallStateLookAndConditionTextFollowTheRecord)
{
    User().STORY.CHECKED_LIST.push_back({101, true});  // scene 1 reached
    User().STORY.OPEN_CALL.push_back({7000, 0});
    // Best records are kind, index and amount. Trust 100 for character 2 meets a condition of 100
    // but not one of 120, and 4 of item 205 meets a lawful condition of 3.
    User().BEST_RECORD.push_back({1, 2, 100});
    User().BEST_RECORD.push_back({2, 205, 4});
    Hold(210, 1);
    // A condition that is not met locks the slot even when the call is bought. Trust is shown as a
    // share of the character's maximum: 100 reads as 50% and 120 as 60% for character 2. A scene
    // index of 1003 reads as chapter 3. For the unknown kind 9 the condition check says no, yet
    // the slot expects NeedCheck and not Locked.
    const CallCase cases[] = {
        {"no condition, new", 0, 0, 0, true, false, false, State::NeedCheck, ""},
        {"no condition, checked but not bought", 0, 0, 0, true, false, true, State::NeedCheck, ""},
        {"no condition, bought", 0, 0, 0, true, true, false, State::Playable, ""},
        {"trust met, new", 1, 2, 100, true, false, false, State::NeedCheck, "trust 50%"},
        {"trust short", 1, 2, 120, false, false, false, State::Locked, "trust 60%"},
        {"trust of another character", 1, 3, 10, false, false, false, State::Locked, "trust 10%"},
        {"lawful met, checked", 2, 205, 3, true, false, true, State::NeedBuy, "lawful 3"},
        {"chaotic without a record", 2, 206, 1, false, false, false, State::Locked, "chaotic 1"},
        {"scene reached, bought", 3, 1, 0, true, true, true, State::Playable, "scene 1"},
        {"scene not reached, bought", 3, 2, 0, false, true, false, State::Locked, "scene 2"},
        {"chapter form", 3, 1003, 0, false, false, false, State::Locked, "chapter 3"},
        {"item held", 4, 210, 1, true, false, false, State::NeedCheck, "needs "},
        {"item short", 4, 210, 2, false, false, false, State::Locked, "needs "},
        {"opened by a choice", 5, 158, 0, true, false, false, State::NeedCheck, "clock shop"},
        {"other choice", 5, 999, 0, false, false, false, State::Locked, "keep"},
        {"unknown kind", 9, 0, 0, false, false, false, State::NeedCheck, "keep"},
    };
    auto* parent = platform::GameObject::Create("Calls", m_Root);
    for (const CallCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DirectionData call;
        // Only 7000 is on the record's list of opened calls, so the case opened by a choice needs
        // that number and the others use 7001. Making a std::string compares the letters and not
        // the pointers.
        call.INDEX = c.name == std::string("opened by a choice") ? 7000 : 7001;
        call.DIRECTION_FILE = "CALL_EPISODE_101";
        call.TYPE = DirectionData::kTYPE::Phone;
        if (c.kind) call.IF.push_back({static_cast<IfData::kTYPE>(c.kind), c.index, c.qty});
        // The record is shared by the cases, so the last case's purchase and check are removed
        // first.
        User().STORY.PURCHASE_STORY.clear();
        User().STORY.CHECKED_CALL.clear();
        if (c.bought) User().STORY.PURCHASE_STORY.push_back({call.INDEX, 0});
        if (c.checked) User().STORY.CHECKED_CALL.push_back({call.INDEX, 0});
        EXPECT_EQ(IsCallConditionMet(User(), call), c.met || c.kind == 0);
        auto* slot = PoolManager::Instance()->Pop<UIPhoneCallSlot>(&parent->GetTransform());
        ASSERT_NE(slot, nullptr);
        // The slot comes from a pool and could still show an earlier text. A known word shows
        // whether InitMySlot wrote to the label.
        slot->m_ConditionLabel->SetText("keep");
        slot->InitMySlot(call, {0, 0, 0});
        // The test gives the call no character. The slot works out code 2 itself, and text 2 is
        // Leon.
        EXPECT_EQ(slot->a_CharCode, 2);
        EXPECT_EQ(slot->m_NameLabel->GetText(), "Leon");
        EXPECT_EQ(slot->m_MyState, c.state);
        EXPECT_EQ(Shown(slot->m_InactiveObj), c.state == State::Locked);
        // The cover belongs to Locked and the mark to NeedCheck, so a NeedBuy or Playable slot
        // shows neither.
        EXPECT_EQ(Shown(slot->m_NotiObj), c.state == State::NeedCheck);
        EXPECT_EQ(slot->m_ButtonSprite->GetSpriteName(),
                  c.state == State::Playable ? "Icon_Call_Record_Replay" : "Icon_Call_Record_First");
        if (*c.conditionText)
        {
            EXPECT_EQ(slot->m_ConditionLabel->GetText(), c.conditionText);
        }
        // The slot is reset and handed back in each case, so the next case can take it from the
        // pool again.
        slot->ResetSlot();
        PoolManager::Instance()->Push<UIPhoneCallSlot>(slot);
    }
}

TEST_F(Endings, CallLobbyEntriesAndAFiveCallList)
{
    User().STORY.PURCHASE_STORY.push_back({6202, 0});
    User().STORY.PURCHASE_STORY.push_back({6203, 0});  // bought, though its condition is not met
    GM()->Push<UIPhoneCallLobby>(C::kPREFAB_UI_PHONE_CALL_LOBBY);
    // The entries are set up by this notification, sent before the lobby is shown.
    GM()->Notify<UIPhoneCallLobby>(UIPhoneCallLobby::NotifyType::InitLobby);
    GM()->Show<UIPhoneCallLobby>();
    UIPhoneCallLobby* lobby = GM()->GetObject<UIPhoneCallLobby>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->m_BtnList.size(), 4u);
    // Entries are 220 apart going down: 270, 50, -170, -390.
    const float ys[] = {270, 50, -170, -390};
    for (int i = 0; i < 4; ++i)
    {
        const platform::Vec3 p = lobby->m_BtnList[i]->GetTransform().LocalPosition();
        EXPECT_EQ(p.x, 35);
        EXPECT_EQ(p.y, ys[i]);
        // Characters are numbered from 2, so entry 0 is Leon and entry 3 is character 5, Sylvie.
        EXPECT_EQ(lobby->m_BtnList[i]->m_MyCharIdx, i + 2);
    }
    UIPhoneCallCharSlot* leon = lobby->m_BtnList[0];
    EXPECT_EQ(leon->m_CharName_Label->GetText(), "Leon");
    // Two bought calls out of five. Call 6203 counts although its condition is not met.
    EXPECT_EQ(leon->m_TotalCount_Label->GetText(), "2/5");
    EXPECT_EQ(leon->m_CharSD_Sprite->GetSpriteName(), "Call_SD_Selkor");
    EXPECT_TRUE(Shown(leon->m_NewObj));
    // Character 3 has no calls, so the count is 0/0 and there is nothing new to mark.
    EXPECT_EQ(lobby->m_BtnList[1]->m_TotalCount_Label->GetText(), "0/0");
    EXPECT_FALSE(Shown(lobby->m_BtnList[1]->m_NewObj));

    leon->ClickChracterBtn();
    Frames(1);
    // The lobby is only hidden while the list is up; going back from the list shows it again.
    EXPECT_FALSE(GM()->IsActive<UIPhoneCallLobby>());
    UIPhoneCallHistory* list = GM()->GetObject<UIPhoneCallHistory>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_MySlotList.size(), 5u);
    // Two columns at -170 and 170, with rows 200 apart: slot i is in row i / 2, so slot 4 starts
    // the third row at y = -400.
    const platform::Vec3 at[] = {{-170, 0, 0}, {170, 0, 0}, {-170, -200, 0}, {170, -200, 0}, {-170, -400, 0}};
    for (int i = 0; i < 5; ++i)
    {
        const platform::Vec3 p = list->m_MySlotList[i]->GetTransform().LocalPosition();
        EXPECT_EQ(p.x, at[i].x);
        EXPECT_EQ(p.y, at[i].y);
    }
    EXPECT_EQ(list->m_MySlotList[2]->m_MyState, State::Locked) << "bought, but its scene is not reached";

    list->OnClickBack();
    Frames(1);
    EXPECT_FALSE(GM()->HasKey<UIPhoneCallHistory>());
    EXPECT_TRUE(GM()->IsActive<UIPhoneCallLobby>());
    lobby->OnClickBack();
    // Going back gives up the lobby's entries as well as the screen, and the main lobby is in
    // front again.
    EXPECT_TRUE(lobby->m_BtnList.empty());
    EXPECT_FALSE(GM()->HasKey<UIPhoneCallLobby>());
    EXPECT_TRUE(GM()->IsActive<UILobby>());
}

TEST_F(Endings, OneTapChecksBuysAndPlaysAFreeCall)
{
    User().NAME = "Ari";
    SaveRecord();
    const std::vector<DirectionData> calls = Story()->GetCallDirection(2);
    GM()->Push<UIPhoneCallHistory>(C::kPREFAB_UI_PHONE_CALL_HISTORY);
    UIPhoneCallHistory* list = GM()->GetObject<UIPhoneCallHistory>();
    // The list is given a pointer, so calls is a local that lives until the test ends.
    list->InitMyRecord(&calls);
    UIPhoneCallSlot* free = list->m_MySlotList[0];
    ASSERT_EQ(free->m_MyState, State::NeedCheck);
    m_ApiTypes.clear();
    // For a call that costs nothing, one press sends the check and the purchase one after the
    // other, without asking, and then starts the call.
    free->OnClickButton();
    Frames(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_CHECK_PHONE_CALL), 1);
    EXPECT_EQ(Requests(C::kAPI_TYPE_SUB_STORY_BUY), 1);
    EXPECT_EQ(free->m_MyState, State::Playable);
    // The list is hidden but not removed, so it can come back when the call is over.
    EXPECT_FALSE(GM()->IsActive<UIPhoneCallHistory>());
    Frames(5);
    ASSERT_TRUE(GM()->HasKey<UIPhoneCallPlay>());
    EXPECT_EQ(GM()->GetObject<UIPhoneCallPlay>()->CharacterCode(), 2);
    Json saved = Saved();
    EXPECT_TRUE(Holds(saved["STORY"]["CHECKED_CALL"], 6201));
    EXPECT_TRUE(Holds(saved["STORY"]["PURCHASE_STORY"], 6201));
    // Each tap follows a line that has finished typing. The limit of 20 keeps the loop from
    // running forever if the last line is never reached.
    for (int i = 0; i < 20 && !Story()->m_IsCallLast; ++i)
    {
        RunUntilIdle();
        Tap();
    }
    RunUntilIdle();
    ASSERT_TRUE(WaitForLeave());
    EXPECT_TRUE(GM()->IsActive<UIPhoneCallHistory>());
    // A call heard to its end leaves a clear, which the hung-up call in the next test does not.
    EXPECT_NE(SavedClear(Saved(), 6201), nullptr) << SavedText();
}

TEST_F(Endings, APricedCallLackingCashAndAHangUp)
{
    User().NAME = "Ari";
    // One short of the price of 30.
    Hold(200, 29);
    SaveRecord();
    const std::vector<DirectionData> calls = Story()->GetCallDirection(2);
    GM()->Push<UIPhoneCallHistory>(C::kPREFAB_UI_PHONE_CALL_HISTORY);
    UIPhoneCallHistory* list = GM()->GetObject<UIPhoneCallHistory>();
    list->InitMyRecord(&calls);
    UIPhoneCallSlot* priced = list->m_MySlotList[1];  // 30 cash
    m_ApiTypes.clear();
    priced->OnClickButton();
    Frames(2);
    PressRight();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"no cash"});
    EXPECT_EQ(Requests(C::kAPI_TYPE_SUB_STORY_BUY), 0);
    // The check went out with the press, before the purchase was agreed to, so it is counted even
    // though nothing was bought.
    EXPECT_EQ(Requests(C::kAPI_TYPE_STORY_CHECK_PHONE_CALL), 1);
    EXPECT_FALSE(Holds(Saved()["STORY"]["PURCHASE_STORY"], 6202));
    EXPECT_TRUE(GM()->IsActive<UIPhoneCallHistory>());
    // Lets the toast run out before the next call starts.
    Frames(400);

    // The free call, hung up at once: back in the list, no clear.
    list->m_MySlotList[0]->OnClickButton();
    Frames(5);
    ASSERT_TRUE(GM()->HasKey<UIPhoneCallPlay>());
    RunUntilIdle();
    GM()->GetObject<UIPhoneCallPlay>()->OnClickHangUp();
    ASSERT_TRUE(WaitForLeave());
    EXPECT_TRUE(GM()->IsActive<UIPhoneCallHistory>());
    EXPECT_FALSE(GM()->HasKey<UIPhoneCallPlay>());
    EXPECT_EQ(SavedClear(Saved(), 6201), nullptr);
    // The purchase was made when the call started, so hanging up does not undo it.
    EXPECT_TRUE(Holds(Saved()["STORY"]["PURCHASE_STORY"], 6201));
}

TEST_F(Endings, RingingCycleRunsOnTheGameClock)
{
    struct Case
    {
        float delay;
        int circles;
    } cases[] = {{0.1f, 3}, {0.25f, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delay);
        auto* go = platform::GameObject::Create("Ringing", m_Root);
        std::vector<platform::GameObject*> circles;
        for (int i = 0; i < c.circles; ++i) circles.push_back(platform::GameObject::Create("c", go));
        auto* ring = go->AddComponent<PhoneCircleEffect>();
        ring->m_Circles = circles;
        ring->animationDelay = c.delay;
        // A cycle has one step per circle to hide, ten steps of pause and one step per circle to
        // appear. Three circles at 0.1 take 16 steps, or 1.6 seconds; two at 0.25 take 14 steps,
        // or 3.5 seconds.
        EXPECT_NEAR(ring->CycleSeconds(), (2 * c.circles + 10) * c.delay, 1e-6);
        ring->StartAppear();
        auto shown = [&] {
            int n = 0;
            for (auto* g : circles) n += g->IsActiveSelf();
            return n;
        };
        EXPECT_EQ(shown(), 0);
        // Hidden during the first pass and the pause, then appearing one by one.
        Advance(c.delay * (c.circles + 10) - 0.03);
        EXPECT_EQ(shown(), 0);
        // With three circles at 0.1 the first appears after 13 steps, at 1.3 seconds. The checks
        // stand 0.03 to either side, at 1.27 and 1.33, to leave room for frame rounding.
        Advance(0.06);
        EXPECT_EQ(shown(), 1);
        // The remaining circles follow one step apart, at 1.4 and 1.5 seconds, so at 1.53 all
        // three are up.
        Advance(c.delay * (c.circles - 1));
        EXPECT_EQ(shown(), c.circles);
        // The next cycle, two cycles on, is on time: frame rounding does not add up.
        Advance(c.delay * (3 * c.circles + 21) - 0.06);
        EXPECT_EQ(shown(), 0);
        // The clock goes from 4.47 to 4.53 seconds in the first case. Two cycles of 1.6 and 13
        // steps put the first circle at 4.5.
        Advance(0.06);
        EXPECT_EQ(shown(), 1);
        // The ringing object is removed and a frame passes before the next case builds its own.
        platform::GameObject::Destroy(go);
        Frames(1);
    }
    // A delay of 0 still waits a frame per step.
    auto* go = platform::GameObject::Create("Ringing", m_Root);
    auto* circle = platform::GameObject::Create("c", go);
    auto* ring = go->AddComponent<PhoneCircleEffect>();
    ring->m_Circles = {circle};
    ring->animationDelay = 0;
    ring->StartAppear();
    // There is no check to make here: if a step did not wait for a frame, the cycle would never
    // hand control back and the test would hang.
    Frames(3);
    platform::GameObject::Destroy(go);
    Frames(1);
}
}  // namespace
