// The reward popup: what it shows per kind, the delayed take button, the rewarded-video path,
// the slot layout and the pool round trip.
#include <functional>
#include <string>
#include <vector>

#include "story/StoryFlowFixture.h"
#include "story_screens/StoryScreensHarness.h"

#include "frame/PoolManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/PopupManager.h"
#include "shell/UIToast.h"
#include "story_screens/UIEpisodeRewardPopup.h"
#include "story_screens/UIRewardSlot.h"

namespace
{
using RType = PopupManager::RewardType;
using State = AdmobManager::kSTATE;

// A null object counts as hidden, and so does an active object under an inactive parent.
// EXPECT_FALSE(Shown(x)) therefore also passes when x is missing from the template.
bool Shown(platform::GameObject* go) { return go && go->IsActiveInHierarchy(); }
std::string Text(platform::ui::UILabel* l) { return l ? l->GetText() : "<none>"; }

ItemQtyData Item(int code, int qty)
{
    ItemQtyData i;
    i.ITEM_CODE = code;
    i.QTY = qty;
    return i;
}

// Walks depth first, a parent before its children. An inactive object ends the walk for its whole
// subtree, so a toast below it is not counted even if it is active itself. Parents above the
// starting object are not looked at.
void CollectToasts(platform::GameObject* go, std::vector<std::string>& out)
{
    if (!go || !go->IsActiveSelf()) return;
    // An active toast object whose strip is not visible is not showing a message, so it adds
    // nothing to the list.
    if (auto* t = go->GetComponent<UIToast>(); t && t->IsStripVisible()) out.push_back(t->Text());
    for (size_t i = 0; i < go->ChildCount(); ++i) CollectToasts(go->GetChild(i), out);
}

// Opens popups through PopupManager and then looks for the result in the object tree. The two
// callbacks only count, so a test can tell which way the popup was closed and how often.
class RewardPopup : public flowtest::StoryFlowTest
{
protected:
    void SetUp() override
    {
        StoryFlowTest::SetUp();
        // The game's own texts, so the ids the popup shows are checked against the tables.
        auto bundle = flowtest::ReadText(std::string(GAME_SOURCE_DIR) + "/content/Scripts/STRING_SERVER.json");
        auto local = flowtest::ReadText(std::string(GAME_SOURCE_DIR) + "/resources/Scripts/STRING_LOCAL.json");
        // Both files must be read before the dereferences below. A fatal failure in SetUp also
        // keeps the test body from running.
        ASSERT_TRUE(bundle && local);
        TextManager::Instance()->LoadJson(*bundle, false, true);
        TextManager::Instance()->LoadJson(*local, true, true);
        PoolManager::Instance()->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 2);
    }

    // The callbacks capture this fixture and raise its counters. The popup is looked up without
    // running a frame, so it has to be active as soon as RewardPopup returns. The result is null
    // if Find does not see exactly one popup.
    UIEpisodeRewardPopup* Open(const std::vector<ItemQtyData>& list, RType type)
    {
        PopupManager::Instance()->RewardPopup(list, type, [this] { ++m_Normal; }, [this] { ++m_Ad; });
        return Find();
    }
    // Searches the scene root and the pool's own object, since an active popup may hang under
    // either. It returns null both for no popup and for more than one, so a duplicate fails the
    // caller's null check. The two trees must not overlap, or a single popup would be found twice
    // and reported as null.
    UIEpisodeRewardPopup* Find()
    {
        std::vector<UIEpisodeRewardPopup*> found;
        std::function<void(platform::GameObject*)> walk = [&](platform::GameObject* go) {
            if (!go) return;
            // A popup that went back to the pool still exists as an object; the activity check is
            // what keeps it out of the result.
            if (auto* p = go->GetComponent<UIEpisodeRewardPopup>(); p && go->IsActiveInHierarchy()) found.push_back(p);
            for (size_t i = 0; i < go->ChildCount(); ++i) walk(go->GetChild(i));
        };
        walk(m_Root);
        walk(PoolManager::Instance()->GetGameObject());
        return found.size() == 1 ? found.front() : nullptr;
    }
    std::vector<std::string> Toasts()
    {
        std::vector<std::string> out;
        CollectToasts(m_Root, out);
        CollectToasts(PoolManager::Instance()->GetGameObject(), out);
        return out;
    }
    static std::vector<std::string> Quantities(UIEpisodeRewardPopup* p)
    {
        std::vector<std::string> out;
        for (UIRewardSlot* s : p->m_MyRewardSlotList) out.push_back(Text(s->m_Qty_Label));
        return out;
    }
    // Presses a button of the template as a touch would.
    void Press(platform::GameObject* root)
    {
        // A fatal assertion in a helper leaves the helper alone, not the test that called it. A
        // hidden button is thus reported and not clicked, and the test goes on to its next line.
        ASSERT_TRUE(Shown(root));
        auto* b = root->GetComponent<platform::ui::UIButton>();
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
        Frames(1);
    }
    static std::string Value(int id) { return std::to_string(TableManager::Instance()->GetValue(id)); }

