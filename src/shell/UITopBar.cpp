/*
 * Shows the held item quantities on the currency bar and answers its touches. Notify picks either
 * a silent refresh or one that reads the old number back from the label text and flies the
 * difference out of it, so the text written by SetLabelValue and SetStrengthLabel and the parsing
 * in ReadShown have to change together. Strength changes also pass through the timer, which needs
 * the value shown before the refresh. Between SetTempTendency and EndTempTendency the tendency
 * labels run on Temp_Good and Temp_Evil instead of the held quantities.
 */
#include "shell/UITopBar.h"

#include <charconv>
#include <string>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "frame/SpriteNames.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "shell/ShellServices.h"
#include "shell/UIAssetDirection.h"
#include "shell/UIOverlays.h"
#include "shell/UISetting.h"
#include "story/StoryManager.h"

namespace
{
constexpr int kPIN = static_cast<int>(kITEM::PIN);
constexpr int kHINT = static_cast<int>(kITEM::HINT);
constexpr int kSTRENGTH = static_cast<int>(kITEM::STRENGTH);
constexpr int kLAWFUL = static_cast<int>(kITEM::LAWFUL);
constexpr int kCHAOTIC = static_cast<int>(kITEM::CHAOTIC);
constexpr int kVALUE_STRENGTH_MAX = 30036;
constexpr int kTEXT_GOOD_TIP = 1253;
constexpr int kTEXT_EVIL_TIP = 1254;

// Takes the whole text or nothing: "12" and "+12" give 12, while an empty text, "12a" or a number
// too large for int gives none. from_chars reads a minus but rejects a plus, hence the cut first.
std::optional<int> ToInt(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use without reporting an error, so the end
    // is compared as well.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

int Held(int code) { return DataManager::Instance()->GetItemQty(code); }
int StrengthMax() { return TableManager::Instance()->GetValue(kVALUE_STRENGTH_MAX); }
// HasInstance is asked first, so Instance is reached only when there is a story manager.
bool StoryPlaying() { return StoryManager::HasInstance() && StoryManager::Instance()->IsPlay(); }

void Active(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
bool Shown(const platform::GameObject* go) { return go && go->IsActiveSelf(); }
}  // namespace

// Undoes the label formatting for each kind of item. None means a missing label or a text in
// another shape; callers then have no old value to compare with, and no change indicator can be
// launched.
std::optional<int> UITopBar::ReadShown(const platform::ui::UILabel* label, int itemCode)
{
    if (!label) return std::nullopt;
    std::string_view text = label->GetText();
    if (itemCode == kLAWFUL || itemCode == kCHAOTIC)
    {
        // "[5DA7EC]12[-] pt": the number between the colour and its end.
        const size_t open = text.find(']');
        const size_t close = text.find("[-]");
        // The order test also protects the length below. In "[-] pt" the first ']' belongs to the
        // end tag, so open is 2 and close is 0, and the unsigned subtraction would wrap.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
        return ToInt(text.substr(open + 1, close - open - 1));
    }
    if (itemCode == kSTRENGTH)
    {
        // "12/30" gives 12; the maximum behind the slash is ignored.
        const size_t slash = text.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        return ToInt(text.substr(0, slash));
    }
    return ToInt(text);
}

// Parts are bound by path, so renaming a node in the template breaks the link without a compile
// error. The methods below test these pointers before use and simply leave out a part that is
// absent.
void UITopBar::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_StrengthPanel = FindOptional(go, "Strength");
    m_HintPanel = FindOptional(go, "Hint");
    m_PinPanel = FindOptional(go, "Pin");
    m_SettingPanel = FindOptional(go, "Setting");
    m_TendencyPanel = FindOptional(go, "Tendency");
    m_GoodPanel = FindOptional(go, "Tendency/Good");
    m_EvilPanel = FindOptional(go, "Tendency/Evil");
    m_LabelOfStrength = FindWidget<UILabel>(go, "Strength/Label");
    m_LabelOfHint = FindWidget<UILabel>(go, "Hint/Label");
    m_LabelOfCash = FindWidget<UILabel>(go, "Pin/Label");
    m_GoodLabel = FindWidget<UILabel>(go, "Tendency/Good/Label");
    m_EvilLabel = FindWidget<UILabel>(go, "Tendency/Evil/Label");
    m_GoodToolTipObj = FindOptional(go, "Tendency/GoodToolTip");
    m_EvilToolTipObj = FindOptional(go, "Tendency/EvilToolTip");
    m_GoodTipLabel = FindWidget<UILabel>(go, "Tendency/GoodToolTip/Label");
    m_EvilTipLabel = FindWidget<UILabel>(go, "Tendency/EvilToolTip/Label");
    m_GoodTipSprite = FindWidget<UIWidget>(go, "Tendency/GoodToolTip/BG");
    m_EvilTipSprite = FindWidget<UIWidget>(go, "Tendency/EvilToolTip/BG");
    m_Animation = go->GetComponent<UIAnimation>();
    if (auto* timer = FindOptional(go, "Strength/Timer")) m_Timer = timer->GetComponent<UITopTimer>();
    RegisterHandler(this, "OnTouchStrength", [this] { OnTouchStrength(); });
    RegisterHandler(this, "OnTouchHint", [this] { OnTouchHint(); });
    RegisterHandler(this, "OnTouchCash", [this] { OnTouchCash(); });
    RegisterHandler(this, "OnTouchSetting", [this] { OnTouchSetting(); });
    RegisterHandler(this, "CallDeniedPopUp", [this] { CallDeniedPopUp(); });
    RegisterHandler(this, "OnTouchGoodToolTip", [this] { OnTouchGoodToolTip(); });
    RegisterHandler(this, "OnTouchEvilToolTip", [this] { OnTouchEvilToolTip(); });
    RegisterHandler(this, "HideGoodToolTip", [this] { HideGoodToolTip(); });
    RegisterHandler(this, "HideEvilToolTip", [this] { HideEvilToolTip(); });
}

void UITopBar::Initialization()
{
    SLayer::Initialization();
    // The bar never takes the back key and never becomes the top layer.
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
    // Item icons from the downloaded item atlas.
    const std::pair<platform::GameObject*, int> icons[] = {{m_StrengthPanel, kSTRENGTH}, {m_HintPanel, kHINT}, {m_PinPanel, kPIN}};
    // A panel, icon node or sprite that is absent skips just that icon; the others are still set.
    for (auto [panel, code] : icons)
        if (auto* icon = panel ? platform::ui::FindOptional(panel, "Icon") : nullptr)
            if (auto* sprite = icon->GetComponent<platform::ui::UISprite>()) SpriteManager::Instance()->UpdateItem(sprite, code, false);
    // The first fill is silent, so the opening quantities do not fly out as if they had just been
    // gained.
    UpdateAssets(false);
}

void UITopBar::Show()
{
    SLayer::Show();
    Active(m_GoodToolTipObj, false);
    Active(m_EvilToolTipObj, false);
}

// The tooltips, the timer's own included, are closed before the layer hides, so none is still open
// when the bar returns.
void UITopBar::Hide()
{
    Active(m_GoodToolTipObj, false);
    Active(m_EvilToolTipObj, false);
    if (m_Timer) m_Timer->HideToolTip();
    SLayer::Hide();
}

// The code is matched by its name, not its number, so renaming an entry of kNOTIFY changes what is
// accepted. A name that kNOTIFY lacks is ignored.
void UITopBar::Notify(Enum code)
{
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::UpdateAssetsWithSfx: UpdateAssets(true); break;
        case kNOTIFY::UpdateAssetsNoSfx: UpdateAssets(false); break;
        case kNOTIFY::UpdateHint: UpdateLabel(m_LabelOfHint, kHINT); break;
        // No indicator flies here. The timer sends this code after its refills, and the call in
        // turn reports the old label value back to the timer.
        case kNOTIFY::UpdateStrength: UpdateStrengthStatus(Held(kSTRENGTH), false); break;
        case kNOTIFY::UpdateCash: UpdateLabel(m_LabelOfCash, kPIN); break;
        case kNOTIFY::HideTendency: Active(m_TendencyPanel, false); break;
        case kNOTIFY::ShowTendency: Active(m_TendencyPanel, true); break;
        case kNOTIFY::SetTempTendency: SetTempCount(); break;
        case kNOTIFY::EndTempTendency:
            m_IsTemp = false;
            UpdateAssets(false);
            break;
        case kNOTIFY::UseStrength:
        case kNOTIFY::UpdateTimer: break;
    }
}

