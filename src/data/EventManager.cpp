/*
 * Turns game actions into named analytics events and passes them to Firebase through the single
 * Send helper. Events named by the enum start from a default set, over which the caller's values
 * are merged; events for a hint, gift or purchase index put the index into the name itself. The
 * default set is built afresh for each such event from the user record, the story position, the
 * purchased ids and the tables, so it shows the state at the time of sending. No state is kept
 * here between events.
 */
#include "data/EventManager.h"

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "services/ServiceManagers.h"
#include "story/StoryManager.h"

namespace
{
void Send(const std::string& name, const EventParams& params)
{
    FirebaseManager::Instance()->Event(name, params);
}
}  // namespace

// A new enumerator needs a case here, or its events go out with an empty name. The results are
// string literals, so the pointers stay valid.
const char* EventManager::EventName(kEVENT_NAME name)
{
    switch (name)
    {
    case kEVENT_NAME::Name_start: return "Name_start";
    case kEVENT_NAME::Name_end: return "Name_end";
    case kEVENT_NAME::prologue_start: return "prologue_start";
    case kEVENT_NAME::Title_start: return "Title_start";
    case kEVENT_NAME::Title_end: return "Title_end";
    case kEVENT_NAME::Ending_start: return "Ending_start";
    case kEVENT_NAME::Store_open: return "Store_open";
    case kEVENT_NAME::Use_gem: return "Use_gem";
    case kEVENT_NAME::Payment: return "Payment";
    case kEVENT_NAME::Purchase_Select: return "Purchase_Select";
    case kEVENT_NAME::Use_Hint: return "Use_Hint";
    case kEVENT_NAME::Purchase_Costume: return "Purchase_Costume";
    case kEVENT_NAME::Purchase_Object: return "Purchase_Object";
    case kEVENT_NAME::Play_Sword: return "Play_Sword";
    case kEVENT_NAME::Play_Bow: return "Play_Bow";
    case kEVENT_NAME::Purchase_Voice: return "Purchase_Voice";
    case kEVENT_NAME::Clear_Achivement: return "Clear_Achivement";
    }
    return "";
}

// Sends the parameters exactly as given, without the default set that the enum overloads add.
void EventManager::AppEvent(const std::string& name, const EventParams& param, bool /*isImmediate*/)
{
    Send(name, param);
}

void EventManager::AppEvent(kEVENT_NAME name) { Send(EventName(name), GetDefaultParams()); }

void EventManager::AppEvent(kEVENT_NAME name, const EventParams& param)
{
    EventParams all = GetDefaultParams();
    // The caller's values win: a "login" passed in replaces the default one in its place, while
    // unknown keys follow at the end in the caller's order.
    for (const auto& [key, value] : param) AddParams(all, key, value);
    Send(EventName(name), all);
}

// Overwriting in place keeps each key single and its position unchanged; the vector itself would
// accept duplicates.
void EventManager::AddParams(EventParams& dic, const std::string& name, const std::string& value)
{
    for (auto& [key, old] : dic)
        if (key == name)
        {
            old = value;
            return;
        }
    dic.emplace_back(name, value);
}

void EventManager::UseHintEvent(int groupCode) { Send("USE_Hint_" + std::to_string(groupCode), {}); }

void EventManager::UseGiftEvent(int giftIdx) { Send("USE_Gift_" + std::to_string(giftIdx), {}); }

void EventManager::PurchaseObjectEvent(int objectIdx) { Send("PURCHASE_Object_" + std::to_string(objectIdx), {}); }

// The name puts the group first, the reverse of the argument order: selectIdx 7 with groupCode 3
// gives "PURCHASE_3_7_PIN".
void EventManager::PurchasePinSelectEvent(int selectIdx, int groupCode)
{
    Send("PURCHASE_" + std::to_string(groupCode) + "_" + std::to_string(selectIdx) + "_PIN", {});
}

void EventManager::PurchaseAPSelectEvent(int selectIdx, int groupCode)
{
    Send("PURCHASE_" + std::to_string(groupCode) + "_" + std::to_string(selectIdx) + "_AP", {});
}

void EventManager::PurchaseCostumeEvent(int costumeIdx) { Send("PURCHASE_Coustume_" + std::to_string(costumeIdx), {}); }

