#include "shell/PopupManager.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "shell/ShellServices.h"
#include "shell/UIPackagePopup.h"
#include "shell/UIPopUp.h"
#include "story_screens/UIEpisodeRewardPopup.h"

void PopupManager::SetBtnSFX(const std::string& confirmSFX, const std::string& cancelSFX)
{
    m_BtnConfirmSFX = confirmSFX;
    m_BtnCancelSFX = cancelSFX;
}

void PopupManager::SetBtnText(int confirmTextCode, int cancelTextCode)
{
    m_BtnConfirmTextCode = confirmTextCode;
    m_BtnCencelTextCode = cancelTextCode;
}

UIPopUp* PopupManager::TakePopup()
{
    shell::PlaySfx(m_ShowSFX);
    return PoolManager::Instance()->Pop<UIPopUp>();
}

std::function<void()> PopupManager::WithSound(const std::string& sfx, std::function<void()> callback) const
{
    return [sfx, callback = std::move(callback)] {
        shell::PlaySfx(sfx);
        if (callback) callback();
    };
}

UIPopUp* PopupManager::OneBtnLocalPopup(int title, int content, int tip, bool isDontEscapeEvent,
                                        std::function<void()> confirmCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromLocal(title, content, tip);
    auto action = WithSound(m_BtnConfirmSFX, confirmCallback);
    popup->ButtonNewSetting(popup->OneButtonPos(), shell::LocalText(m_BtnConfirmTextCode), 1,
                            UIPopUp::ButtonType::Default, action);
    popup->DontEscapeEvent(isDontEscapeEvent);
    popup->SetEscapeCallback(action);
    popup->SetTitleColor(true);
    popup->Show();
    return popup;
}

UIPopUp* PopupManager::TwoButtons(UIPopUp* popup, const std::string& leftLabel, const std::string& rightLabel,
                                  bool isDontEscapeEvent, std::function<void()> RightCallback,
                                  std::function<void()> LeftCallback, int leftSprite, int rightSprite, bool redTitle)
{
    auto left = WithSound(m_BtnCancelSFX, LeftCallback);
    popup->ButtonNewSetting(popup->LeftButtonPos(), leftLabel, leftSprite, UIPopUp::ButtonType::Default, left);
    popup->ButtonNewSetting(popup->RightButtonPos(), rightLabel, rightSprite, UIPopUp::ButtonType::Default,
                            WithSound(m_BtnConfirmSFX, RightCallback));
    popup->DontEscapeEvent(isDontEscapeEvent);
    popup->SetEscapeCallback(left);
    popup->SetTitleColor(redTitle);
    popup->Show();
    return popup;
}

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

UIPopUp* PopupManager::TwoBtnLocalPopup(int title, int content, int tip, int right, int left, bool isDontEscapeEvent,
                                        std::function<void()> RightCallback, std::function<void()> LeftCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromLocal(title, content, tip);
    return TwoButtons(popup, shell::LocalText(left), shell::LocalText(right), isDontEscapeEvent,
                      std::move(RightCallback), std::move(LeftCallback), 0, 1, true);
}

UIPopUp* PopupManager::TwoBtnBundlePopup(int title, int content, int tip, int right, int left, bool isDontEscapeEvent,
                                         std::function<void()> RightCallback, std::function<void()> LeftCallback)
{
    UIPopUp* popup = TakePopup();
    if (!popup) return nullptr;
    popup->SetTextFromBundle(title, content, tip);
    return TwoButtons(popup, shell::BundleText(left), shell::BundleText(right), isDontEscapeEvent,
                      std::move(RightCallback), std::move(LeftCallback), 0, 1, true);
}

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

void PopupManager::RewardPopup(const std::vector<ItemQtyData>& a_RewardList, RewardType a_Type,
                               std::function<void()> NormalCallback, std::function<void()> ADCallBack)
{
    shell::PlaySfx("REWARD");
    auto* pools = PoolManager::Instance();
    if (!pools->HasKey<UIEpisodeRewardPopup>())
        pools->Create<UIEpisodeRewardPopup>(Constants::kPREFAB_UI_EPISODE_POPUP, 1);
    UIEpisodeRewardPopup* popup = pools->Pop<UIEpisodeRewardPopup>();
    if (!popup) return;
    popup->InitRewardPopup(a_RewardList, static_cast<int>(a_Type));
    popup->m_DefaultBtnCallback = WithSound(m_BtnConfirmSFX, std::move(NormalCallback));
    popup->m_AfterADCallback = std::move(ADCallBack);
}

void PopupManager::PackagePopup(int storeIdx, std::function<void()> callback)
{
    GameManager::Instance()->Push<UIPackagePopup>(
        [storeIdx, callback = std::move(callback)](UIPackagePopup* layer) {
            layer->UpdateUI(storeIdx);
            layer->m_ActionOfDispose = callback;
        },
        Constants::kPREFAB_UI_POPUP_PACKAGE);
}
