/*
 * Runs a consent popup that goes away only once an age is chosen, the agreement is ticked and the
 * saved settings read back the same. Awake finds the parts and registers the touch handlers, then
 * UpdateUI fills the texts, stacks everything from top to bottom and shows the result. The age
 * comes from a second popup that reports to SetAge, the tick flips m_IsPersonalAd, and
 * OnTouchContinue checks both before saving. A caller who wants to hear of completion must pass
 * its callback to LinkEndCllback before continue is pressed.
 */
#include "shell/UIPrivacyPopup.h"

#include <charconv>
#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/SettingData.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/PreferenceManager.h"
#include "frame/UtilManager.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIWidget.h"
#include "shell/ShellServices.h"
#include "shell/UIAgePopup.h"
#include "shell/UIToast.h"

namespace
{
constexpr int kTEXT_NEED_AGE = 10060;
constexpr int kTEXT_NOT_SAVED = 21305;
// Inclusive limit: 15 still counts as a child, 16 does not.
constexpr int kLAST_CHILD_AGE = 15;

float Y(const platform::GameObject* go) { return go ? go->GetTransform().LocalPosition().y : 0; }
// Replaces the whole local position, so x falls back to 0 and z is set to 0 whatever the template
// had. Only the link row passes an x of its own.
void SetY(platform::GameObject* go, float y, float x = 0)
{
    if (go) go->GetTransform().SetLocalPosition(platform::Vec3{x, y, 0});
}
// A missing label counts as height 0, so the elements below move up while the padding stays.
float PrintedHeight(platform::ui::UILabel* l) { return l ? l->PrintedSize().y : 0; }
platform::GameObject* Of(platform::ui::UILabel* l) { return l ? l->GetGameObject() : nullptr; }
void Text(platform::ui::UILabel* l, int id)
{
    if (l) l->SetText(shell::LocalText(id));
}
}  // namespace

// Picks the suffix for the legal page addresses and the x of the link row, which differs by
// language. Korean gives "ko" and 33; a language other than Korean and Japanese, an empty name
// included, gets "en" and -15.
UIPrivacyPopup::LinkPlacement UIPrivacyPopup::LinkPlacementFor(const std::string& language)
{
    if (language == "Korean") return {"ko", 33};
    if (language == "Japanese") return {"ja", 63};
    return {"en", -15};
}

void UIPrivacyPopup::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    // The paths must match the template's node names. Parts are treated as optional and tested
    // before use, so a renamed node makes its step drop out instead of stopping the popup.
    m_PopupObj = FindOptional(go, "Popup");
    m_BGSprite = FindWidget<UIWidget>(go, "Popup/BG");
    m_TitleLabel = FindWidget<UILabel>(go, "Popup/Title");
    m_AgeHelpLabel = FindWidget<UILabel>(go, "Popup/AgeHelp");
    m_AgeBtn = FindOptional(go, "Popup/AgeBtn");
    m_LabelOfAge = FindWidget<UILabel>(go, "Popup/AgeBtn/Label");
    m_SecondLine = FindOptional(go, "Popup/SecondLine");
    m_PolicyLabel = FindWidget<UILabel>(go, "Popup/Policy");
    m_AllowRoot = FindOptional(go, "Popup/Allow");
    m_AllowLabel = FindWidget<UILabel>(go, "Popup/Allow/Label");
    m_CheckIcon = FindOptional(go, "Popup/Allow/Box/Check");
    m_ThirdLine = FindOptional(go, "Popup/ThirdLine");
    m_LinkRoot = FindOptional(go, "Popup/Links");
    // Privacy must stay first, because UpdateUI chooses the side of the touch box by list index.
    for (const char* name : {"Popup/Links/Privacy", "Popup/Links/Terms"})
        if (auto* link = FindOptional(go, name)) m_LinkList.push_back(link);
    m_ConfirmLabel = FindWidget<UILabel>(go, "Popup/Confirm");
    m_FourthLine = FindOptional(go, "Popup/FourthLine");
    m_ContinueBtn = FindOptional(go, "Popup/Continue");
    m_BtnSprite = FindWidget<UISprite>(go, "Popup/Continue");
    m_BtnLabel = FindWidget<UILabel>(go, "Popup/Continue/Label");
    // Despite its name kPADDING is a variable: the template may override it, and its present value
    // is the fallback.
    if (auto* values = go->GetComponent<UITemplateValues>()) kPADDING = values->GetInt("kPADDING", kPADDING);
    // Handlers are registered by string, so these names, odd spelling included, must stay equal to
    // the ones the touch bindings use.
    platform::ui::RegisterHandler(this, "OnTouchAge", [this] { OnTouchAge(); });
    platform::ui::RegisterHandler(this, "OnTouchAgreePersonal", [this] { OnTouchAgreePersonal(); });
    platform::ui::RegisterHandler(this, "OnTouchCkeckPrivacyPolicy", [this] { OnTouchCkeckPrivacyPolicy(); });
    platform::ui::RegisterHandler(this, "OnTouchCkeckTermsofService", [this] { OnTouchCkeckTermsofService(); });
    platform::ui::RegisterHandler(this, "OnTouchContinue", [this] { OnTouchContinue(); });
}

