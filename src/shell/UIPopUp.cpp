#include "shell/UIPopUp.h"

#include <cmath>

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"

namespace
{
constexpr float kPadding = 30;
const char* kBUTTON_PREFAB = "Prefabs/UI/Popup/UIPopUpButton";

float LabelHeight(platform::ui::UILabel* l)
{
    if (!l) return 0;
    float h = l->PrintedSize().y;
    return h > 0 ? h : static_cast<float>(l->GetFontSize());
}

float Y(platform::GameObject* go) { return go ? go->GetTransform().LocalPosition().y : 0; }
void SetY(platform::GameObject* go, float y)
{
    if (!go) return;
    auto p = go->GetTransform().LocalPosition();
    go->GetTransform().SetLocalPosition(platform::Vec3{0, y, p.z});
}
}  // namespace

// ---------------------------------------------------------------- UIPopUpButton

void UIPopUpButton::Awake()
{
    using namespace platform::ui;
    m_Label = GetGameObject()->GetComponentInChildren<UILabel>(true);
    m_Sprite = GetGameObject()->GetComponent<UIWidget>();
    if (auto* button = GetGameObject()->GetComponent<UIButton>())
    {
        platform::Handle<UIPopUpButton> self(this);
        button->onClick.Subscribe([self] {
            if (auto* b = self.Get()) b->OnTouchButton();
        });
    }
}

void UIPopUpButton::UpdateUI(platform::Vec3 pos, const std::string& label, int spriteIndex, ButtonType type,
                             std::function<void()> action, std::function<void()> popUpExit, int cost)
{
    CacheTransform()->SetLocalPosition(pos);
    m_LabelText = label;
    m_SpriteIndex = spriteIndex;
    m_Type = type;
    m_Action = std::move(action);
    m_PopUpExit = std::move(popUpExit);
    if (m_Label)
    {
        std::string text = label;
        if ((type == ButtonType::ShowStr || type == ButtonType::ShowPin) && cost > 0)
            text += "  " + std::to_string(cost);
        m_Label->SetText(text);
    }
    // The sprite variant's look comes from the template's colour list.
    if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>(); values && m_Sprite)
    {
        auto colours = values->GetStringList("m_SpriteColors");
        if (spriteIndex >= 0 && spriteIndex < static_cast<int>(colours.size()))
            if (auto c = platform::ui::ParseColor(colours[spriteIndex])) m_Sprite->SetColor(*c);
    }
}

void UIPopUpButton::OnTouchButton()
{
    platform::Handle<UIPopUpButton> self(this);
    auto action = m_Action;
    auto exit = m_PopUpExit;
    if (action) action();
    if (exit) exit();
}

void UIPopUpButton::DisposeObject()
{
    m_Action = nullptr;
    m_PopUpExit = nullptr;
    auto* pools = PoolManager::Instance();
    if (!pools->HasKey<UIPopUpButton>()) pools->Create<UIPopUpButton>(kBUTTON_PREFAB, 2);
    pools->Push<UIPopUpButton>(this);
}

// ---------------------------------------------------------------- UIPopUp

void UIPopUp::Awake()
{
    // Pooled layers are never pushed, so they set themselves up as the registry would.
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_PopupRoot = FindOptional(go, "Root");
    m_Title_Label = FindWidget<UILabel>(go, "Title");
    m_Content_Label = FindWidget<UILabel>(go, "Content");
    m_Tip_Label = FindWidget<UILabel>(go, "Tip");
    m_Line = FindOptional(go, "Line");
    m_ButtonParent = FindOptional(go, "Buttons");
    m_CloseButton = FindOptional(go, "Close");
    if (auto* box = FindOptional(go, "Root/Box")) m_Box = box->GetComponent<UIWidget>();
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_OneBtnPos = values->GetVec3("m_OneBtnPos", m_OneBtnPos);
        m_LeftBtnPos = values->GetVec3("m_LeftBtnPos", m_LeftBtnPos);
        m_RightBtnPos = values->GetVec3("m_RightBtnPos", m_RightBtnPos);
        m_DefaultBoxHeight = values->GetInt("m_DefaultBoxHeight", m_DefaultBoxHeight);
    }
    if (m_Title_Label) m_TitleDefaultPos = m_Title_Label->GetTransform().LocalPosition();
    if (m_CloseButton)
    {
        if (auto* b = m_CloseButton->GetComponent<UIButton>())
        {
            platform::Handle<UIPopUp> self(this);
            b->onClick.Subscribe([self] {
                if (auto* p = self.Get()) p->OnEscapeEvent();
            });
        }
        m_CloseButton->SetActive(false);
    }
    ResetPopup();
}

const std::string& UIPopUp::TitleText() const
{
    static const std::string empty;
    return m_Title_Label ? m_Title_Label->GetText() : empty;
}
const std::string& UIPopUp::ContentText() const
{
    static const std::string empty;
    return m_Content_Label ? m_Content_Label->GetText() : empty;
}
const std::string& UIPopUp::TipText() const
{
    static const std::string empty;
    return m_Tip_Label ? m_Tip_Label->GetText() : empty;
}

void UIPopUp::SetTextFromLocal(int title, int content, int tip)
{
    ApplyTexts(title ? shell::LocalText(title) : "", shell::LocalText(content), tip ? shell::LocalText(tip) : "");
}

void UIPopUp::SetTextFromBundle(int title, int content, int tip)
{
    ApplyTexts(title ? shell::BundleText(title) : "", shell::BundleText(content), tip ? shell::BundleText(tip) : "");
}

void UIPopUp::SetTextFromString(const std::string& title, const std::string& content, const std::string& tip)
{
    ApplyTexts(title, content, tip);
}

