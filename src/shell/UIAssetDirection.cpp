/*
 * Shows a short animated notice of an item gained or lost. UpdateUI fills in the icon and text,
 * then shows and plays it, or returns it to the pool at once when there is nothing to show. Once
 * shown, it goes back through the DisposeObject handler set up in Awake or a direct call.
 */
#include "shell/UIAssetDirection.h"

#include <string>

#include "data/Constants.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"

namespace
{
constexpr int kTEXT_GAIN = 1063;
}

void UIAssetDirection::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_SpriteOfItem = FindWidget<UISprite>(go, "Body/Icon");
    m_LabelOfQty = FindWidget<UILabel>(go, "Body/Qty");
    m_Animation = go->GetComponent<UIAnimation>();
    RegisterHandler(this, "DisposeObject", [this] { DisposeObject(); });
}

const std::string& UIAssetDirection::Text() const
{
    // A static string, because the function returns a reference that must outlive the call when
    // there is no label.
    static const std::string empty;
    return m_LabelOfQty ? m_LabelOfQty->GetText() : empty;
}

const std::string& UIAssetDirection::IconName() const
{
    static const std::string empty;
    return m_SpriteOfItem ? m_SpriteOfItem->GetSpriteName() : empty;
}

void UIAssetDirection::UpdateUI(int itemCode, int qty)
{
    m_ItemCode = itemCode;
    m_Qty = qty;
    if (m_SpriteOfItem) SpriteManager::Instance()->UpdateItem(m_SpriteOfItem, itemCode, false);
    const bool tendency = itemCode == static_cast<int>(kITEM::LAWFUL) || itemCode == static_cast<int>(kITEM::CHAOTIC);
    // A change of 0 is dropped for every item and a loss only for LAWFUL and CHAOTIC. So -3 of
    // another item goes on and is shown.
    if (qty == 0 || (qty < 0 && tendency))
    {
        if (qty < 0) platform::Log::Error("UIAssetDirection: a negative tendency change is not shown");
        // Nothing to show: straight back to the pool.
        DisposeObject();
        return;
    }
    if (qty > 0)
    {
        // Only a gain uses the text table and plays a sound; a loss shows the bare number, such as
        // -3, in silence.
        if (m_LabelOfQty)
            m_LabelOfQty->SetText(TextManager::FormatText(shell::BundleText(kTEXT_GAIN), {std::to_string(qty)}));
        shell::PlayBundleSfx(kSFX::GET);
    }
    else if (m_LabelOfQty)
    {
        m_LabelOfQty->SetText(std::to_string(qty));
    }
    Show();
    if (m_Animation) m_Animation->Play();
}

void UIAssetDirection::DisposeObject() { PoolManager::Instance()->Push<UIAssetDirection>(this); }
