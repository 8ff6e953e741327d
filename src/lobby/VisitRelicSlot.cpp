/*
 * Switches one relic entry between its looks. InitSlot stores the relic and sets the unknown look;
 * UpdateSlot looks up that stored number, so InitSlot has to come first. A relic that is neither
 * worn nor held leaves UpdateSlot with its look unchanged.
 */
#include "lobby/VisitRelicSlot.h"

#include <cmath>

#include "data/TableManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyWidgets.h"
#include "shell/ShellServices.h"

namespace
{
const platform::Color kGREY{0.5f, 0.5f, 0.5f, 1};
}

void VisitRelicSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    bgSprite = FindOptional(go, "BG");
    iconSprite = FindWidget<UISprite>(go, "Icon");
    nameLabel = FindWidget<UILabel>(go, "Name");
    valueObj = FindOptional(go, "Value");
    valueIcon = FindWidget<UISprite>(go, "Value/Icon");
    valueLabel = FindWidget<UILabel>(go, "Value/Label");
    equipBtn = FindOptional(go, "Equip");
    unEquipBtn = FindOptional(go, "UnEquip");
}

void VisitRelicSlot::InitSlot(int /*charIdx*/, int relic)
{
    itemIdx = relic;
    lobby::SetSprite(iconSprite, std::to_string(relic));
    if (iconSprite) iconSprite->SetColor(kGREY);
    // The same text for every relic; the real name appears once it is held or worn.
    lobby::SetLabel(nameLabel, shell::BundleText(1021));
    lobby::SetActive(equipBtn, false);
    lobby::SetActive(unEquipBtn, false);
    lobby::SetActive(valueObj, false);
    lobby::SetActive(bgSprite, true);
}

void VisitRelicSlot::UpdateSlot(int wornItemIdx, int slot, bool isHave)
{
    slotNum = slot;
    const ItemData* row = TableManager::Instance()->GetItemData(itemIdx);
    const std::string name = row ? shell::BundleText(row->ITEM_NAME) : std::string();
    // Any nonzero value selects the worn look, whatever isHave says; it is not compared with
    // itemIdx.
    if (wornItemIdx != 0)
    {
        if (iconSprite) iconSprite->SetColor(platform::Color{1, 1, 1, 1});
        lobby::SetLabel(nameLabel, name);
        lobby::SetActive(equipBtn, false);
        lobby::SetActive(unEquipBtn, true);
        lobby::SetActive(valueObj, true);
        lobby::SetActive(bgSprite, false);
        // Without a table row the entry still looks worn, but with an empty name and its value
        // widgets untouched.
        if (!row) return;
        // Code 3 shows ST_QTY as a plain number; any other code shows RE_QTY as a percentage under
        // the icon named by RE_CODE.
        if (row->ST_CODE == 3)
        {
            lobby::SetSprite(valueIcon, "icon_Combat_power");
            lobby::SetLabel(valueLabel, TextManager::FormatText(shell::BundleText(1226), {std::to_string(row->ST_QTY)}));
        }
        else
        {
            lobby::SetSprite(valueIcon, std::to_string(row->RE_CODE));
            // RE_QTY is a fraction, rounded to the nearest whole percent with halves away from
            // zero: 0.125 becomes 12.5 and shows as 13.
            const long long percent = std::lround(row->RE_QTY * 100);
            lobby::SetLabel(valueLabel, TextManager::FormatText(shell::BundleText(1634), {std::to_string(percent)}));
        }
        return;
    }
    if (!isHave) return;
    if (iconSprite) iconSprite->SetColor(kGREY);
    lobby::SetLabel(nameLabel, name);
    lobby::SetActive(equipBtn, true);
    lobby::SetActive(unEquipBtn, false);
    lobby::SetActive(valueObj, false);
    lobby::SetActive(bgSprite, true);
}
