// "mission": the duty missions.
// An operation without a rule here gets its endpoint's other-number answer.
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"
#include "server/LocalServerRules.h"

namespace
{
using Json = platform::json::Json;
// A double, because mission end times are computed as doubles here. 120 seconds make 1,200,000,000
// ticks.
constexpr double kTicksPerSecond = 10'000'000.0;

// Null means either that there is no mission list or that the index is not in it. The pointer
// leads into the list itself, so it must not be kept across a change to that list.
const UserMissionData* FindUserMission(int index)
{
    const std::vector<UserMissionData>* missions = DataManager::Instance()->UserMissionData();
    if (!missions) return nullptr;
    for (const UserMissionData& m : *missions)
        if (m.INDEX == index) return &m;
    return nullptr;
}

// Accepts a number or a text that is a number from start to end; anything else reads as 0. "12.5"
// gives 12.5, while "12x" gives 0.
double ReadDouble(const LocalRequest& request, const std::string& key)
{
    const Json& v = request.Value(key);
    if (v.is_number()) return v.get<double>();
    if (v.is_string())
    {
        // std::stod throws on text that does not start with a number or is out of range. The catch
        // turns both into the 0 returned at the end.
        try
        {
            size_t used = 0;
            const std::string& s = v.get_ref<const std::string&>();
            double d = std::stod(s, &used);
            // std::stod stops at the first character it cannot use, so the length test is what
            // rejects a number with trailing text.
            if (used == s.size()) return d;
        }
        catch (...)
        {
        }
    }
    return 0;
}

// Missions are keyed by their index as text, so index 2 becomes {"2": entry}.
Json MissionSection(int index, Json entry)
{
    Json section = Json::object();
    section[std::to_string(index)] = std::move(entry);
    return section;
}

// The mission's end moved earlier by `seconds`, never before 0.
std::optional<Json> Shorten(const LocalRequest& request, int index, double seconds)
{
    const UserMissionData* mission = FindUserMission(index);
    if (!mission)
    {
        platform::Log::Error("mission " + std::to_string(index) + " is not in the record");
        // This is an optional that holds a null Json, not an empty optional. Callers therefore
        // test is_null() before they use the section.
        return Json();
    }
    // With an end of 1,000,000,000 ticks, 60 seconds take off 600,000,000 and leave 400,000,000.
    // 120 seconds would go below zero, so the end becomes 0.
    double end = mission->EDDT - seconds * kTicksPerSecond;
    if (end <= 0) end = 0;
    const double adEnd = ReadDouble(request, "AD_EDDT");
    Json entry = Json::object();
    // The ad end time is sent only when the request gives a positive one; otherwise the key is
    // absent rather than 0.
    if (adEnd > 0) entry["AD_EDDT"] = adEnd;
    entry["INDEX"] = index;
    entry["EDDT"] = end;
    entry["OPEN"] = true;
    return MissionSection(index, std::move(entry));
}

// The payment is prepared early but joined to the answer only at the end, after the index and the
// mission have been found good. Each refusal on the way returns without ITEM, so a failed
// reduction costs nothing.
std::optional<Json> Reduction(const LocalRequest& request, int index)
{
    const int64_t code = request.Int("ITEM_CODE");
    const int64_t qty = request.Int("QTY");
    if (!LocalServer::CanPay(code, qty)) return Json();
    Json items = Json::object();
    LocalServer::PlaceItem(items, code, -qty);
    // The two arrays below are read at index - 1, so only 1 to 3 may pass this point.
    if (index < 1 || index > 3)
    {
        platform::Log::Error("WRONG TYPE OF MISSION INDEX: " + std::to_string(index));
        return Json();
    }
    static constexpr int kByAd[] = {30006, 30007, 30008};
    static constexpr int kByItem[] = {30013, 30014, 30015};
    // A quantity below 1 means the reduction comes from an ad rather than an item. Mission 2 reads
    // row 30007 with quantity 0 and row 30014 with quantity 1.
    const int key = qty < 1 ? kByAd[index - 1] : kByItem[index - 1];
    std::optional<Json> section = Shorten(request, index, TableManager::Instance()->GetValue(key));
    if (!section || section->is_null()) return section;
    Json answer = Json::object();
    answer["ITEM"] = std::move(items);
    answer["DUTYMISSION"] = std::move(*section);
    return answer;
}

// The rewards are drawn here but not paid: they go into the mission's REWARD list, and Collect
// later pays what the record holds. That keeps the draw fixed between finishing and collecting.
std::optional<Json> Complete(int index)
{
    const MissionData* row = TableManager::Instance()->GetMissionData(index);
    if (!row)
    {
        platform::Log::Error("mission table has no row " + std::to_string(index));
        return Json();
    }
    Json won = Json::object();
    for (const MissionRewardData& k : row->REWARD)
    {
        const double p = LocalServer::Random01();
        // Each reward row has its own draw, so a mission can win several rows or none. With
        // PROB_NUM 0.3, a draw of 0.25 wins and 0.31 does not.
        if (p > k.PROB_NUM) continue;
        const int n = LocalServer::RandomRange(k.QTY_MIN, k.QTY_MAX);
        LocalServer::PlaceItem(won, k.ITEM_CODE, n);
    }
    Json entry = Json{{"INDEX", index}, {"EDDT", 0}, {"OPEN", true}, {"REWARD", std::move(won)}};
    return Json{{"DUTYMISSION", MissionSection(index, std::move(entry))}};
}

// Pays the rewards held in the mission record without drawing again; the request decides only the
// mission and whether the amounts are doubled.
std::optional<Json> Collect(const LocalRequest& request, int index)
{
    const UserMissionData* mission = FindUserMission(index);
    if (!mission)
    {
        platform::Log::Error("mission " + std::to_string(index) + " is not in the record");
        return Json();
    }
    const Json& flag = request.Value("DOUBLE");
    // Only a JSON true doubles the reward; the text "true" or the number 1 does not.
    const bool doubled = flag.is_boolean() && flag.get<bool>();
    Json items = Json::object();
    // An amount of 3 is paid as 6 when doubled. The cast makes the multiplication run in 64 bits.
    for (const ItemQtyData& e : mission->REWARD)
        LocalServer::PlaceItem(items, e.ITEM_CODE, static_cast<int64_t>(e.QTY) * (doubled ? 2 : 1));
    // Text "0" tells the merge to clear the end times and empty the reward list.
    Json entry = Json{{"INDEX", index}, {"EDDT", "0"}, {"AD_EDDT", "0"}, {"OPEN", true}, {"REWARD", "0"}};
    Json answer = Json::object();
    answer["ITEM"] = std::move(items);
    answer["DUTYMISSION"] = MissionSection(index, std::move(entry));
    return answer;
}
}  // namespace

