/*
 * Fills one costume entry in two steps. InitClothData writes what depends on the item itself, and
 * UpdateSlot then switches the buttons by ownership and wear, so it can be repeated without
 * touching the texts.
 */
#include "lobby/VisitCostumeSlot.h"

#include "data/TableManager.h"
#include "lobby/LobbyWidgets.h"
#include "shell/ShellServices.h"

void VisitCostumeSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    iconSprite = FindWidget<UISprite>(go, "Icon");
    nameLabel = FindWidget<UILabel>(go, "Name");
    equipButton = FindOptional(go, "Equip");
    purchaseButton = FindOptional(go, "Purchase");
    purchaseValueLabel = FindWidget<UILabel>(go, "Purchase/Value");
    // The favour part is optional: without it both its widgets stay null and InitClothData returns
    // before reaching them.
    valueObj = FindOptional(go, "Favor");
    favorValueLabel = valueObj ? FindWidget<UILabel>(go, "Favor/Value") : nullptr;
    favorSprite = valueObj ? FindWidget<UISprite>(go, "Favor/Icon") : nullptr;
}

void VisitCostumeSlot::InitClothData(const ItemData& costume)
{
    lobby::SetSprite(iconSprite, std::to_string(costume.ITEM_CODE));
    lobby::SetLabel(nameLabel, shell::BundleText(costume.ITEM_NAME));
    clothNum = costume.ITEM_CODE;
    const CostumeData* price = TableManager::Instance()->GetCostumePrice(costume.ITEM_CODE);
    lobby::SetLabel(purchaseValueLabel, price ? std::to_string(price->PAY.QTY) : std::string());
    if (!valueObj) return;
    lobby::SetLabel(favorValueLabel, "+" + std::to_string(costume.FAVOR));
    // Other character codes leave the face icon as it was.
    if (costume.CHAR_CODE >= 1 && costume.CHAR_CODE <= 5)
        lobby::SetSprite(favorSprite, "icon_map_face_" + std::to_string(costume.CHAR_CODE));
}

void VisitCostumeSlot::UpdateSlot(bool isHave, bool isEquip)
{
    if (isHave)
    {
        // A worn costume shows neither button, as it can be neither put on nor bought.
        lobby::SetActive(equipButton, !isEquip);
        lobby::SetActive(purchaseButton, false);
        return;
    }
    lobby::SetActive(purchaseButton, true);
}
