/*
 * Follows popups, toasts, a shop slot and the fade through their life in the pools and on the
 * manager. The popup tests press buttons or queue a back key and then step frames, checking the
 * list of open popups after each close. The toast tests cover the depth shared between toasts, the
 * delayed start and the jump to the shop. Frames without a step length runs at 64 per second,
 * which the timing checks rely on.
 */
#include "ShellFixture.h"
#include "shell/UIFade.h"
#include "platform/ui/UILabel.h"
#include "shell/ShopOffer.h"
#include "shell/UIShop.h"
#include "shell/UIShopSlots.h"

namespace
{
using shelltest::Shell;

TEST_F(Shell, OneButtonPopupWithoutTitleRunsItsCallbackThenCloses)
{
    int runs = 0;
    bool openDuringCallback = false;
    // The callback looks at the open list itself, which shows that the popup closes only after its
    // action has run.
    UIPopUp* p = PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [&] {
        ++runs;
        openDuringCallback = !Open().empty();
    });
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->HasTitle());
    EXPECT_FALSE(p->HasTip());
    EXPECT_EQ(p->ContentText(), TextManager::Instance()->GetLocalText(8019));
    ASSERT_EQ(p->Buttons().size(), 1u);
    EXPECT_EQ(p->Buttons()[0]->LabelText(), TextManager::Instance()->GetLocalText(1000));
    // The key is only queued here; the frame below delivers it.
    platform::Input::Get().PushBack();
    Frames(1);
    EXPECT_EQ(Open().size(), 1u) << "back key refused";
    Press(p, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(openDuringCallback);
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(gm()->IsActivePopup());
    // Closing also empties the button list, so a pooled popup carries no buttons into its next
    // use.
    EXPECT_TRUE(p->Buttons().empty());
}

// The newer popup closes first, so the queue must drop the right entry and leave the older one to
// receive the back key.
TEST_F(Shell, TwoPopupsBackKeyReachesTheFirstAndClosingOutOfOrderKeepsTheQueueRight)
{
    std::vector<std::string> order;
    UIPopUp* first = PopupManager::Instance()->TwoBtnLocalPopup(0, 8019, 0, 1000, 999, false,
                                                                [&] { order.push_back("first right"); },
                                                                [&] { order.push_back("first left"); });
    UIPopUp* second = PopupManager::Instance()->TwoBtnLocalPopup(0, 10000, 0, 1000, 999, false,
                                                                 [&] { order.push_back("second right"); },
                                                                 [&] { order.push_back("second left"); });
    ASSERT_NE(first, second) << "the pool grew by one";
    // Right label given before the left one; left is the cancel look.
    EXPECT_EQ(first->Buttons()[0]->LabelText(), TextManager::Instance()->GetLocalText(999));
    EXPECT_EQ(first->Buttons()[0]->SpriteIndex(), 0);
    EXPECT_EQ(first->Buttons()[1]->SpriteIndex(), 1);
    Press(second, 1);  // the newer one closes first
    // Only the first popup is left. The back key acts as its left button, hence "first left" in
    // the order.
    platform::Input::Get().PushBack();
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"second right", "first left"}));
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(gm()->IsActivePopup());
}

// The inner popup is queued while the outer one is still running its callback. The close that
// follows must remove the outer popup, not whichever was added last.
TEST_F(Shell, ButtonThatOpensAnotherPopupLeavesTheNewOneQueued)
{
    std::vector<std::string> order;
    PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, false, [&] {
        PopupManager::Instance()->OneBtnLocalPopup(0, 10000, 0, false, [&] { order.push_back("inner"); });
    });
    Press(Open().front(), 0);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Open().front()->ContentText(), TextManager::Instance()->GetLocalText(10000));
    platform::Input::Get().PushBack();
    Frames(2);
    EXPECT_EQ(order, std::vector<std::string>{"inner"});
    EXPECT_TRUE(Open().empty());
}

