/*
 * Asks whether to quit and shows a column of house-ad banners beside the question. Open makes sure
 * both pools exist, pushes the popup and hands it the ad records and the quit callback. Banners
 * and answer buttons are borrowed from PoolManager and held by handle; the popup's DisposeObject
 * gives them back through their own DisposeObject, which also clears what they carried. The exit
 * answer runs the caller's callback and then kills the app, while the stay answer and the escape
 * event only pop the popup.
 */
#include "shell/UIQuitPopup.h"

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/ResourceManager.h"
#include "frame/UtilManager.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "shell/ShellServices.h"

namespace
{
const char* kQUIT_POPUP = "Prefabs/UI/QuitPopup/UIQuitPopup";
const char* kQUIT_BANNER = "Prefabs/UI/QuitPopup/UIQuitBanner";
constexpr int kTEXT_EXIT = 9010;
constexpr int kTEXT_STAY = 999;
constexpr int kTEXT_QUESTION = 9011;
}  // namespace

// ---------------------------------------------------------------- banner

void UIQuitBanner::Awake()
{
    m_Texture = platform::ui::FindWidget<platform::ui::UITexture>(GetGameObject(), "Picture");
    platform::ui::RegisterHandler(this, "OnBtn", [this] { OnBtn(); });
}

void UIQuitBanner::UpdateUI(const BaseAdData& data)
{
    // The record is kept even when there is no picture widget, because OnBtn reads its link from
    // m_Data.
    m_Data = data;
    if (!m_Texture) return;
    auto texture =
        ResourceManager::Instance()->LoadBundle<platform::render::Texture>("Ads", "Ads/" + data.BANNER_NAME, ".png");
    // A missing picture is logged and the null texture is still set, so a reused banner cannot
    // keep an earlier ad's image. Only a real texture has a size to fit the widget to.
    if (!texture) platform::Log::Warning("house ad banner " + data.BANNER_NAME + " is missing");
    m_Texture->SetMainTexture(texture);
    if (texture) m_Texture->MakePixelPerfect();
}

void UIQuitBanner::OnBtn() { UtilManager::Instance()->OpenURL(m_Data.AOS_URL); }

void UIQuitBanner::DisposeObject()
{
    // Empties the banner before it returns to the pool, so its next user starts without the old
    // link or picture.
    m_Data = BaseAdData();
    if (m_Texture) m_Texture->SetMainTexture(nullptr);
    PoolManager::Instance()->Push<UIQuitBanner>(this);
}

// ---------------------------------------------------------------- custom button

void UICustomButton::Awake()
{
    using namespace platform::ui;
    m_Sprite = FindWidget<UISprite>(GetGameObject(), "Sprite");
    m_Label = FindWidget<UILabel>(GetGameObject(), "Label");
    RegisterHandler(this, "OnTouch", [this] { OnTouch(); });
}

void UICustomButton::UpdateUI(int buttonType, int textCode, bool isBundle, std::function<void()> callback)
{
    m_ButtonType = static_cast<SpriteManager::kBUTTON>(buttonType);
    m_Callback = std::move(callback);
    if (m_Sprite)
    {
        SpriteManager::Instance()->UpdateButton(m_Sprite, m_ButtonType);
        // Offline the button is a tinted panel; its kind picks the tint.
        if (auto* values = GetGameObject()->GetComponent<platform::ui::UITemplateValues>())
        {
            // The kind is used as an index into the tint list, so it is range-checked first: with
            // three tints, kinds 0 to 2 are coloured and kind 3 leaves the panel as it was. A tint
            // that does not parse, or a missing "Back" object, also changes nothing.
            auto tints = values->GetStringList("m_KindColors");
            if (buttonType >= 0 && buttonType < static_cast<int>(tints.size()))
                if (auto c = platform::ui::ParseColor(tints[buttonType]))
                    if (auto* back = platform::ui::FindOptional(GetGameObject(), "Back"))
                        if (auto* w = back->GetComponent<platform::ui::UIWidget>()) w->SetColor(*c);
        }
    }
    if (m_Label) m_Label->SetText(isBundle ? shell::BundleText(textCode) : shell::LocalText(textCode));
    Show();
}

void UICustomButton::OnTouch()
{
    // The sound follows the kind, not the text: the popup's stay answer is of kind Disable and so
    // plays CANCEL, and its exit answer is of kind Enable and plays CONFIRM.
    const bool confirm = m_ButtonType == SpriteManager::kBUTTON::Enable || m_ButtonType == SpriteManager::kBUTTON::BigEnable;
    shell::PlaySfx(confirm ? "CONFIRM" : "CANCEL");
    // Runs a copy, because the callback may close the owner, whose disposal resets m_Callback
    // while the call is still under way.
    if (auto cb = m_Callback) cb();
}

