// "Equip", "Use", "Merchant" and "Training": equipment, item use, merchant and training.
// An operation without a rule here gets its endpoint's other-number answer.
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"
#include "server/LocalServerRules.h"

namespace
{
using Json = platform::json::Json;

// Merchant entries carry a DT field on top of the usual item entry, and it starts at 0.
Json ItemWithDt(int64_t code, int64_t qty)
{
    Json entry = LocalServer::ItemEntry(code, qty);
    entry["DT"] = 0;
    return entry;
}

// Adds to an entry that carries "DT" as well, so a payment and a grant of one item sum up.
void AccumulateWithDt(Json& section, int64_t code, int64_t qty)
{
    // JSON object keys are text, so the numeric code is converted before the lookup.
    const std::string key = std::to_string(code);
    // Only the first entry for a code is built with DT; later amounts are added to it and leave
    // that field in place. A grant of 1 followed by a price of 3 for the same item ends as one
    // entry of -2.
    if (section.contains(key))
        LocalServer::AccumulateItem(section, code, qty);
    else
        section[key] = ItemWithDt(code, qty);
}

// A missing row is logged here, so both merchant operations just answer a null Json when they get
// null.
const ItemData* MerchantRow(const LocalRequest& request)
{
    const int64_t code = request.Int("ITEM_CODE");
    const ItemData* row = TableManager::Instance()->GetItemData(static_cast<int>(code));
    if (!row) platform::Log::Error("merchant: item table has no row " + std::to_string(code));
    return row;
}
}  // namespace

// The answer nests by character, then by slot, then the item worn. Clothes are the exception and
// sit directly under the character.
std::optional<platform::json::Json> LocalServerRules::Equip(const LocalRequest& request)
{
    Json equip = Json::object();
    const std::string character = std::to_string(request.Int("CHARACTER_INDEX"));
    // The code is copied as the JSON value that was sent, not turned into an integer, so a text
    // code goes back as text.
    const Json worn = Json{{"ITEM_CODE", request.Value("ITEM_CODE")}};
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_EQUIP_CLOTH: equip[character] = worn; break;
    // Weapon, armour and shield are stored under key "1" whatever CHARACTER_INDEX says, in slots
    // "1", "2" and "3". Equip and unequip share a line because the item code in the request is
    // what ends up in the slot.
    case Constants::kAPI_TYPE_EQUIP_WEAPON:
    case Constants::kAPI_TYPE_UNEQUIP_WEAPON: equip["1"] = Json{{"1", worn}}; break;
    case Constants::kAPI_TYPE_EQUIP_ARMOR:
    case Constants::kAPI_TYPE_UNEQUIP_ARMOR: equip["1"] = Json{{"2", worn}}; break;
    case Constants::kAPI_TYPE_EQUIP_SHIELD:
    case Constants::kAPI_TYPE_UNEQUIP_SHIELD: equip["1"] = Json{{"3", worn}}; break;
    case Constants::kAPI_TYPE_EQUIP_RELIC:
    {
        const int64_t slot = request.Int("SLOT_NUM");
        // The slot number is only a range test, not the key: slot 2 gives {"1": worn}, while slot
        // 3 gives an empty object for that character.
        equip[character] = (slot >= 0 && slot <= 2) ? Json{{"1", worn}} : Json::object();
        break;
    }
    default: return std::nullopt;
    }
    return Json{{"EQUIP", std::move(equip)}};
}

// The sign of QTY depends on the operation. Stat and cure items are sent as positive amounts and
// negated here, but the reset item already arrives negative.
std::optional<platform::json::Json> LocalServerRules::Use(const LocalRequest& request)
{
    const int64_t code = request.Int("ITEM_CODE");
    const int64_t qty = request.Int("QTY");
    Json answer = Json::object();
    Json items = Json::object();
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_USE_STATITEM:
    {
        if (!LocalServer::CanPay(code, qty)) return Json();
        LocalServer::PlaceItem(items, code, -qty);
        answer["ITEM"] = std::move(items);
        Json used = Json::object();
        // The amount used is reported a second time, as a positive number, beside the negative
        // change in ITEM.
        LocalServer::PlaceItem(used, code, qty);
        answer["USED_GIFT"] = std::move(used);
        return answer;
    }
    case Constants::kAPI_TYPE_USE_CUREITEM:
        if (!LocalServer::CanPay(code, qty)) return Json();
        LocalServer::PlaceItem(items, code, -qty);
        // The cured value is added to what is already in the section, so a target equal to the
        // item used is netted: -1 and +3 give 2.
        LocalServer::AccumulateItem(items, request.Int("TARGET_CODE"), request.Int("TARGET_QTY"));
        answer["ITEM"] = std::move(items);
        return answer;
    case Constants::kAPI_TYPE_USE_RESETSTATITEM:
        // The reset item is sent as a negative amount; the stats coming back to 5 are no price.
        if (!LocalServer::CanPay(code, -qty)) return Json();
        // The amount is already negative and goes in unchanged. The stats after it are sent as
        // differences from the record: a stat at 12 gets 5 - 12 = -7, one at 3 gets +2.
        LocalServer::PlaceItem(items, code, qty);
        // Every stat comes back to 5.
        for (int stat = 207; stat <= 211; ++stat)
            LocalServer::PlaceItem(items, stat, 5 - DataManager::Instance()->GetItemQty(stat));
        answer["ITEM"] = std::move(items);
        answer["STATPOINT"] = 0;
        return answer;
    default: return std::nullopt;
    }
}

