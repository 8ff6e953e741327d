#include "server/VNSelectData.h"

#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/ResourceManager.h"

std::optional<std::vector<VNSelectData>> LoadSelectTable()
{
    std::optional<std::string> text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, kSELECT_TABLE_PATH);
    if (!text || text->empty())
    {
        platform::Log::Error(std::string("table ") + kSELECT_TABLE_PATH + " is missing or empty");
        return std::nullopt;
    }
    platform::json::Json json;
    if (!platform::json::Parse(*text, json) || !json.is_array())
    {
        platform::Log::Error(std::string("table ") + kSELECT_TABLE_PATH + " is not a JSON array");
        return std::nullopt;
    }
    return ParseTableRows<VNSelectData>(text, kSELECT_TABLE_PATH);
}

const VNSelectData* FindSelectData(const std::vector<VNSelectData>& rows, int selectIndex)
{
    for (const VNSelectData& row : rows)
        if (row.SELECT_INDEX == selectIndex) return &row;
    return nullptr;
}
