// "Daily", "AD" and "strength": daily counts, ad views and strength.
// An operation without a rule here gets its endpoint's other-number answer.
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "server/LocalServerRules.h"

namespace
{
using Json = platform::json::Json;
// Wait times in the table are in seconds and the clock counts ticks, so a wait of 60 becomes
// 600,000,000 ticks.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Points into the user record and is not owned by the caller. Null when there is no user record,
// so a caller has to test it before reading a count.
const AdData* RecordAd()
{
    const UserData* user = DataManager::Instance()->UserData();
    return user ? &user->AD : nullptr;
}

// Amounts in ITEM are changes, not totals: a grant is passed as a positive number and a price as a
// negative one.
Json OneItem(int64_t code, int64_t qty)
{
    Json items = Json::object();
    LocalServer::PlaceItem(items, code, qty);
    return items;
}

}  // namespace

// Three outcomes must be kept apart: nullopt for an operation without a rule, a null Json for one
// that is refused, and an object for one that is carried out. The record and the time are read
// once, ahead of the switch, for the cases that need them.
std::optional<platform::json::Json> LocalServerRules::Daily(const LocalRequest& request)
{
    TableManager* tables = TableManager::Instance();
    const AdData* ad = RecordAd();
    const int64_t now = LocalServer::CalendarTicks();
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_DAILY_COUNT:
    {
        Json answer = Json::object();
        // Both counts are refilled from the table, whatever the record still had left.
        answer["AD"] = Json{{"SHOP_AD_COUNT", tables->GetValue(30002)}, {"HINT_AD_COUNT", tables->GetValue(30040)}};
        // The time is sent as text here, whereas the training reset sends its ATTENDANCE_DT as a
        // double.
        answer["DAILY"] = Json{{"ATTENDANCE_DT", std::to_string(now)}};
        return answer;
    }
    case Constants::kAPI_TYPE_SHOW_SHOP_AD:
    {
        // No view is paid once the day's views are used up.
        if (!ad || ad->SHOP_AD_COUNT <= 0) return Json();
        Json answer = Json::object();
        // The count is the new total left, so 3 views become 2. The end time is now plus the wait
        // in ticks; the product needs 64 bits, since 300 seconds already make 3,000,000,000, more
        // than a 32-bit int can hold.
        answer["AD"] = Json{{"SHOP_AD_COUNT", (ad ? ad->SHOP_AD_COUNT : 0) - 1},
                            {"SHOP_AD_EDDT", now + static_cast<int64_t>(tables->GetValue(30001)) * kTicksPerSecond}};
        answer["ITEM"] = OneItem(static_cast<int>(kITEM::PIN), tables->GetValue(30000));
        return answer;
    }
    case Constants::kAPI_TYPE_SHOW_HINT_AD:
    {
        Json answer = Json::object();
        // A hint view sends only its new count; unlike the shop view it sets no end time.
        answer["AD"] = Json{{"HINT_AD_COUNT", (ad ? ad->HINT_AD_COUNT : 0) - 1}};
        answer["ITEM"] = OneItem(static_cast<int>(kITEM::HINT), tables->GetValue(30039));
        return answer;
    }
    case Constants::kAPI_TYPE_PURCHASE_SWORD:
    case Constants::kAPI_TYPE_PURCHASE_BOW:
    {
        // The price is tested before anything is built, so a refusal carries no ITEM section and
        // takes nothing.
        if (!LocalServer::CanPay(request.Int("ITEM_CODE"), request.Int("QTY"))) return Json();
        Json answer = Json::object();
        answer["DAILY"] = Json::object();
        // The minus sign turns the quantity sent into a payment: QTY 2 becomes a change of -2.
        answer["ITEM"] = OneItem(request.Int("ITEM_CODE"), -request.Int("QTY"));
        return answer;
    }
    default: return std::nullopt;
    }
}

std::optional<platform::json::Json> LocalServerRules::Ad(const LocalRequest& request)
{
    const int api = request.ApiType();
    switch (api)
    {
    case Constants::kAPI_TYPE_AD_NONVIEW_STORY:
    case Constants::kAPI_TYPE_AD_VIEW_STORY:
    {
        const UserData* user = DataManager::Instance()->UserData();
        Json answer = Json::object();
        // The next count is worked out from the record, and starts at 1 when there is no user
        // record.
        answer["STORY_REWARD_COUNT"] = (user ? user->STORY_REWARD_COUNT : 0) + 1;
        // The two operations share all but the amount: 10 for a viewed ad, 5 for the story without
        // one.
        answer["ITEM"] = OneItem(static_cast<int>(kITEM::PIN), api == Constants::kAPI_TYPE_AD_VIEW_STORY ? 10 : 5);
        return answer;
    }
    case Constants::kAPI_TYPE_PACKAGE_COOL_TIME:
        return Json{{"AD", Json{{"PACKAGE_POPUP_COOL_EDDT", request.Int("EDDT")}}}};
    default: return std::nullopt;
    }
}

// Charge and use share one path and differ only in the sign of the amount and in the price check
// made for use.
std::optional<platform::json::Json> LocalServerRules::Strength(const LocalRequest& request)
{
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_STRENGTH_CHARGE:
    case Constants::kAPI_TYPE_STRENGTH_USE:
    {
        // The refill timer decides how much it adds; the amount is taken as sent.
        const std::string code = request.Text("ITEM_CODE");
        const std::string qty = request.Text("QTY");
        // Using strength sends a negative amount: that is a price.
        if (request.ApiType() == Constants::kAPI_TYPE_STRENGTH_USE)
        {
            // The numbers are parsed for the price check alone. A use arrives as a negative amount
            // and CanPay is given a positive price, so -5 is negated to 5 first.
            auto c = LocalServer::ToInt(Json(code));
            auto q = LocalServer::ToInt(Json(qty));
            if (c && q && !LocalServer::CanPay(*c, -*q)) return Json();
        }
        Json items = Json::object();
        // Code and quantity go back as the text that was read, unlike the numeric entries OneItem
        // gets from its integer arguments.
        items[code] = Json{{"ITEM_CODE", code}, {"QTY", qty}};
        return Json{{"ITEM", std::move(items)}};
    }
    case Constants::kAPI_TYPE_STRENGTH_PACKAGE:
        return Json{{"TICK", Json{{"LAST_TICK", request.Text("LAST_TICK")}}}};
    default: return std::nullopt;
    }
}
