/*
 * Lays out the merchant's buttons and stocks them with items drawn at random from the allowed
 * types. InitDefaultSlot has to run first, since stocking is limited to the buttons in cloneList.
 * A sale then goes through UpdateMerchantItemList, which closes the gap using the codes stored in
 * the buttons themselves.
 */
#include "lobby/UIMerchantSlot.h"

#include <algorithm>

#include "data/TableManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UIMerchantItem.h"
#include "platform/runtime/Log.h"
#include "shell/ShellServices.h"

namespace
{
constexpr int kPER_ROW = 6;
}

void UIMerchantSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    objPool = platform::ui::FindOptional(go, "Items");
    merchantNameLabel = platform::ui::FindWidget<platform::ui::UILabel>(go, "Name");
}

void UIMerchantSlot::InitDefaultSlot(const platform::ui::UITemplate& button)
{
    if (!cloneList.empty()) return;
    // A start position of zero counts as not set and gets the default corner.
    if (cloneStartPos.x == 0 && cloneStartPos.y == 0 && cloneStartPos.z == 0) cloneStartPos = platform::Vec3{-261, 38, 0};
    platform::GameObject* parent = objPool ? objPool : GetGameObject();
    for (int i = 0; i < merchantSlotCount; ++i)
    {
        platform::GameObject* go = button.Instantiate(parent);
        auto* item = go ? go->GetComponent<UIMerchantItem>() : nullptr;
        if (!item)
        {
            platform::Log::Error("UIMerchantSlot: the button template has no UIMerchantItem");
            return;
        }
        const int column = i % kPER_ROW, row = i / kPER_ROW;
        // Rows fill from the left and go downwards. With the default corner, button 7 is column 1,
        // row 1, and lands at x -261 + 105 = -156, y 38 - 106 = -68.
        go->GetTransform().SetLocalPosition(
            platform::Vec3{cloneStartPos.x + 105.f * column, cloneStartPos.y - 106.f * row, cloneStartPos.z});
        item->InitItemObj(UIMerchantItem::eItemPos::Merchant, 0, 0);
        cloneList.push_back(item);
    }
}

void UIMerchantSlot::InitMerchantItem(const std::vector<MerchantItemData>& typeList, const MerchantData& merchantData,
                                      int randItemCount)
{
    lobby::SetLabel(merchantNameLabel, shell::BundleText(merchantData.STRING_NAME));
    if (randItemCount <= 0 || typeList.empty()) return;
    // Never asks for more items than there are buttons, which keeps the index into cloneList below
    // in range.
    const size_t wanted = std::min(static_cast<size_t>(randItemCount), cloneList.size());
    // What each type can still offer; an item is drawn once and only from what is left.
    std::vector<std::vector<int>> left;
    for (const MerchantItemData& type : typeList)
    {
        std::vector<int> codes;
        for (const ItemData& row : TableManager::Instance()->GetItemDatas(type.ITEM_TYPE)) codes.push_back(row.ITEM_CODE);
        left.push_back(std::move(codes));
    }
    std::vector<int> picked;
    size_t t = 0, emptyInARow = 0;
    // Takes one item from each type in turn. It ends when enough are picked or when a full round
    // of types had nothing left; with two types, that is two empty turns in a row.
    while (picked.size() < wanted && emptyInARow < left.size())
    {
        std::vector<int>& pool = left[t];
        t = (t + 1) % left.size();
        // Two entries may offer the same code, so codes already picked through another one are
        // dropped before drawing.
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [&](int c) { return std::find(picked.begin(), picked.end(), c) != picked.end(); }),
                   pool.end());
        if (pool.empty())
        {
            ++emptyInARow;
            continue;
        }
        // A successful draw starts the count of empty turns afresh.
        emptyInARow = 0;
        const size_t at = std::uniform_int_distribution<size_t>(0, pool.size() - 1)(m_Random);
        const int code = pool[at];
        pool.erase(pool.begin() + static_cast<long>(at));
        cloneList[picked.size()]->InitItemObj(UIMerchantItem::eItemPos::Merchant, code, 1);
        picked.push_back(code);
    }
    if (picked.size() < wanted)
        platform::Log::Warning("UIMerchantSlot: the types offer " + std::to_string(picked.size()) + " of " +
                               std::to_string(wanted) + " items");
}

void UIMerchantSlot::UpdateMerchantItemList(int itemCode)
{
    // The codes are saved before clearing, because clearing sets each itemIdx to 0. Codes 5, 8, 9
    // with 8 removed become 5, 9 and an empty button.
    std::vector<int> kept;
    for (UIMerchantItem* item : cloneList)
        if (item->itemIdx != 0 && item->itemIdx != itemCode) kept.push_back(item->itemIdx);
    for (UIMerchantItem* item : cloneList) item->InitItemObj(UIMerchantItem::eItemPos::Merchant, 0, 0);
    for (size_t i = 0; i < kept.size(); ++i) cloneList[i]->InitItemObj(UIMerchantItem::eItemPos::Merchant, kept[i], 1);
}
