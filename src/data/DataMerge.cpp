// Merging the sections of a reply into the record. A merge that sends a request (mission
// opening, best record) finds its rows again afterwards: the nested reply is applied to the
// record before the call returns and may have moved or removed them.
#include <algorithm>

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/LocalizationSettings.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "shell/UITopBar.h"
#include "data/DataManager.h"
#include "data/JsonRead.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"

using namespace datajson;
namespace pj = platform::json;

namespace
{
// Reads an entry onto a row that already exists. A non-object entry is ignored silently and a
// failed read is only logged, with the section name in front, so callers carry on with whatever
// the row then holds. Callers that compute a total put it into the entry first, because this read
// comes last.
template <class T>
void Overwrite(T& row, const Json& entry, const char* what)
{
    if (!entry.is_object()) return;
    pj::ReadResult r = pj::Read(entry, row);
    if (!r) platform::Log::Warning(std::string(what) + ": " + r.Message());
}

// Reads an object key as an int. A key outside the int range gives nullopt and is not clamped, so
// a huge key cannot land on another row: "2147483648" is refused, not turned into 2147483647.
std::optional<int> KeyToInt(const std::string& key)
{
    auto v = ParseDecimal(key);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

// Returns the position of the first match, or -1. A position still names the same row after
// push_back has reallocated the vector, which a pointer or reference would not, but it does not
// survive an erase in front of it.
template <class T, class Pred>
int IndexOf(const std::vector<T>& list, Pred pred)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (pred(list[i])) return static_cast<int>(i);
    return -1;
}

// Entries of a section given as an array of entries, or as one entry object.
std::vector<Json> EntriesOf(const Json& node)
{
    std::vector<Json> out;
    if (node.is_array())
        for (const Json& e : node) out.push_back(e);
    else if (node.is_object())
        out.push_back(node);
    // A null or scalar node gives an empty list, so callers can loop over the result without
    // checking its kind first.
    return out;
}

// Values of an array, or of an object.
std::vector<Json> ValuesOf(const Json& node)
{
    std::vector<Json> out;
    // Looping over an object this way yields its values and drops the keys, so {"a": 1, "b": 2}
    // and [1, 2] give the same list.
    if (node.is_array() || node.is_object())
        for (const Json& e : node) out.push_back(e);
    return out;
}

// Saturates instead of wrapping. Callers add in int64_t before clamping, so 2147483647 + 1 is
// stored as 2147483647 and never overflows an int.
int ClampToInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// ---- items ----

void DataManager::ParseToItem(const Json& node, bool isShowEffect)
{
    // The QTY values in this section are increments on what the user holds, not totals. Nothing is
    // merged or announced when there is no record yet.
    if (!m_UserData || !node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> key = KeyToInt(it.key());
        if (!key || *key == 0) continue;
        const int code = *key;
        // A value that is not an object becomes an empty one, because QTY is assigned into the
        // entry below and a number or string has no keys to assign to.
        Json entry = it.value().is_object() ? it.value() : Json::object();
        // This tests the ITEM_CODE inside the entry, not the key, and does so whether or not the
        // item is already held. The merge can only switch the flag on.
        if (IntAt(entry, "ITEM_CODE") == 203) AdmobManager::Instance()->m_IsAdsIgnore = true;

        // Captures by reference, so each call searches the list as it is at that moment. That is
        // what lets the same lambda be used again after the mission request.
        auto findRow = [&] { return IndexOf(m_UserData->ITEM, [&](const ItemQtyData& r) { return r.ITEM_CODE == code; }); };
        int row = findRow();
        if (row >= 0)
        {
            // The entry's increment is replaced by the new total, since the Overwrite below stores
            // QTY as it finds it. With 5 held and QTY 3 arriving, the entry goes on with 8.
            const int total = ClampToInt(static_cast<int64_t>(IntAt(entry, "QTY")) + m_UserData->ITEM[row].QTY);
            entry["QTY"] = total;
            if (code == 205 || code == 206)
            {
                const auto& missions = TableManager::Instance()->GetMissionDatas();
                int m = IndexOf(missions, [&](const MissionData& d) { return d.NEED_INDEX == code; });
                // Reaching the threshold exactly is enough: with NEED_AP 100, 95 held and 5
                // arriving, the total of 100 qualifies.
                if (m >= 0 && total >= missions[m].NEED_AP)
                {
                    const int missionIndex = missions[m].INDEX;
                    int own = IndexOf(m_UserData->MISSION, [&](const ::UserMissionData& d) { return d.INDEX == missionIndex; });
                    // The request goes out only for a mission the user has a row for and that is
                    // still closed, so later gains above the threshold do not ask again once OPEN
                    // is set.
                    if (own >= 0 && !m_UserData->MISSION[own].OPEN)
                    {
                        // The callback captures just the mission index by value and fetches the
                        // list again through the instance, so it depends on no local or row of
                        // this call. It only logs the outcome.
                        NetworkManager::Instance()->ReqOpenMission(missionIndex, [missionIndex] {
                            DataManager* dm = DataManager::Instance();
                            bool open = false;
                            if (auto* list = dm->UserMissionData())
                                for (const auto& d : *list)
                                    if (d.INDEX == missionIndex) open = d.OPEN;
                            platform::Log::Info("mission " + std::to_string(missionIndex) +
                                                " open: " + (open ? "true" : "false"));
                        });
                        // The record itself may be gone after the nested reply, so it is tested
                        // before findRow dereferences it.
                        if (!m_UserData) return;
                        row = findRow();
                    }
                }
            }
        }
        // Besides a first-time item, this also catches a row that the nested reply removed. In
        // that case the entry already carries the total, which the Overwrite then reads over the
        // starting quantity of the new row.
        if (row < 0)
        {
            m_UserData->ITEM.push_back(ItemQtyData(code, 1));
            row = static_cast<int>(m_UserData->ITEM.size()) - 1;
        }
        Overwrite(m_UserData->ITEM[row], entry, "ITEM");

        // A copy and not a reference, so the code and quantity do not depend on where the row
        // lives while the request below runs.
        const ItemQtyData held = m_UserData->ITEM[row];
        if (held.ITEM_CODE == 205 || held.ITEM_CODE == 206)
        {
            int best = IndexOf(m_UserData->BEST_RECORD, [&](const BestQtyData& b) { return b.ITEM_CODE == held.ITEM_CODE; });
            // A best record must already exist and be strictly beaten: a stored 40 against 40 held
            // sends nothing, 41 held sends 41.
            if (best >= 0 && m_UserData->BEST_RECORD[best].QTY < held.QTY)
            {
                NetworkManager::Instance()->ReqUpdateBestRecord(static_cast<int>(BestQtyData::BEST_TYPE::TENDENCY),
                                                                held.ITEM_CODE, held.QTY, [] {});
                // Leaving here, as after the mission request, also skips the rest of the section
                // and the top bar notification.
                if (!m_UserData) return;
            }
        }
    }
    // Sent once after the whole section, not per item, so the bar refreshes with the final
    // quantities. The flag only selects the variant with or without sound.
    GameManager::Instance()->Notify<UITopBar>(
        Enum(isShowEffect ? UITopBar::kNOTIFY::UpdateAssetsWithSfx : UITopBar::kNOTIFY::UpdateAssetsNoSfx));
}

void DataManager::ParseToUsedItem(const Json& node, bool /*isShowEffect*/)
{
    // Adds up like ParseToItem, but into USED_GIFT and without the mission, best record and top
    // bar steps, so nothing here can replace the record in mid-loop.
    if (!m_UserData || !node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> code = KeyToInt(it.key());
        if (!code)
        {
            platform::Log::Warning("USED_GIFT: key is not an item code: " + it.key());
            continue;
        }
        Json entry = it.value().is_object() ? it.value() : Json::object();
        // Tested before the search, so a zero amount does not leave an empty row behind.
        if (IntAt(entry, "QTY") == 0) continue;
        auto& list = m_UserData->USED_GIFT;
        int row = IndexOf(list, [&](const ItemQtyData& r) { return r.ITEM_CODE == *code; });
        // An existing row gets the sum of both amounts. A new row needs no sum, because the
        // entry's own QTY is already the total and is read in by the Overwrite below.
        if (row >= 0)
            entry["QTY"] = ClampToInt(static_cast<int64_t>(IntAt(entry, "QTY")) + list[row].QTY);
        else
        {
            ItemQtyData fresh;
            fresh.ITEM_CODE = *code;
            list.push_back(fresh);
            row = static_cast<int>(list.size()) - 1;
        }
        Overwrite(list[row], entry, "USED_GIFT");
    }
}

void DataManager::ParseToSellMerchant(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> code = KeyToInt(it.key());
        if (!code) continue;
        Json entry = it.value().is_object() ? it.value() : Json::object();
        if (IntAt(entry, "ITEM_CODE") == 203) AdmobManager::Instance()->m_IsAdsIgnore = true;
        auto& list = m_UserData->ITEM;
        int row = IndexOf(list, [&](const ItemQtyData& r) { return r.ITEM_CODE == *code; });
        if (row < 0) return;
        // With 10 held and QTY -3 arriving, the row becomes 7. A row at zero or below takes the
        // arriving QTY as it stands.
        if (list[row].QTY > 0) entry["QTY"] = ClampToInt(static_cast<int64_t>(IntAt(entry, "QTY")) + list[row].QTY);
        Overwrite(list[row], entry, "SELLMERCHANT");
    }
}

