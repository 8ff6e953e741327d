/*
 * Turns one button into either an item cell or an empty one, and can be called again on the same
 * button to change it. Index 0 means empty.
 */
#include "lobby/UIMerchantItem.h"

#include "lobby/LobbyWidgets.h"

void UIMerchantItem::Awake()
{
    platform::GameObject* go = GetGameObject();
    iconSprite = platform::ui::FindWidget<platform::ui::UISprite>(go, "Icon");
    qtyLabel = platform::ui::FindWidget<platform::ui::UILabel>(go, "Qty");
}

void UIMerchantItem::InitItemObj(eItemPos pos, int idx, int qty)
{
    itemPos = pos;
    GetGameObject()->SetActive(true);
    if (idx == 0)
    {
        itemIdx = 0;
        lobby::SetButtonEnabled(GetGameObject(), false);
        lobby::SetActive(iconSprite, false);
        lobby::SetLabel(qtyLabel, "");
        return;
    }
    lobby::SetButtonEnabled(GetGameObject(), true);
    lobby::SetActive(iconSprite, true);
    lobby::SetSprite(iconSprite, std::to_string(idx));
    itemIdx = idx;
    // A single item shows no number: quantity 1 gives an empty label, 2 gives "2".
    lobby::SetLabel(qtyLabel, qty >= 2 ? std::to_string(qty) : std::string());
}
