/*
 * Runs the chooser and its slots. The popup's Awake collects the slots found in the template,
 * UpdateUI fills them for language or voice mode, and a touched slot reports its language back to
 * OnSelect, which only moves the mark. Nothing is stored until OnTouchConfirm, which compares the
 * choice with the language in use. Slots are reused from one filling to the next, so they are
 * hidden before filling and cleared on disposal.
 */
#include "shell/UILanguagePopup.h"

#include <cmath>

#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/PoolManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "shell/ShellServices.h"
#include "shell/UISetting.h"
#include "shell/UIToast.h"

namespace
{
using namespace platform::ui;

struct Caption
{
    const char* name;
    int text;
};
// The names are compared exactly, case included, with the language names from
// LocalizationSettings. A language added there needs a row here, or its caption id is 0.
constexpr Caption kCAPTIONS[] = {
    {"Korean", 10072},     {"English", 10073},    {"Russian", 10074},           {"Spanish", 10075},
    {"Japanese", 10076},   {"German", 10077},     {"French", 10078},            {"Indonesian", 10079},
    {"Italian", 10080},    {"Portuguese", 10081}, {"ChineseSimplified", 10082}, {"ChineseTraditional", 10083},
    {"Malay", 10084},
};
// Fixed height kept free for the slot area in Resize, however many slots are showing.
constexpr float kSLOT_ROOT_HEIGHT = 130;
}  // namespace

// ---------------------------------------------------------------- slot

int UILanguageSlot::CaptionOf(const std::string& language)
{
    for (const Caption& c : kCAPTIONS)
        if (language == c.name) return c.text;
    return 0;
}

void UILanguageSlot::Awake()
{
    m_LabelOfLanguage = FindWidget<UILabel>(GetGameObject(), "Label");
    m_NowOnObj = FindOptional(GetGameObject(), "NowOn");
    RegisterHandler(this, "OnTouchLanguage", [this] { OnTouchLanguage(); });
}

void UILanguageSlot::SetIsSelected(bool on)
{
    // The marker object is touched only on a change, which relies on m_IsSelect and the marker
    // agreeing; UpdateUI sets both together.
    if (m_IsSelect == on) return;
    m_IsSelect = on;
    if (m_NowOnObj) m_NowOnObj->SetActive(on);
}

void UILanguageSlot::UpdateUI(bool isCurrent, const std::string& language,
                              std::function<void(const std::string&)> callback)
{
    m_IsCurrent = isCurrent;
    m_Language = language;
    m_Callback = std::move(callback);
    if (m_LabelOfLanguage) m_LabelOfLanguage->SetText(shell::BundleText(CaptionOf(language)));
    // Written directly and not through SetIsSelected, whose early return would skip the marker
    // when the flag already matches but the template left the marker in another state.
    m_IsSelect = isCurrent;
    if (m_NowOnObj) m_NowOnObj->SetActive(isCurrent);
    GetGameObject()->SetName(isCurrent ? "0" : "1");
    Show();
}

void UILanguageSlot::OnTouchLanguage()
{
    shell::PlaySfx("CONFIRM");
    // Calls a copy, so the function stays alive even if the call leads to DisposeObject, which
    // clears m_Callback.
    if (auto cb = m_Callback) cb(m_Language);
}

void UILanguageSlot::DisposeObject()
{
    m_Callback = nullptr;
    SetIsSelected(false);
    Hide();
}

// ---------------------------------------------------------------- popup

void UILanguagePopup::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_Popup_Obj = FindOptional(go, "Popup");
    m_TitleLabel = FindWidget<UILabel>(go, "Popup/Title");
    m_TipLabel = FindWidget<UILabel>(go, "Popup/Tip");
    m_BG_Sprite = FindWidget<UIWidget>(go, "Popup/BG");
    m_LanguageRoot = FindOptional(go, "Popup/Slots");
    m_DivisionLine = FindOptional(go, "Popup/Line");
    m_Confirm_Btn = FindOptional(go, "Popup/Confirm");
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        // The current member value is passed as the fallback, so a template without the entry
        // keeps the default of 20 or 40.
        m_BetweenPadding = values->GetInt("m_BetweenPadding", m_BetweenPadding);
        m_TopBottomPadding = values->GetInt("m_TopBottomPadding", m_TopBottomPadding);
    }
    // Child order becomes slot order, and UpdateUI gives language i to slot i. Children without a
    // UILanguageSlot are skipped.
    if (m_LanguageRoot)
        for (size_t i = 0; i < m_LanguageRoot->ChildCount(); ++i)
            if (auto* slot = m_LanguageRoot->GetChild(i)->GetComponent<UILanguageSlot>())
                m_ListOfBtnLanguageSlot.push_back(slot);
    RegisterHandler(this, "OnTouchConfirm", [this] { OnTouchConfirm(); });
}

void UILanguagePopup::Initialization() { SLayer::Initialization(); }