bool UITopBar::IsActiveTendency() const { return Shown(m_TendencyPanel); }
bool UITopBar::IsGoodToolTipShown() const { return Shown(m_GoodToolTipObj); }
bool UITopBar::IsEvilToolTipShown() const { return Shown(m_EvilToolTipObj); }

// ReadShown takes the number between the first ']' and "[-]", so a colour tag must stay in front
// of it and the end tag right behind it.
void UITopBar::SetLabelValue(platform::ui::UILabel* label, int itemCode, int qty)
{
    if (!label) return;
    if (itemCode == kLAWFUL)
        label->SetText("[5DA7EC]" + std::to_string(qty) + "[-] pt");
    else if (itemCode == kCHAOTIC)
        label->SetText("[E2595A]" + std::to_string(qty) + "[-] pt");
    else
        label->SetText(std::to_string(qty));
}

void UITopBar::SetStrengthLabel(int qty)
{
    if (!m_LabelOfStrength) return;
    const int max = StrengthMax();
    // White below the maximum, red from the maximum on: with a maximum of 30, 29 is white while 30
    // and 31 are red.
    m_LabelOfStrength->SetColor(qty < max ? platform::Color::White() : platform::Color{1, 0, 0, 1});
    m_LabelOfStrength->SetText(std::to_string(qty) + "/" + std::to_string(max));
}

