/*
 * Builds the game's popups and ties their buttons to the callers' callbacks. A UIPopUp is taken
 * from the pool by TakePopup, given its texts and its sound-wrapped button actions, and then
 * shown, usually through Finish. The reward popup has a pool of its own, while the package, review
 * and consent popups are layers pushed on GameManager. The button sounds and the confirm text are
 * shared state, read when a popup is built. Where a method returns null, nothing was shown and
 * none of its callbacks will run.
 */
#include "shell/PopupManager.h"

#include <memory>

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "server/LocalServer.h"
#include "server/VNSelectData.h"
#include "shell/ShellServices.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIPrivacyPopup.h"
#include "shell/UIReviewPopup.h"
#include "shell/UIPopUp.h"
#include "story_screens/UIEpisodeRewardPopup.h"

// Affects popups built afterwards; an open one keeps the sound name that WithSound captured.
void PopupManager::SetBtnSFX(const std::string& confirmSFX, const std::string& cancelSFX)
{
    m_BtnConfirmSFX = confirmSFX;
    m_BtnCancelSFX = cancelSFX;
}

// OneBtnLocalPopup looks the confirm code up while building, whereas the two-button methods take
// their labels from the caller.
void PopupManager::SetBtnText(int confirmTextCode, int cancelTextCode)
{
    m_BtnConfirmTextCode = confirmTextCode;
    m_BtnCencelTextCode = cancelTextCode;
}

// The sound plays before the pool is asked, so it is heard even if null comes back. Callers must
// test the result.
UIPopUp* PopupManager::TakePopup(bool playShowSound)
{
    if (playShowSound) shell::PlaySfx(m_ShowSFX);
    return PoolManager::Instance()->Pop<UIPopUp>();
}

// The lambda runs long after this call has returned, so it owns copies of the sound name and the
// callback. An empty callback is allowed and leaves just the sound.
std::function<void()> PopupManager::WithSound(const std::string& sfx, std::function<void()> callback) const
{
    return [sfx, callback = std::move(callback)] {
        shell::PlaySfx(sfx);
        if (callback) callback();
    };
}

namespace
{
// Like WithSound, but the sound is fixed by the key, so SetBtnSFX does not change it.
std::function<void()> WithBundleSound(kSFX key, std::function<void()> callback)
{
    return [key, callback = std::move(callback)] {
        shell::PlayBundleSfx(key);
        if (callback) callback();
    };
}

// Both labels are set here and in SetWhiteTitle, so the colours do not depend on what a reused
// popup showed before.
void SetRedTitle(UIPopUp* popup)
{
    popup->SetTextColor(UIPopUp::PLABEL_TYPE::TITLE_LABEL, UIPopUp::PLABEL_COLOR::RED);
    popup->SetTextColor(UIPopUp::PLABEL_TYPE::CONTENT_LABEL, UIPopUp::PLABEL_COLOR::WHITE);
}

void SetWhiteTitle(UIPopUp* popup)
{
    popup->SetTextColor(UIPopUp::PLABEL_TYPE::TITLE_LABEL, UIPopUp::PLABEL_COLOR::WHITE);
    popup->SetTextColor(UIPopUp::PLABEL_TYPE::CONTENT_LABEL, UIPopUp::PLABEL_COLOR::WHITE);
}

// The back key runs `escape` (sound and callback), then closes; with `blocked` it does nothing.
void Finish(UIPopUp* popup, bool blocked, std::function<void()> escape, bool redTitle)
{
    popup->DontEscapeEvent(blocked);
    popup->EscapeEventSetting(std::move(escape));
    if (redTitle)
        SetRedTitle(popup);
    else
        SetWhiteTitle(popup);
    // Shown last, when texts, buttons, back key and colours are in place.
    popup->Show();
}

// The codes from here to 1249 are looked up as bundle texts.
constexpr int kTEXT_BUY_OBJECT_TITLE = 1047;
constexpr int kTEXT_BUY_OBJECT_CONTENT = 1049;
constexpr int kTEXT_BUY_OBJECT_TIP = 1051;
constexpr int kTEXT_BUY = 1123;
constexpr int kTEXT_CANCEL = 1124;
constexpr int kTEXT_PHONE_TITLE = 1242;
constexpr int kTEXT_PHONE_PIN = 1243;
constexpr int kTEXT_PHONE_STRENGTH = 1249;
// The link texts are looked up as local texts, so they must not be passed to the bundle setters.
constexpr int kTEXT_LINK_CONTENT = 9000;
constexpr int kTEXT_LINK_LEFT = 9001;
constexpr int kTEXT_LINK_RIGHT = 9002;
}  // namespace