void UIPopUp::ApplyTexts(const std::string& title, const std::string& content, const std::string& tip)
{
    m_IsHaveTitle = !title.empty();
    m_IsHaveTip = !tip.empty();
    if (m_Title_Label) m_Title_Label->SetText(title);
    if (m_Content_Label) m_Content_Label->SetText(content);
    if (m_Tip_Label) m_Tip_Label->SetText(tip);
    RePositionElements();
}

void UIPopUp::RePositionElements()
{
    m_BoxHeight = m_DefaultBoxHeight;
    platform::GameObject* title = m_Title_Label ? m_Title_Label->GetGameObject() : nullptr;
    platform::GameObject* content = m_Content_Label ? m_Content_Label->GetGameObject() : nullptr;
    platform::GameObject* tip = m_Tip_Label ? m_Tip_Label->GetGameObject() : nullptr;
    if (title) title->GetTransform().SetLocalPosition(m_TitleDefaultPos);
    if (m_IsHaveTitle)
    {
        if (title) title->SetActive(true);
        SetY(content, m_TitleDefaultPos.y - (LabelHeight(m_Title_Label) + kPadding));
    }
    else
    {
        if (title) title->SetActive(false);
        SetY(content, m_TitleDefaultPos.y);
    }
    platform::GameObject* reference = content;
    float referenceHeight = LabelHeight(m_Content_Label);
    if (m_IsHaveTip)
    {
        if (tip) tip->SetActive(true);
        SetY(tip, Y(content) - (LabelHeight(m_Content_Label) + kPadding));
        reference = tip;
        referenceHeight = LabelHeight(m_Tip_Label);
    }
    else if (tip)
    {
        tip->SetActive(false);
    }
    SetY(m_Line, Y(reference) - (referenceHeight + kPadding));
    const float lineHeight = 2;
    const float boxTop = m_DefaultBoxHeight / 2.0f;
    m_BoxHeight = static_cast<int>(boxTop - Y(m_Line) + lineHeight + (2.5f * kPadding + 60));
    if (m_Box) m_Box->SetHeight(m_BoxHeight);
    if (m_PopupRoot) SetY(m_PopupRoot, std::trunc((m_BoxHeight - m_DefaultBoxHeight) * 0.5f));
}

void UIPopUp::ButtonNewSetting(platform::Vec3 pos, const std::string& label, int spriteIndex, ButtonType type,
                               std::function<void()> action, int cost)
{
    auto* pools = PoolManager::Instance();
    if (!pools->HasKey<UIPopUpButton>()) pools->Create<UIPopUpButton>(kBUTTON_PREFAB, 1);
    platform::GameObject* parent = m_ButtonParent ? m_ButtonParent : GetGameObject();
    UIPopUpButton* button = pools->Pop<UIPopUpButton>(&parent->GetTransform());
    if (!button) return;
    // Buttons follow the grown box: their row sits below the decoration line.
    pos.y = Y(m_Line) - (kPadding + 2 + 30);
    platform::Handle<UIPopUp> self(this);
    button->UpdateUI(pos, label, spriteIndex, type, std::move(action), [self] {
        if (auto* p = self.Get()) p->DisposeObject();
    }, cost);
    button->Show();
    m_ButtonList.emplace_back(button);
}

void UIPopUp::SetTitleColor(bool red)
{
    if (!m_Title_Label) return;
    m_Title_Label->SetColor(red ? platform::Color{m_TitleRed[0], m_TitleRed[1], m_TitleRed[2], m_TitleRed[3]}
                                : platform::Color::White());
    if (m_Content_Label) m_Content_Label->SetColor(platform::Color::White());
}

void UIPopUp::ShowCloseButton(bool on)
{
    if (m_CloseButton) m_CloseButton->SetActive(on);
}

void UIPopUp::Show()
{
    SLayer::Show();
    GameManager::Instance()->AddPopup(this);
}

void UIPopUp::OnEscapeEvent()
{
    if (m_IsDontEscapeEvent) return;
    if (m_EscapeCallback)
    {
        auto cb = std::move(m_EscapeCallback);
        m_EscapeCallback = nullptr;
        cb();
    }
    DisposeObject();
}

void UIPopUp::ResetPopup()
{
    m_IsHaveTip = m_IsHaveTitle = false;
    m_EscapeCallback = nullptr;
    if (m_CloseButton) m_CloseButton->SetActive(false);
}

void UIPopUp::DisposeObject()
{
    // A popup closes once per opening, even when a callback closes it again.
    if (m_Closing || !GetGameObject()->IsActiveSelf()) return;
    m_Closing = true;
    platform::Handle<UIPopUp> self(this);
    if (m_DisposeCallback)
    {
        auto cb = std::move(m_DisposeCallback);
        m_DisposeCallback = nullptr;
        cb();
    }
    if (!self) return;
    m_IsDontEscapeEvent = false;
    ResetPopup();
    if (m_Title_Label)
    {
        m_Title_Label->GetTransform().SetLocalPosition(m_TitleDefaultPos);
        m_Title_Label->GetGameObject()->SetActive(true);
    }
    GameManager::Instance()->RemovePopup(this);
    auto buttons = std::move(m_ButtonList);
    m_ButtonList.clear();
    for (auto& b : buttons)
        if (auto* button = b.Get()) button->DisposeObject();
    PoolManager::Instance()->Push<UIPopUp>(this);
    m_Closing = false;
    if (m_IsExitEvent)
    {
        m_IsExitEvent = false;
        auto cb = std::move(m_ExitCallback);
        m_ExitCallback = nullptr;
        if (cb) cb();
    }
}
