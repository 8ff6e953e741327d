/*
 * Builds the one ServerBridge on first use and fills the links that have a table-backed default;
 * the others start empty. Callers go through Get. Reset rewrites the same object, so references to
 * it stay valid while links set earlier are dropped.
 */
#include "server/ServerBridge.h"

#include "data/DataBridge.h"
#include "data/TableManager.h"

namespace
{
std::optional<DirectionData> DirectionFromTable(int index)
{
    // When the data layer's link is set its answer is final; the rows are scanned only when that
    // link is empty.
    if (auto& get = DataBridge::Get().GetDirectionData) return get(index);
    for (const DirectionData& row : TableManager::Instance()->GetDirectionData())
        if (row.INDEX == index) return row;
    return std::nullopt;
}

void SetDefaults(ServerBridge& b)
{
    b = ServerBridge{};
    b.GetDirectionData = [](int index) { return DirectionFromTable(index); };
    b.GetDirectionStoryType = [](int index) {
        // Goes through the link rather than straight to the table, so a replaced GetDirectionData
        // also decides the type; an emptied link falls back to the table.
        auto row = ServerBridge::Get().GetDirectionData ? ServerBridge::Get().GetDirectionData(index)
                                                        : DirectionFromTable(index);
        return row ? static_cast<int>(row->TYPE) : 0;
    };
    b.GetAllPhoneDirection = [] {
        std::vector<DirectionData> phones;
        for (const DirectionData& row : TableManager::Instance()->GetDirectionData())
            if (row.TYPE == DirectionData::kTYPE::Phone) phones.push_back(row);
        return phones;
    };
    b.LoadScriptText = [](const std::string& path) -> std::optional<std::string> {
        if (auto& load = DataBridge::Get().LoadTableText) return load(path);
        return std::nullopt;
    };
}
}  // namespace

ServerBridge& ServerBridge::Get()
{
    static ServerBridge bridge = [] {
        ServerBridge b;
        SetDefaults(b);
        return b;
    }();
    return bridge;
}

void ServerBridge::Reset() { SetDefaults(Get()); }