// Unless blocked, the back key runs the same action as the button, so dismissing the popup counts
// as a confirm. UICoupon's notices allow that; the version check's retry blocks it.
UIPopUp* PopupManager::OneBtnLocalPopup(int title, int content, int tip, bool isDontEscapeEvent,
                                        std::function<void()> confirmCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromLocal(title, content, tip);
    auto action = WithSound(m_BtnConfirmSFX, confirmCallback);
    popup->OneButtonStringSetting(shell::LocalText(m_BtnConfirmTextCode), 1, action);
    Finish(popup, isDontEscapeEvent, action, true);
    return popup;
}

// Shared last step of the two-button popups: the caller passes a non-null popup with its texts
// already set. Right is the confirm side and left the cancel side.
UIPopUp* PopupManager::TwoButtons(UIPopUp* popup, const std::string& leftLabel, const std::string& rightLabel,
                                  bool isDontEscapeEvent, std::function<void()> RightCallback,
                                  std::function<void()> LeftCallback, int leftSprite, int rightSprite, bool redTitle)
{
    // One action serves the left button and the back key, so leaving by back plays the cancel
    // sound and runs LeftCallback.
    auto left = WithSound(m_BtnCancelSFX, LeftCallback);
    popup->LeftButtonStringSetting(leftLabel, leftSprite, left);
    popup->RightButtonStringSetting(rightLabel, rightSprite, WithSound(m_BtnConfirmSFX, RightCallback));
    Finish(popup, isDontEscapeEvent, left, redTitle);
    return popup;
}

// Labels are taken left first but callbacks right first. The pairs have equal types, so a swap
// would compile unnoticed.
UIPopUp* PopupManager::TwoBtnStringPopup(const std::string& title, const std::string& content, const std::string& tip,
                                         const std::string& leftLabel, const std::string& rightLabel,
                                         bool isDontEscapeEvent, std::function<void()> RightCallback,
                                         std::function<void()> LeftCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromString(title, content, tip);
    return TwoButtons(popup, leftLabel, rightLabel, isDontEscapeEvent, std::move(RightCallback),
                      std::move(LeftCallback), 0, 1, true);
}

// Here the label codes come right first, unlike in TwoBtnStringPopup, and are turned round in the
// call to TwoButtons.
UIPopUp* PopupManager::TwoBtnLocalPopup(int title, int content, int tip, int right, int left, bool isDontEscapeEvent,
                                        std::function<void()> RightCallback, std::function<void()> LeftCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromLocal(title, content, tip);
    return TwoButtons(popup, shell::LocalText(left), shell::LocalText(right), isDontEscapeEvent,
                      std::move(RightCallback), std::move(LeftCallback), 0, 1, true);
}

// The counterpart of TwoBtnLocalPopup for bundle texts, with the same right-first order of label
// codes.
UIPopUp* PopupManager::TwoBtnBundlePopup(int title, int content, int tip, int right, int left, bool isDontEscapeEvent,
                                         std::function<void()> RightCallback, std::function<void()> LeftCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromBundle(title, content, tip);
    return TwoButtons(popup, shell::BundleText(left), shell::BundleText(right), isDontEscapeEvent,
                      std::move(RightCallback), std::move(LeftCallback), 0, 1, true);
}

// isReverse swaps only the sprites, giving left 1 and right 0. Sounds, callbacks and the back key
// keep their sides, and the title is white instead of red.
UIPopUp* PopupManager::SettingTwoBtnPopup(const std::string& title, const std::string& content, const std::string& tip,
                                          const std::string& leftLabel, const std::string& rightLabel,
                                          bool isDontEscapeEvent, std::function<void()> RightCallback,
                                          std::function<void()> LeftCallback, bool isReverse)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromString(title, content, tip);
    return TwoButtons(popup, leftLabel, rightLabel, isDontEscapeEvent, std::move(RightCallback),
                      std::move(LeftCallback), isReverse ? 1 : 0, isReverse ? 0 : 1, false);
}

UIPopUp* PopupManager::TwoBtnStringBuyPopup(const std::string& title, const std::string& content,
                                            const std::string& tip, int qty, const std::string& leftLabel,
                                            const std::string& rightLabel, bool isDontEscapeEvent,
                                            std::function<void()> confirmCallback,
                                            std::function<void()> cancelCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromString(title, content, tip);
    // Kept in a variable because the back key repeats it.
    auto cancel = WithSound(m_BtnCancelSFX, std::move(cancelCallback));
    popup->LeftButtonStringSetting(leftLabel, 0, cancel);
    // A purchase plays the BUY sound in place of the confirm sound, and qty goes along with the
    // ShowPin button type.
    popup->RightButtonStringSetting(rightLabel, 3, WithBundleSound(kSFX::BUY, std::move(confirmCallback)),
                                    UIPopUp::ButtonType::ShowPin, qty);
    Finish(popup, isDontEscapeEvent, cancel, true);
    return popup;
}

