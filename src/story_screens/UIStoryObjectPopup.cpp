/*
 * Shows one shop purchase and sends the order for it. UpdateUI stores the choice in m_Data first;
 * the object and price panels and OnTouchPurchase then look the shop row up again by NEED_INDEX,
 * so no row pointer is kept between calls. PricedRow is the shared gate for showing a price and
 * for buying, which keeps the two in agreement. The purchase callback closes the popup through
 * OnEscapeEvent, the same way as a cancel.
 */
#include "story_screens/UIStoryObjectPopup.h"

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"

namespace
{
void SetLabel(platform::ui::UILabel* label, const std::string& text)
{
    if (label) label->SetText(text);
}
void PlaySfx(kSFX sfx)
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(sfx);
}
}  // namespace

void UIStoryObjectPopup::Initialization()
{
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_LabelOfDesc = FindWidget<UILabel>(go, "m_LabelOfDesc");
    m_SpriteOfIcon = FindWidget<UISprite>(go, "m_SpriteOfIcon");
    m_LabelOfQty = FindWidget<UILabel>(go, "m_LabelOfQty");
    m_LabelOfObjectName = FindWidget<UILabel>(go, "m_LabelOfObjectName");
    m_SpriteOfPay = FindWidget<UISprite>(go, "m_SpriteOfPay");
    m_LabelOfPrice = FindWidget<UILabel>(go, "m_LabelOfPrice");
    RegisterHandler(this, "OnEscapeEvent", [this] { OnEscapeEvent(); });
    RegisterHandler(this, "OnTouchPurchase", [this] { OnTouchPurchase(); });
}

// Returns null silently for an unknown index, and with an error for a row without a currency item.
// A non-null result has PAYMENT with a non-zero ITEM_CODE, so callers read it unchecked.
const ShopData* UIStoryObjectPopup::PricedRow(int needIndex)
{
    const ShopData* row = TableManager::Instance()->GetShopData(needIndex);
    if (!row) return nullptr;
    // A row sold for money has no in-game price; the choice button refuses it as well.
    if (!row->PAYMENT || row->PAYMENT->ITEM_CODE == 0)
    {
        platform::Log::Error("UIStoryObjectPopup: shop row " + std::to_string(needIndex) + " has no in-game price");
        return nullptr;
    }
    return row;
}

void UIStoryObjectPopup::UpdateUI(const VNSelectPayData& data)
{
    m_Data = data;
    UpdateObject();
    UpdatePay();
}

void UIStoryObjectPopup::UpdateObject()
{
    // Show what the purchase grants: the row's first reward, else the object the choice names.
    int code = m_Data.NEED_INDEX;
    // Code and quantity change together: if the first reward is item 70 with quantity 3, the popup
    // shows 70 and 3 instead of NEED_INDEX and NEED_QTY. Further rewards are not shown.
    int qty = m_Data.NEED_QTY;
    if (const ShopData* row = TableManager::Instance()->GetShopData(m_Data.NEED_INDEX); row && !row->REWARD.empty())
    {
        code = row->REWARD.front().ITEM_CODE;
        qty = row->REWARD.front().QTY;
    }
    if (m_SpriteOfIcon) SpriteManager::Instance()->UpdateItem(m_SpriteOfIcon, code, false);
    SetLabel(m_LabelOfQty, std::to_string(qty));
    const ItemData* item = TableManager::Instance()->GetItemData(code);
    // An unknown item writes an empty name, so the label does not keep the previous one.
    SetLabel(m_LabelOfObjectName, item ? TextManager::Instance()->GetBundleText(item->ITEM_NAME) : std::string());
}

void UIStoryObjectPopup::UpdatePay()
{
    // Looked up apart from PricedRow, which says nothing about a missing row, so that this case
    // gets its own log entry.
    const ShopData* row = TableManager::Instance()->GetShopData(m_Data.NEED_INDEX);
    if (!row)
    {
        platform::Log::Error("UIStoryObjectPopup::UpdatePay - Not found shop data.");
        return;
    }
    const ShopData* priced = PricedRow(m_Data.NEED_INDEX);
    if (!priced) return;
    if (m_SpriteOfPay) SpriteManager::Instance()->UpdateItem(m_SpriteOfPay, priced->PAYMENT->ITEM_CODE, true);
    SetLabel(m_LabelOfPrice, std::to_string(priced->PAYMENT->QTY));
}

void UIStoryObjectPopup::OnTouchPurchase()
{
    const ShopData* row = PricedRow(m_Data.NEED_INDEX);
    if (!row) return;
    // On a shortage the popup stays open and no request is sent.
    if (!DataManager::Instance()->HasItemQty(row->PAYMENT->ITEM_CODE, row->PAYMENT->QTY))
    {
        PlaySfx(kSFX::LOCK);
        return;
    }
    PlaySfx(kSFX::PURCHASE);
    // The callback may run after the popup is gone, so it captures a handle instead of this; Get()
    // then gives null and nothing is popped.
    platform::Handle<UIStoryObjectPopup> self(this);
    NetworkManager::Instance()->ReqBuyObject(row->INDEX, [self] {
        if (UIStoryObjectPopup* popup = self.Get()) popup->OnEscapeEvent();
    });
}

void UIStoryObjectPopup::OnEscapeEvent()
{
    PlaySfx(kSFX::CANCEL);
    GameManager::Instance()->Pop<UIStoryObjectPopup>();
}

void UIStoryObjectPopup::DisposeObject()
{
    m_Data = {};
    SLayer::DisposeObject();
}
