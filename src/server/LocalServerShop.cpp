// "shop", "Purchase", "Coupon", "Visit" and "Interrogate": purchases and gifts.
// An operation without a rule here gets its endpoint's other-number answer.
// A payment and a grant of the same item are added in one entry, so nothing comes free.
#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"
#include "server/LocalServerRules.h"
#include "server/VNSelectData.h"

namespace
{
using Json = platform::json::Json;
using C = ItemData::kTYPE;

// Coupon amounts come from outside the game; larger ones are refused.
constexpr int64_t kCOUPON_MAX_QTY = 100000;

// Logs a missing row and returns null. StorePurchase and BuyCostume then refuse the whole
// purchase, whereas Coupon does its own lookup because it skips a bad entry and goes on.
const ItemData* ItemRow(int64_t code)
{
    const ItemData* row = TableManager::Instance()->GetItemData(static_cast<int>(code));
    if (!row) platform::Log::Error("item table has no row " + std::to_string(code));
    return row;
}

// Every shop operation that works on a package starts here, and null makes it answer a null Json
// before anything is granted.
const ShopData* ShopRow(int64_t index)
{
    const ShopData* row = TableManager::Instance()->GetShopData(static_cast<int>(index));
    if (!row) platform::Log::Error("shop table has no row " + std::to_string(index));
    return row;
}

bool IsHeld(int code) { return DataManager::Instance()->GetItemQty(code) > 0; }

// Returns 0 for a code without a tendency, which lets callers test and use the result in one if
// statement.
int TendencyItem(int stCode)
{
    if (stCode == 1) return static_cast<int>(kITEM::LAWFUL);
    if (stCode == 2) return static_cast<int>(kITEM::CHAOTIC);
    return 0;
}

// Favour and tendency that a costume brings with it.
void ApplyCostumeLinks(const ItemData& x, Json& items, Json& favor)
{
    // Favour needs both a character and a positive amount, so FAVOR 5 with CHAR_CODE 0 adds
    // nothing.
    if (x.CHAR_CODE != 0 && x.FAVOR > 0)
    {
        LocalServer::AccumulateFavor(favor, x.CHAR_CODE, x.FAVOR, false);
        platform::Log::Info(std::to_string(x.ITEM_CODE) + "번 아이템 연계 수치 증감 있음, " +
                            std::to_string(x.CHAR_CODE) + "번 호감도 " + std::to_string(x.FAVOR) + "증가");
    }
    // The tendency is an item like any other and is added into the same item section as the
    // costume. ST_CODE 1 adds to LAWFUL and 2 to CHAOTIC.
    if (int t = TendencyItem(x.ST_CODE))
    {
        LocalServer::AccumulateItem(items, t, x.ST_QTY);
        platform::Log::Info(std::to_string(x.ITEM_CODE) + "번 아이템 연계 수치 증감 있음, " + std::to_string(t) +
                            "번 성향 " + std::to_string(x.ST_QTY) + "증가");
    }
}

// ITEM is present even when it is empty, but STORY appears only when some favour was gathered.
// Both sections are taken by value and moved into the answer.
Json ItemsAndFavor(Json items, Json favor)
{
    Json answer = Json::object();
    answer["ITEM"] = std::move(items);
    if (!favor.empty()) answer["STORY"] = Json{{"FAVOR", std::move(favor)}};
    return answer;
}

// Turns a shop row into grants. The answer holds no payment entry, unlike PurchaseByPin, which
// subtracts its price in ITEM.
std::optional<Json> StorePurchase(const LocalRequest& request)
{
    const ShopData* shop = ShopRow(request.Int("INDEX"));
    if (!shop) return Json();
    Json items = Json::object();
    Json favor = Json::object();
    for (const ItemQtyData& e : shop->REWARD)
    {
        const ItemData* x = ItemRow(e.ITEM_CODE);
        // One unknown item refuses the whole package. The items gathered so far live only in local
        // sections, so no partial grant gets out.
        if (!x) return Json();
        const bool costume = x->ITEM_TYPE == C::Clothes;
        // A package never grants a costume twice.
        if (costume && IsHeld(e.ITEM_CODE)) continue;
        // Amounts are summed, so a package that lists one item as 10 and again as 5 grants 15.
        LocalServer::AccumulateItem(items, e.ITEM_CODE, e.QTY);
        // This comes after the test for a held costume, so a skipped costume brings no favour or
        // tendency either.
        if (costume) ApplyCostumeLinks(*x, items, favor);
    }
    Json answer = ItemsAndFavor(std::move(items), std::move(favor));
    platform::Log::Info("전체 노드: " + platform::json::Dump(answer));
    return answer;
}

// Works in two passes: the first finds every shop row, the second stores receipts and sums
// rewards. Merging them would leave receipts behind when a later row turns out to be missing.
std::optional<Json> Restore(const LocalRequest& request)
{
    platform::Log::Info("구매복구 시작");
    Json keys;
    const std::string text = request.Text("RESTORE");
    // Text that cannot be read as an object is logged and treated as an empty one, so the answer
    // is an empty ITEM section and not a refusal.
    if (!platform::json::Parse(text, keys) || !keys.is_object())
    {
        platform::Log::Error("purchase restore: \"RESTORE\" is not an object of shop indexes");
        keys = Json::object();
    }
    std::vector<const ShopData*> rows;
    for (auto it = keys.begin(); it != keys.end(); ++it)
    {
        // Only the keys matter, and each one is a shop index as text: "12" looks up row 12. A key
        // that is no number is looked up as 0, and any missing row ends the whole restore.
        auto k = LocalServer::ToInt(Json(it.key()));
        const ShopData* shop = ShopRow(k ? *k : 0);
        if (!shop) return Json();
        rows.push_back(shop);
    }
    // Receipts are stored only once every row is known, so a refused restore records nothing.
    Json items = Json::object();
    for (const ShopData* shop : rows)
    {
        // This changes the stored data at once, while the items exist only in the answer. No
        // return may be added between this loop and the final answer without leaving receipts for
        // items that were not granted.
        DataManager::Instance()->AddReceipt(shop->IOS_ID);
        for (const ItemQtyData& e : shop->REWARD) LocalServer::AccumulateItem(items, e.ITEM_CODE, e.QTY);
    }
    return Json{{"ITEM", std::move(items)}};
}

std::optional<Json> PurchaseByPin(const LocalRequest& request)
{
    const ShopData* shop = ShopRow(request.Int("INDEX"));
    if (!shop) return Json();
    // Tested before the rewards are gathered, so a refused purchase builds no grants.
    if (!LocalServer::CanPay(request.Int("USE_IDX"), request.Int("USE_QTY"))) return Json();
    Json items = Json::object();
    for (const ItemQtyData& e : shop->REWARD) LocalServer::AccumulateItem(items, e.ITEM_CODE, e.QTY);
    // The price is added to the same section as the rewards. If a package grants 100 of the item
    // it is paid with and costs 30, a single entry of 70 remains.
    LocalServer::AccumulateItem(items, request.Int("USE_IDX"), -request.Int("USE_QTY"));
    return Json{{"ITEM", std::move(items)}};
}

// Grants the costume together with its tendency and favour. The table row supplies those links,
// while the price is the one in the request.
std::optional<Json> BuyCostume(const LocalRequest& request)
{
    const int64_t used = request.Int("USED_INDEX");
    const int64_t code = request.Int("PURCHASE_INDEX");
    const ItemData* x = ItemRow(code);
    if (!x) return Json();
    if (!LocalServer::CanPay(used, request.Int("USED_QTY"))) return Json();
    Json items = Json::object();
    // The payment goes into the empty section first and every later amount is accumulated on top,
    // so a tendency item that is also the currency ends up as one net amount.
    LocalServer::PlaceItem(items, used, -request.Int("USED_QTY"));
    LocalServer::AccumulateItem(items, code, 1);
    if (int t = TendencyItem(x->ST_CODE)) LocalServer::AccumulateItem(items, t, x->ST_QTY);
    Json answer = Json::object();
    answer["ITEM"] = std::move(items);
    // STORY is left out when the costume brings no favour, the same shape that ItemsAndFavor
    // gives.
    if (x->FAVOR >= 1)
    {
        Json favor = Json::object();
        LocalServer::AccumulateFavor(favor, x->CHAR_CODE, x->FAVOR, false);
        answer["STORY"] = Json{{"FAVOR", std::move(favor)}};
    }
    return answer;
}

// The price sent with the request; none when the player cannot pay it.
std::optional<Json> Spend(const LocalRequest& request, const char* codeKey, const char* qtyKey)
{
    // An empty optional here means the price cannot be paid, not that the operation is unknown.
    // Callers must turn it into a null Json; passing it on would select the endpoint's
    // other-number answer instead.
    if (!LocalServer::CanPay(request.Int(codeKey), request.Int(qtyKey))) return std::nullopt;
    Json items = Json::object();
    LocalServer::PlaceItem(items, request.Int(codeKey), -request.Int(qtyKey));
    return items;
}
}  // namespace