UIPopUp* PopupManager::ShowHintADPopup(const std::string& title, const std::string& content, const std::string& tip,
                                       const std::string& leftLabel, const std::string& rightLabel,
                                       bool isNeedCloseBtn, bool isDontEscapeEvent,
                                       std::function<void()> confirmCallback, std::function<void()> cancelCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromString(title, content, tip);
    popup->LeftButtonStringSetting(leftLabel, 1, WithSound(m_BtnCancelSFX, std::move(cancelCallback)));
    popup->RightButtonStringSetting(rightLabel, 2, WithSound(m_BtnConfirmSFX, std::move(confirmCallback)),
                                    UIPopUp::ButtonType::ShowAD);
    if (isNeedCloseBtn) popup->PrintCloseBtn();
    // A close button overrides the caller's block: with both flags true, the back key still works.
    // Back plays the cancel sound but does not run cancelCallback, so dismissing is not the same
    // as choosing the left button.
    Finish(popup, isNeedCloseBtn ? false : isDontEscapeEvent, WithSound(m_BtnCancelSFX, nullptr), true);
    return popup;
}

UIPopUp* PopupManager::ShowNewBuyObjectPopup(const VNSelectPayData& a_Pay, bool isDontEscapeEvent,
                                             std::function<void()> RightCallback, std::function<void()> LeftCallback)
{
    // The shown price is the one the purchase charges; an object without one is not offered.
    const std::optional<ItemQtyData> shownPrice = LocalServer::ObjectPrice(a_Pay.NEED_INDEX);
    // Tested before TakePopup, so an object without a price plays no sound and takes nothing from
    // the pool. Neither callback runs then, and the caller has to go by the null result.
    if (!shownPrice) return nullptr;
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    const ItemQtyData price = *shownPrice;
    popup->SetObjectPopup(&a_Pay);
    // The amount is the first argument and the name of the needed item the second, so the text has
    // to expect them in that order.
    const std::string content = TextManager::FormatText(
        shell::BundleText(kTEXT_BUY_OBJECT_CONTENT), {std::to_string(price.QTY), shell::BundleText(a_Pay.NEED_INDEX)});
    popup->SetTextFromString(shell::BundleText(kTEXT_BUY_OBJECT_TITLE), content, shell::BundleText(kTEXT_BUY_OBJECT_TIP));
    auto left = WithSound(m_BtnCancelSFX, std::move(LeftCallback));
    popup->LeftButtonBundleSetting(kTEXT_CANCEL, 0, left);
    popup->RightButtonBundleSetting(kTEXT_BUY, 1, WithBundleSound(kSFX::BUY, std::move(RightCallback)));
    Finish(popup, isDontEscapeEvent, left, true);
    return popup;
}

UIPopUp* PopupManager::PhoneBuyPopup(int a_NameIdx, int index, int qty, std::function<void()> RightCallback,
                                     std::function<void()> LeftCallback)
{
    shell::PlayBundleSfx(kSFX::PHONE2);
    // The phone sound has just played, so the usual show sound is left out.
    UIPopUp* popup = TakePopup(false);
    if (!popup) return nullptr;
    // This one flag picks both the text and the button type, so they agree. An index other than
    // PIN is treated as strength.
    const bool pins = index == static_cast<int>(kITEM::PIN);
    const std::string title = TextManager::FormatText(shell::BundleText(kTEXT_PHONE_TITLE), {shell::BundleText(a_NameIdx)});
    const std::string content =
        TextManager::FormatText(shell::BundleText(pins ? kTEXT_PHONE_PIN : kTEXT_PHONE_STRENGTH), {std::to_string(qty)});
    popup->SetTextFromString(title, content, "");
    popup->LeftButtonBundleSetting(kTEXT_CANCEL, 0, WithBundleSound(kSFX::PHONE3, std::move(LeftCallback)));
    popup->RightButtonBundleSetting(kTEXT_BUY, 3, WithBundleSound(kSFX::PHONE4, std::move(RightCallback)),
                                    pins ? UIPopUp::ButtonType::ShowPin : UIPopUp::ButtonType::ShowStr, qty);
    // The back key is blocked and has no action, so the player has to use one of the buttons.
    Finish(popup, true, nullptr, true);
    return popup;
}

// Callbacks come left first here, unlike in the other two-button methods, and a third one covers
// closing without a choice. Finish is not used, so this method sets no label colours.
UIPopUp* PopupManager::ShowAccountLinkPopUp(std::function<void()> leftBtnCallback,
                                            std::function<void()> rightBtnCallback,
                                            std::function<void()> cancleBtnCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromLocal(0, kTEXT_LINK_CONTENT, 0);
    popup->PrintCloseBtn();
    popup->LeftButtonLocalSetting(kTEXT_LINK_LEFT, 4, WithSound(m_BtnCancelSFX, std::move(leftBtnCallback)));
    popup->RightButtonLocalSetting(kTEXT_LINK_RIGHT, 1, WithSound(m_BtnConfirmSFX, std::move(rightBtnCallback)));
    popup->DontEscapeEvent(false);
    // Closing without a choice still tells the caller, so its chain goes on.
    popup->EscapeEventSetting(WithSound(m_BtnCancelSFX, std::move(cancleBtnCallback)));
    popup->Show();
    return popup;
}

