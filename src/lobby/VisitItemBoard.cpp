/*
 * Turns a character's costume list and the player's record into the look of a fixed set of slots.
 * InitClothSlot chooses the character and fills the slots; later refreshes reuse charIdx and only
 * change what each slot offers. StateOf makes the decision per slot, and RefreshStates applies it.
 * The costume and relic halves share the board, with one shown at a time.
 */
#include "lobby/VisitItemBoard.h"

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/VisitCostumeSlot.h"
#include "lobby/VisitRelicSlot.h"
#include "platform/runtime/Log.h"

void VisitItemBoard::Awake()
{
    platform::GameObject* go = GetGameObject();
    clothObj = platform::ui::FindOptional(go, "Clothes");
    relicObj = platform::ui::FindOptional(go, "Relics");
    // Slots must be numbered from 0 without gaps: with Slot_0, Slot_1 and Slot_3 only the first
    // two are found.
    for (int i = 0;; ++i)
    {
        auto* slot = platform::ui::FindOptional(go, "Clothes/Slot_" + std::to_string(i));
        auto* c = slot ? slot->GetComponent<VisitCostumeSlot>() : nullptr;
        if (!c) break;
        costumeSlot.push_back(c);
    }
    for (int i = 0;; ++i)
    {
        auto* slot = platform::ui::FindOptional(go, "Relics/Slot_" + std::to_string(i));
        auto* r = slot ? slot->GetComponent<VisitRelicSlot>() : nullptr;
        if (!r) break;
        relicSlot.push_back(r);
    }
}

std::vector<ItemData> VisitItemBoard::CostumesOf(int charNum)
{
    std::vector<ItemData> out;
    for (const ItemData& row : TableManager::Instance()->GetItemDatas(static_cast<int>(ItemData::kTYPE::Clothes)))
        if (row.CHAR_CODE == charNum) out.push_back(row);
    return out;
}

VisitItemBoard::SlotState VisitItemBoard::StateOf(const std::vector<ItemData>& costumes, size_t i, const UserData& user,
                                                  int charNum)
{
    // Three costumes on a board of five slots leave slots 3 and 4 hidden.
    if (i >= costumes.size()) return SlotState::Hidden;
    const UserEquipData* equip = nullptr;
    for (const UserEquipData& e : user.EQUIP)
        if (e.INDEX == charNum) equip = &e;
    const int code = costumes[i].ITEM_CODE;
    // The first costume counts as worn when the character has no equip record or its record holds
    // 0, so the order of the costume list matters.
    if ((equip && equip->CLOTHNUMBER == code) || (i == 0 && (!equip || equip->CLOTHNUMBER == 0))) return SlotState::Worn;
    // Once the character has an equip record, a held row counts even at quantity 0; without one
    // the quantity must be nonzero.
    for (const ItemQtyData& held : user.ITEM)
        if (held.ITEM_CODE == code && (equip || held.QTY != 0)) return SlotState::Owned;
    return SlotState::ForSale;
}

void VisitItemBoard::InitClothSlot(int charNum)
{
    charIdx = charNum;
    RefreshStates(true);
}

void VisitItemBoard::UpdateClothSlot() { RefreshStates(false); }

void VisitItemBoard::RefreshStates(bool fill)
{
    const std::vector<ItemData> costumes = CostumesOf(charIdx);
    const ::UserData* user = DataManager::Instance()->UserData();
    if (costumes.size() < costumeSlot.size())
        platform::Log::Warning("VisitItemBoard: character " + std::to_string(charIdx) + " has " +
                               std::to_string(costumes.size()) + " costumes for " + std::to_string(costumeSlot.size()) +
                               " slots; the rest are hidden");
    for (size_t i = 0; i < costumeSlot.size(); ++i)
    {
        VisitCostumeSlot* slot = costumeSlot[i];
        const SlotState state = user ? StateOf(costumes, i, *user, charIdx) : SlotState::Hidden;
        slot->GetGameObject()->SetActive(state != SlotState::Hidden);
        // Skipping here also keeps costumes[i] below in range, since an index past the list is
        // Hidden.
        if (state == SlotState::Hidden) continue;
        if (fill) slot->InitClothData(costumes[i]);
        slot->UpdateSlot(state != SlotState::ForSale, state == SlotState::Worn);
    }
}

void VisitItemBoard::UpdateCostume()
{
    lobby::SetActive(clothObj, true);
    lobby::SetActive(relicObj, false);
    UpdateClothSlot();
}

void VisitItemBoard::UpdateRelic()
{
    lobby::SetActive(clothObj, false);
    lobby::SetActive(relicObj, true);
}
