/*
 * Builds pooled dialogs whose box grows with their text, together with the pooled buttons under
 * it. Setting the texts starts a layout that runs from title to content, tip and decoration line,
 * each placed from the measured height of the one above. Buttons are added after that, because
 * their row is placed from the line and the padding the layout leaves behind. Touching a button
 * runs its action and then closes the popup. Closing resets the dialog and returns both buttons
 * and popup to their pools, so whatever an opening changes must be undone or set again.
 */
#include "shell/UIPopUp.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/VNSelectData.h"
#include "shell/ShellServices.h"
#include "story_screens/UIRewardSlot.h"

namespace
{
const char* kBUTTON_PREFAB = "Prefabs/UI/Popup/UIPopUpButton";
constexpr int kVALUE_HINT_AD_PER_DAY = 30040;
constexpr int kTEXT_AD_REMAIN = 999;
// An index into the template's look list, so that list needs at least six entries for it to apply;
// with fewer, UpdateUI falls back to the plain look.
constexpr int kLOOK_NO_ADS_LEFT = 5;
// The alternative layouts' texts.
constexpr int kTEXT_LINK_TITLE = 9003;
constexpr int kTEXT_LINK_FAILED_TITLE = 9004;
constexpr int kTEXT_LINK_FAILED_CONTENT = 9005;
constexpr int kTEXT_LANGUAGE_TITLE = 9006;
constexpr int kTEXT_LANGUAGE_TIP = 9007;

// Measures what an element takes up in the stacked layout. A label counts by its printed text, not
// its widget size, and a missing widget or empty label counts as 0, so it leaves only the padding.
float Height(platform::ui::UIWidget* w)
{
    if (!w) return 0;
    if (auto* l = dynamic_cast<platform::ui::UILabel*>(w))
    {
        if (l->GetText().empty()) return 0;
        return l->PrintedSize().y;
    }
    return static_cast<float>(w->Height());
}

platform::GameObject* Obj(platform::Component* c) { return c ? c->GetGameObject() : nullptr; }
// A missing object reads as 0, which lets the layout sums go on when a template lacks a part.
float Y(platform::GameObject* go) { return go ? go->GetTransform().LocalPosition().y : 0; }
float Y(platform::Component* c) { return Y(Obj(c)); }
void Place(platform::GameObject* go, platform::Vec3 p)
{
    if (go) go->GetTransform().SetLocalPosition(p);
}
void Place(platform::Component* c, platform::Vec3 p) { Place(Obj(c), p); }
// Sets x and z to 0 as well, so it suits only elements centred in their parent; an offset from the
// template is lost.
void SetY(platform::GameObject* go, float y) { Place(go, platform::Vec3{0, y, 0}); }
void SetY(platform::Component* c, float y) { SetY(Obj(c), y); }
void Active(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
void Active(platform::Component* c, bool on) { Active(Obj(c), on); }

// Falls back both when the key is absent and when its value does not parse as a colour.
platform::Color ColorValue(const platform::ui::Json& j, const char* key, platform::Color fallback)
{
    if (!j.contains(key)) return fallback;
    auto c = platform::ui::ParseColor(j[key]);
    return c ? *c : fallback;
}
}  // namespace

// ---------------------------------------------------------------- UIPopUpButton

void UIPopUpButton::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_ButtonLabelText = FindWidget<UILabel>(go, "Label");
    m_ButtonSprite = go->GetComponent<UIWidget>();
    m_AD_Root = FindOptional(go, "AD");
    m_PIN_Root = FindOptional(go, "PIN");
    m_STR_Root = FindOptional(go, "STR");
    if (m_AD_Root) m_AdRemainText = FindWidget<UILabel>(m_AD_Root, "Text");
    if (m_PIN_Root) m_NeedPinText = FindWidget<UILabel>(m_PIN_Root, "Text");
    if (m_STR_Root) m_NeedStrText = FindWidget<UILabel>(m_STR_Root, "Text");
    // The colours are read before any look is applied. UpdateUI returns to them when a look is
    // missing, which would fail if they were taken from an already tinted button.
    if (m_ButtonLabelText) m_DefaultFontColor = m_ButtonLabelText->GetColor();
    if (m_ButtonSprite) m_DefaultButtonColor = m_ButtonSprite->GetColor();
    if (auto* values = go->GetComponent<UITemplateValues>())
        if (const Json* list = values->Raw("m_ButtonSpriteList"); list && list->is_array())
            for (const Json& v : *list)
            {
                // Entries that are not objects are dropped, and later looks move down: in a list
                // of look, number, look, the second look gets index 1.
                if (!v.is_object()) continue;
                UIPopUpSpriteButtonData d;
                d.m_IsSpriteMode = v.value("m_IsSpriteMode", true);
                d.m_ButtonSpriteName = v.value("m_ButtonSpriteName", std::string());
                d.m_SpriteIndex = v.value("m_SpriteIndex", 0);
                d.m_Explain = v.value("m_Explain", std::string());
                d.m_PosX = v.value("m_PosX", 0.0f);
                // The record's own initial value is the fallback, so a look may leave out any
                // colour.
                d.m_FontColor = ColorValue(v, "m_FontColor", d.m_FontColor);
                d.m_FontEffectColor = ColorValue(v, "m_FontEffectColor", d.m_FontEffectColor);
                d.m_ButtonColor = ColorValue(v, "m_ButtonColor", d.m_ButtonColor);
                m_ButtonSpriteList.push_back(std::move(d));
            }
    if (auto* button = go->GetComponent<UIButton>())
    {
        platform::Handle<UIPopUpButton> self(this);
        button->onClick.Subscribe([self] {
            if (auto* b = self.Get()) b->OnTouchButton();
        });
    }
}