void EventManager::PurchaseBullyEvent(int charIdx, int bullyIdx)
{
    static const char* const kCharacters[] = {"Selkor", "Dovrin", "Caspel", "Ordane"};
    static const char* const kActions[] = {"Talking", "Hands", "Kick", "Snood", "Whip"};
    // Character indexes start at 2 and action indexes at 1, hence the different offsets. charIdx 3
    // with bullyIdx 1 gives "PURCHASE_Bully_Dovrin_Talking". The range checks keep a bad index
    // from reading outside the arrays; the event is still sent, as "Unidentified".
    const std::string character = (charIdx >= 2 && charIdx <= 5) ? kCharacters[charIdx - 2] : "Unidentified";
    const std::string action = (bullyIdx >= 1 && bullyIdx <= 5) ? kActions[bullyIdx - 1] : "Unidentified";
    Send("PURCHASE_Bully_" + character + "_" + action, {});
}

// An index without a shop row, or with a tab not listed below, is still reported: 12 becomes
// "PURCHASE_Shop_Unidentified_12".
void EventManager::PurchaseShopItemEvent(int shopIdx)
{
    std::string tab = "Unidentified";
    if (const ShopData* row = TableManager::Instance()->GetShopData(shopIdx))
    {
        switch (row->TAB)
        {
        case ShopData::kTAB::Package: tab = "Package"; break;
        case ShopData::kTAB::SingleItem: tab = "Item"; break;
        case ShopData::kTAB::Strength: tab = "Strength"; break;
        default: break;
        }
    }
    Send("PURCHASE_Shop_" + tab + "_" + std::to_string(shopIdx), {});
}

void EventManager::StartStoryEvent(const std::string& directionName) { Send(directionName, {}); }

void EventManager::PurchaseAppEvent(const ShopData& data)
{
    EventParams params = GetDefaultParams();
    AddParams(params, "purchase_Index", std::to_string(data.INDEX));
    if (StoryManager::Instance()->IsPlay()) AddParams(params, "open_location", "episode");
    // With user data loaded the default set already holds this key and AddParams rewrites it.
    // Without user data the set is empty, and this line is what adds the location.
    AddParams(params, "episode_location", NextEpisodeFile());
    Send(EventName(kEVENT_NAME::Payment), params);
}

std::string EventManager::NextEpisodeFile()
{
    const DirectionData* next = StoryManager::Instance()->GetNextDirectionData();
    // Past the last main episode there is none; the parameter then reads "".
    return next ? next->DIRECTION_FILE : "";
}

EventParams EventManager::GetDefaultParams()
{
    EventParams params;
    DataManager* dm = DataManager::Instance();
    // The values below need the user record, so without one the set stays empty rather than partly
    // filled.
    if (!dm->UserData()) return params;
    params.emplace_back("payment_user", GetPaymentUser());
    params.emplace_back("episode_location", NextEpisodeFile());
    // Pairs each key with the ending kind that GetReadEnding looks up. The array order is the
    // sending order, not the numeric order: kind 11 comes second.
    static const std::pair<const char*, int> kEndings[] = {
        {"saw_bad_ending", 0},          {"saw_hidden_ending", 11},      {"saw_normal_ending", 1},
        {"saw_normal_char2_ending", 2}, {"saw_normal_char3_ending", 3}, {"saw_normal_char4_ending", 4},
        {"saw_normal_char5_ending", 5}, {"saw_happy_ending", 6},        {"saw_happy_char2_ending", 7},
        {"saw_happy_char3_ending", 8},  {"saw_happy_char4_ending", 9},  {"saw_happy_char5_ending", 10},
    };
    for (auto [key, type] : kEndings) params.emplace_back(key, GetReadEnding(type));
    params.emplace_back("have_gem", std::to_string(GetItemQty(200)));
    params.emplace_back("have_puzzle_piece", std::to_string(GetPuzzleQty()));
    params.emplace_back("login", LoginTypeName(dm->SettingData().LOGIN_TYPE));
    params.emplace_back("all_use_gem", std::to_string(dm->GetUsedItemQty(200)));
    return params;
}

// One purchased id that has a shop row is enough for "yes"; ids the shop table does not know are
// passed over.
std::string EventManager::GetPaymentUser()
{
    for (const std::string& pid : IAPManager::Instance()->GetPurchasedID())
        if (TableManager::Instance()->GetShopData(pid)) return "yes";
    return "no";
}

std::string EventManager::GetReadEnding(int type)
{
    const DirectionData* ending = StoryManager::Instance()->GetEndingDirectionData(static_cast<kENDING_KIND>(type));
    // A kind without an ending row reads as "no".
    return ending && DataManager::Instance()->IsClearStoryAll(ending->INDEX) ? "yes" : "no";
}

int EventManager::GetItemQty(int itemCode) { return DataManager::Instance()->GetItemQty(itemCode); }
