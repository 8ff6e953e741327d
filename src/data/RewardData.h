#pragma once
// The small records shared by the player record and the tables: item amounts, rewards,
// index/amount and index/time pairs.
#include <cstdint>

#include "platform/json/Record.h"

// An item and an amount: a held or used amount in the record, an amount to add or pay in
// every reward or price list.
struct ItemQtyData
{
    int ITEM_CODE = 0;
    int QTY = 0;
    int64_t DT = 0;
    int UID = 0;
    GAME_RECORD(ITEM_CODE, QTY, DT, UID)

    ItemQtyData() = default;
    ItemQtyData(int itemCode, int qty) : ITEM_CODE(itemCode), QTY(qty) {}
    bool operator==(const ItemQtyData&) const = default;
};

struct SelectRewardData : ItemQtyData
{
    // Favor: ITEM_CODE is a character code and QTY favour points; Item: an item.
    enum class kTYPE : int
    {
        Favor = 1,
        Item = 2,
        Clear = 3,
    };
    kTYPE TYPE = kTYPE{0};
    GAME_RECORD_DERIVED(ItemQtyData, TYPE)

    SelectRewardData() = default;
    SelectRewardData(kTYPE type, int itemCode, int qty) : ItemQtyData(itemCode, qty), TYPE(type) {}
    bool operator==(const SelectRewardData&) const = default;
};

// Reward of one row of an episode script.
struct ScriptRewardData : ItemQtyData
{
    enum class kTYPE : int
    {
        Achieve = 1,
    };
    kTYPE TYPE = kTYPE{0};
    int INDEX = 0;
    GAME_RECORD_DERIVED(ItemQtyData, TYPE, INDEX)

    bool IsEmpty() const { return INDEX <= 0; }
    bool operator==(const ScriptRewardData&) const = default;
};

struct IndexQtyData
{
    int INDEX = 0;
    int QTY = 0;
    GAME_RECORD(INDEX, QTY)

    IndexQtyData() = default;
    IndexQtyData(int index, int qty) : INDEX(index), QTY(qty) {}
    bool operator==(const IndexQtyData&) const = default;
};

struct IndexTimeData
{
    int INDEX = 0;
    int64_t DT = 0;
    GAME_RECORD(INDEX, DT)

    IndexTimeData() = default;
    IndexTimeData(int index, int64_t dt) : INDEX(index), DT(dt) {}
    bool operator==(const IndexTimeData&) const = default;
};

// A reward of a choice of the choice table "Scripts/SELECT".
struct VNRewardData
{
    enum class VNRewardType : int
    {
        Favor = 1,
        Tendency = 2,
        Archive = 3,
        ClearTORF = 4,
    };
    VNRewardType TYPE = VNRewardType{0};
    int ITEM_CODE = 0;
    int INDEX = 0;
    int QTY = 0;
    GAME_RECORD(TYPE, ITEM_CODE, INDEX, QTY)

    bool IsEmpty() const { return ITEM_CODE == 0 || QTY == 0; }
    bool operator==(const VNRewardData&) const = default;
};
