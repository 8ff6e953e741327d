#pragma once
// The settings screen: volumes, push, vibration, language and voice, personalised ads, legal
// pages, the inquiry mail, and the account actions (reset, sign-out, account drop) that end in a
// restart. Closing it stores the settings record and the slider volumes.
#include <string>

#include "data/SettingData.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"

namespace platform
{
class GameObject;
}
namespace platform::ui
{
class UILabel;
class UISlider;
class UIWidget;
}  // namespace platform::ui

class UISetting : public SLayer
{
public:
    static constexpr const char* kACTIVE_BTN_NAME = "Btn_Setting_Yellow";
    static constexpr const char* kINACTIVE_BTN_NAME = "Btn_Setting_Gray";
    static constexpr const char* kTOGGLE_ON = "Btn_Setting_Toggle_On";
    static constexpr const char* kTOGGLE_OFF = "Btn_Setting_Toggle_Off";

    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Initialization() override;

    // Legal page address: base + "_" + "ko", "ja" or "en" by language.
    static std::string LegalPageAddress(const std::string& base, const std::string& language);
    // Runs Initialization::ReStart once, after the current frame's callbacks (a popup that asks
    // for it has closed by then).
    static void RequestRestart();
    // Remote messages on or off (the topic of the language in use).
    static void SetPushable(bool on);

    void OnTouchDefaultTab();
    void OnTouchPrivacyTab();
    void OnChangeBGM(float value);
    void OnChangeSFX(float value);
    void OnChangeVoice(float value);
    void OnTouchPush();
    void OnTouchVibrate();
    void OnTouchFilter() { m_IsActiveFilter = !m_IsActiveFilter; }
    void OnTouchLanguage();
    void OnTouchVoice();
    void OnTouchAccountLink();
    void OnTouchInquiry();
    void OnTouchRestore();
    void OnTouchReset();
    void OnTouchSignOut();
    void OnTouchDrop();
    void OnTouchPersonalAd();
    void OnTouchDoNotSell();
    void OnTouchTerms();
    void OnTouchPrivacyPolicy();
    void OnTouchClose();

    // The actions behind the popups' confirm buttons.
    void ResetConfirmed();
    void SignOutConfirmed();
    void DropConfirmed();

    bool IsPrivacyTab() const { return m_PrivacyTab; }
    void SetVoiceSlider(float value);
    float VoiceSlider() const;

    platform::ui::UIWidget* m_DefaultOnSprite = nullptr;
    platform::ui::UIWidget* m_PrivacyOnSprite = nullptr;
    platform::ui::UILabel* m_DefaultTabLabel = nullptr;
    platform::ui::UILabel* m_PrivacyTabLabel = nullptr;
    platform::GameObject* m_RootOfDefault = nullptr;
    platform::GameObject* m_RootOfPrivacy = nullptr;
    platform::Color m_TabOnColor = platform::Color::White();
    platform::Color m_TabOffColor = platform::Color::White();
    platform::ui::UISlider* m_SliderOfBGMVol = nullptr;
    platform::ui::UISlider* m_SliderOfSFXVol = nullptr;
    platform::ui::UISlider* m_SliderOfVoice = nullptr;
    platform::ui::UIWidget* m_PushSprite = nullptr;
    platform::ui::UIWidget* m_VibrateSprite = nullptr;
    platform::ui::UIWidget* m_SpriteOfPersonalAd = nullptr;
    platform::GameObject* m_RootOfDefaultAOS = nullptr;
    platform::GameObject* m_RootOfDefaultIOS = nullptr;
    platform::GameObject* m_RootOfPrivacyAOS = nullptr;
    platform::GameObject* m_RootOfPrivacyIOS = nullptr;
    platform::ui::UIWidget* m_SpriteOfAOSResetButton = nullptr;
    platform::ui::UIWidget* m_SpriteOfAosAccountLink = nullptr;
    platform::ui::UILabel* m_LabelCurrentLanguage = nullptr;
    platform::ui::UILabel* m_LabelCurrentVoice = nullptr;
    platform::ui::UILabel* m_LabelOfPersonalAd = nullptr;
    platform::ui::UILabel* m_LoginTypeLabel = nullptr;
    platform::ui::UILabel* m_UserIDLabel = nullptr;
    bool m_IsPersonalAd = false;
    bool m_IsActivePush = false;
    bool m_IsActiveVib = false;
    bool m_IsActiveFilter = false;
    // The sprite names the toggles and buttons show (the art is tinted from the template).
    std::string m_PushSpriteName, m_VibrateSpriteName, m_PersonalAdSpriteName;
    std::string m_ResetButtonName, m_AccountLinkButtonName;

protected:
    void Awake() override;

private:
    void SetTab(bool privacy);
    void RefreshPush();
    void SetVibrate(bool on);
    void RefreshPersonalAd(bool on);
    void ShowSprite(platform::ui::UIWidget* w, std::string& name, const std::string& sprite);
    void ApplyVolumes();
    void OpenLanguagePopup(int state);
    void FinishSignOut();
    void CloudFailed();
    bool m_PrivacyTab = false;
    bool m_Busy = false;
};