const std::string& UIPopUpButton::LabelText() const
{
    static const std::string empty;
    return m_ButtonLabelText ? m_ButtonLabelText->GetText() : empty;
}

// Reports the cost part by its active state. UpdateUI switches on at most one of the three, so the
// order of the checks does not matter after it has run.
std::string UIPopUpButton::CostRoot() const
{
    if (m_AD_Root && m_AD_Root->IsActiveSelf()) return "AD";
    if (m_PIN_Root && m_PIN_Root->IsActiveSelf()) return "PIN";
    if (m_STR_Root && m_STR_Root->IsActiveSelf()) return "STR";
    return "";
}

std::string UIPopUpButton::CostText() const
{
    const std::string root = CostRoot();
    platform::ui::UILabel* l = root == "AD" ? m_AdRemainText : root == "PIN" ? m_NeedPinText
                                                             : root == "STR" ? m_NeedStrText
                                                                             : nullptr;
    return l ? l->GetText() : std::string();
}

// Prepares a button that may come from the pool with the state of its last use, so label, actions,
// type and cost parts are set anew. The look is chosen last, because an ad button can replace the
// requested index.
void UIPopUpButton::UpdateUI(platform::Vec3 pos, const std::string& label, int spriteIndex, ButtonType type,
                             std::function<void()> action, std::function<void()> popUpExit, int cost)
{
    CacheTransform()->SetLocalPosition(pos);
    if (m_ButtonLabelText) m_ButtonLabelText->SetText(label);
    m_Callback = std::move(action);
    m_PopUpExit = std::move(popUpExit);
    m_ButtonType = type;
    // All three parts are switched, not just the wanted one, so a pooled button drops the cost
    // part of its last use.
    Active(m_AD_Root, type == ButtonType::ShowAD);
    Active(m_STR_Root, type == ButtonType::ShowStr);
    Active(m_PIN_Root, type == ButtonType::ShowPin);
    switch (type)
    {
        case ButtonType::ShowAD:
        {
            const ::UserData* user = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
            // Without user data the count is 0, which also leads to the look for no ads left.
            const int left = user ? user->AD.HINT_AD_COUNT : 0;
            const int perDay = TableManager::Instance()->GetValue(kVALUE_HINT_AD_PER_DAY);
            if (m_AdRemainText)
                m_AdRemainText->SetText(TextManager::FormatText(shell::BundleText(kTEXT_AD_REMAIN),
                                                                {std::to_string(left), std::to_string(perDay)}));
            // Overrides the caller's look but leaves the action in place, so a touch still runs
            // it.
            if (left <= 0) spriteIndex = kLOOK_NO_ADS_LEFT;
            break;
        }
        case ButtonType::ShowStr:
            if (m_NeedStrText) m_NeedStrText->SetText(std::to_string(cost));
            break;
        case ButtonType::ShowPin:
            if (m_NeedPinText) m_NeedPinText->SetText(std::to_string(cost));
            break;
        default: break;
    }
    // A template without looks keeps its own colours. The requested index is stored as given,
    // without a range check.
    if (m_ButtonSpriteList.empty())
    {
        Place(m_ButtonLabelText, platform::Vec3{0, 0, 0});
        m_SpriteIndex = spriteIndex;
        return;
    }
    if (spriteIndex < 0 || spriteIndex >= static_cast<int>(m_ButtonSpriteList.size()))
    {
        // A look the template lacks: the plain look, centred.
        platform::Log::Error("UIPopUpButton: no button look " + std::to_string(spriteIndex) + " in the template");
        // -1 tells that no template look is in use. The colours are set back because a pooled
        // button may still wear its last look.
        m_SpriteIndex = -1;
        m_SpriteName.clear();
        Place(m_ButtonLabelText, platform::Vec3{0, 0, 0});
        if (m_ButtonLabelText) m_ButtonLabelText->SetColor(m_DefaultFontColor);
        SetLook(m_DefaultButtonColor);
        return;
    }
    const UIPopUpSpriteButtonData& look = m_ButtonSpriteList[spriteIndex];
    m_SpriteIndex = spriteIndex;
    m_SpriteName = look.m_ButtonSpriteName;
    Place(m_ButtonLabelText, platform::Vec3{look.m_PosX, 0, 0});
    if (m_ButtonLabelText)
    {
        m_ButtonLabelText->SetColor(look.m_FontColor);
        m_ButtonLabelText->SetEffectColor(look.m_FontEffectColor);
    }
    SetLook(look.m_ButtonColor);
}