void PopupManager::RewardPopup(const std::vector<ItemQtyData>& a_RewardList, RewardType a_Type,
                               std::function<void()> NormalCallback, std::function<void()> ADCallBack)
{
    shell::PlaySfx("REWARD");
    auto* pools = PoolManager::Instance();
    // The pool is made on first use, with a size of 1, and must exist before the Pop below.
    if (!pools->HasKey<UIEpisodeRewardPopup>())
        pools->Create<UIEpisodeRewardPopup>(Constants::kPREFAB_UI_EPISODE_POPUP, 1);
    UIEpisodeRewardPopup* popup = pools->Pop<UIEpisodeRewardPopup>();
    if (!popup)
    {
        // Nothing to show: the caller's chain goes on as after a plain confirm.
        platform::Log::Error("PopupManager: the episode reward popup could not be made");
        if (NormalCallback) NormalCallback();
        return;
    }
    popup->InitRewardPopup(a_RewardList, static_cast<int>(a_Type));
    // Only the normal callback gets the confirm sound; the ad callback is stored as it came.
    popup->m_DefaultBtnCallback = WithSound(m_BtnConfirmSFX, std::move(NormalCallback));
    popup->m_AfterADCallback = std::move(ADCallBack);
}

void PopupManager::PackagePopup(int storeIdx, std::function<void()> callback)
{
    auto* gm = GameManager::Instance();
    // Tested before the callback is moved away, since this branch still has to call it.
    if (gm->HasKey<UIPackagePopup>())
    {
        // One offer at a time; the caller's chain still goes on.
        if (callback) callback();
        return;
    }
    // Both the setup lambda and the check after Push need the callback. Sharing one holder lets
    // whichever takes it leave it empty for the other, so it is not run twice.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    gm->Push<UIPackagePopup>(
        [storeIdx, shared](UIPackagePopup* layer) {
            layer->UpdateUI(storeIdx);
            // A moved-from std::function has an unspecified value, so it is cleared explicitly on
            // the next line; the check after Push relies on that.
            layer->m_ActionOfDispose = std::move(*shared);
            *shared = nullptr;
        },
        Constants::kPREFAB_UI_POPUP_PACKAGE);
    // True only if no layer is registered and the setup did not take the callback. With an empty
    // callback there is nothing to go on with, and nothing is logged.
    if (!gm->HasKey<UIPackagePopup>() && *shared)
    {
        platform::Log::Error("PopupManager: the package offer could not be made");
        (*shared)();
    }
}

void PopupManager::ReviewPopup(std::function<void()> callback)
{
    platform::Log::Info("review popup display!");
    auto* gm = GameManager::Instance();
    if (gm->HasKey<UIReviewPopup>())
    {
        if (callback) callback();
        return;
    }
    // The same hand-over as in PackagePopup, except that the layer receives the callback through
    // UpdateUI.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    gm->Push<UIReviewPopup>(
        [shared](UIReviewPopup* layer) {
            layer->UpdateUI(std::move(*shared));
            *shared = nullptr;
        },
        Constants::kPREFAB_UI_POPUP_REVIEW);
    if (!gm->HasKey<UIReviewPopup>() && *shared)
    {
        platform::Log::Error("PopupManager: the review prompt could not be made");
        (*shared)();
    }
}

void PopupManager::ShowAgePopup(std::function<void()> callback)
{
    // Played ahead of the check below, so it is heard even when a consent popup is already open.
    shell::PlayBundleSfx(kSFX::REWARD);
    auto* gm = GameManager::Instance();
    if (gm->HasKey<UIPrivacyPopup>())
    {
        if (callback) callback();
        return;
    }
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    gm->Push<UIPrivacyPopup>(
        [shared](UIPrivacyPopup* layer) {
            layer->UpdateUI();
            // Handing the callback to the layer empties the holder, which turns off the fallback
            // after Push.
            layer->LinkEndCllback(std::move(*shared));
            *shared = nullptr;
        },
        Constants::kPREFAB_UI_POPUP_PRIVACY);
    // If the setup never ran, the callback is still in the holder and is called here, so the
    // caller's chain does not stop.
    if (!gm->HasKey<UIPrivacyPopup>() && *shared)
    {
        platform::Log::Error("PopupManager: the consent popup could not be made");
        (*shared)();
    }
}