void UICustomButton::DisposeObject()
{
    m_Callback = nullptr;
    PoolManager::Instance()->Push<UICustomButton>(this);
}

// ---------------------------------------------------------------- popup

std::vector<BaseAdData> UIQuitPopup::LoadHouseAds()
{
    auto text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, "Scripts/HOUSE_AD");
    if (!text) return {};
    return ParseTableRows<BaseAdData>(text, "Scripts/HOUSE_AD");
}

void UIQuitPopup::Open(const std::vector<BaseAdData>& list, std::function<void()> callback)
{
    auto* pools = PoolManager::Instance();
    // The pools are made only on the first call, so the banner pool takes its starting size from
    // the first list; later lists reuse it whatever their length.
    if (!pools->HasKey<UIQuitBanner>()) pools->Create<UIQuitBanner>(kQUIT_BANNER, static_cast<int>(list.size()));
    if (!pools->HasKey<UICustomButton>()) pools->Create<UICustomButton>(Constants::kPREFAB_UI_POPUP_CUSTOM_BUTTON, 2);
    auto* gm = GameManager::Instance();
    gm->Push<UIQuitPopup>(kQUIT_POPUP);
    if (UIQuitPopup* popup = gm->GetObject<UIQuitPopup>()) popup->UpdateUI(list, std::move(callback));
}

void UIQuitPopup::Awake()
{
    m_ScrollView = platform::ui::FindOptional(GetGameObject(), "Box/Scroll");
    if (auto* q = platform::ui::FindWidget<platform::ui::UILabel>(GetGameObject(), "Box/Question"))
        q->SetText(shell::LocalText(kTEXT_QUESTION));
}

void UIQuitPopup::Initialization()
{
    SLayer::Initialization();
    // The two answers are custom buttons from their pool.
    const struct
    {
        const char* at;
        SpriteManager::kBUTTON kind;
        int text;
        bool exit;
    } answers[] = {{"Box/StayAt", SpriteManager::kBUTTON::Disable, kTEXT_STAY, false},
                   {"Box/ExitAt", SpriteManager::kBUTTON::Enable, kTEXT_EXIT, true}};
    // The buttons belong to a pool and may outlast this popup, so their callbacks hold a handle
    // and do nothing once it is gone.
    platform::Handle<UIQuitPopup> self(this);
    for (const auto& a : answers)
    {
        auto* at = platform::ui::FindOptional(GetGameObject(), a.at);
        UICustomButton* b = at ? PoolManager::Instance()->Pop<UICustomButton>(&at->GetTransform()) : nullptr;
        if (!b) continue;
        const bool exit = a.exit;
        b->UpdateUI(static_cast<int>(a.kind), a.text, false, [self, exit] {
            if (!self) return;
            if (exit)
                self->OnBtnExit();
            else
                GameManager::Instance()->Pop<UIQuitPopup>();
        });
        m_Buttons.emplace_back(b);
    }
}

void UIQuitPopup::UpdateUI(const std::vector<BaseAdData>& list, std::function<void()> callback)
{
    m_QuitCallback = std::move(callback);
    platform::Transform* parent = m_ScrollView ? &m_ScrollView->GetTransform() : &GetGameObject()->GetTransform();
    for (size_t i = 0; i < list.size(); ++i)
    {
        UIQuitBanner* banner = PoolManager::Instance()->Pop<UIQuitBanner>(parent);
        if (!banner) continue;
        banner->UpdateUI(list[i]);
        // Rows step down by kCELL_HEIGHT from kCELL_SY: indexes 0, 1 and 2 land at y 275, 55 and
        // -165. The index is that of the record, so a banner the pool could not supply leaves its
        // row empty.
        banner->CacheTransform()->SetLocalPosition(platform::Vec3{0, kCELL_SY - kCELL_HEIGHT * static_cast<float>(i), 0});
        banner->Show();
        m_List.emplace_back(banner);
    }
}

void UIQuitPopup::OnBtnExit()
{
    auto cb = m_QuitCallback;
    if (cb) cb();
    UtilManager::Instance()->KillApp();
}

void UIQuitPopup::OnEscapeEvent() { GameManager::Instance()->Pop<UIQuitPopup>(); }

void UIQuitPopup::DisposeObject()
{
    m_QuitCallback = nullptr;
    // Handles are checked one by one because a banner or button may already have been destroyed.
    // Clearing the lists afterwards keeps a second disposal from returning the same object twice.
    for (auto& b : m_List)
        if (auto* banner = b.Get()) banner->DisposeObject();
    m_List.clear();
    for (auto& b : m_Buttons)
        if (auto* button = b.Get()) button->DisposeObject();
    m_Buttons.clear();
    SLayer::DisposeObject();
}
