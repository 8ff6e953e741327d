/*
 * Loads the choice rows from the Scripts bundle and finds one by its index. The last rows are kept
 * with the text they came from, and a call with the same text gets the same rows. Callers share
 * ownership, so a pointer from FindSelectData stays valid while its caller holds the table, even
 * after newer rows replace it here.
 */
#include "server/VNSelectData.h"

#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/ResourceManager.h"

std::shared_ptr<const std::vector<VNSelectData>> LoadSelectTable()
{
    // A request reads the table once per choice: keep the rows of the last text parsed.
    static std::string s_Text;
    static std::shared_ptr<const std::vector<VNSelectData>> s_Rows;
    std::optional<std::string> text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, kSELECT_TABLE_PATH);
    if (!text || text->empty())
    {
        platform::Log::Error(std::string("table ") + kSELECT_TABLE_PATH + " is missing or empty");
        return nullptr;
    }
    if (s_Rows && *text == s_Text) return s_Rows;
    platform::json::Json json;
    if (!platform::json::Parse(*text, json) || !json.is_array())
    {
        platform::Log::Error(std::string("table ") + kSELECT_TABLE_PATH + " is not a JSON array");
        return nullptr;
    }
    // The text is recorded after the rows exist, so a match always stands for parsed rows. The
    // error returns above leave the earlier pair in place.
    s_Rows = std::make_shared<const std::vector<VNSelectData>>(ParseTableRows<VNSelectData>(json, kSELECT_TABLE_PATH));
    s_Text = std::move(*text);
    return s_Rows;
}

const VNSelectData* FindSelectData(const std::vector<VNSelectData>& rows, int selectIndex)
{
    for (const VNSelectData& row : rows)
        if (row.SELECT_INDEX == selectIndex) return &row;
    return nullptr;
}
