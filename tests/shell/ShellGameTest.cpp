// The shell's popups, toasts and currency bar in the running game: the whole game started from a
// saved record into the lobby, the local server answering, the record read back from the store.
#include <algorithm>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "game/GameSession.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "server/VNSelectData.h"
#include "shell/UIReviewPopup.h"
#include "shell/PopupManager.h"
#include "frame/TimeExtension.h"
#include "shell/UIAssetDirection.h"
#include "shell/UICurrencySalePopUp.h"
#include "shell/UIFade.h"
#include "shell/UIOverlays.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIPopUp.h"
#include "shell/UIQuitPopup.h"
#include "shell/UIShop.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"

namespace
{
using gametest::Json;

// The quantities show up in the bar: 500 of item 200 is the cash label and 30 of item 202 reads as
// 30/30. Item 204 is left out, so the purchase test can expect exactly 1 of it afterwards.
constexpr const char* kPLAYER = R"({
    "NAME": "Mina", "CREATE_DT": 1,
    "ITEM": [{"ITEM_CODE": 200, "QTY": 500}, {"ITEM_CODE": 201, "QTY": 4}, {"ITEM_CODE": 202, "QTY": 30},
             {"ITEM_CODE": 205, "QTY": 3}, {"ITEM_CODE": 206, "QTY": 1}],
    "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}
})";

class ShellGame : public gametest::GameSession
{
protected:
    // The record is saved before the game starts so that the lobby opens with it. The extra frames
    // let the lobby settle before a test reads or taps it.
    void SetUp() override
    {
        GameSession::SetUp();
        StartOffscreenRenderer();
        SaveReturningGuest(kPLAYER);
        StartIntoLobby();
        bar = GameManager::Instance()->GetObject<UITopBar>();
        ASSERT_NE(bar, nullptr) << "the lobby pushes the currency bar";
        Frames(10);
    }
    // Saves the current frame as shell_NAME.png next to the test binary.
    void Shot(const std::string& name)
    {
        // Renders one frame first, so changes made just before the call are in the picture.
        // Callers that count frames have to include this one.
        Frames(1);
        EXPECT_TRUE(platform::render::Renderer::Get().SaveScreenshot(GAME_TEST_BINARY_DIR "/shell_" + name + ".png"));
    }
    static int SavedQty(const Json& user, int code)
    {
        for (const Json& i : user["ITEM"])
            if (i.value("ITEM_CODE", 0) == code) return i.value("QTY", 0);
        // An item missing from the record counts as zero.
        return 0;
    }
    static std::vector<std::pair<int, int>> Indicators()
    {
        std::vector<std::pair<int, int>> out;
        for (UIAssetDirection* d : platform::GameObject::FindObjectsOfType<UIAssetDirection>())
            if (d->GetGameObject()->IsActiveInHierarchy()) out.emplace_back(d->ItemCode(), d->Qty());
        // Sorted by item code and then amount, so comparisons do not depend on the order in which
        // objects are found.
        std::sort(out.begin(), out.end());
        return out;
    }
    static UIPopUp* OpenPopup()
    {
        // Returns the first visible popup, or null when none is open. Tests close one popup before
        // showing the next so that this finds the one they mean.
        for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
            if (p->GetGameObject()->IsActiveInHierarchy()) return p;
        return nullptr;
    }
    UITopBar* bar = nullptr;
};

// Follows a purchase from popup to server to saved record and bar. The price is taken from the
// server, so the popup text, the saved quantity, the label and the indicator are all held to the
// same number.
TEST_F(ShellGame, ObjectBoughtThroughItsPopupCostsExactlyTheShownPriceAndMovesTheBar)
{
    EXPECT_EQ(bar->m_LabelOfCash->GetText(), "500");
    EXPECT_EQ(bar->m_LabelOfStrength->GetText(), "30/30");
    const int before = SavedQty(SavedUser(), 200);
    bool bought = false;
    const VNSelectPayData key{204, 1};
    UIPopUp* popup = PopupManager::Instance()->ShowNewBuyObjectPopup(key, false, [&] {
        // The request is sent only from the popup's confirm callback, and the flag is set when the
        // server has answered.
        NetworkManager::Instance()->ReqBuyObject(204, [&] { bought = true; });
    }, nullptr);
    ASSERT_NE(popup, nullptr);
    const ItemQtyData price = LocalServer::ObjectPrice(204).value();
    EXPECT_NE(popup->ContentText().find(std::to_string(price.QTY)), std::string::npos) << popup->ContentText();
    Shot("popup_item_slot");
    // Taps by screen position, so the press goes through hit testing; moving the button in the
    // layout means changing these coordinates.
    TapScreen(490, 835);  // "Buy"
    // The popup closes on the press itself, before the answer arrives, and must not have come back
    // once it has.
    EXPECT_EQ(OpenPopup(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return bought; }, 3));
    EXPECT_EQ(OpenPopup(), nullptr);
    const Json user = SavedUser();
    EXPECT_EQ(SavedQty(user, 200), before - price.QTY) << "short by exactly the shown price";
    EXPECT_EQ(SavedQty(user, 204), 1);
    EXPECT_EQ(bar->m_LabelOfCash->GetText(), std::to_string(before - price.QTY));
    // The bought item 204 raises no indicator; only the spent item 200 does, with a negative
    // amount.
    EXPECT_EQ(Indicators(), (std::vector<std::pair<int, int>>{{200, -price.QTY}})) << "one indicator per changed value";
    Shot("bar_indicator");
}