void UIPrivacyPopup::Initialization()
{
    SLayer::Initialization();
    // Only continue closes it.
    SetIsEscapeEvent(false);
}

// An empty callback is ignored and leaves an earlier one in place, so this method can't clear it;
// DisposeObject does.
void UIPrivacyPopup::LinkEndCllback(std::function<void()> callback)
{
    if (callback) m_EndCallback = std::move(callback);
}

void UIPrivacyPopup::UpdateUI()
{
    const float P = static_cast<float>(kPADDING);
    // Texts go in before any placing, because the layout below measures the printed size of what
    // the labels hold.
    Text(m_TitleLabel, 10042);
    Text(m_AgeHelpLabel, 10064);
    Text(m_LabelOfAge, 10065);
    Text(m_PolicyLabel, 10048);
    Text(m_AllowLabel, 8001);
    Text(m_ConfirmLabel, 10047);
    Text(m_BtnLabel, 10049);
    if (m_CheckIcon) m_CheckIcon->SetActive(false);
    if (m_BtnSprite) m_BtnSprite->SetSpriteName(kDEACTIVE_CONTINUE_BTN_IMAGE_NAME);

    const float bgY = m_BGSprite ? Y(m_BGSprite->GetGameObject()) : 0;
    // y falls as the layout moves down, each position being derived from the one before. With P =
    // 20, bgY = 0 and a title 30 high, the title sits at -40 and the help text at -40 - (30 + 20)
    // = -90.
    const float titleY = bgY - 2 * P;
    SetY(Of(m_TitleLabel), titleY);
    const float helpY = titleY - (PrintedHeight(m_TitleLabel) + P);
    SetY(Of(m_AgeHelpLabel), helpY);
    // Only half the age label's height and half the padding are added to the help text's height.
    // With P = 20, a help text 40 high and a label 24 high, the button lands 10 + 12 + 40 = 62
    // below helpY.
    const float ageBtnY = helpY - (0.5f * P + 0.5f * PrintedHeight(m_LabelOfAge) + PrintedHeight(m_AgeHelpLabel));
    SetY(m_AgeBtn, ageBtnY);
    const float secondY = ageBtnY - (PrintedHeight(m_LabelOfAge) + P);
    SetY(m_SecondLine, secondY);
    const float policyY = secondY - P;
    SetY(Of(m_PolicyLabel), policyY);
    const float allowY = policyY - (0.5f * PrintedHeight(m_AllowLabel) + P + PrintedHeight(m_PolicyLabel));
    SetY(m_AllowRoot, allowY);
    const float thirdY = allowY - (PrintedHeight(m_AllowLabel) + P);
    SetY(m_ThirdLine, thirdY);

    for (size_t i = 0; i < m_LinkList.size(); ++i)
    {
        auto* label = m_LinkList[i]->GetComponent<platform::ui::UILabel>();
        auto* box = m_LinkList[i]->GetComponent<platform::ui::BoxCollider>();
        // A link lacking either component ends the loop, so links after it keep the touch box they
        // had.
        if (!label || !box) break;
        const platform::Vec2 size = label->PrintedSize();
        box->SetSize(platform::Vec2{size.x, size.y});
        // The first link's box extends right of its origin and the second's extends left, both
        // downwards. For a text of 120 by 30 the centres are (60, -15) and (-60, -15).
        box->SetCenter(platform::Vec2{(i == 0 ? 0.5f : -0.5f) * size.x, -0.5f * size.y});
    }
    const LinkPlacement place = LinkPlacementFor(shell::CurrentLanguageName());
    const auto& settings = platform::Settings::Get();
    m_Full_PrivacyPolicy = settings.String("LEGAL.PRIVACY_URL") + "_" + place.suffix;
    m_Full_TermsofService = settings.String("LEGAL.TERMS_URL") + "_" + place.suffix;
    const float linkY = thirdY - P;
    SetY(m_LinkRoot, linkY, place.x);

    // The step is a fixed 1.2 P, 24 for P = 20, and ignores the links' printed height, so taller
    // link text doesn't push the confirm text down.
    const float confirmY = linkY - 1.2f * P;
    SetY(Of(m_ConfirmLabel), confirmY);
    const float fourthY = confirmY - (PrintedHeight(m_ConfirmLabel) + P);
    SetY(m_FourthLine, fourthY);
    const float btnHeight = m_BtnSprite ? static_cast<float>(m_BtnSprite->Height()) : 0;
    const float continueY = fourthY - (btnHeight + P);
    SetY(m_ContinueBtn, continueY);
    // Measures from bgY to half a padding plus one button height below continueY. With bgY = 0,
    // continueY = -700, P = 20 and a button 80 high, that is 790; the cast drops any fraction.
    const int bgHeight = static_cast<int>(bgY - (continueY - (0.5f * P + btnHeight)));
    if (m_BGSprite) m_BGSprite->SetHeight(bgHeight);
    // Raising the popup by half the height centres the stack on its parent when bgY is 0: 790
    // high, it then spans 395 to -395.
    SetY(m_PopupObj, bgHeight * 0.5f);
    Show();
}