// ---- scalar groups ----

void DataManager::ParseToUserTick(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        if (it.key() == "LAST_TICK")
        {
            // An unreadable LAST_TICK ends the merge: the stored value is kept and keys after it
            // are not read. An unreadable REMAIN_SEC is only logged and the loop goes on.
            std::optional<int64_t> v = ToInt64(it.value());
            if (!v)
            {
                platform::Log::Error("Error!: incorrect [tickNode] value " + ToText(it.value()));
                return;
            }
            m_UserData->LAST_TICK = *v;
        }
        else if (it.key() == "REMAIN_SEC")
        {
            std::optional<int64_t> v = ToInt64(it.value());
            if (v)
                m_UserData->REMAIN_SEC = ClampToInt(*v);
            else
                platform::Log::Warning("TICK: REMAIN_SEC is not a number: " + ToText(it.value()));
        }
    }
}

void DataManager::ParseToServerData(const Json& node)
{
    // The server data belongs to the manager and not to the user record, so no m_UserData test is
    // needed. A section that is not an object leaves both the tick and DT alone.
    if (!node.is_object()) return;
    GameManager::Instance()->ClearTick();
    m_ServerData.DT = Int64At(node, "DT");
}

void DataManager::ParseToAttandanceData(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    // These three are assigned as a group without passing the old values along, so the section is
    // expected to carry all of them, unlike the one ParseToADData reads.
    m_UserData->ATTENDANCE.COUNT = IntAt(node, "COUNT");
    m_UserData->ATTENDANCE.DT = Int64At(node, "DT");
    m_UserData->ATTENDANCE.INDEX = IntAt(node, "INDEX");
}