// Unlike the other rules, this one never gives nullopt: an operation it does not know gets an
// empty object. Each helper it calls returns a value too, if only a null Json.
std::optional<platform::json::Json> LocalServerRules::Shop(const LocalRequest& request)
{
    std::optional<Json> answer;
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_SHOP_PURCHASE: answer = StorePurchase(request); break;
    case Constants::kAPI_TYPE_SHOP_OFFERWALL:
    {
        Json items = Json::object();
        // REWARD is copied as it was sent, and a request without it gets the number 0.
        items["200"] = Json{{"ITEM_CODE", 200}, {"QTY", request.Has("REWARD") ? request.Value("REWARD") : Json(0)}};
        answer = Json{{"ITEM", std::move(items)}};
        break;
    }
    case Constants::kAPI_TYPE_SHOP_RESTORE: answer = Restore(request); break;
    case Constants::kAPI_TYPE_SHOP_PURCHASEBYPIN: answer = PurchaseByPin(request); break;
    default: answer = Json::object(); break;
    }
    // Reading *answer relies on every case having set it. A new case that left it empty would make
    // this undefined behaviour.
    platform::Log::Info("shop answer: " + platform::json::Dump(*answer));
    return answer;
}

std::optional<platform::json::Json> LocalServerRules::Purchase(const LocalRequest& request)
{
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_PURCHASE_COSTUME: return BuyCostume(request);
    case Constants::kAPI_TYPE_PURCHASE_INVENTORY_LEVEL:
    {
        // Inventory levels are paid with USED_INDEX and USED_QTY, while the voice case below names
        // its price ITEM_CODE and QTY. The answer for a level is the payment alone.
        std::optional<Json> price = Spend(request, "USED_INDEX", "USED_QTY");
        if (!price) return Json();
        return Json{{"ITEM", std::move(*price)}};
    }
    case Constants::kAPI_TYPE_PURCHASE_VOICE:
    {
        std::optional<Json> price = Spend(request, "ITEM_CODE", "QTY");
        if (!price) return Json();
        Json answer = Json::object();
        // Built only after the price has passed, so an answer that names a voice also carries its
        // payment.
        answer["PURCHASE_VOICE"] = Json{{"INDEX", request.Int("INDEX")}};
        answer["ITEM"] = std::move(*price);
        return answer;
    }
    default: return std::nullopt;
    }
}