// Applies a colour to the sprite and to the button component together; setting the sprite alone
// would last only until the next press.
void UIPopUpButton::SetLook(platform::Color color)
{
    if (m_ButtonSprite) m_ButtonSprite->SetColor(color);
    // The button's own tint returns to this colour after a press.
    if (auto* button = GetGameObject()->GetComponent<platform::ui::UIButton>()) button->SetDefaultColor(color);
}

void UIPopUpButton::OnTouchButton()
{
    // Both functions are copied before they run. The action may close the popup, which disposes
    // this button and clears the members, and a function must not be destroyed while it is
    // running.
    auto action = m_Callback;
    auto exit = m_PopUpExit;
    if (action) action();
    // The exit runs after the action even if the action closed the popup already; the popup's
    // DisposeObject ignores a call while it is inactive.
    if (exit) exit();
}

void UIPopUpButton::DisposeObject()
{
    // Dropping the functions releases whatever they captured while the button waits in the pool.
    m_Callback = nullptr;
    m_PopUpExit = nullptr;
    auto* pools = PoolManager::Instance();
    // Push needs a pool for this type, so one is created if no popup has done so yet.
    if (!pools->HasKey<UIPopUpButton>()) pools->Create<UIPopUpButton>(kBUTTON_PREFAB, 2);
    pools->Push<UIPopUpButton>(this);
}

// ---------------------------------------------------------------- UIPopUp

void UIPopUp::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    // Parts the template lacks stay null, and the Active, Place, Y and Height helpers accept null,
    // so one class can serve templates with different parts.
    m_PopupRoot = FindOptional(go, "Root");
    m_Title_Label = FindWidget<UILabel>(go, "Root/Title");
    m_Content_Label = FindWidget<UILabel>(go, "Root/Content");
    m_Tip_Label = FindWidget<UILabel>(go, "Root/Tip");
    if (auto* line = FindOptional(go, "Root/Line")) m_BottomDecoLine = line->GetComponent<UIWidget>();
    if (auto* box = FindOptional(go, "Root/Box")) m_PopBox_Sprite = box->GetComponent<UIWidget>();
    if (auto* slot = FindOptional(go, "Root/ItemSlot")) m_ItemSlot = slot->GetComponent<UIRewardSlot>();
    m_DefaultCorner = FindOptional(go, "Root/DefaultCorner");
    m_SpecialCorner = FindOptional(go, "Root/SpecialCorner");
    m_ButtonParent = FindOptional(go, "Root/Buttons");
    m_CloseButton = FindOptional(go, "Root/Close");
    m_Setting_Root = FindOptional(go, "Root/Setting");
    m_GoogleLink_Root = FindOptional(go, "Root/Setting/GoogleLink");
    m_GoogleLinkBtn = FindOptional(go, "Root/Setting/GoogleLink/LinkButton");
    m_LinkFailed_Root = FindOptional(go, "Root/Setting/LinkFailed");
    m_Language_Root = FindOptional(go, "Root/Setting/Language");
    m_Language_Select_Root = FindOptional(go, "Root/Setting/Language/List");
    m_Downloading_Root = FindOptional(go, "Root/Setting/Downloading");
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        // The current member value is passed as the fallback, so a template only has to name the
        // values it changes.
        m_OneButtonPos = values->GetVec3("m_OneButtonPos", m_OneButtonPos);
        auto two = values->GetVec3List("m_TwoButtonPos");
        // Both bounds are needed: a shorter list leaves the remaining positions at their defaults,
        // and extra entries are ignored.
        for (size_t i = 0; i < 2 && i < two.size(); ++i) m_TwoButtonPos[i] = two[i];
        auto three = values->GetVec3List("m_ThreeButtonPos");
        for (size_t i = 0; i < 3 && i < three.size(); ++i) m_ThreeButtonPos[i] = three[i];
        m_TitleDefaultPos = values->GetVec3("m_TitleDefaultPos", m_TitleDefaultPos);
        m_TitleSpecialPos = values->GetVec3("m_TitleSpecialPos", m_TitleSpecialPos);
        m_DefaultBoxSize = values->GetVec3("m_DefaultBoxSize", m_DefaultBoxSize);
        m_Color_White = values->GetColor("m_Color_White", m_Color_White);
        m_Color_Red = values->GetColor("m_Color_Red", m_Color_Red);
        m_Color_Yellow = values->GetColor("m_Color_Yellow", m_Color_Yellow);
        m_Color_Grey = values->GetColor("m_Color_Grey", m_Color_Grey);
        m_Color_Blue = values->GetColor("m_Color_Blue", m_Color_Blue);
    }
    if (m_CloseButton)
        if (auto* b = m_CloseButton->GetComponent<UIButton>())
        {
            platform::Handle<UIPopUp> self(this);
            // The close button answers as the back key does, whatever the back-key flag says.
            b->onClick.Subscribe([self] {
                if (auto* p = self.Get())
                {
                    p->m_IsDontEscapeEvent = false;
                    p->OnEscapeEvent();
                }
            });
        }
    // Comes after the template values are read, because the reset uses the title position and the
    // white colour.
    ResetPopup();
}