void DataManager::ParseToDaily(const Json& node)
{
    if (!m_UserData || !Has(node, "ATTENDANCE_DT")) return;
    m_UserData->ATTENDANCE_DT = Int64At(node, "ATTENDANCE_DT", m_UserData->ATTENDANCE_DT);
}

void DataManager::ParseToADData(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    // Each read below hands in the present value as its fallback, so a section that carries only
    // some of the fields leaves the others as they were.
    AdData& ad = m_UserData->AD;
    ad.SHOP_AD_EDDT = Int64At(node, "SHOP_AD_EDDT", ad.SHOP_AD_EDDT);
    ad.PACKAGE_POPUP_COOL_EDDT = Int64At(node, "PACKAGE_POPUP_COOL_EDDT", ad.PACKAGE_POPUP_COOL_EDDT);
    ad.SHOP_AD_COUNT = IntAt(node, "SHOP_AD_COUNT", ad.SHOP_AD_COUNT);
    ad.HINT_AD_COUNT = IntAt(node, "HINT_AD_COUNT", ad.HINT_AD_COUNT);
    ad.TRAINING_AD_COUNT = IntAt(node, "TRAINING_AD_COUNT", ad.TRAINING_AD_COUNT);
}

// ---- story ----

void DataManager::ParseToStory(const Json& section)
{
    if (!m_UserData || !section.is_object()) return;
    // Works on a copy because the section is const while sub-sections are removed from it. The two
    // TEMP_ keys are erased so that they do not reach the final read onto STORY.
    Json node = section;
    node.erase("TEMP_FAVOR");
    node.erase("TEMP_REWARD");
    if (Has(node, "ROUND")) ParseToRound(node["ROUND"]);

    // Has is asked in a statement of its own because C++ does not fix the order in which call
    // arguments are evaluated. Written inside the call, it could run after Take had already worked
    // on the node.
    bool has = Has(node, "GIFT");
    ParseToGift(has, Take(node, "GIFT"));
    has = Has(node, "FAVOR");
    ParseToFavor(has, Take(node, "FAVOR"));
    has = Has(node, "CLEAR");
    ParseToClear(has, Take(node, "CLEAR"));
    has = Has(node, "CRITICAL");
    ParseToCritical(has, Take(node, "CRITICAL"));

    // These sections get no hasKey argument: for them a null is the same as a missing key and
    // clears nothing. Their parsers only add or update rows.
    ParseToPurchaseSelect(Take(node, "PURCHASE_SELECT"));
    ParseToPurchaseStory(Take(node, "PURCHASE_STORY"));
    ParseToChecked(Take(node, "CHECKED_STORY"));
    ParseToUserProgress(Take(node, "PROGRESS_REWARD"));
    ParseToOpenCall(Take(node, "OPEN_CALL"));
    ParseToCheckedCall(Take(node, "CHECKED_CALL"));

    // Tested again because the favour merge may have sent a request and lost the record. What is
    // left in the node is read last, after the lists have been merged row by row.
    if (m_UserData) Overwrite(m_UserData->STORY, node, "STORY");
}

void DataManager::ParseToRound(const Json& node)
{
    if (!m_UserData) return;
    // A value that is not a number keeps the stored round.
    if (std::optional<int64_t> v = ToInt64(node)) m_UserData->STORY.ROUND = ClampToInt(*v);
}