    // Neither counter is reset by Open. A test that opens several popups either clears them in
    // each round or expects the sum.
    int m_Normal = 0;
    int m_Ad = 0;
};

TEST_F(RewardPopup, StoryFinishShowsTheAdFirstThenTheTakeButtonAndTakesOnce)
{
    UIEpisodeRewardPopup* p = Open({Item(200, 10)}, RType::FinishStory);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(p->m_LabelOfTitle), "Episode reward");
    // The after-ad label shows what the doubled request pays.
    EXPECT_EQ(Text(p->m_LabelOfAdButton),
              "Watch an ad for " + std::to_string(2 * TableManager::Instance()->GetValue(30030)));
    EXPECT_EQ(Text(p->m_LabelOfNomButton), "Take " + Value(30030));
    ASSERT_EQ(p->m_MyRewardSlotList.size(), 1u);
    EXPECT_EQ(Quantities(p), std::vector<std::string>{"10"});
    EXPECT_EQ(p->m_MyRewardSlotList[0]->m_Item_Sprite->GetSpriteName(), "200");
    EXPECT_TRUE(GameManager::Instance()->IsActivePopup());

    EXPECT_TRUE(Shown(p->m_RootOfShowADButton));
    EXPECT_FALSE(Shown(p->m_RootOfDelayOKButton));
    EXPECT_FALSE(Shown(p->m_RootOfAfterADButton));
    EXPECT_FALSE(Shown(p->m_RootOfDefaultOKButton));
    // The clock runs 64 frames a second. The button is still hidden after 120 frames and is out
    // after 130, about 2.03 s, so the delay has to end between these two points.
    Frames(120);  // 1.875 s
    EXPECT_FALSE(Shown(p->m_RootOfDelayOKButton));
    Frames(10);
    EXPECT_TRUE(Shown(p->m_RootOfDelayOKButton));
    EXPECT_TRUE(Shown(p->m_RootOfShowADButton));

    // The ad stand-in has no video; the popup stays as it was.
    Press(p->m_RootOfShowADButton);
    EXPECT_EQ(Find(), p);
    EXPECT_EQ(m_Normal + m_Ad, 0);

    Press(p->m_RootOfDelayOKButton);
    EXPECT_EQ(m_Normal, 1);
    EXPECT_EQ(m_Ad, 0);
    EXPECT_EQ(Find(), nullptr);
    EXPECT_FALSE(GameManager::Instance()->IsActivePopup());
    // The popup is pooled, not destroyed, so p can still be read after closing. The slots and both
    // callbacks must be gone by then, or the next opening would start with old slots and could
    // call an earlier caller.
    EXPECT_TRUE(p->m_MyRewardSlotList.empty());
    EXPECT_FALSE(p->m_DefaultBtnCallback || p->m_AfterADCallback);

    // The pooled popup comes back clean: one slot, the take button hidden again.
    UIEpisodeRewardPopup* again = Open({Item(200, 10)}, RType::FinishStory);
    // The same pointer shows that the object was reused, which gives the checks below their
    // meaning.
    ASSERT_EQ(again, p);
    EXPECT_EQ(again->m_MyRewardSlotList.size(), 1u);
    EXPECT_FALSE(Shown(again->m_RootOfDelayOKButton));
    // Closing without a button press also runs the normal callback, hence the count of 2.
    again->ExitPopUp();
    EXPECT_EQ(m_Normal, 2);
}

TEST_F(RewardPopup, AWatchedVideoDoublesTheShownRewardsAndLeavesOnlyTheAfterAdButton)
{
    for (State s : {State::Rewarded, State::FreeRewarded})
    {
        SCOPED_TRACE(static_cast<int>(s));
        // The counters carry over between the two states, so each round starts from zero.
        m_Normal = m_Ad = 0;
        UIEpisodeRewardPopup* p = Open({Item(200, 30), Item(201, 3)}, RType::FinishMission);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Text(p->m_LabelOfTitle), "Mission reward");
        EXPECT_EQ(Text(p->m_LabelOfAdButton), "Watch an ad for double");
        EXPECT_EQ(Text(p->m_LabelOfAfterButton), "Take double");
        // 40 frames are 0.625 s, so the video ends while the take button is still waiting to
        // appear. The 200 frames further down would bring it out if the reward did not call it
        // off.
        Frames(40);
        p->OnRewardedVideo(s);
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        EXPECT_EQ(Quantities(p), (std::vector<std::string>{"60", "6"}));
        EXPECT_FALSE(Shown(p->m_RootOfShowADButton));
        EXPECT_TRUE(Shown(p->m_RootOfAfterADButton));
        Frames(200);  // past the take button's delay
        EXPECT_FALSE(Shown(p->m_RootOfDelayOKButton));
        Press(p->m_RootOfAfterADButton);
        EXPECT_EQ(m_Ad, 1);
        EXPECT_EQ(m_Normal, 0);
        EXPECT_EQ(Find(), nullptr);
        EXPECT_FALSE(GameManager::Instance()->IsActivePopup());
    }
}