// The depth comes from a counter that rises with each toast and goes back only when none is shown.
TEST_F(Shell, ToastsStackAndTheCountersResetWhenAllEnded)
{
    auto take = [] { return PoolManager::Instance()->Pop<UIToast>(); };
    UIToast* a = take();
    a->SetToast("one", true, false, nullptr, 0);
    UIToast* b = take();
    b->SetToast("two", false, false, nullptr, 0);
    UIToast* c = take();
    int ended = 0;
    c->SetToast("three", false, true, [&] { ++ended; }, 0);
    // Depths are counted from this shared base: +1, +2 and +3 for the first three toasts.
    const int base = UIToast::m_Depth;
    EXPECT_EQ(a->StripDepth(), base + 1);
    EXPECT_EQ(b->StripDepth(), base + 2);
    EXPECT_EQ(c->StripDepth(), base + 3);
    EXPECT_EQ(a->BackgroundSprite(), "UI_Common_Toast_Good");
    EXPECT_EQ(b->BackgroundSprite(), "UI_Common_Toast_Bad");
    a->EndCallback();
    UIToast* d = take();
    d->SetToast("four", true, false, nullptr, 0);
    // Two toasts are still up, at +2 and +3. Using the number of toasts shown would put this one
    // at +3 as well, on the same depth as the third, so it has to get +4.
    EXPECT_EQ(d->StripDepth(), base + 4) << "one still shown: no reset";
    b->EndCallback();
    c->EndCallback();
    d->EndCallback();
    EXPECT_EQ(ended, 1);
    UIToast* e = take();
    e->SetToast("five", true, false, nullptr, 0);
    // All four have ended, so counting starts again at +1.
    EXPECT_EQ(e->StripDepth(), base + 1);
}

TEST_F(Shell, DelayedToastShowsItsStripLaterAndEndsByItself)
{
    UIToast* t = PoolManager::Instance()->Pop<UIToast>();
    bool ended = false;
    t->SetToast("later", true, false, [&] { ended = true; }, 1.5f);
    EXPECT_FALSE(t->IsStripVisible());
    Frames(64);  // 1 s
    EXPECT_FALSE(t->IsStripVisible());
    // 104 frames in all are about 1.63 s, past the 1.5 s delay.
    Frames(40);
    EXPECT_TRUE(t->IsStripVisible());
    Frames(64 * 3);
    EXPECT_TRUE(ended);
    // After its end the toast must be inactive, ready for the pool.
    EXPECT_FALSE(t->GetGameObject()->IsActiveSelf());
}

TEST_F(Shell, LackToastOpensTheShopOnItsTab)
{
    UIToast* t = PoolManager::Instance()->Pop<UIToast>();
    t->SetLackToast("not enough", UIToast::MoveType::StrengthItem, 0);
    // No frame has run since the call, so the shop opens at once.
    ASSERT_TRUE(gm()->HasKey<UIShop>());
    EXPECT_EQ(gm()->GetObject<UIShop>()->CurrentTab(), static_cast<int>(UIShop::kNOTIFY::ShowStrength));
    EXPECT_EQ(t->BackgroundSprite(), "UI_Common_Toast_Bad");
}

// A row without a store id showed the band of the ad removal the pooled slot had shown before.
TEST_F(Shell, AReusedShopItemSlotShowsNothingOfTheRowBefore)
{
    // A pool of one slot, filled twice through UpdateUI, to stand for reuse.
    PoolManager::Instance()->Create<UIShopItemSlot>(Constants::kPREFAB_UI_SHOP_ITEM_SLOT, 1);
    auto* slot = PoolManager::Instance()->Pop<UIShopItemSlot>();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->m_AdInfoRoot && slot->m_LabelOfName);
    const ShopData* noAds = TableManager::Instance()->GetShopData(ShopOffer::kAD_REMOVE_INDEX);
    const ShopData* hints = TableManager::Instance()->GetShopData(6400);
    ASSERT_TRUE(noAds && hints);
    slot->UpdateUI(*noAds);
    EXPECT_TRUE(slot->m_AdInfoRoot->IsActiveSelf());
    // Works on a copy, because the row from the table is shared and must keep its store id.
    ShopData broken = *hints;
    broken.AOS_ID.clear();
    slot->UpdateUI(broken);
    EXPECT_FALSE(slot->m_AdInfoRoot->IsActiveSelf());
    // The name is still filled in, so an empty store id must not end the update early.
    EXPECT_EQ(slot->m_LabelOfName->GetText(), Bundle(6400));
    slot->DisposeObject();
}

TEST_F(Shell, FadePopsItselfWhenOpaqueAndRunsItsDisposeAction)
{
    bool disposed = false;
    gm()->Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE, [&] { disposed = true; });
    ASSERT_TRUE(gm()->HasKey<UIFade>());
    Frames(64);
    EXPECT_FALSE(disposed);
    // After 1 s of a 1.5 s fade alpha is about 0.67. One frame adds about 0.01, so the tolerance
    // allows for a frame either way.
    EXPECT_NEAR(gm()->GetObject<UIFade>()->Alpha(), 1 / 1.5f, 0.02f);
    Frames(40);
    EXPECT_TRUE(disposed);
    EXPECT_FALSE(gm()->HasKey<UIFade>());
}
}  // namespace