const std::string& UIPopUp::TitleText() const
{
    // The static string gives the returned reference something that outlives the call when there
    // is no label.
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
// Tests the slot's own active flag, not its parents', so the answer holds while the popup itself
// is still inactive.
bool UIPopUp::IsItemSlotShown() const { return m_ItemSlot && m_ItemSlot->GetGameObject()->IsActiveSelf(); }
bool UIPopUp::IsCloseButtonShown() const { return m_CloseButton && m_CloseButton->IsActiveSelf(); }
bool UIPopUp::IsSpecialCornerShown() const { return m_SpecialCorner && m_SpecialCorner->IsActiveSelf(); }
float UIPopUp::RootY() const { return Y(m_PopupRoot); }
float UIPopUp::TitleY() const { return Y(m_Title_Label); }
float UIPopUp::ContentY() const { return Y(m_Content_Label); }
float UIPopUp::TipY() const { return Y(m_Tip_Label); }
float UIPopUp::LineY() const { return Y(m_BottomDecoLine); }
platform::Color UIPopUp::TitleColor() const
{
    return m_Title_Label ? m_Title_Label->GetColor() : platform::Color::White();
}
platform::Color UIPopUp::ContentColor() const
{
    return m_Content_Label ? m_Content_Label->GetColor() : platform::Color::White();
}

// An id of 0 means no title or no tip, and the layout then closes the gap. The content id is
// looked up whatever its value.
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

// Replaces the content without a new layout, so the box and the button row keep the size and place
// of the last ApplyTexts.
void UIPopUp::MainStringText(const std::string& text)
{
    if (m_Content_Label) m_Content_Label->SetText(text);
}
void UIPopUp::MainLocalText(int id) { MainStringText(shell::LocalText(id)); }
void UIPopUp::MainBundleText(int id) { MainStringText(shell::BundleText(id)); }

void UIPopUp::ApplyTexts(const std::string& title, const std::string& content, const std::string& tip)
{
    // The two flags come from the texts, and RePositionElements reads them, so they are set before
    // it runs.
    m_IsHaveTitle = !title.empty();
    m_IsHaveTip = !tip.empty();
    if (m_Title_Label) m_Title_Label->SetText(title);
    if (m_Content_Label) m_Content_Label->SetText(content);
    if (m_Tip_Label) m_Tip_Label->SetText(tip);
    // Runs after the labels have their texts, because the heights are measured from the printed
    // text.
    RePositionElements();
}

// Stacks the elements downwards, y falling, then fits the box around them and re-centres the
// popup. It starts from the default box and corner so that an earlier layout leaves no trace. The
// numbers in the steps below assume a title at y 200 that is 40 high, and a padding of 30.
void UIPopUp::RePositionElements()
{
    const float P = a_Padding = 30;
    m_BoxHeight = static_cast<int>(m_DefaultBoxSize.y);
    if (m_PopBox_Sprite) m_PopBox_Sprite->SetHeight(m_BoxHeight);
    Active(m_DefaultCorner, true);
    Active(m_SpecialCorner, false);
    if (m_IsHaveTitle)
    {
        Active(m_Title_Label, true);
        // The slot layout applies only if the slot is already active, so SetObjectPopup has to
        // come before the texts are set. It is also reached only with a title; without one the
        // slot is not placed here.
        if (IsItemSlotShown())
        {
            Place(m_Title_Label, m_TitleSpecialPos);
            Active(m_DefaultCorner, false);
            Active(m_SpecialCorner, true);
            // The title moves to its special place first, since the slot hangs from it: 200 - (40
            // + 70 + 30) puts the slot at 60, and the content then lands at 60 - (30 + 70) = -40.
            SetY(m_ItemSlot, TitleY() - (Height(m_Title_Label) + 70 + P));
            SetY(m_Content_Label, Y(m_ItemSlot) - (P + 70));
        }
        else
        {
            // Without a slot the content follows the title directly: 200 - (40 + 30) = 130.
            SetY(m_Content_Label, TitleY() - (Height(m_Title_Label) + P));
        }
    }
    else
    {
        if (m_Title_Label) m_Title_Label->SetText("");
        Active(m_Title_Label, false);
        // With no title the content takes the title's place, so the text starts at the top of the
        // box.
        Place(m_Content_Label, Obj(m_Title_Label) ? Obj(m_Title_Label)->GetTransform().LocalPosition() : m_TitleDefaultPos);
    }
    // Tracks the lowest text, from which the decoration line hangs: the content, or the tip if
    // there is one.
    platform::ui::UIWidget* reference = m_Content_Label;
    if (m_IsHaveTip)
    {
        Active(m_Tip_Label, true);
        SetY(m_Tip_Label, ContentY() - (Height(m_Content_Label) + P));
        reference = m_Tip_Label;
    }
    else
    {
        if (m_Tip_Label) m_Tip_Label->SetText("");
        Active(m_Tip_Label, false);
    }
    // For content at 130 that is 60 high and no tip, the line lands at 130 - (60 + 30) = 40.
    SetY(m_BottomDecoLine, Y(reference) - (Height(reference) + P));
    // The distance from the box's y to the line, plus the line and a fixed 135 for the button row
    // (2.5 * 30 + 60). With the box at 250, the line at 40 and 4 high, this is 250 - 40 + 4 + 135
    // = 349.
    m_BoxHeight = static_cast<int>(Y(m_PopBox_Sprite) - LineY() + Height(m_BottomDecoLine) + (2.5f * P + 60));
    if (m_PopBox_Sprite) m_PopBox_Sprite->SetHeight(m_BoxHeight);
    // Moves the popup up by half its growth so that it stays centred: with a default height of
    // 300, 349 gives 24.5, cut to 24. A box smaller than the default moves it down instead.
    if (m_PopupRoot) SetY(m_PopupRoot, std::trunc((m_BoxHeight - m_DefaultBoxSize.y) * 0.5f));
}

// Adds one pooled button and remembers it for closing. Only the x of the given position is kept; y
// and z are replaced from the decoration line. With the line at 40 and 4 high and a padding of 30,
// the row lands at 40 - (30 + 4 + 30) = -24. The texts therefore have to be set first, since a
// button is not moved by a later layout.
void UIPopUp::ButtonNewSetting(platform::Vec3 pos, const std::string& label, int spriteIndex,
                               std::function<void()> action, ButtonType type, int cost)
{
    auto* pools = PoolManager::Instance();
    if (!pools->HasKey<UIPopUpButton>()) pools->Create<UIPopUpButton>(kBUTTON_PREFAB, 1);
    platform::GameObject* parent = m_ButtonParent ? m_ButtonParent : GetGameObject();
    UIPopUpButton* button = pools->Pop<UIPopUpButton>(&parent->GetTransform());
    // If the pool gives no button, the popup simply opens without it.
    if (!button) return;
    // Every button row follows the grown box: it sits below the decoration line.
    pos.y = LineY() - (a_Padding + Height(m_BottomDecoLine) + 30);
    pos.z = m_BottomDecoLine ? m_BottomDecoLine->GetTransform().LocalPosition().z : 0;
    // The exit function closes the popup through a handle, so a button whose action destroyed the
    // popup does no harm.
    platform::Handle<UIPopUp> self(this);
    button->UpdateUI(pos, label, spriteIndex, type, std::move(action), [self] {
        if (auto* p = self.Get()) p->DisposeObject();
    }, cost);
    button->Show();
    // DisposeObject returns the buttons found in this list; one left out would stay on the popup
    // when it is reused.
    m_ButtonList.emplace_back(button);
}

// The left and right variants take entries 0 and 1 of the two-button positions. The Local and
// Bundle forms only look up the label and end here, so a change to placement belongs in the String
// form.
void UIPopUp::LeftButtonStringSetting(const std::string& label, int spriteIndex, std::function<void()> action,
                                      ButtonType type, int cost)
{
    ButtonNewSetting(m_TwoButtonPos[0], label, spriteIndex, std::move(action), type, cost);
}
void UIPopUp::LeftButtonLocalSetting(int label, int spriteIndex, std::function<void()> action, ButtonType type,
                                     int cost)
{
    LeftButtonStringSetting(shell::LocalText(label), spriteIndex, std::move(action), type, cost);
}
void UIPopUp::LeftButtonBundleSetting(int label, int spriteIndex, std::function<void()> action, ButtonType type,
                                      int cost)
{
    LeftButtonStringSetting(shell::BundleText(label), spriteIndex, std::move(action), type, cost);
}
void UIPopUp::RightButtonStringSetting(const std::string& label, int spriteIndex, std::function<void()> action,
                                       ButtonType type, int cost)
{
    ButtonNewSetting(m_TwoButtonPos[1], label, spriteIndex, std::move(action), type, cost);
}
void UIPopUp::RightButtonLocalSetting(int label, int spriteIndex, std::function<void()> action, ButtonType type,
                                      int cost)
{
    RightButtonStringSetting(shell::LocalText(label), spriteIndex, std::move(action), type, cost);
}
void UIPopUp::RightButtonBundleSetting(int label, int spriteIndex, std::function<void()> action, ButtonType type,
                                       int cost)
{
    RightButtonStringSetting(shell::BundleText(label), spriteIndex, std::move(action), type, cost);
}
// The three-button forms take no type or cost and pass Default and 0, so they cannot show an ad,
// pin or strength part.
void UIPopUp::ThreeLeftButtonLocalSetting(int label, int spriteIndex, std::function<void()> action)
{
    ButtonNewSetting(m_ThreeButtonPos[0], shell::LocalText(label), spriteIndex, std::move(action), ButtonType::Default, 0);
}
void UIPopUp::ThreeCenterButtonLocalSetting(int label, int spriteIndex, std::function<void()> action)
{
    ButtonNewSetting(m_ThreeButtonPos[1], shell::LocalText(label), spriteIndex, std::move(action), ButtonType::Default, 0);
}
void UIPopUp::ThreeRightButtonLocalSetting(int label, int spriteIndex, std::function<void()> action)
{
    ButtonNewSetting(m_ThreeButtonPos[2], shell::LocalText(label), spriteIndex, std::move(action), ButtonType::Default, 0);
}
// Uses the single-button position. Nothing checks how many buttons were added, so mixing this with
// the left and right forms is up to the caller.
void UIPopUp::OneButtonStringSetting(const std::string& label, int spriteIndex, std::function<void()> action,
                                     ButtonType type, int cost)
{
    ButtonNewSetting(m_OneButtonPos, label, spriteIndex, std::move(action), type, cost);
}

// Shows the required item and its quantity in the popup's slot. It does nothing without a payment
// or a slot. The layout is not run here, so the texts should be set afterwards.
void UIPopUp::SetObjectPopup(const VNSelectPayData* a_Pay)
{
    if (!a_Pay || !m_ItemSlot) return;
    // The slot wakes with the popup; a popup just taken from the pool is about to show anyway.
    GetGameObject()->SetActive(true);
    // The slot's own flag is what IsItemSlotShown reads when the texts are laid out.
    m_ItemSlot->GetGameObject()->SetActive(true);
    ItemQtyData item(a_Pay->NEED_INDEX, a_Pay->NEED_QTY);
    m_ItemSlot->SetMySlot(item);
}

platform::Color UIPopUp::ColorOf(PLABEL_COLOR color) const
{
    switch (color)
    {
        case PLABEL_COLOR::WHITE: return m_Color_White;
        case PLABEL_COLOR::RED: return m_Color_Red;
        case PLABEL_COLOR::YELLOW: return m_Color_Yellow;
        case PLABEL_COLOR::GREY: return m_Color_Grey;
        case PLABEL_COLOR::BLUE: return m_Color_Blue;
    }
    // Reached only by a value outside the listed colours, for example one cast from a number.
    return platform::Color::White();
}

// A type that matches no label is ignored. The colour lasts until ResetPopup turns the three
// labels white on closing.
void UIPopUp::SetTextColor(PLABEL_TYPE type, PLABEL_COLOR color)
{
    platform::ui::UILabel* label = type == PLABEL_TYPE::TITLE_LABEL     ? m_Title_Label
                                   : type == PLABEL_TYPE::CONTENT_LABEL ? m_Content_Label
                                   : type == PLABEL_TYPE::TIP_LABEL     ? m_Tip_Label
                                                                        : nullptr;
    if (label) label->SetColor(ColorOf(color));
}

void UIPopUp::PrintCloseBtn()
{
    // Returning early when the button is already shown keeps repeated calls out of the log.
    if (!m_CloseButton || m_CloseButton->IsActiveSelf()) return;
    platform::Log::Info("activate close btn");
    m_CloseButton->SetActive(true);
}

// Joins the back-key queue before showing; DisposeObject takes the same entry out again.
void UIPopUp::Show()
{
    GameManager::Instance()->AddPopup(this);
    SLayer::Initialization();
    SLayer::Show();
}

void UIPopUp::OnEscapeEvent()
{
    // A blocked popup drops the back key entirely: the escape callback is kept and not run.
    if (m_IsDontEscapeEvent) return;
    if (m_EscapeCallback)
    {
        // The callback is emptied before it runs, so an escape raised from inside it cannot run it
        // twice. If it closes the popup itself, the DisposeObject below finds the popup inactive
        // and returns.
        auto cb = std::move(m_EscapeCallback);
        m_EscapeCallback = nullptr;
        cb();
    }
    DisposeObject();
}

// Brings back the parts that the various layouts hide or move, so a popup from the pool starts
// alike whichever layout it had. It leaves texts and buttons alone: the texts are set on the next
// opening, and DisposeObject handles the buttons.
void UIPopUp::ResetPopup()
{
    Active(m_CloseButton, false);
    Active(m_Setting_Root, false);
    Active(m_ItemSlot, false);
    Active(m_SpecialCorner, false);
    Active(m_DefaultCorner, true);
    Active(m_BottomDecoLine, true);
    Place(m_Title_Label, m_TitleDefaultPos);
    Active(m_Title_Label, true);
    Active(m_Tip_Label, true);
    Active(m_Content_Label, true);
    for (auto* l : {m_Title_Label, m_Content_Label, m_Tip_Label})
        if (l) l->SetColor(m_Color_White);
}

void UIPopUp::DisposeObject()
{
    // A popup closes once per opening, even when a callback closes it again.
    if (m_Closing || !GetGameObject()->IsActiveSelf()) return;
    // Stays set while the dispose callback runs, so a close requested from inside it stops at the
    // check above.
    m_Closing = true;
    platform::Handle<UIPopUp> self(this);
    if (m_DisposeCallback)
    {
        // Moved out so that the callback runs once and may set a new one without destroying the
        // function being run.
        auto cb = std::move(m_DisposeCallback);
        m_DisposeCallback = nullptr;
        cb();
    }
    // The callback may have destroyed this popup, so the handle is checked before any member is
    // touched again.
    if (!self) return;
    // The flag and the escape callback belong to one opening; left in place, they would block or
    // surprise the next user of the pooled popup.
    m_IsDontEscapeEvent = false;
    m_EscapeCallback = nullptr;
    ResetPopup();
    Place(m_Title_Label, m_TitleDefaultPos);
    Active(m_Title_Label, true);
    // This popup's own entry leaves the back-key queue, whichever popup was opened first.
    GameManager::Instance()->RemovePopup(this);
    // The list is taken over by a local first, so the member is already empty while the buttons go
    // back to their own pool.
    auto buttons = std::move(m_ButtonList);
    m_ButtonList.clear();
    for (auto& b : buttons)
        if (auto* button = b.Get()) button->DisposeObject();
    PoolManager::Instance()->Push<UIPopUp>(this);
    // Cleared before the exit callback, because that callback may take this same popup from the
    // pool, open it and need to close it again.
    m_Closing = false;
    if (m_IsExitEvent)
    {
        // Flag and callback are both cleared before the call, so values set by a reopening inside
        // it are not wiped out afterwards.
        m_IsExitEvent = false;
        auto cb = std::move(m_ExitCallback);
        m_ExitCallback = nullptr;
        if (cb) cb();
    }
}

// ---------------------------------------------------------------- alternative layouts

void UIPopUp::SetGoogleLinkPopup()
{
    const float P = a_Padding = 30;
    // The setting root is the parent of the views below it in the template's paths, so it has to
    // be on for the chosen one to appear; the sibling views are switched off.
    Active(m_Setting_Root, true);
    Active(m_GoogleLink_Root, true);
    Active(m_LinkFailed_Root, false);
    Active(m_Language_Root, false);
    Active(m_Language_Select_Root, false);
    Active(m_Downloading_Root, false);
    Active(m_CloseButton, true);
    Active(m_BottomDecoLine, false);
    Active(m_Tip_Label, false);
    Active(m_Content_Label, false);
    Place(m_Title_Label, m_TitleDefaultPos);
    Active(m_Title_Label, true);
    if (m_Title_Label)
    {
        m_Title_Label->SetText(shell::LocalText(kTEXT_LINK_TITLE));
        m_Title_Label->SetColor(m_Color_White);
    }
    // With the title at 200 and 40 high, the button lands at 200 - (40 + 30 + 40) = 90.
    SetY(m_GoogleLinkBtn, TitleY() - (Height(m_Title_Label) + P + 40));
    // With the box at 250 and the button at 90, the height is 250 - 90 + 45 + 40 = 245.
    m_BoxHeight = static_cast<int>(Y(m_PopBox_Sprite) - Y(m_GoogleLinkBtn) + 1.5f * P + 40);
    if (m_PopBox_Sprite) m_PopBox_Sprite->SetHeight(m_BoxHeight);
    if (m_PopupRoot) SetY(m_PopupRoot, std::trunc((m_BoxHeight - m_DefaultBoxSize.y) * 0.5f));
}

// Shows the link-failed texts in the ordinary title and content labels. The whole setting root
// goes off, so the separate link-failed view under it is not what appears.
void UIPopUp::OnClickLinkGoogle()
{
    const float P = a_Padding = 30;
    Active(m_CloseButton, true);
    Active(m_Setting_Root, false);
    Active(m_GoogleLink_Root, false);
    Active(m_BottomDecoLine, false);
    Active(m_Tip_Label, false);
    Active(m_Title_Label, true);
    Active(m_Content_Label, true);
    Place(m_Title_Label, m_TitleDefaultPos);
    if (m_Title_Label)
    {
        m_Title_Label->SetText(shell::LocalText(kTEXT_LINK_FAILED_TITLE));
        m_Title_Label->SetColor(m_Color_White);
    }
    // The text is set before the box is sized, because the content's printed height goes into the
    // sum below.
    if (m_Content_Label) m_Content_Label->SetText(shell::LocalText(kTEXT_LINK_FAILED_CONTENT));
    SetY(m_Content_Label, TitleY() - (Height(m_Title_Label) + P));
    // With the box at 250 and the content at 130 and 60 high, the height is 250 - 130 + 60 + 45 =
    // 235.
    m_BoxHeight = static_cast<int>(Y(m_PopBox_Sprite) - ContentY() + Height(m_Content_Label) + 1.5f * P);
    if (m_PopBox_Sprite) m_PopBox_Sprite->SetHeight(m_BoxHeight);
    if (m_PopupRoot) SetY(m_PopupRoot, std::trunc((m_BoxHeight - m_DefaultBoxSize.y) * 0.5f));
}

// Lays out the language choice: title, language list, tip and decoration line. The title is not
// moved here, so the layout starts from wherever it stands.
void UIPopUp::SetDownloadLanguage()
{
    const float P = a_Padding = 30;
    Active(m_CloseButton, true);
    Active(m_Setting_Root, true);
    Active(m_Language_Root, true);
    Active(m_Language_Select_Root, true);
    Active(m_GoogleLink_Root, false);
    Active(m_LinkFailed_Root, false);
    Active(m_Downloading_Root, false);
    Active(m_Title_Label, true);
    Active(m_Tip_Label, true);
    Active(m_BottomDecoLine, true);
    Active(m_Content_Label, false);
    if (m_Title_Label) m_Title_Label->SetText(shell::LocalText(kTEXT_LANGUAGE_TITLE));
    if (m_Tip_Label) m_Tip_Label->SetText(shell::LocalText(kTEXT_LANGUAGE_TIP));
    m_BoxHeight = static_cast<int>(m_DefaultBoxSize.y);
    // The content label is hidden but still placed, because the tip below is measured from its
    // position.
    SetY(m_Content_Label, TitleY() - (Height(m_Title_Label) + P));
    // The fixed 130 stands in for a content height, as the hidden label is not measured: with the
    // content at 130 the tip lands at 130 - (30 + 130) = -30.
    SetY(m_Tip_Label, ContentY() - (P + 130));
    // A tip at -30 that is 20 high puts the line at -30 - (20 + 30) = -80.
    SetY(m_BottomDecoLine, TipY() - (Height(m_Tip_Label) + P));
    // The same sum as in RePositionElements, here 250 + 80 + 4 + 135 = 469, so a button row would
    // fit below the line in this layout too.
    m_BoxHeight = static_cast<int>(Y(m_PopBox_Sprite) - LineY() + Height(m_BottomDecoLine) + (2.5f * P + 60));
    if (m_PopBox_Sprite) m_PopBox_Sprite->SetHeight(m_BoxHeight);
    if (m_PopupRoot) SetY(m_PopupRoot, std::trunc((m_BoxHeight - m_DefaultBoxSize.y) * 0.5f));
}