// Codes and amounts arrive as two arrays matched by position. An entry that fails a test is logged
// and skipped while the others are still granted, so one bad entry does not lose the whole coupon.
std::optional<platform::json::Json> LocalServerRules::Coupon(const LocalRequest& request)
{
    if (request.ApiType() != Constants::kAPI_TYPE_COUPON_GETREWARD) return std::nullopt;
    const Json& codes = request.Value("itemList");
    const Json& counts = request.Value("itemCount");
    // A missing list is not logged but one of the wrong type is. Both then count as zero entries
    // and give an empty ITEM section.
    if (!codes.is_null() && !codes.is_array()) platform::Log::Error("coupon: \"itemList\" is not an array");
    Json items = Json::object();
    Json favor = Json::object();
    const size_t n = codes.is_array() ? codes.size() : 0;
    for (size_t i = 0; i < n; ++i)
    {
        // The coupon service is outside the game: only known items in sane amounts are granted.
        auto code = LocalServer::ToInt(codes[i]);
        // A code that is not a number is never looked up; it takes the same path as an unknown
        // item.
        const ItemData* x = code ? TableManager::Instance()->GetItemData(static_cast<int>(*code)) : nullptr;
        if (!x)
        {
            platform::Log::Error("coupon: unknown item " + platform::json::Dump(codes[i]) + " skipped");
            continue;
        }
        // When the amounts are missing or the array is too short, the amount becomes 0 and the
        // next test skips the entry.
        std::optional<int64_t> qty = (counts.is_array() && i < counts.size()) ? LocalServer::ToInt(counts[i]) : 0;
        // The empty case has to be tested first, since the other tests read the value. Amounts
        // from 1 to 99,999 pass; 100,000 itself is refused.
        if (!qty || *qty <= 0 || *qty >= kCOUPON_MAX_QTY)
        {
            platform::Log::Error("coupon: amount " +
                                 (counts.is_array() && i < counts.size() ? platform::json::Dump(counts[i]) : "0") +
                                 " of item " + std::to_string(*code) + " skipped");
            continue;
        }
        const bool costume = x->ITEM_TYPE == C::Clothes;
        // Costumes and ad removal are held once, so they are passed over without a log line when
        // already there. Other items are granted again.
        if ((costume || *code == static_cast<int>(kITEM::ADREMOVE)) && IsHeld(static_cast<int>(*code))) continue;
        LocalServer::PlaceItem(items, *code, *qty);
        if (costume) ApplyCostumeLinks(*x, items, favor);
    }
    return ItemsAndFavor(std::move(items), std::move(favor));
}