void DataManager::ParseToGift(bool hasKey, const Json& node)
{
    if (!m_UserData) return;
    // hasKey separates an explicit null, which empties the list, from a missing key, which must
    // leave it alone. FAVOR, CLEAR and CRITICAL follow the same rule.
    if (hasKey && node.is_null())
    {
        m_UserData->STORY.GIFT.clear();
        return;
    }
    if (!node.is_object()) return;
    auto& gifts = m_UserData->STORY.GIFT;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> character = KeyToInt(it.key());
        if (!character || !it.value().is_object()) continue;
        // The outer key is the character and the inner keys are item codes; the inner values are
        // not read. {"3": {"12": 1, "15": 1}} gives character 3 the items 12 and 15. The row is
        // created at the first valid code, so a character with an empty object gets none.
        for (auto item = it.value().begin(); item != it.value().end(); ++item)
        {
            std::optional<int> code = KeyToInt(item.key());
            if (!code) continue;
            int row = IndexOf(gifts, [&](const GiftData& g) { return g.CHAR_CODE == *character; });
            if (row < 0)
            {
                GiftData fresh;
                fresh.CHAR_CODE = *character;
                gifts.push_back(fresh);
                row = static_cast<int>(gifts.size()) - 1;
            }
            auto& items = gifts[row].ITEM;
            if (std::find(items.begin(), items.end(), *code) == items.end()) items.push_back(*code);
        }
    }
}

void DataManager::ParseToFavor(bool hasKey, const Json& section)
{
    if (!m_UserData) return;
    if (hasKey && section.is_null())
    {
        m_UserData->STORY.FAVOR.clear();
        return;
    }
    Json node = section;
    // The array form is turned into the keyed form so that one loop serves both. Entries with the
    // same INDEX are not summed: the later one replaces the earlier, so QTY 2 followed by QTY 3
    // for index 4 counts as 3.
    if (node.is_array())
    {
        Json keyed = Json::object();
        for (const Json& e : section)
        {
            const int index = IntAt(e, "INDEX");
            keyed[std::to_string(index)] = Json{{"INDEX", index}, {"QTY", IntAt(e, "QTY")}};
        }
        node = std::move(keyed);
    }
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> character = KeyToInt(it.key());
        if (!character) continue;
        Json entry = it.value().is_object() ? it.value() : Json::object();
        const CharacterData* table = TableManager::Instance()->GetCharacterData(*character);
        // A missing table row costs only the cap; the favour is still merged.
        if (!table)
            platform::Log::Warning("FAVOR: character " + it.key() + " has no table row; favour is not capped");
        // Limits the total from above, not the increment: with MAX_FAVOR 100, 95 held and 10
        // arriving, 105 becomes 100. There is no lower limit other than the int range.
        auto capped = [&](int64_t v) {
            return table ? ClampToInt(std::min<int64_t>(v, table->MAX_FAVOR)) : ClampToInt(v);
        };
        // Kept in 64 bits so that the sum with the held favour cannot overflow before it is
        // capped.
        const int64_t increment = IntAt(entry, "QTY");
        // Taken anew for each entry. The request at the end of the loop body may replace the
        // record, and a reference bound before the loop would then dangle.
        auto& favor = m_UserData->STORY.FAVOR;
        int row = IndexOf(favor, [&](const IndexQtyData& f) { return f.INDEX == *character; });
        int value = 0;
        if (row >= 0)
            value = capped(favor[row].QTY + increment);
        else
        {
            value = capped(increment);
            favor.push_back(IndexQtyData(*character, value));
            row = static_cast<int>(favor.size()) - 1;
        }
        // Puts the capped total in place of the increment; otherwise the Overwrite would read the
        // bare increment back over it.
        entry["QTY"] = value;
        Overwrite(favor[row], entry, "FAVOR");

        int best = IndexOf(m_UserData->BEST_RECORD, [&](const BestQtyData& b) { return b.ITEM_CODE == *character; });
        // Compares the capped value, so increments beyond the maximum do not raise the best record
        // or send a request for it.
        if (best >= 0 && m_UserData->BEST_RECORD[best].QTY < value)
        {
            NetworkManager::Instance()->ReqUpdateBestRecord(static_cast<int>(BestQtyData::BEST_TYPE::FAVOR), *character,
                                                            value, [] {});
            if (!m_UserData) return;
        }
    }
}