void UIPrivacyPopup::OnTouchAge()
{
    // The picker may report back after this popup is gone, so the callback holds a handle and
    // resolves it at that moment instead of capturing this.
    platform::Handle<UIPrivacyPopup> self(this);
    const int age = m_Age;
    GameManager::Instance()->Push<UIAgePopup>([self, age](UIAgePopup* picker) {
        picker->UpdateUI([self](int chosen) {
            if (auto* popup = self.Get()) popup->SetAge(chosen);
        }, age);
    }, Constants::kPREFAB_UI_POPUP_AGE);
}

void UIPrivacyPopup::SetAge(int age)
{
    if (m_LabelOfAge) m_LabelOfAge->SetText(std::to_string(age));
    // Read back from the label, the way the player sees it.
    const std::string text = m_LabelOfAge ? m_LabelOfAge->GetText() : std::to_string(age);
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be a positive number. "25" gives 25, while "0", an empty text or "25a",
    // where parsing stops early, give -1, the value OnTouchContinue treats as no age.
    m_Age = (ec == std::errc{} && end == text.data() + text.size() && parsed > 0) ? parsed : -1;
    if (m_BtnSprite)
        m_BtnSprite->SetSpriteName(m_Age > 0 ? kACTIVE_CONTINUE_BTN_IMAGE_NAME : kDEACTIVE_CONTINUE_BTN_IMAGE_NAME);
}

void UIPrivacyPopup::OnTouchAgreePersonal()
{
    m_IsPersonalAd = !m_IsPersonalAd;
    if (m_CheckIcon) m_CheckIcon->SetActive(m_IsPersonalAd);
}

void UIPrivacyPopup::OnTouchCkeckPrivacyPolicy() { UtilManager::Instance()->OpenURL(m_Full_PrivacyPolicy); }
void UIPrivacyPopup::OnTouchCkeckTermsofService() { UtilManager::Instance()->OpenURL(m_Full_TermsofService); }

void UIPrivacyPopup::OnTouchContinue()
{
    if (m_Age == -1)
    {
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetToast(kTEXT_NEED_AGE, false, false, nullptr, 0, true);
        return;
    }
    // Without the tick the press does nothing, and no toast appears.
    if (!m_IsPersonalAd) return;
    auto* dm = DataManager::Instance();
    ::SettingData& s = dm->SettingData();
    // The tick is already certain here, so the age alone decides: 15 stores false, 16 stores true.
    s.IS_PERSONAL_AD = m_Age > kLAST_CHILD_AGE;
    s.IS_DO_NOT_SELL = true;
    s.AGE = m_Age;
    dm->SaveSettingData();
    // The answer must be on disk before the game acts on it.
    const auto stored = PreferenceManager::Instance()->Load<::SettingData>(EncryptManager::kTYPE::None);
    // A mismatch in any of the three fields just written returns before the callback is taken, so
    // the player can press continue again.
    if (stored.AGE != s.AGE || stored.IS_PERSONAL_AD != s.IS_PERSONAL_AD || stored.IS_DO_NOT_SELL != s.IS_DO_NOT_SELL)
    {
        platform::Log::Error("UIPrivacyPopup: the consent was not stored; the popup stays open");
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetToast(kTEXT_NOT_SAVED, false, false, nullptr, 0, true);
        return;
    }
    shell::PlaySfx("CANCEL");
    // Taken out before the Pop because DisposeObject clears the member. From the Pop on only this
    // local is used, so the callback runs without touching the popup.
    auto callback = std::move(m_EndCallback);
    m_EndCallback = nullptr;
    GameManager::Instance()->Pop<UIPrivacyPopup>();
    if (callback) callback();
}

void UIPrivacyPopup::DisposeObject()
{
    // Drops a callback that was never run, so a later use of this object can't call it.
    m_EndCallback = nullptr;
    SLayer::DisposeObject();
}