TEST_F(RewardPopup, AFailedOrCancelledVideoKeepsThePopupAsItWas)
{
    struct Case
    {
        State state;
        bool toast;
    };
    for (Case c : {Case{State::Failed, true}, Case{State::FailedToDisplay, true}, Case{State::Cancel, false},
                   Case{State::NotInit, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        // 400 frames are 6.25 s. Without this wait the toast of a failed case would still be found
        // in the cancelled case after it, which expects none.
        Frames(400);  // earlier toasts run out
        UIEpisodeRewardPopup* p = Open({Item(200, 10)}, RType::FinishStory);
        ASSERT_NE(p, nullptr);
        p->OnRewardedVideo(c.state);
        Frames(2);
        EXPECT_EQ(Toasts(), c.toast ? std::vector<std::string>{"The ad could not be shown. Please try again later."}
                                    : std::vector<std::string>{});
        EXPECT_EQ(Quantities(p), std::vector<std::string>{"10"});
        EXPECT_TRUE(Shown(p->m_RootOfShowADButton));
        EXPECT_FALSE(Shown(p->m_RootOfAfterADButton));
        // With the 2 frames above this makes 132, about 2.06 s: the delay keeps running through a
        // failed video.
        Frames(130);
        EXPECT_TRUE(Shown(p->m_RootOfDelayOKButton));
        p->ExitPopUp();
    }
    EXPECT_EQ(m_Ad, 0);
    // Each of the four cases ends in ExitPopUp, which counts as a normal take.
    EXPECT_EQ(m_Normal, 4);
}

TEST_F(RewardPopup, ShopAndCouponRewardsConfirmAtOnceWithoutAnAdOrDelay)
{
    struct Case
    {
        RType type;
        std::string title, confirm;
    };
    for (const Case& c : {Case{RType::ShopPurchase, "Purchase complete", "OK"}, Case{RType::CouponReward, "Coupon reward", "OK"}})
    {
        SCOPED_TRACE(c.title);
        m_Normal = 0;
        UIEpisodeRewardPopup* p = Open({Item(202, 5)}, c.type);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Text(p->m_LabelOfTitle), c.title);
        EXPECT_EQ(Text(p->m_LabelOfShopOKButton), c.confirm);
        EXPECT_TRUE(Shown(p->m_RootOfDefaultOKButton));
        EXPECT_FALSE(Shown(p->m_RootOfShowADButton));
        // 200 frames are 3.125 s, well past the delay of the story popup, so the take button is
        // not merely late here.
        Frames(200);
        EXPECT_FALSE(Shown(p->m_RootOfDelayOKButton));
        Press(p->m_RootOfDefaultOKButton);
        EXPECT_EQ(m_Normal, 1);
        EXPECT_EQ(Find(), nullptr);
    }
}

TEST_F(RewardPopup, SlotsFollowTheTemplatePositionsUpToFourAndTheGridBeyond)
{
    struct Case
    {
        int count;
        std::vector<float> xs;
        bool grid;
    };
    // Up to four slots are centred on 0, with a spacing of 180 for two, 170 for three and 160 for
    // four. Five slots go to the grid, which starts at 0 and steps by 160 to the right.
    for (const Case& c : {Case{1, {0}, false}, Case{2, {-90, 90}, false}, Case{3, {-170, 0, 170}, false},
                          Case{4, {-240, -80, 80, 240}, false}, Case{5, {0, 160, 320, 480, 640}, true}})
    {
        SCOPED_TRACE(c.count);
        std::vector<ItemQtyData> list;
        for (int i = 0; i < c.count; ++i) list.push_back(Item(200 + (i % 3), i + 1));
        UIEpisodeRewardPopup* p = Open(list, RType::CheckedIllust);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Text(p->m_LabelOfTitle), "Illustration reward");
        ASSERT_EQ(p->m_MyRewardSlotList.size(), static_cast<size_t>(c.count));
        platform::GameObject* parent = c.grid ? p->m_Grid->GetGameObject() : p->m_SingleRoot;
        EXPECT_EQ(Shown(p->m_SingleRoot), !c.grid);
        EXPECT_EQ(Shown(p->m_Grid->GetGameObject()), c.grid);
        for (int i = 0; i < c.count; ++i)
        {
            platform::GameObject* slot = p->m_MyRewardSlotList[static_cast<size_t>(i)]->GetGameObject();
            EXPECT_EQ(slot->GetTransform().GetParent(), &parent->GetTransform());
            EXPECT_FLOAT_EQ(slot->GetTransform().LocalPosition().x, c.xs[static_cast<size_t>(i)]);
            EXPECT_TRUE(Shown(slot));
        }
        // The popup must be closed before the next round, or Find could see two and return null.
        p->ExitPopUp();
    }
    testsupport::LogCapture log;
    // Six slots have no template position: the call logs an error and returns the zero vector
    // instead of reading the empty lists.
    EXPECT_EQ(UIEpisodeRewardPopup::GetListPosition({}, {}, {}, 6, 0), platform::Vec3{});
    EXPECT_TRUE(log.Contains("[ERROR!]"));
}