// Strength is the currency both ways. Prices come from the item table, PAY_QTY for buying and
// SALE_QTY for selling; the request only names the item.
std::optional<platform::json::Json> LocalServerRules::Merchant(const LocalRequest& request)
{
    const int64_t code = request.Int("ITEM_CODE");
    const int strength = static_cast<int>(kITEM::STRENGTH);
    Json answer = Json::object();
    Json items = Json::object();
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_MERCHANT_BUYITEM:
    {
        const ItemData* x = MerchantRow(request);
        if (!x) return Json();
        if (!LocalServer::CanPay(strength, x->PAY_QTY)) return Json();
        // The bought item has to go in first. It is assigned, so if it followed the payment it
        // would overwrite that entry whenever the item bought is strength itself.
        items[std::to_string(code)] = ItemWithDt(code, 1);
        // The price is widened to 64 bits before it is negated, then added to the entry if one
        // exists.
        AccumulateWithDt(items, strength, -static_cast<int64_t>(x->PAY_QTY));
        answer["ITEM"] = std::move(items);
        return answer;
    }
    case Constants::kAPI_TYPE_MERCHANT_SELLITEM:
    {
        const ItemData* x = MerchantRow(request);
        if (!x) return Json();
        Json sold = Json::object();
        // The item handed over is listed in SELLMERCHANT as -1, while ITEM holds only the strength
        // earned. Code that reads just ITEM would miss the item leaving.
        sold[std::to_string(code)] = ItemWithDt(code, -1);
        answer["SELLMERCHANT"] = std::move(sold);
        items[std::to_string(strength)] = ItemWithDt(strength, x->SALE_QTY);
        answer["ITEM"] = std::move(items);
        return answer;
    }
    default: return std::nullopt;
    }
}

// Finishing and entering send a count of -1 for the training concerned, and the reset sends the
// starting counts 3 and 1. Only the finishing operations carry an ITEM section.
std::optional<platform::json::Json> LocalServerRules::Training(const LocalRequest& request)
{
    Json answer = Json::object();
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_TRAINING_FINISHCLICKER:
    case Constants::kAPI_TYPE_TRAINING_FINISHBOW:
    {
        const int64_t code = request.Int("ITEM_CODE");
        Json items = Json::object();
        items["ITEM_CODE"] = code;
        items["212"] = Json{{"ITEM_CODE", code}, {"QTY", request.Int("QTY")}, {"DT", 0}};
        answer["ITEM"] = std::move(items);
        const bool clicker = request.ApiType() == Constants::kAPI_TYPE_TRAINING_FINISHCLICKER;
        // The operation picks the key, so just one of the two training counts appears in the
        // answer.
        answer["TRAINING"] = Json{{clicker ? "SWORD_TRAINING_COUNT" : "BOW_TRAINING_COUNT", -1}};
        return answer;
    }
    case Constants::kAPI_TYPE_TRAINING_ENTER_SWORD:
        answer["TRAINING"] = Json{{"SWORD_TRAINING_COUNT", -1}};
        return answer;
    case Constants::kAPI_TYPE_RESET_TRAINING_COUNT:
        // The time is sent as a double, which holds whole numbers exactly only up to 2^53; a
        // larger tick count is rounded to the nearest double.
        answer["TRAINING"] = Json{{"SWORD_TRAINING_COUNT", 3},
                                  {"BOW_TRAINING_COUNT", 1},
                                  {"ATTENDANCE_DT", static_cast<double>(LocalServer::CalendarTicks())}};
        return answer;
    default: return std::nullopt;
    }
}