// A gift is paid from ITEM, reported in USED_GIFT, and may bring one tendency change and one
// favour change. The link list comes from the item table.
std::optional<platform::json::Json> LocalServerRules::Visit(const LocalRequest& request)
{
    if (request.ApiType() != Constants::kAPI_TYPE_VISIT_GIFT) return std::nullopt;
    const int64_t gift = request.Int("ITEM_CODE");
    const int64_t n = request.Int("QTY");
    auto links = TableManager::Instance()->GetItemRewardList(static_cast<int>(gift));
    // The gift is looked up before the payment, so an unknown one is refused without being taken.
    if (!links)
    {
        platform::Log::Error("item table has no row " + std::to_string(gift));
        return Json();
    }
    if (!LocalServer::CanPay(gift, n)) return Json();
    Json items = Json::object();
    LocalServer::PlaceItem(items, gift, -n);
    Json used = Json::object();
    LocalServer::PlaceItem(used, gift, n);
    Json answer = Json::object();
    bool tendencyDone = false;
    bool favorDone = false;
    for (const SelectRewardData& r : *links)
    {
        // Only the first link of each kind counts. A list of Item, Item, Favor applies the first
        // and the third, and the second is passed over.
        if (r.TYPE == SelectRewardData::kTYPE::Item && !tendencyDone)
        {
            // Added on top of the payment already in the section, so a link back to the gift
            // itself would be netted with it.
            LocalServer::AccumulateItem(items, r.ITEM_CODE, r.QTY);
            tendencyDone = true;
        }
        else if (r.TYPE == SelectRewardData::kTYPE::Favor && !favorDone)
        {
            Json favor = Json::object();
            // In a favour link, ITEM_CODE stands where the costume code passes CHAR_CODE: it names
            // the character, not an item.
            LocalServer::AccumulateFavor(favor, r.ITEM_CODE, r.QTY, false);
            answer["STORY"] = Json{{"FAVOR", std::move(favor)}};
            favorDone = true;
        }
    }
    answer["USED_GIFT"] = std::move(used);
    answer["ITEM"] = std::move(items);
    return answer;
}

// Both operations fill the answer created here and leave through the log line at the end. Refusals
// return earlier and are not logged there.
std::optional<platform::json::Json> LocalServerRules::Interrogate(const LocalRequest& request)
{
    Json answer = Json::object();
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_BULLYING_ITEM_BUY:
    {
        std::optional<Json> price = Spend(request, "ITEM_CODE", "QTY");
        if (!price) return Json();
        const std::string part = std::to_string(request.Int("PART_IDX"));
        Json parts = Json::object();
        // Parts are nested under their character: CHAR_IDX 2 and PART_IDX 4 give {"2": {"4":
        // {"PART_IDX": 4}}}.
        parts[part] = Json{{"PART_IDX", request.Int("PART_IDX")}};
        Json bullying = Json::object();
        bullying[std::to_string(request.Int("CHAR_IDX"))] = std::move(parts);
        answer["BULLYING_ITEM"] = std::move(bullying);
        answer["ITEM"] = std::move(*price);
        break;
    }
    case Constants::kAPI_TYPE_INTERROGATE_SELECT:
    {
        const int s = static_cast<int>(request.Int("SELECT_INDEX"));
        auto table = LoadSelectTable();
        // The row is found in the loaded table, so that table has to stay in scope for as long as
        // the row is used. A table that failed to load ends in the same refusal as a missing row.
        const VNSelectData* row = table ? FindSelectData(*table, s) : nullptr;
        if (!row)
        {
            platform::Log::Error("choice table has no row " + std::to_string(s));
            return Json();
        }
        // Sections are created on first use, so a choice without a tendency reward has no ITEM and
        // one without favour has no FAVOR. Favour is at the top level here, not inside STORY as in
        // the purchase answers. Rewards of another type are ignored.
        for (const VNRewardData& w : row->REWARD)
        {
            if (w.TYPE == VNRewardData::VNRewardType::Tendency)
                LocalServer::AccumulateItem(answer["ITEM"], w.ITEM_CODE, w.QTY);
            else if (w.TYPE == VNRewardData::VNRewardType::Favor)
                LocalServer::AccumulateFavor(answer["FAVOR"], w.ITEM_CODE, w.QTY);
        }
        break;
    }
    default: return std::nullopt;
    }
    platform::Log::Info(platform::json::Dump(answer));
    return answer;
}
