/*
 * Runs a pooled toast from setup to its return to the pool. SetToast or SetLackToast fills in the
 * strip, plays the sound and hides the panel; RunMove then reveals it, at once or after a delay,
 * and may open a shop tab. The template's animation or, without one, the lifetime counted in
 * Update ends in DisposeObject. Static counters shared by the toasts decide the drawing depth.
 */
#include "shell/UIToast.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "shell/ShellServices.h"
#include "shell/UIShop.h"
#include "data/Constants.h"

void UIToast::Awake()
{
    // Pooled layers are never pushed, so they set themselves up as the registry would.
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    if (auto* r = FindOptional(go, "Root")) m_RootOfPanel = r->GetComponent<UIPanel>();
    m_LabelText = FindWidget<UILabel>(go, "Root/Text");
    m_SpriteBG = FindWidget<UIWidget>(go, "Root/BG");
    if (auto* r = FindOptional(go, "Root/Reward")) m_RewardSprite = r->GetComponent<UIWidget>();
    m_LeftArrow = FindOptional(go, "Root/LeftArrow");
    m_RightArrow = FindOptional(go, "Root/RightArrow");
    m_Animation = go->GetComponent<UIAnimation>();
    if (auto* values = go->GetComponent<UITemplateValues>()) m_Lifetime = values->GetFloat("m_Lifetime", m_Lifetime);
    // The template's animation ends with a message that closes the toast.
    RegisterHandler(this, "EndCallback", [this] { EndCallback(); });
}

const std::string& UIToast::Text() const
{
    // The method returns a reference, so the empty result needs storage that outlives the call.
    static const std::string empty;
    return m_LabelText ? m_LabelText->GetText() : empty;
}

// An open toast can still have a hidden strip while its delay runs, so the panel's own flag is
// checked as well.
bool UIToast::IsStripVisible() const
{
    return m_RootOfPanel && GetGameObject()->IsActiveInHierarchy() &&
           m_RootOfPanel->GetGameObject()->IsActiveSelf();
}

int UIToast::StripDepth() const { return m_RootOfPanel ? m_RootOfPanel->GetDepth() : 0; }

const std::string& UIToast::BackgroundSprite() const { return m_SpriteBGName; }

void UIToast::SetBackground(bool good)
{
    // The name is recorded even without a background widget, so BackgroundSprite still tells the
    // style.
    m_SpriteBGName = good ? "UI_Common_Toast_Good" : "UI_Common_Toast_Bad";
    if (!m_SpriteBG) return;
    auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>();
    platform::Color fallback = good ? platform::Color{0.16f, 0.42f, 0.30f, 0.92f} : platform::Color{0.50f, 0.16f, 0.18f, 0.92f};
    m_SpriteBG->SetColor(values ? values->GetColor(good ? "m_GoodColor" : "m_BadColor", fallback) : fallback);
}

// Each toast is drawn one step above the previous one: with a base depth of 100, the third gets
// 103. A shared depth of 0 means that the base has not been read yet.
void UIToast::Stack()
{
    ++m_Count;
    if (m_Depth == 0)
        if (auto* own = GetGameObject()->GetComponent<platform::ui::UIPanel>()) m_Depth = own->GetDepth();
    if (m_RootOfPanel) m_RootOfPanel->SetDepth(m_Depth + m_Count);
}

void UIToast::SetLabel(const std::string& text)
{
    float w = 0;
    if (m_LabelText)
    {
        m_LabelText->SetText(text);
        m_LabelText->MakePixelPerfect();
        w = m_LabelText->PrintedSize().x;
    }
    // The strip hugs the text and its arrows.
    if (m_SpriteBG) m_SpriteBG->SetWidth(std::max(300, static_cast<int>(w + 100)));
    if (m_LeftArrow) m_LeftArrow->GetTransform().SetLocalPosition(platform::Vec3{-(w * 0.5f + 20), 0, 0});
    if (m_RightArrow) m_RightArrow->GetTransform().SetLocalPosition(platform::Vec3{w * 0.5f + 20, 0, 0});
}