void DataManager::ParseToClear(bool hasKey, const Json& node)
{
    if (!m_UserData) return;
    if (hasKey && node.is_null())
    {
        m_UserData->STORY.CLEAR.clear();
        return;
    }
    if (!node.is_object()) return;
    auto& clears = m_UserData->STORY.CLEAR;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> index = KeyToInt(it.key());
        if (!index) continue;
        Json entry = it.value().is_object() ? it.value() : Json::object();
        int row = IndexOf(clears, [&](const UserClearData& c) { return c.INDEX == *index; });
        // Each entry for a known index counts as one more clear. The entry itself is read onto the
        // row afterwards, so a ROUND it carries is applied after this increment.
        if (row >= 0)
            clears[row].ROUND += 1;
        else
        {
            UserClearData fresh;
            fresh.INDEX = *index;
            clears.push_back(fresh);
            row = static_cast<int>(clears.size()) - 1;
        }
        // The clear answer sends the taken choices as an object ({"5": 5}); saved records and
        // older answers send an array. Both carry the choice indexes as values.
        Json select = Take(entry, "SELECT");
        // Choices from earlier clears are kept and new ones added: [2, 5] merged with {"5": 5,
        // "7": 7} gives [2, 5, 7]. SELECT is taken out of the entry first for this. The reference
        // stays valid because clears does not grow again until the next entry.
        auto& taken = clears[row].SELECT;
        for (const Json& v : ValuesOf(select))
        {
            std::optional<int64_t> choice = ToInt64(v);
            if (!choice) continue;
            const int c = ClampToInt(*choice);
            if (std::find(taken.begin(), taken.end(), c) == taken.end()) taken.push_back(c);
        }
        // This text is only for the log; the commas are put in front of every choice but the
        // first.
        std::string list;
        for (int c : taken) list += (list.empty() ? "" : ",") + std::to_string(c);
        platform::Log::Info("clear " + std::to_string(clears[row].INDEX) + " select [" + list + "]");
        Overwrite(clears[row], entry, "CLEAR");
    }
}

void DataManager::ParseToCritical(bool hasKey, const Json& node)
{
    if (!m_UserData) return;
    if (hasKey && node.is_null())
    {
        m_UserData->STORY.CRITICAL.clear();
        return;
    }
    if (!node.is_object()) return;
    auto& list = m_UserData->STORY.CRITICAL;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> index = KeyToInt(it.key());
        if (!index) continue;
        // The first result stands: an index already in the list is skipped, whatever the new value
        // says.
        if (IndexOf(list, [&](const IndexQtyData& c) { return c.INDEX == *index; }) >= 0) continue;
        std::optional<bool> success = ToFlag(it.value());
        // An unreadable value adds no row, so a later reply can still supply the result for this
        // index.
        if (!success)
        {
            platform::Log::Warning("CRITICAL: " + it.key() + " is neither true nor false");
            continue;
        }
        list.push_back(IndexQtyData(*index, *success ? 1 : 0));
    }
}

void DataManager::ParseToPurchaseSelect(const Json& section)
{
    if (!m_UserData) return;
    Json node = section;
    // The array form keeps nothing but INDEX, whereas in the object form the whole value is read
    // onto the new row below.
    if (node.is_array())
    {
        Json keyed = Json::object();
        for (const Json& e : section)
        {
            const int index = IntAt(e, "INDEX");
            keyed[std::to_string(index)] = Json{{"INDEX", index}};
        }
        node = std::move(keyed);
    }
    if (!node.is_object()) return;
    auto& list = m_UserData->STORY.PURCHASE_SELECT;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> index = KeyToInt(it.key());
        if (!index) continue;
        // Known indexes are left untouched, so sending the same purchase again does not change its
        // row.
        if (IndexOf(list, [&](const IndexTimeData& p) { return p.INDEX == *index; }) >= 0) continue;
        // The row is added first with its key as index and 0 as time, so it exists even when the
        // value is not an object and the read does nothing.
        list.push_back(IndexTimeData(*index, 0));
        Overwrite(list.back(), it.value(), "PURCHASE_SELECT");
    }
}

void DataManager::ParseIndexTimeList(std::vector<IndexTimeData>& list, const Json& node)
{
    // Shared by three story lists that differ only in their target. It adds and never updates: a
    // known index is skipped, a new one starts with time 0, and no field of the entry other than
    // INDEX is used.
    for (const Json& entry : EntriesOf(node))
    {
        const int index = IntAt(entry, "INDEX");
        if (index <= 0) continue;
        if (IndexOf(list, [&](const IndexTimeData& p) { return p.INDEX == index; }) < 0)
            list.push_back(IndexTimeData(index, 0));
    }
}

void DataManager::ParseToPurchaseStory(const Json& node)
{
    if (m_UserData) ParseIndexTimeList(m_UserData->STORY.PURCHASE_STORY, node);
}

void DataManager::ParseToOpenCall(const Json& node)
{
    if (m_UserData) ParseIndexTimeList(m_UserData->STORY.OPEN_CALL, node);
}

void DataManager::ParseToCheckedCall(const Json& node)
{
    if (m_UserData) ParseIndexTimeList(m_UserData->STORY.CHECKED_CALL, node);
}