void UILanguagePopup::UpdateUI(SettingState state)
{
    // None leaves the popup untouched, the earlier state and texts included.
    if (state == SettingState::None) return;
    m_MyState = state;
    if (m_TitleLabel) m_TitleLabel->SetText(shell::LocalText(state == SettingState::Voice ? 8024 : 10019));
    if (m_TipLabel) m_TipLabel->SetText(shell::LocalText(10022));
    auto* loc = LocalizationSettings::Instance();
    m_CurrentSystemLanguage = loc->GetCurrentLanguage();
    // The choice starts as the language in use, so confirming without touching a slot changes
    // nothing.
    m_SelectSystemLanguage = m_CurrentSystemLanguage;
    platform::Handle<UILanguagePopup> self(this);
    auto select = [self](const std::string& language) {
        if (self) self->OnSelect(language);
    };
    // Slots are shown again one by one as they are filled; those left over stay hidden.
    for (UILanguageSlot* slot : m_ListOfBtnLanguageSlot) slot->Hide();
    if (state == SettingState::Language)
    {
        const auto& languages = loc->GetLanguageDataList();
        // Languages beyond the template's slots are not offered.
        for (size_t i = 0; i < languages.size() && i < m_ListOfBtnLanguageSlot.size(); ++i)
            m_ListOfBtnLanguageSlot[i]->UpdateUI(languages[i].m_Language == m_CurrentSystemLanguage,
                                                 languages[i].m_Language, select);
    }
    else if (!m_ListOfBtnLanguageSlot.empty())
        m_ListOfBtnLanguageSlot[0]->UpdateUI(true, "Korean", select);
    // Has to follow the texts above, because the layout measures their printed size.
    Resize();
}

void UILanguagePopup::Resize()
{
    // Stacks the parts downwards from the top of the background, y falling at each step. With bgY
    // 0, paddings 20 and 40, and both texts 30 high: title -40, slots -90, tip -240, line -290,
    // confirm -330. The height is then 330 + 60 + 30 = 420.
    if (!m_BG_Sprite || !m_TitleLabel || !m_TipLabel) return;
    auto at = [](platform::GameObject* go, float y) {
        if (go) go->GetTransform().SetLocalPosition({0, y, 0});
    };
    const float pad = static_cast<float>(m_BetweenPadding);
    const float bgY = m_BG_Sprite->GetGameObject()->GetTransform().LocalPosition().y;
    const float titleY = bgY - static_cast<float>(m_TopBottomPadding);
    at(m_TitleLabel->GetGameObject(), titleY);
    const float rootY = titleY - m_TitleLabel->PrintedSize().y - pad;
    at(m_LanguageRoot, rootY);
    const float tipY = rootY - kSLOT_ROOT_HEIGHT - pad;
    at(m_TipLabel->GetGameObject(), tipY);
    const float lineY = tipY - m_TipLabel->PrintedSize().y - pad;
    at(m_DivisionLine, lineY);
    const float confirmY = lineY - 16 - 1.2f * pad;
    at(m_Confirm_Btn, confirmY);
    const int height = static_cast<int>(std::trunc(bgY - (confirmY - 60 - 1.5f * pad)));
    m_BG_Sprite->SetHeight(height);
    // Raising the popup by half its height, 210 for a height of 420, keeps it centred as its
    // content grows.
    at(m_Popup_Obj, static_cast<float>(height) * 0.5f);
}

void UILanguagePopup::OnSelect(const std::string& language)
{
    // A hidden slot can still hold a language from an earlier filling, so only active slots may be
    // marked.
    for (UILanguageSlot* slot : m_ListOfBtnLanguageSlot)
        slot->SetIsSelected(slot->GetGameObject()->IsActiveSelf() && slot->Language() == language);
    m_SelectSystemLanguage = language;
}

void UILanguagePopup::OnTouchConfirm()
{
    shell::PlaySfx("CONFIRM");
    // State and both languages are copied before the pop, since the members may not be usable once
    // the layer has closed.
    const SettingState state = m_MyState;
    const std::string choice = m_SelectSystemLanguage;
    const std::string current = m_CurrentSystemLanguage;
    auto* gm = GameManager::Instance();
    gm->Pop<UILanguagePopup>();
    // In voice mode confirming only closes the popup.
    if (state != SettingState::Language) return;
    // The language in use stays as it is, voice volume included.
    if (choice == current) return;
    // Korean texts come with Korean voices; other languages start muted.
    if (UISetting* setting = gm->GetObject<UISetting>()) setting->SetVoiceSlider(choice == "Korean" ? 1.0f : 0.0f);
    shell::PlaySfx("CONFIRM");
    UISetting::SetPushable(false);
    LocalizationSettings::Instance()->SetLanguage(choice);
    // Push is switched off before the language changes and then set again from the saved PUSH
    // value, so a player who had it off keeps it off.
    UISetting::SetPushable(DataManager::Instance()->SettingData().PUSH);
    UISetting::RequestRestart();
}

void UILanguagePopup::PrintLockToast()
{
    // One toast at a time: repeated touches do nothing while the last one is visible. Toasts come
    // from a pool, so a live handle alone does not prove it is on screen, and the active state is
    // checked too.
    if (UIToast* shown = a_Toast.Get(); shown && shown->GetGameObject()->IsActiveInHierarchy()) return;
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
    {
        toast->SetToast(8045, false, false, nullptr, 0, true);
        a_Toast = toast;
    }
}

void UILanguagePopup::OnEscapeEvent() { GameManager::Instance()->Pop<UILanguagePopup>(); }

void UILanguagePopup::DisposeObject()
{
    // Slots first: this drops the callbacks they were given and hides them before the layer itself
    // is disposed.
    for (UILanguageSlot* slot : m_ListOfBtnLanguageSlot) slot->DisposeObject();
    SLayer::DisposeObject();
}