void UIToast::SetToast(const std::string& text, bool isPositive, bool isReward, std::function<void()> callback,
                       float delay)
{
    // Set before Show, which picks the sound by this flag.
    m_IsPositive = isPositive;
    Stack();
    SetLabel(text);
    SetBackground(isPositive);
    if (m_RewardSprite) m_RewardSprite->GetGameObject()->SetActive(isReward);
    // The panel is hidden until RunMove, so with a delay the sound plays at once and the strip
    // follows later.
    if (m_RootOfPanel) m_RootOfPanel->GetGameObject()->SetActive(false);
    Show();
    m_EndCallback = std::move(callback);
    if (delay == 0)
        RunMove(MoveType::None);
    else
        StartCoroutine(ShowStripLater(delay, MoveType::None));
}

void UIToast::SetToast(int textCode, bool isPositive, bool isReward, std::function<void()> callback, float delay,
                       bool useLocalData)
{
    SetToast(useLocalData ? shell::LocalText(textCode) : shell::BundleText(textCode), isPositive, isReward,
             std::move(callback), delay);
}

void UIToast::SetLackToast(const std::string& text, MoveType type, float delay)
{
    m_IsPositive = false;
    // A pooled toast may be reused, so a callback from earlier use is dropped.
    m_EndCallback = nullptr;
    SetBackground(false);
    if (m_RewardSprite) m_RewardSprite->GetGameObject()->SetActive(false);
    SetLabel(text);
    if (m_RootOfPanel) m_RootOfPanel->GetGameObject()->SetActive(false);
    Show();
    Stack();
    if (delay == 0)
        RunMove(type);
    else
        StartCoroutine(ShowStripLater(delay, type));
}

platform::Task UIToast::ShowStripLater(float delay, MoveType move)
{
    co_await platform::WaitSeconds{delay};
    RunMove(move);
}

// The shop opens when the strip appears, so a delay postpones both.
void UIToast::RunMove(MoveType move)
{
    if (m_RootOfPanel) m_RootOfPanel->GetGameObject()->SetActive(true);
    // Starts the lifetime count; until here the value is negative and Update skips it, so the
    // delay does not use up the lifetime.
    m_Shown = 0;
    if (m_Animation) m_Animation->Play();
    switch (move)
    {
        case MoveType::SingleItem: MoveToShopItem(); break;
        case MoveType::StrengthItem: MoveToShopStrength(); break;
        case MoveType::PackageItem: MoveToShopPackage(); break;
        default: break;
    }
}

void UIToast::Update()
{
    // Without an animation of its own the toast ends after its lifetime.
    if (m_Animation || m_Shown < 0) return;
    m_Shown += static_cast<float>(platform::Clock::Get().DeltaTime());
    if (m_Shown >= m_Lifetime) EndCallback();
}

void UIToast::Show()
{
    shell::PlaySfx(m_IsPositive ? "TOAST2" : "TOAST");
    m_Open = true;
    SLayer::Show();
}

void UIToast::EndCallback() { DisposeObject(); }

void UIToast::Notify(Enum code)
{
    if (!code.Is<ToastType>()) return;
    if (code.Value() == static_cast<int>(ToastType::Positive)) m_MyType = ToastType::Positive;
}

void UIToast::DisposeObject()
{
    // A second close of the same toast stops here, so it is neither counted nor pooled twice.
    if (!m_Open) return;
    m_Open = false;
    m_Shown = -1;
    // Stops a strip still waiting for its delay, which would otherwise appear after the toast was
    // closed.
    StopAllCoroutines();
    // Once as many toasts have closed as were stacked, both counters restart, so the depth does
    // not grow without end. With three stacked, the third close resets them.
    if (++m_DisposeCount == m_Count) m_Count = m_DisposeCount = 0;
    if (m_EndCallback)
    {
        // The callback is moved out before the call, so the member is already empty if the
        // callback reaches this toast again. The toast returns to the pool only afterwards.
        auto cb = std::move(m_EndCallback);
        m_EndCallback = nullptr;
        cb();
    }
    PoolManager::Instance()->Push<UIToast>(this);
}

namespace
{
// The shop is pushed only when none exists, and it must exist before the notification can select
// its tab.
void OpenShop(UIShop::kNOTIFY tab)
{
    auto* gm = GameManager::Instance();
    if (!gm->HasKey<UIShop>()) gm->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
    gm->Notify<UIShop>(tab);
}
}  // namespace

void UIToast::MoveToShopItem() { OpenShop(UIShop::kNOTIFY::ShowSingleItem); }
void UIToast::MoveToShopStrength() { OpenShop(UIShop::kNOTIFY::ShowStrength); }
void UIToast::MoveToShopPackage() { OpenShop(UIShop::kNOTIFY::ShowPackage); }