// qty is the signed change, not the new total. When the pool hands out nothing the change just
// goes without an indicator.
void UITopBar::LaunchDirection(platform::ui::UILabel* from, int itemCode, int qty)
{
    if (!from) return;
    UIAssetDirection* indicator = PoolManager::Instance()->Pop<UIAssetDirection>(&from->GetTransform());
    if (indicator) indicator->UpdateUI(itemCode, qty);
}

// The label text itself is the record of the old value. Hints going from "5" to 3 held launch -2
// and then read "3"; a tendency going from 12 to 10 is rewritten without an indicator. An
// unreadable label is written straight away, also without one.
void UITopBar::UpdateLabel(platform::ui::UILabel* label, int itemCode)
{
    if (!label) return;
    const int now = Held(itemCode);
    const bool tendency = itemCode == kLAWFUL || itemCode == kCHAOTIC;
    if (auto shown = ReadShown(label, itemCode))
    {
        if (*shown == now) return;
        // During the temporary count the label differs from the held quantity on purpose; writing
        // the held value here would wipe out what TempUpdateEffect has added.
        if (m_IsTemp && tendency) return;
        // Hint and pins show losses too; tendency points only their gains.
        if (!tendency || now > *shown) LaunchDirection(label, itemCode, now - *shown);
    }
    SetLabelValue(label, itemCode, now);
}

// The old value has to be read before SetStrengthLabel overwrites it, because both the timer and
// the indicator work from it. An unreadable label ends the call with label and timer unchanged, so
// SetStrengthLabel must have filled it once before this path has any effect.
void UITopBar::UpdateStrengthStatus(int qty, bool isDirection)
{
    auto shown = ReadShown(m_LabelOfStrength, kSTRENGTH);
    if (!shown) return;
    // The timer compares this old value with the maximum to tell strength spent from full, which
    // starts a new period, from a change below it, which leaves the countdown running.
    if (m_Timer) m_Timer->UpdateStatus(*shown);
    SetStrengthLabel(qty);
    if (isDirection && qty != *shown) LaunchDirection(m_LabelOfStrength, kSTRENGTH, qty - *shown);
}

// Without a user record the labels keep their text. With indicators each value goes through a
// comparison with its label; without them the held quantities are written over whatever is shown.
void UITopBar::UpdateAssets(bool isShowDirection)
{
    if (!DataManager::Instance()->UserData()) return;
    if (isShowDirection)
    {
        UpdateStrengthStatus(Held(kSTRENGTH), true);
        UpdateLabel(m_LabelOfHint, kHINT);
        UpdateLabel(m_LabelOfCash, kPIN);
        // A story keeps its own tendency count on these two labels, so the refresh stops before
        // them.
        if (StoryPlaying()) return;
        UpdateLabel(m_GoodLabel, kLAWFUL);
        UpdateLabel(m_EvilLabel, kCHAOTIC);
        return;
    }
    SetLabelValue(m_LabelOfHint, kHINT, Held(kHINT));
    SetLabelValue(m_LabelOfCash, kPIN, Held(kPIN));
    if (StoryPlaying()) return;
    SetLabelValue(m_GoodLabel, kLAWFUL, Held(kLAWFUL));
    SetLabelValue(m_EvilLabel, kCHAOTIC, Held(kCHAOTIC));
    // Writes the label only; the timer is not told on this path.
    SetStrengthLabel(Held(kSTRENGTH));
}

