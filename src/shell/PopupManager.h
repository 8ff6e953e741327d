#pragma once
// The popup factory: every modal dialog is a pooled UIPopUp filled by one of these kinds, or a
// dedicated layer.
#include <functional>
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/Singleton.h"

class UIPopUp;
struct ItemQtyData;
struct VNSelectPayData;

class PopupManager : public SingletonObject<PopupManager>
{
public:
    GAME_NESTED_ENUM(RewardType, FinishStory = 0, FinishMission = 1, CheckedIllust = 2, ShopPurchase = 3,
                     CouponReward = 4)

    int m_BtnConfirmTextCode = 1000;
    int m_BtnCencelTextCode = 999;
    std::string m_BtnConfirmSFX = "confirm";
    std::string m_BtnCancelSFX = "cancel";
    std::string m_ShowSFX;

    void SetBtnSFX(const std::string& confirmSFX, const std::string& cancelSFX);
    void SetShowSFX(const std::string& showSFX) { m_ShowSFX = showSFX; }
    void SetBtnText(int confirmTextCode, int cancelTextCode);
    int GetBtnConfirmTextCode() const { return m_BtnConfirmTextCode; }
    int GetBtnCancelTextCode() const { return m_BtnCencelTextCode; }

    // Each kind returns the popup it opened (null when none could be taken from the pool).
    UIPopUp* OneBtnLocalPopup(int title, int content, int tip, bool isDontEscapeEvent,
                              std::function<void()> confirmCallback);
    UIPopUp* TwoBtnStringPopup(const std::string& title, const std::string& content, const std::string& tip,
                               const std::string& leftLabel, const std::string& rightLabel, bool isDontEscapeEvent,
                               std::function<void()> RightCallback, std::function<void()> LeftCallback);
    UIPopUp* TwoBtnLocalPopup(int title, int content, int tip, int right, int left, bool isDontEscapeEvent,
                              std::function<void()> RightCallback, std::function<void()> LeftCallback);
    UIPopUp* TwoBtnBundlePopup(int title, int content, int tip, int right, int left, bool isDontEscapeEvent,
                               std::function<void()> RightCallback, std::function<void()> LeftCallback);
    UIPopUp* SettingTwoBtnPopup(const std::string& title, const std::string& content, const std::string& tip,
                                const std::string& leftLabel, const std::string& rightLabel, bool isDontEscapeEvent,
                                std::function<void()> RightCallback, std::function<void()> LeftCallback,
                                bool isReverse);

    UIPopUp* TwoBtnStringBuyPopup(const std::string& title, const std::string& content, const std::string& tip,
                                  int qty, const std::string& leftLabel, const std::string& rightLabel,
                                  bool isDontEscapeEvent, std::function<void()> confirmCallback,
                                  std::function<void()> cancelCallback);
    UIPopUp* ShowHintADPopup(const std::string& title, const std::string& content, const std::string& tip,
                             const std::string& leftLabel, const std::string& rightLabel, bool isNeedCloseBtn,
                             bool isDontEscapeEvent, std::function<void()> confirmCallback,
                             std::function<void()> cancelCallback);
    UIPopUp* ShowNewBuyObjectPopup(const VNSelectPayData& a_Pay, bool isDontEscapeEvent,
                                   std::function<void()> RightCallback, std::function<void()> LeftCallback);
    UIPopUp* PhoneBuyPopup(int a_NameIdx, int index, int qty, std::function<void()> RightCallback,
                           std::function<void()> LeftCallback);
    // The close button and the back key close it with the cancel sound and run cancleBtnCallback.
    UIPopUp* ShowAccountLinkPopUp(std::function<void()> leftBtnCallback, std::function<void()> rightBtnCallback,
                                  std::function<void()> cancleBtnCallback);

    // The episode reward popup (a pooled dedicated layer).
    void RewardPopup(const std::vector<ItemQtyData>& a_RewardList, RewardType a_Type,
                     std::function<void()> NormalCallback, std::function<void()> ADCallBack);
    // The single package offer; `callback` runs when the offer closes. Nothing when one is open.
    void PackagePopup(int storeIdx, std::function<void()> callback);
    // The store-review prompt; `callback` runs once when it closes either way.
    void ReviewPopup(std::function<void()> callback);
    // The age and consent popup; `callback` runs after continue has stored the answer.
    void ShowAgePopup(std::function<void()> callback);
    void ShowDownloadVoicePopup(std::function<void()>) {}

private:
    UIPopUp* TakePopup(bool playShowSound = true);
    std::function<void()> WithSound(const std::string& sfx, std::function<void()> callback) const;
    UIPopUp* TwoButtons(UIPopUp* popup, const std::string& leftLabel, const std::string& rightLabel,
                        bool isDontEscapeEvent, std::function<void()> RightCallback,
                        std::function<void()> LeftCallback, int leftSprite, int rightSprite, bool redTitle);
};