void DataManager::ParseToChecked(const Json& node)
{
    if (!m_UserData) return;
    auto& list = m_UserData->STORY.CHECKED_LIST;
    for (const Json& entry : EntriesOf(node))
    {
        const int index = IntAt(entry, "INDEX");
        if (index <= 0) continue;
        const bool torf = FlagAt(entry, "TORF");
        int row = IndexOf(list, [&](const RewardGetData& r) { return r.INDEX == index; });
        // Unlike the index lists, a known row follows the reply in both directions, so TORF can go
        // from true back to false.
        if (row >= 0)
            list[row].TORF = torf;
        else
            list.push_back(RewardGetData{index, torf});
    }
}

void DataManager::ParseToUserProgress(const Json& node)
{
    if (!m_UserData) return;
    // A single value is wrapped as a list of one, so 3 and [3] merge alike. A null is wrapped too
    // and then dropped by the first test in the loop.
    std::vector<Json> values = node.is_array() ? ValuesOf(node) : std::vector<Json>{node};
    auto& list = m_UserData->STORY.PROGRESS_REWARD;
    for (const Json& v : values)
    {
        if (v.is_null()) continue;
        std::optional<int64_t> n = ToInt64(v);
        if (!n || *n <= 0) continue;
        const int value = ClampToInt(*n);
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    }
}

// ---- other lists ----

void DataManager::ParseToShare(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    // Both groups end up in the one SHARE list, told apart by TYPE, and either may be missing from
    // the reply.
    if (Has(node, "CLOTHES")) ParseToShare(UserShareData::kTYPE::Clothes, node["CLOTHES"]);
    if (Has(node, "ILLUST")) ParseToShare(UserShareData::kTYPE::Illust, node["ILLUST"]);
}

void DataManager::ParseToShare(UserShareData::kTYPE type, const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    auto& list = m_UserData->SHARE;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> index = KeyToInt(it.key());
        if (!index) continue;
        // The index alone is not unique in this list: clothes 7 and illustration 7 are two
        // separate rows.
        int row = IndexOf(list, [&](const UserShareData& s) { return s.TYPE == type && s.INDEX == *index; });
        if (row < 0)
        {
            list.push_back(UserShareData{});
            row = static_cast<int>(list.size()) - 1;
        }
        Overwrite(list[row], it.value(), "SHARE");
        // Set after the read so that the group named by the caller wins over anything in the
        // entry. A row with another TYPE would not be found by the next merge, which would then
        // add a second one.
        list[row].TYPE = type;
    }
}

void DataManager::ParseToMail(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    auto& mails = m_UserData->MAIL;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        // Mail ids are kept in 64 bits, so the key does not go through KeyToInt, which would
        // refuse ids beyond the int range.
        std::optional<int64_t> id = ParseDecimal(it.key());
        if (!id) continue;
        // A null value is the order to delete that mail. Mails whose id does not appear in the
        // section stay, so the section is a set of changes and not the full mailbox.
        if (it.value().is_null())
        {
            std::erase_if(mails, [&](const MailData& m) { return m.MAIL_ID == *id; });
            continue;
        }
        int row = IndexOf(mails, [&](const MailData& m) { return m.MAIL_ID == *id; });
        if (row >= 0)
            Overwrite(mails[row], it.value(), "MAIL");
        else
        {
            MailData fresh;
            Overwrite(fresh, it.value(), "MAIL");
            mails.push_back(std::move(fresh));
        }
    }
}

void DataManager::ParseToPurchase(const Json& /*node*/) {}

void DataManager::ParseToBestRecord(const Json& node)
{
    if (!m_UserData) return;
    auto& list = m_UserData->BEST_RECORD;
    for (const Json& entry : ValuesOf(node))
    {
        const int type = IntAt(entry, "TYPE");
        const int code = IntAt(entry, "ITEM_CODE");
        const int qty = IntAt(entry, "QTY");
        // Type and code together identify a record, as the same number may occur under different
        // types. A known record can only rise: with 40 stored, an arriving 30 leaves 40 and an
        // arriving 50 gives 50.
        int row = IndexOf(list, [&](const BestQtyData& b) { return b.TYPE == type && b.ITEM_CODE == code; });
        if (row < 0)
            list.push_back(BestQtyData{type, code, qty});
        else
            list[row].QTY = std::max(list[row].QTY, qty);
    }
}

void DataManager::ParseToEquip(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    auto& list = m_UserData->EQUIP;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> character = KeyToInt(it.key());
        if (!character) continue;
        int row = IndexOf(list, [&](const UserEquipData& e) { return e.INDEX == *character; });
        if (row < 0)
        {
            list.push_back(UserEquipData{*character, 0});
            row = static_cast<int>(list.size()) - 1;
        }
        list[row].INDEX = *character;
        // The reply carries this value under ITEM_CODE while the row calls it CLOTHNUMBER, so it
        // is copied by hand before the remaining fields are read.
        list[row].CLOTHNUMBER = IntAt(it.value(), "ITEM_CODE");
        Overwrite(list[row], it.value(), "EQUIP");
    }
}