TEST_F(RewardPopup, RewardSlotShowsByItemKindAndDoublesOnlyNumbers)
{
    UIEpisodeRewardPopup* p = Open({Item(200, 7), Item(730, 1), Item(720, 2)}, RType::ShopPurchase);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_MyRewardSlotList.size(), 3u);
    UIRewardSlot* goods = p->m_MyRewardSlotList[0];
    UIRewardSlot* object = p->m_MyRewardSlotList[1];
    UIRewardSlot* gift = p->m_MyRewardSlotList[2];
    EXPECT_TRUE(Shown(goods->m_Qty_Label->GetGameObject()));
    EXPECT_FALSE(Shown(goods->m_SD_Sprite->GetGameObject()));
    EXPECT_FALSE(Shown(object->m_Qty_Label->GetGameObject()));
    EXPECT_TRUE(Shown(gift->m_SD_Sprite->GetGameObject()));
    EXPECT_EQ(gift->m_SD_Sprite->GetSpriteName(), "Icon_Story_Hint_02");
    EXPECT_EQ(Text(gift->m_Qty_Label), "2");

    // A code without a row leaves the slot as it was.
    testsupport::LogCapture log;
    // The quantity stays at 7 and does not become 4, so the row is looked up before the label is
    // written. The log names the unknown code.
    goods->SetMySlot(Item(99999, 4));
    EXPECT_EQ(Text(goods->m_Qty_Label), "7");
    EXPECT_TRUE(log.Contains("99999"));

    // Doubling works on the text of the label, not on a stored quantity: "3" becomes "6", while
    // "x2" is not a number and stays as it is.
    for (auto [shown, after] : std::vector<std::pair<std::string, std::string>>{{"3", "6"}, {"0", "0"}, {"x2", "x2"}, {"", ""}})
    {
        goods->m_Qty_Label->SetText(shown);
        goods->ShowADReward();
        EXPECT_EQ(Text(goods->m_Qty_Label), after);
    }
    p->ExitPopUp();
}

// The picture needs the renderer from the start, as the story screens' harness sets it up.
class RewardPopupPicture : public StoryScreensHarness
{
};

TEST_F(RewardPopupPicture, OffscreenPictureOfTheStoryReward)
{
    StartRenderer();
    auto bundle = flowtest::ReadText(std::string(GAME_SOURCE_DIR) + "/content/Scripts/STRING_SERVER.json");
    ASSERT_TRUE(bundle);
    TextManager::Instance()->LoadJson(*bundle, false, true);
    // The game's own item and value tables.
    m_Scripts.AddFolder(std::string(GAME_SOURCE_DIR) + "/content/Scripts", "Scripts/");
    m_Scripts.Install();
    // The tables are emptied and loaded again after the scripts are installed, so that the load
    // reads from the folder added above.
    TableManager::Instance()->Clear();
    TableManager::Instance()->LoadDefaultBundles();
    // Popups open under the UI root, as at start-up.
    RegisterShellComponentTypes();
    PoolManager::Instance()->Initialization(kTAG::UIRoot);
    // No button is pressed in this test, so the popup gets no callbacks.
    PopupManager::Instance()->RewardPopup({Item(200, 10)}, RType::FinishStory, nullptr, nullptr);
    Frames(140);  // the take button is out
    auto& renderer = platform::render::Renderer::Get();
    const std::string png = GAME_TEST_BINARY_DIR "/episode_reward_popup.png";
    ASSERT_TRUE(renderer.SaveScreenshot(png));
    // The ad button (amber) on the left, the take button (blue) on the right.
    platform::Color ad = renderer.PixelAt(140, 860);
    EXPECT_GT(ad.r, 0.7f);
    EXPECT_LT(ad.b, 0.4f);
    platform::Color take = renderer.PixelAt(580, 860);
    EXPECT_GT(take.b, 0.7f);
    EXPECT_LT(take.r, 0.5f);
}
}  // namespace