// Duty missions are answered under DUTYMISSION and the plain mission start under MISSION. Helpers
// that can refuse return a null Json, which is passed on as it is.
std::optional<platform::json::Json> LocalServerRules::Mission(const LocalRequest& request)
{
    const int index = static_cast<int>(request.Int("INDEX"));
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_MISSION_MISSION_OPEN:
        return Json{{"DUTYMISSION",
                     MissionSection(index, Json{{"INDEX", index}, {"EDDT", 0}, {"AD_EDDT", 0}, {"OPEN", true}})}};
    case Constants::kAPI_TYPE_DUTYMISSION_START:
        // The end time is the FINISH_TICKS of the request, not worked out from the clock here. The
        // ad end time starts at 0.
        return Json{{"DUTYMISSION", MissionSection(index, Json{{"INDEX", index},
                                                               {"EDDT", ReadDouble(request, "FINISH_TICKS")},
                                                               {"AD_EDDT", 0},
                                                               {"OPEN", true}})}};
    case Constants::kAPI_TYPE_MISSION_REDUCTION: return Reduction(request, index);
    case Constants::kAPI_TYPE_MISSION_DEBUG_REDUCTION:
    {
        // Minutes become the seconds that Shorten expects, so MIN 5 gives 300. This path has no
        // price and therefore no ITEM section.
        std::optional<Json> section = Shorten(request, index, 60.0 * static_cast<double>(request.Int("MIN")));
        if (!section || section->is_null()) return section;
        return Json{{"DUTYMISSION", std::move(*section)}};
    }
    case Constants::kAPI_TYPE_MISSION_COMPLETE: return Complete(index);
    case Constants::kAPI_TYPE_MISSION_GETREWARD: return Collect(request, index);
    case Constants::kAPI_TYPE_MISSION_START:
        return Json{{"MISSION", MissionSection(index, Json{{"INDEX", index},
                                                           {"EDDT", ReadDouble(request, "FINISH_TICKS")},
                                                           {"OPEN", true}})}};
    // The ITEM value of the request is returned as it was sent, with no entry built from it.
    case Constants::kAPI_TYPE_MISSION_COMPLETE_AD: return Json{{"ITEM", request.Value("ITEM")}};
    default: return std::nullopt;
    }
}