TEST_F(ShellGame, PackageOfferAskedForWhileOneIsOpenStillRunsItsCallback)
{
    int first = 0, second = 0;
    PopupManager::Instance()->PackagePopup(250, [&] { ++first; });
    ASSERT_TRUE(GameManager::Instance()->HasKey<UIPackagePopup>());
    PopupManager::Instance()->PackagePopup(251, [&] { ++second; });
    // The second offer's callback runs at once although the first popup is still open, so a caller
    // waiting on it is not left hanging. The first callback runs only when its own popup is
    // popped.
    EXPECT_EQ(second, 1);
    GameManager::Instance()->Pop<UIPackagePopup>();
    EXPECT_EQ(first, 1);
}

// Walks through the layers one at a time, taking a picture of each and closing it before the next.
// The checks in between confirm that a layer opened, or that a timed one went away by itself.
TEST_F(ShellGame, PicturesOfThePopupsToastsBarAndOverlays)
{
    auto* pm = PopupManager::Instance();
    auto* gm = GameManager::Instance();
    bar->OnTouchGoodToolTip();
    Shot("bar_tooltip");
    pm->OneBtnLocalPopup(0, 8019, 0, true, nullptr);
    Shot("popup_one_button");
    OpenPopup()->DisposeObject();
    pm->TwoBtnLocalPopup(8050, 8051, 0, 8052, 8053, false, nullptr, nullptr);
    Shot("popup_two_buttons");
    OpenPopup()->DisposeObject();
    pm->PhoneBuyPopup(2, 200, 30, nullptr, nullptr);
    Shot("popup_cost_buttons");
    OpenPopup()->DisposeObject();
    pm->ShowHintADPopup(TextManager::Instance()->GetBundleText(1047), TextManager::Instance()->GetBundleText(1051), "",
                        TextManager::Instance()->GetLocalText(999), TextManager::Instance()->GetBundleText(1123), true,
                        false, nullptr, nullptr);
    Shot("popup_hint_ad");
    OpenPopup()->DisposeObject();
    // Three toasts are shown without running frames in between, so they are on screen together for
    // the stacked picture.
    for (int id : {7507, 1065, 1240})
        PoolManager::Instance()->Pop<UIToast>()->SetToast(TextManager::Instance()->GetBundleText(id), id != 7507, false,
                                                          nullptr, 0);
    Frames(20);
    Shot("toasts_stacked");
    // Leaves time for the stacked toasts to finish, so they do not appear in the next picture.
    Frames(200);
    PoolManager::Instance()->Pop<UIToast>()->SetLackToast(TextManager::Instance()->GetBundleText(7507),
                                                          UIToast::MoveType::StrengthItem, 0);
    // The lack toast with this move type also opens the shop, which has to be popped before the
    // test goes on.
    EXPECT_TRUE(gm->HasKey<UIShop>());
    Frames(20);
    Shot("toast_lack_shop");
    gm->Pop<UIShop>();
    Frames(200);
    bar->CallDeniedPopUp();
    Shot("denied");
    gm->GetObject<UIDeniedPopUp>()->ExitPopUp();
    gm->Push<UIInfoMessage>(Constants::kPREFAB_UI_INFOMESSAGE);
    gm->GetObject<UIInfoMessage>()->Show(TextManager::Instance()->GetBundleText(1626), nullptr);
    Frames(30);
    Shot("info_message");
    // The message is still up after 30 frames for its picture and must have closed by itself
    // within the next 200.
    Frames(200);
    EXPECT_FALSE(gm->HasKey<UIInfoMessage>());
    gm->Push<UITouchIgnore>(Constants::kPREFAB_UI_COMMON_TOUCH_IGNORE);
    gm->GetObject<UITouchIgnore>()->UpdateUI(0.5f);
    Shot("touch_blocker");
    // The picture takes one frame and this runs 40 more, by which time the blocker must have
    // removed itself.
    Frames(40);
    EXPECT_FALSE(gm->HasKey<UITouchIgnore>());
    {
        // A date inside the demo sale's window, with the static flag cleared, since either one
        // would otherwise keep the popup from opening. The scope ends the fake clock before the
        // later layers run.
        ScopedFakeWallClock clock(DateTime(2027, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc));
        UICurrencySalePopUp::kIS_SHOW = false;
        UICurrencySalePopUp::Open(nullptr);
        Frames(2);
        ASSERT_TRUE(gm->HasKey<UICurrencySalePopUp>());
        Shot("sale");
        gm->GetObject<UICurrencySalePopUp>()->OnTouchConfirm();
    }
    int reviewEnds = 0;
    pm->ReviewPopup([&reviewEnds] { ++reviewEnds; });
    ASSERT_TRUE(gm->HasKey<UIReviewPopup>());
    Shot("review");
    // Leaving by the escape key must still report the end, and only once.
    gm->GetObject<UIReviewPopup>()->OnEscapeEvent();
    EXPECT_EQ(reviewEnds, 1);
    UIQuitPopup::Open(UIQuitPopup::LoadHouseAds(), nullptr);
    ASSERT_TRUE(gm->HasKey<UIQuitPopup>());
    EXPECT_EQ(gm->GetObject<UIQuitPopup>()->m_List.size(), 2u);
    Shot("quit");
    gm->Pop<UIQuitPopup>();
    gm->Push<UIFade>(Constants::kPREFAB_UI_COMMON_FADE);
    // Stops partway through the fade for the picture. It comes last because the fade is left open.
    Frames(48);
    Shot("fade_half");
}
}  // namespace
