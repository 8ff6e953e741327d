// "story": episode clears with their choice rewards, paid choices, names, hints, the
// episode-end reward, story objects, side stories, playthroughs and phone calls.
#include <algorithm>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"
#include "server/LocalServerRules.h"
#include "story/StoryManager.h"
#include "server/VNSelectData.h"

namespace
{
using Json = platform::json::Json;
using Type = DirectionData::kTYPE;

// Returns the first clear entry with this index, or null when there is no story record or no such
// clear. The pointer refers into story->CLEAR, so it must not be kept once a reply has been merged
// into the record.
const UserClearData* FindClear(const StoryData* story, int index)
{
    if (!story) return nullptr;
    for (const UserClearData& c : story->CLEAR)
        if (c.INDEX == index) return &c;
    return nullptr;
}

// Builds the reply for a finished episode from the request's INDEX, the stored record and the
// choices StoryManager still holds; the choices are not read from the request. Nothing is written
// here: the record changes when the caller merges the reply.
std::optional<Json> ClearStory(const LocalRequest& request)
{
    auto e = request.TryInt("INDEX");
    // A null Json means the request was recognised but has no answer. That differs from
    // std::nullopt, which Story returns for an API type it does not handle.
    if (!e) return Json();
    const int index = static_cast<int>(*e);
    DataManager* dm = DataManager::Instance();
    const StoryData* story = dm->UserStoryData();
    StoryManager* storyManager = StoryManager::Instance();

    Json clear = Json::object();
    clear["INDEX"] = index;
    // The reply counts this clear on top of the stored round, so a stored round of 0 is sent as 1
    // and 2 is sent as 3.
    clear["ROUND"] = dm->GetClearStoryRound(index) + 1;
    clear["DT"] = LocalServer::GameClockMs();

    const int typeValue = storyManager->GetDirectionStoryType(index);
    const Type type = static_cast<Type>(typeValue);
    // Decides below whether SCENE_NUMBER is sent and, together with Interrogate, whether choices
    // pay rewards.
    const bool isMain = type == Type::Prologue || type == Type::Main_Normal || type == Type::Main_Tendency;

    Json storySection = Json::object();
    bool checked = false;
    if (story)
        checked = std::any_of(story->CHECKED_LIST.begin(), story->CHECKED_LIST.end(),
                              [&](const RewardGetData& r) { return r.INDEX == index; });
    // An episode already in CHECKED_LIST gets no new CHECKED_STORY, so replaying it does not send
    // TORF false again after its end reward was taken.
    if (!checked)
    {
        // Prologue counts as main above but starts with TORF true, so of the main types
        // Main_Normal and Main_Tendency are the ones left at false for ObtainEpisodeReward to
        // change.
        Json state = Json::object();
        state["INDEX"] = index;
        // Main episodes keep their end reward for later; the others have nothing left to take.
        state["TORF"] = type == Type::Prologue || type == Type::Ending || type == Type::Interrogate ||
                        type == Type::Phone;
        storySection["CHECKED_STORY"] = std::move(state);
    }

    const std::vector<int>& choices = storyManager->GetSelectIndexs();
    if (choices.empty())
        clear["SELECT"] = "";
    else
    {
        // Choices are keyed by their own code as text: 3 and 7 become {"3":3,"7":7}. A repeated
        // code leaves one entry.
        Json select = Json::object();
        for (int c : choices) select[std::to_string(c)] = c;
        clear["SELECT"] = std::move(select);
    }

    if (isMain) storySection["SCENE_NUMBER"] = request.Int("SCENE_NUMBER");

    // The clear sits under its index as text, so clearing episode 12 yields CLEAR with one key,
    // "12".
    Json clearObject = Json::object();
    clearObject[std::to_string(index)] = std::move(clear);
    storySection["CLEAR"] = std::move(clearObject);

    Json answer = Json::object();
    // Both stay unset until a choice gets as far as its rewards, so a clear without paying choices
    // carries neither ITEM nor OBTAIN_ITEM.
    std::optional<Json> items;
    std::optional<Json> obtained;
    if ((isMain || type == Type::Interrogate) && !choices.empty())
    {
        Json favor = Json::object();
        // The reply is not merged yet, so this is still the clear from before the current
        // playthrough and its SELECT shows which choices were made earlier.
        const UserClearData* earlier = FindClear(story, index);
        auto table = LoadSelectTable();
        if (!table)
        {
            platform::Log::Info("selectData is null=====================================================================!");
            // Giving up here drops the CLEAR section built above as well. An episode is therefore
            // not recorded as cleared with part of its rewards missing; the same holds for a
            // missing row below.
            return Json();
        }
        for (int c : choices)
        {
            const VNSelectData* row = FindSelectData(*table, c);
            if (!row)
            {
                platform::Log::Info(std::to_string(c) +
                                    "foundData is null=====================================================================!");
                return Json();
            }
            // Interrogation choices pay once: with 5 in the earlier SELECT and 5 and 6 chosen now,
            // just 6 is rewarded. Main episodes skip this test and pay their choices on each
            // clear.
            if (type == Type::Interrogate)
            {
                if (earlier && std::find(earlier->SELECT.begin(), earlier->SELECT.end(), c) != earlier->SELECT.end())
                {
                    platform::Log::Info(std::to_string(c) + "번 선택지 보상 이미 수령");
                    continue;
                }
                platform::Log::Info(std::to_string(c) + "번 선택지 보상 수령하지 않음!!!");
            }
            if (!items) items = Json::object();
            if (!obtained) obtained = Json::object();
            for (const VNRewardData& w : row->REWARD)
            {
                if (w.TYPE == VNRewardData::VNRewardType::Tendency)
                {
                    // Accumulated because several choices in one episode may reward the same item:
                    // 2 from one and 3 from another must arrive as 5. OBTAIN_ITEM repeats LAWFUL
                    // and CHAOTIC alone, so other Tendency codes change the record without being
                    // reported as obtained.
                    LocalServer::AccumulateItem(*items, w.ITEM_CODE, w.QTY);
                    if (w.ITEM_CODE == static_cast<int>(kITEM::LAWFUL) || w.ITEM_CODE == static_cast<int>(kITEM::CHAOTIC))
                        LocalServer::AccumulateItem(*obtained, w.ITEM_CODE, w.QTY);
                }
                else if (w.TYPE == VNRewardData::VNRewardType::Favor)
                {
                    LocalServer::AccumulateFavor(favor, w.ITEM_CODE, w.QTY);
                    // The empty object marks that a Favor reward was seen. The sums in favor
                    // replace it after the loop, once the last choice has been added; without a
                    // Favor reward the key stays absent.
                    if (!storySection.contains("FAVOR")) storySection["FAVOR"] = Json::object();
                }
            }
        }
        if (storySection.contains("FAVOR")) storySection["FAVOR"] = std::move(favor);
    }

    answer["STORY"] = std::move(storySection);
    if (items) answer["ITEM"] = std::move(*items);
    if (obtained) answer["OBTAIN_ITEM"] = std::move(*obtained);
    return answer;
}

// Sells one paid choice. The price comes from the choice's table row and not from the request, and
// the reply pairs the deduction with the PURCHASE_SELECT entry so both are merged together.
std::optional<Json> BuySelect(const LocalRequest& request)
{
    const int s = static_cast<int>(request.Int("INDEX"));
    auto table = LoadSelectTable();
    if (!table) return Json();
    const VNSelectData* row = FindSelectData(*table, s);
    if (!row)
    {
        platform::Log::Info("해당 데이터 발견 안 됨");
        return Json();
    }
    // Must come before the reply is built: a null answer leaves both the balance and the purchase
    // list as they were.
    if (!LocalServer::CanPay(row->PAY.NEED_INDEX, row->PAY.NEED_QTY)) return Json();
    Json answer = Json::object();
    Json items = Json::object();
    // Item amounts in a reply are changes, not new totals, so a price of 30 is sent as -30. The
    // cast widens the quantity before the sign is turned.
    LocalServer::PlaceItem(items, row->PAY.NEED_INDEX, -static_cast<int64_t>(row->PAY.NEED_QTY));
    answer["ITEM"] = std::move(items);
    Json purchase = Json::object();
    purchase[std::to_string(s)] = Json{{"INDEX", s}};
    answer["STORY"] = Json{{"PURCHASE_SELECT", std::move(purchase)}};
    return answer;
}

// Previews what a choice would give without granting it: the rewards go under STORY as
// SELECT_REWARD, and no ITEM section is sent. A zero index or a choice without rewards gives an
// empty object, while a missing table or row gives null.
std::optional<Json> RewardSelect(const LocalRequest& request)
{
    int s = 0;
    // An absent INDEX, or text that ToInt does not accept, leaves s at 0 and ends in the empty
    // answer below.
    if (request.Has("INDEX"))
        if (auto v = LocalServer::ToInt(Json(request.Text("INDEX")))) s = static_cast<int>(*v);
    if (s == 0) return Json::object();
    auto table = LoadSelectTable();
    if (!table)
    {
        platform::Log::Info("설렉트 데이터 안 들어옴");
        return Json();
    }
    const VNSelectData* row = FindSelectData(*table, s);
    if (!row) return Json();
    if (row->REWARD.empty()) return Json::object();
    Json preview = Json::object();
    // Favor uses the fixed key "0" and Tendency its item code, so a reader can tell them apart by
    // key. Rewards of other types are left out.
    for (const VNRewardData& w : row->REWARD)
    {
        Json entry = Json::object();
        entry["ITEM_CODE"] = w.ITEM_CODE;
        entry["QTY"] = w.QTY;
        entry["TYPE"] = static_cast<int>(w.TYPE);
        if (w.TYPE == VNRewardData::VNRewardType::Favor)
            preview["0"] = std::move(entry);
        else if (w.TYPE == VNRewardData::VNRewardType::Tendency)
            preview[std::to_string(w.ITEM_CODE)] = std::move(entry);
    }
    return Json{{"STORY", Json{{"SELECT_REWARD", std::move(preview)}}}};
}

// Pays the episode-end reward in PIN. The amount is read from the value table and doubled when AD
// is "1", so 50 becomes 100.
std::optional<Json> ObtainEpisodeReward(const LocalRequest& request)
{
    const int index = static_cast<int>(request.Int("INDEX"));
    const bool doubled = request.Text("AD") == "1";
    int64_t cash = TableManager::Instance()->GetValue(30030);
    if (doubled) cash *= 2;
    Json answer = Json::object();
    Json items = Json::object();
    LocalServer::PlaceItem(items, static_cast<int>(kITEM::PIN), cash);
    answer["ITEM"] = std::move(items);
    if (const StoryData* story = DataManager::Instance()->UserStoryData())
    {
        for (const RewardGetData& r : story->CHECKED_LIST)
        {
            if (r.INDEX != index) continue;
            // Turns the false that ClearStory stored for a main episode into true. The first entry
            // with this index decides, and the loop stops there.
            if (!r.TORF) answer["STORY"] = Json{{"CHECKED_STORY", Json{{"INDEX", index}, {"TORF", true}}}};
            break;
        }
    }
    return answer;
}

}  // namespace

