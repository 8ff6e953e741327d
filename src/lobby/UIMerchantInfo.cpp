/*
 * Fills a detail panel for one item, seen either from the merchant's side or from the player's
 * inventory. UpdateInfo first settles whether there is anything to show and hides the panel if
 * not; after that the side decides the price and which button group is on.
 */
#include "lobby/UIMerchantInfo.h"

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyWidgets.h"
#include "platform/runtime/Log.h"
#include "shell/ShellServices.h"

void UIMerchantInfo::Awake()
{
    using platform::ui::FindWidget;
    using platform::ui::UILabel;
    platform::GameObject* go = GetGameObject();
    iconSprite = FindWidget<platform::ui::UISprite>(go, "Icon");
    nameLabel = FindWidget<UILabel>(go, "Name");
    priceLabel = FindWidget<UILabel>(go, "Price");
    instructionLabel = FindWidget<UILabel>(go, "Description");
    itemTypeLabel = FindWidget<UILabel>(go, "Type");
    atkValueLabel = FindWidget<UILabel>(go, "Value");
    nonHaveLabel = FindWidget<UILabel>(go, "Held");
    MerchantGroup = platform::ui::FindOptional(go, "Buy");
    inventoryGroup = platform::ui::FindOptional(go, "Sell");
}

void UIMerchantInfo::CancelItemInfo() { GetGameObject()->SetActive(false); }

void UIMerchantInfo::UpdateInfo(UIMerchantItem::eItemPos itemPos, int itemIdx)
{
    // Index 0 stands for an empty cell and is not looked up, so it hides the panel without an
    // error.
    const ItemData* row = itemIdx != 0 ? TableManager::Instance()->GetItemData(itemIdx) : nullptr;
    // Only a real index on a real side is worth an error; the other cases are ordinary ways to
    // close the panel.
    if (itemIdx != 0 && itemPos != UIMerchantItem::eItemPos::None && !row)
        platform::Log::Error("UIMerchantInfo: item " + std::to_string(itemIdx) + " has no row");
    if (!row || itemPos == UIMerchantItem::eItemPos::None)
    {
        CancelItemInfo();
        return;
    }
    // Set only once a row was found, so GetSlotItemIdx gives the last item drawn, also after the
    // panel was hidden.
    slotItemIdx = itemIdx;
    GetGameObject()->SetActive(true);
    lobby::SetSprite(iconSprite, std::to_string(row->ITEM_CODE));
    lobby::SetLabel(nameLabel, shell::BundleText(row->ITEM_CODE));
    lobby::SetLabel(instructionLabel, shell::BundleText(row->ITEM_DESC));
    const bool gift = row->ITEM_TYPE == ItemData::kTYPE::Gift;
    lobby::SetActive(itemTypeLabel, gift);
    if (gift) lobby::SetLabel(itemTypeLabel, shell::BundleText(1241));
    const bool power = row->ST_CODE == 3;
    lobby::SetActive(atkValueLabel, power);
    if (power) lobby::SetLabel(atkValueLabel, TextManager::FormatText(shell::BundleText(1226), {std::to_string(row->ST_QTY)}));
    // One flag picks both text and colour, so the two can't disagree.
    const bool held = DataManager::Instance()->GetItemQty(itemIdx) > 0;
    lobby::SetLabel(nonHaveLabel, shell::BundleText(held ? 1020 : 1021));
    if (nonHaveLabel) nonHaveLabel->SetColor(held ? platform::Color{0, 1, 0, 1} : platform::Color{1, 0, 0, 1});
    // None has already returned above, so whatever is not Inventory is a purchase: it shows
    // PAY_QTY and the buy group, while a sale shows SALE_QTY.
    const bool selling = itemPos == UIMerchantItem::eItemPos::Inventory;
    lobby::SetLabel(priceLabel, TextManager::FormatText(shell::BundleText(1227),
                                                        {std::to_string(selling ? row->SALE_QTY : row->PAY_QTY)}));
    lobby::SetActive(inventoryGroup, selling);
    lobby::SetActive(MerchantGroup, !selling);
}
