// "onGetServerData" and "user": the server configuration and the player as a whole.
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"
#include "server/LocalServerRules.h"
#include "frame/Bundle.h"
#include "frame/ResourceManager.h"

namespace
{
using Json = platform::json::Json;

inline constexpr const char* kATTENDANCE_TABLE_PATH = "Scripts/ATTENDANCE";

// Loads and parses the table again on each call and returns the rows by value, so the caller owns
// them.
std::vector<AttendanceData> LoadAttendanceTable()
{
    return ParseTableRows<AttendanceData>(
        ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, kATTENDANCE_TABLE_PATH), kATTENDANCE_TABLE_PATH);
}

// Answers an attendance claim with the first reward of the row whose INDEX matches. A missing or
// unreadable INDEX stays 0 and is looked up like any other number.
std::optional<Json> Attendance(const LocalRequest& request)
{
    int index = 0;
    if (request.Has("INDEX"))
        if (auto v = LocalServer::ToInt(Json(request.Text("INDEX")))) index = static_cast<int>(*v);

    const std::vector<AttendanceData> rows = LoadAttendanceTable();
    // Points into rows, which is a const local and so outlives each use of the pointer below.
    const AttendanceData* row = nullptr;
    for (const AttendanceData& r : rows)
        if (r.INDEX == index)
        {
            row = &r;
            break;
        }
    if (!row || row->REWARD.empty())
    {
        platform::Log::Error("attendance: no row or reward for index " + std::to_string(index));
        return Json();
    }
    const ItemQtyData& reward = row->REWARD.front();
    // Read once so that the item, the attendance entry and the obtained item carry the same DT.
    const int64_t now = LocalServer::CalendarTicks();
    const std::string key = std::to_string(reward.ITEM_CODE);
    // A claim after a watched ad pays twice, as the popup's ad button says.
    const int64_t qty = static_cast<int64_t>(reward.QTY) * (request.Int("AD") == 1 ? 2 : 1);

    Json answer = Json::object();
    // The same amount is sent twice for two readers: ITEM is there for the merge into the record,
    // and OBTAIN_ITEM is what SendRewards turns into the caller's reward queue. With a table
    // quantity of 3 and AD equal to 1, both say 6.
    answer["ITEM"] = Json{{key, Json{{"QTY", qty}, {"ITEM_CODE", reward.ITEM_CODE}, {"DT", now}}}};
    answer["ATTENDANCE"] = Json{{"COUNT", 1}, {"DT", now}, {"INDEX", index}};
    answer["OBTAIN_ITEM"] = Json{{key, Json{{"ITEM_CODE", reward.ITEM_CODE}, {"QTY", qty}, {"DT", now}}}};
    return answer;
}

// LAST_TICK has to parse as an integer or the answer is null and no TICK section is sent. The
// parsed number serves as the test alone; the reply carries the request's own values.
std::optional<Json> SaveTick(const LocalRequest& request)
{
    if (!LocalServer::ToInt(Json(request.Text("LAST_TICK"))))
    {
        platform::Log::Info("Error!: incorrect [TickValue] value");
        return Json();
    }
    return Json{{"TICK", Json{{"LAST_TICK", request.Value("LAST_TICK")}, {"REMAIN_SEC", request.Value("REMAIN_SEC")}}}};
}

// Files the record under its item code, with the type inside the entry, so two types with one code
// share a key. The quantity is passed on as sent and is not compared with a stored record here.
std::optional<Json> BestRecord(const LocalRequest& request)
{
    const int64_t type = request.Int("TYPE");
    const int64_t code = request.Int("ITEM_CODE");
    const int64_t qty = request.Int("QTY");
    Json records = Json::object();
    records[std::to_string(code)] = Json{{"TYPE", type}, {"ITEM_CODE", code}, {"QTY", qty}};
    return Json{{"BEST_RECORD", std::move(records)}};
}

// Gives a new player the starting STRENGTH from the value table and stamps the creation time. It
// needs nothing from the request.
std::optional<Json> FirstPlay()
{
    platform::Log::Info("Init User Item Data");
    Json items = Json::object();
    LocalServer::PlaceItem(items, static_cast<int>(kITEM::STRENGTH), TableManager::Instance()->GetValue(30036));
    Json answer = Json::object();
    answer["ITEM"] = std::move(items);
    answer["CREATE_DT"] = LocalServer::CalendarTicks();
    return answer;
}
}  // namespace

// Ignores the request and parses the same fixed configuration on each call, so the answer does not
// depend on the player's record.
std::optional<platform::json::Json> LocalServerRules::ServerData(const LocalRequest& /*request*/)
{
    return ParseAnswerText(
        "{\"PLATFORM\":{\"AOS\":{\"VERSION\":{\"v1\":{\"VERSION_NAME\":\"editor only\",\"STATE\":1,"
        "\"SERVER_VERSION\":0,\"BUNDLE_VERSION\":1,\"VERSION_CODE\":1}}}}}");
}

std::optional<platform::json::Json> LocalServerRules::User(const LocalRequest& request)
{
    switch (request.ApiType())
    {
    // Goes through the same text parser as the literal answers, since DataManager hands out the
    // saved record as text.
    case Constants::kAPI_TYPE_USER_GET_ALL: return ParseAnswerText(DataManager::Instance()->GetSavedUserData());
    // The value is a constant, so it does not tell when the tutorial was cleared.
    case Constants::kAPI_TYPE_USER_TUTORIAL_CLEAR: return ParseAnswerText("{\"TUTORIAL\":1683106677324}");
    case Constants::kAPI_TYPE_USER_ATTENDANCE_V2: return Attendance(request);
    case Constants::kAPI_TYPE_USER_LOGOUT: return SaveTick(request);
    case Constants::kAPI_TYPE_USER_BEST_RECORD: return BestRecord(request);
    case Constants::kAPI_TYPE_USER_FIRSTPLAY: return FirstPlay();
    default: return std::nullopt;
    }
}