// Uses the shop row's payment when it names an item, and otherwise a default price of 100 PIN. It
// returns a copy, so the result does not depend on the table row staying alive.
ItemQtyData LocalServer::ObjectPrice(int needIndex)
{
    if (const ShopData* shop = TableManager::Instance()->GetShopData(needIndex))
        if (shop->PAYMENT && shop->PAYMENT->ITEM_CODE != 0) return *shop->PAYMENT;
    return ItemQtyData(static_cast<int>(kITEM::PIN), 100);
}

namespace
{
// Buys a story object with the price from ObjectPrice, used for both the balance check and the
// deduction so the two cannot differ.
std::optional<Json> BuyObject(const LocalRequest& request)
{
    const int k = static_cast<int>(request.Int("INDEX"));
    const ItemQtyData payment = LocalServer::ObjectPrice(k);
    std::vector<ItemQtyData> rewards{ItemQtyData(k, 1)};
    // A shop row replaces the default of one piece of the object itself. A row with an empty
    // reward list then ends in a null answer, which also keeps rewards[0] below valid.
    if (const ShopData* shop = TableManager::Instance()->GetShopData(k)) rewards = shop->REWARD;
    if (rewards.empty()) return Json();
    if (!LocalServer::CanPay(payment.ITEM_CODE, payment.QTY)) return Json();
    Json items = Json::object();
    // The price goes in first and the reward is added to it: paying 100 and receiving 30 of the
    // same item leaves -70. The first reward of the list is the one granted.
    LocalServer::PlaceItem(items, payment.ITEM_CODE, -static_cast<int64_t>(payment.QTY));
    // A reward of the paid item is added to the price, so the object is never free.
    LocalServer::AccumulateItem(items, rewards[0].ITEM_CODE, rewards[0].QTY);
    return Json{{"ITEM", std::move(items)}};
}

std::optional<Json> BuySubStory(const LocalRequest& request)
{
    const std::string index = request.Text("INDEX");
    const std::string code = request.Text("ITEM_CODE");
    const std::string qty = request.Text("QTY");
    Json answer = Json::object();
    if (!code.empty() && !qty.empty())
    {
        // The request sends the episode's price as a negative amount.
        auto c = LocalServer::ToInt(Json(code));
        auto q = LocalServer::ToInt(Json(qty));
        // The sign is turned back for the check, so a QTY of "-50" asks whether 50 can be paid.
        if (c && q && !LocalServer::CanPay(*c, -*q)) return Json();
        Json items = Json::object();
        items[code] = Json{{"ITEM_CODE", code}, {"QTY", qty}};
        answer["ITEM"] = std::move(items);
    }
    // Sent even when the request names no price, so an episode without one is still recorded as
    // bought.
    answer["STORY"] = Json{{"PURCHASE_STORY", Json{{"INDEX", index}, {"DT", LocalServer::GameClockMs()}}}};
    return answer;
}

// Echoes the request's INDEX as text under the given STORY section; the two phone call operations
// differ in nothing but that section name.
Json StoryIndexText(const char* section, const LocalRequest& request)
{
    return Json{{"STORY", Json{{section, Json{{"INDEX", request.Text("INDEX")}}}}}};
}
}  // namespace

