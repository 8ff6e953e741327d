#pragma once
// Age and consent before play: an age picker, a consent box, the privacy and terms pages, and a
// continue button that stores the age and the consent in the settings record.
#include <functional>
#include <string>
#include <vector>

#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UIWidget;
}  // namespace platform::ui

class UIPrivacyPopup : public SLayer
{
public:
    platform::ui::UIWidget* m_BGSprite = nullptr;
    platform::GameObject* m_PopupObj = nullptr;
    platform::ui::UILabel* m_TitleLabel = nullptr;
    platform::ui::UILabel* m_AgeHelpLabel = nullptr;
    platform::ui::UILabel* m_LabelOfAge = nullptr;
    platform::ui::UILabel* m_PolicyLabel = nullptr;
    platform::ui::UILabel* m_AllowLabel = nullptr;
    platform::ui::UILabel* m_ConfirmLabel = nullptr;
    platform::ui::UILabel* m_BtnLabel = nullptr;
    platform::GameObject* m_AgeBtn = nullptr;
    platform::GameObject* m_SecondLine = nullptr;
    platform::GameObject* m_AllowRoot = nullptr;
    platform::GameObject* m_ThirdLine = nullptr;
    platform::GameObject* m_LinkRoot = nullptr;
    platform::GameObject* m_FourthLine = nullptr;
    platform::GameObject* m_ContinueBtn = nullptr;
    platform::GameObject* m_CheckIcon = nullptr;
    std::vector<platform::GameObject*> m_LinkList;
    platform::ui::UISprite* m_BtnSprite = nullptr;
    int kPADDING = 20;
    std::function<void()> m_EndCallback;
    std::string m_Full_PrivacyPolicy;
    std::string m_Full_TermsofService;
    int m_Age = -1;
    bool m_IsPersonalAd = false;

    static constexpr const char* kACTIVE_CONTINUE_BTN_IMAGE_NAME = "Btn_Common_Red";
    static constexpr const char* kDEACTIVE_CONTINUE_BTN_IMAGE_NAME = "Btn_Common_Black";

    void Initialization() override;
    void OnEscapeEvent() override {}
    void DisposeObject() override;

    void UpdateUI();
    void LinkEndCllback(std::function<void()> callback);

    void OnTouchAge();
    void OnTouchAgreePersonal();
    void OnTouchCkeckPrivacyPolicy();
    void OnTouchCkeckTermsofService();
    void OnTouchContinue();
    // The age setter the age picker calls.
    void SetAge(int age);

    // The language suffix of the legal pages and the x of their row, by language name.
    struct LinkPlacement
    {
        std::string suffix;
        float x;
    };
    static LinkPlacement LinkPlacementFor(const std::string& language);

protected:
    void Awake() override;
};