// Takes the held counts as the starting point and leaves the labels as they are. From here on
// TempUpdateEffect adds to these copies, and the held quantities stay untouched.
void UITopBar::SetTempCount()
{
    m_IsTemp = true;
    Active(m_TendencyPanel, true);
    Temp_Good = Held(kLAWFUL);
    Temp_Evil = Held(kCHAOTIC);
}

// Any code other than kLAWFUL counts as chaotic. With Temp_Good at 12, kLAWFUL and an add of 3
// make it 15, the label shows 15 and the indicator gets 3. SetTempTendency has to come first, or
// the sum starts from an older count.
void UITopBar::TempUpdateEffect(int code, int add, bool isEnableEff)
{
    platform::ui::UILabel* label = code == kLAWFUL ? m_GoodLabel : m_EvilLabel;
    const int item = code == kLAWFUL ? kLAWFUL : kCHAOTIC;
    // A reference, so the sum stays in the member for the next call.
    int& count = code == kLAWFUL ? Temp_Good : Temp_Evil;
    count += add;
    SetLabelValue(label, item, count);
    if (isEnableEff) LaunchDirection(label, code, add);
}

// The shop is pushed only when it is not there yet, and the notification comes last so that there
// is a shop to receive it and pick its page.
void UITopBar::GoShop(UIShop::kNOTIFY noti)
{
    auto* gm = GameManager::Instance();
    gm->Notify<UILobby>(UILobby::kNOTIFY::StopAllAnimation);
    if (!gm->HasKey<UIShop>()) gm->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
    gm->Notify<UIShop>(noti);
}

void UITopBar::OnTouchStrength() { GoShop(UIShop::kNOTIFY::ShowStrength); }
void UITopBar::OnTouchHint() { GoShop(UIShop::kNOTIFY::ShowPackage); }
void UITopBar::OnTouchCash() { GoShop(UIShop::kNOTIFY::ShowSingleItem); }

void UITopBar::OnTouchSetting()
{
    Hide();
    GameManager::Instance()->Push<UISetting>(Constants::kPREFAB_UI_SETTING);
}

void UITopBar::CallDeniedPopUp() { UIDeniedPopUp::Call(); }

// Keeps at most one of the two tendency tooltips open. Touching the one already open changes
// nothing; closing it is left to the Hide handlers.
void UITopBar::ShowToolTip(bool good)
{
    platform::GameObject* mine = good ? m_GoodToolTipObj : m_EvilToolTipObj;
    platform::GameObject* other = good ? m_EvilToolTipObj : m_GoodToolTipObj;
    if (!mine || mine->IsActiveSelf()) return;
    if (Shown(other)) other->SetActive(false);
    platform::ui::UILabel* label = good ? m_GoodTipLabel : m_EvilTipLabel;
    platform::ui::UIWidget* sprite = good ? m_GoodTipSprite : m_EvilTipSprite;
    if (label)
    {
        label->SetText(shell::BundleText(good ? kTEXT_GOOD_TIP : kTEXT_EVIL_TIP));
        label->GetTransform().SetLocalPosition(platform::Vec3{20, -7, 0});
        // Measured after SetText, since the width depends on the new text: a printed width of 200
        // gives a background of 240.
        if (sprite) sprite->SetWidth(static_cast<int>(label->PrintedSize().x + 40));
    }
    mine->SetActive(true);
    if (m_Animation) m_Animation->Play(good ? "Tooltip_Ani_Lawful" : "Tooltip_Ani_Chaotic");
}

void UITopBar::OnTouchGoodToolTip() { ShowToolTip(true); }
void UITopBar::OnTouchEvilToolTip() { ShowToolTip(false); }
void UITopBar::HideGoodToolTip() { Active(m_GoodToolTipObj, false); }
void UITopBar::HideEvilToolTip() { Active(m_EvilToolTipObj, false); }