// Picks the handler by API type. std::nullopt is returned solely for types outside this switch, so
// a refused purchase stays distinct from an operation that does not belong to "story".
std::optional<platform::json::Json> LocalServerRules::Story(const LocalRequest& request)
{
    switch (request.ApiType())
    {
    case Constants::kAPI_TYPE_STORY_CLEAR_V2: return ClearStory(request);
    case Constants::kAPI_TYPE_STORY_START_V2:
        return ParseAnswerText("{\"STORY\":{\"TEMP_FAVOR\":null,\"TEMP_REWARD\":null}}");
    case Constants::kAPI_TYPE_STORY_SELECT_BUY: return BuySelect(request);
    case Constants::kAPI_TYPE_STORY_SELECT_REWARD: return RewardSelect(request);
    case Constants::kAPI_TYPE_STORY_INPUT_NAME: return Json{{"NAME", request.Text("NAME")}};
    case Constants::kAPI_TYPE_STORY_USE_HINT:
        // A hint costs one HINT item. Without one the answer is null and nothing is deducted.
        if (!LocalServer::CanPay(static_cast<int>(kITEM::HINT), 1)) return Json();
        return Json{{"ITEM", Json{{"201", LocalServer::ItemEntry(static_cast<int>(kITEM::HINT), -1)}}}};
    case Constants::kAPI_TYPE_STORY_OBTAIN_EPISODE_REWARD: return ObtainEpisodeReward(request);
    case Constants::kAPI_TYPE_STORY_BUY_OBJECT: return BuyObject(request);
    case Constants::kAPI_TYPE_SUB_STORY_BUY: return BuySubStory(request);
    case Constants::kAPI_TYPE_STORY_REACH_RNDING:
        return Json{{"STORY", Json{{"ROUND", request.Text("ROUND")}}}};
    case Constants::kAPI_TYPE_STORY_SELECT_OPEN_CALL: return StoryIndexText("OPEN_CALL", request);
    case Constants::kAPI_TYPE_STORY_CHECK_PHONE_CALL: return StoryIndexText("CHECKED_CALL", request);
    default: return std::nullopt;
    }
}