void DataManager::ParseToInventoryLevelData(const Json& /*node*/) {}

void DataManager::ParseToMissionData(const Json& /*node*/) {}

void DataManager::ParseToDutyMission(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> key = KeyToInt(it.key());
        if (!key) continue;
        const Json& entry = it.value();
        auto& list = m_UserData->MISSION;
        int row = IndexOf(list, [&](const ::UserMissionData& m) { return m.INDEX == *key; });
        ::UserMissionData fresh;
        ::UserMissionData& mission = row >= 0 ? list[row] : fresh;
        // The reference stands for either the known row or the local one, so one set of
        // assignments serves both cases. These fields are replaced on each merge, while REWARD
        // changes only when the reply carries a value for it.
        mission.INDEX = IntAt(entry, "INDEX");
        mission.EDDT = DoubleAt(entry, "EDDT");
        mission.AD_EDDT = DoubleAt(entry, "AD_EDDT");
        mission.OPEN = FlagAt(entry, "OPEN");
        if (Has(entry, "REWARD") && !entry["REWARD"].is_null())
        {
            const Json& reward = entry["REWARD"];
            const bool container = reward.is_array() || reward.is_object();
            // "0" (alone, or as the one element) means the rewards were taken.
            if ((container && reward.size() == 1 && ToText(*reward.begin()) == "0") ||
                (!container && ToText(reward) == "0"))
                mission.REWARD.clear();
            else if (container)
            {
                // The list is built aside and then replaces the old one, so rewards are not added
                // up over several replies. A scalar other than "0" matches neither case and leaves
                // the stored list alone.
                std::vector<ItemQtyData> rewards;
                for (const Json& e : reward) rewards.emplace_back(IntAt(e, "ITEM_CODE"), IntAt(e, "QTY"));
                mission.REWARD = std::move(rewards);
            }
        }
        // Done last, because the reference above still points at the local row until every field
        // is filled.
        if (row < 0) list.push_back(std::move(fresh));
    }
}

void DataManager::ParseMemory(std::vector<MemoryData>& list, const Json& node, bool keepReward)
{
    for (const Json& entry : EntriesOf(node))
    {
        const int index = IntAt(entry, "INDEX");
        // Index 0 is treated as no entry, so it neither creates nor changes a row.
        if (index == 0) continue;
        const bool clear = FlagAt(entry, "ISCLEAR");
        const bool reward = FlagAt(entry, "GETREWARD");
        int row = IndexOf(list, [&](const MemoryData& m) { return m.INDEX == index; });
        if (row < 0)
        {
            list.push_back(MemoryData{index, clear, reward});
            continue;
        }
        list[row].ISCLEAR = clear;
        // With keepReward a reward once taken stays taken: stored true and arriving false gives
        // true. Without it the arriving false wins. ISCLEAR follows the reply in both cases.
        list[row].GETREWARD = (keepReward && list[row].GETREWARD) ? true : reward;
    }
}

void DataManager::ParseToIllustMemory(const Json& node)
{
    if (m_UserData) ParseMemory(m_UserData->MEMORY_ILLUST, node, false);
}

void DataManager::ParseToEndingMemory(const Json& node)
{
    if (m_UserData) ParseMemory(m_UserData->MEMORY_ENDING, node, false);
}

void DataManager::ParseToAchieveMemory(const Json& node)
{
    // The only one of the three memory lists that keeps GETREWARD once it is set.
    if (m_UserData) ParseMemory(m_UserData->MEMORY_ACHIEVE, node, true);
}

void DataManager::ParseToLobbyCharacter(const Json& node)
{
    if (!m_UserData) return;
    auto& list = m_UserData->LOBBYCHARACTER;
    for (const Json& entry : EntriesOf(node))
    {
        const int character = IntAt(entry, "CHARACTER");
        if (character <= 0) continue;
        // A known row that is already on is not switched off by its own entry. With character 1
        // on, a single object that turns on character 2 switches 1 off; the same entry inside an
        // array leaves both on.
        const bool nowOn = FlagAt(entry, "IS_NOWON");
        int row = IndexOf(list, [&](const CharacterSettingData& c) { return c.CHARACTER == character; });
        if (row < 0)
        {
            CharacterSettingData fresh;
            fresh.INDEX = IntAt(entry, "INDEX");
            fresh.CHARACTER = character;
            fresh.IS_NOWON = nowOn;
            fresh.IS_CHECKED = FlagAt(entry, "IS_CHECKED");
            list.push_back(fresh);
        }
        else if (!list[row].IS_NOWON)
            list[row].IS_NOWON = nowOn;
        // One entry names the current character; only the array form leaves others current.
        if (node.is_object())
            for (auto& c : list)
                if (c.CHARACTER != character) c.IS_NOWON = false;
    }
}

void DataManager::ParseVoiceData(const Json& node)
{
    if (!m_UserData) return;
    // Both forms are gathered here first so that they share one duplicate check. Array values that
    // are not numbers are dropped.
    std::vector<int> numbers;
    if (node.is_array())
    {
        for (const Json& v : node)
            if (std::optional<int64_t> n = ToInt64(v)) numbers.push_back(ClampToInt(*n));
    }
    else if (node.is_object())
        numbers.push_back(IntAt(node, "INDEX"));
    auto& list = m_UserData->PURCHASE_VOICE;
    for (int n : numbers)
        if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
}

void DataManager::ParseToBullyingItem(const Json& node)
{
    if (!m_UserData || !node.is_object()) return;
    auto& list = m_UserData->BULLYING_ITEM;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        std::optional<int> character = KeyToInt(it.key());
        if (!character) continue;
        for (const Json& entry : ValuesOf(it.value()))
        {
            const int part = IntAt(entry, "PART_IDX");
            platform::Log::Info("bullying item " + std::to_string(*character) + " / " + std::to_string(part));
            // Character and part together identify an item, so the same part may be listed once
            // for each character. The log line above is written for repeats as well.
            if (IndexOf(list, [&](const BullyingItemData& b) { return b.CHAR_IDX == *character && b.PART_IDX == part; }) < 0)
                list.push_back(BullyingItemData{*character, part});
        }
    }
}

void DataManager::ParseReceipt(const Json& node)
{
    if (!m_UserData || !node.is_array()) return;
    auto& list = m_UserData->RECEIPT;
    for (const Json& v : node)
    {
        // Must come before get_ref, which throws when the value is not a string. The reference it
        // gives avoids a copy and is used only while this element is being visited.
        if (!v.is_string()) continue;
        const std::string& id = v.get_ref<const std::string&>();
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    }
}

std::optional<std::deque<ItemQtyData>> DataManager::ParseToObtainItem(const Json& node)
{
    // Null gives nullopt and any other non-object gives an empty queue, so a caller can tell
    // "nothing sent" from "sent but empty". The user record is not touched.
    if (node.is_null()) return std::nullopt;
    std::deque<ItemQtyData> queue;
    if (!node.is_object()) return queue;
    for (auto it = node.begin(); it != node.end(); ++it)
    {
        // The key is only checked for being a number; the item's code and quantity come from the
        // entry. Equal items are not combined, each keeps its own place in the queue.
        if (!KeyToInt(it.key())) continue;
        ItemQtyData item;
        Overwrite(item, it.value(), "OBTAIN_ITEM");
        queue.push_back(item);
    }
    return queue;
}

// ---- server data ----

void DataManager::SetServerData(Json node)
{
    if (!node.is_object()) return;
    // The nested parts are taken out of the by-value node before anything is read, as they need
    // their own parsers. VERSION sits inside AOS, so it has to be taken from there before AOS
    // itself is read.
    Json platformNode = Take(node, "PLATFORM");
    Json aos = Take(platformNode, "AOS");
    Json version = Take(aos, "VERSION");
    Json notice = Take(node, "NOTICE");
    // Starts from a blank object, which the notice step relies on: it only appends, so without the
    // reset each call would add the notices once more.
    m_ServerData = ::ServerData{};
    Overwrite(m_ServerData, node, "SERVER_DATA");
    ParseToVersionData(version);
    ParseToNoticeData(notice);
    // Read last so that the platform's own values take the place of general ones with the same
    // name.
    Overwrite(m_ServerData, aos, "SERVER_DATA.AOS");
}

void DataManager::ParseToVersionData(const Json& node)
{
    for (const Json& child : ValuesOf(node))
    {
        VersionData version;
        Overwrite(version, child, "VERSION");
        // Only the entry for this build's version code is kept and the search stops there. Without
        // a match, VERSION stays as the preceding steps left it.
        if (version.VERSION_CODE == Constants::kVERSION)
        {
            m_ServerData.VERSION = version;
            return;
        }
    }
}

void DataManager::ParseToNoticeData(const Json& node)
{
    if (!node.is_object()) return;
    const std::string language = LocalizationSettings::Instance()->GetCurrentLanguage();
    // Notices are grouped by language and there is no fallback: if the current language has no
    // group, none are added.
    if (!Has(node, language.c_str())) return;
    for (const Json& child : ValuesOf(node[language]))
    {
        NoticeData notice;
        Overwrite(notice, child, "NOTICE");
        m_ServerData.NOTICE.push_back(std::move(notice));
    }
}
