/*
 * Keeps the player's record in memory and moves it between saved text, the cloud slot and keyed
 * JSON sections. At sign-in, GetSavedUserData turns the saved lists into sections, and SetUserData
 * builds a fresh m_UserData from such an answer; later replies go through ApplyReplySections onto
 * the same record. Both take the sections off the node first, hand them to the ParseTo merges, and
 * drop empty rows at the end. Saving is a separate step that the m_SaveSuppress counter can hold
 * back, so a caller of ApplyReplySections has to save afterwards. The playthrough methods clear
 * the story and then recount two item totals from what the player still holds.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "data/Constants.h"
#include "data/JsonRead.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/PreferenceManager.h"
#include "frame/ResourceManager.h"
#include "frame/TimeExtension.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Log.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "story/StoryManager.h"

using namespace datajson;
namespace pj = platform::json;

namespace
{
// A record read from saved text; none (with an error logged) when the text is not a JSON
// object. Fields that do not fit are logged and keep their defaults.
template <class T>
std::optional<T> ReadRecordText(const std::string& text, const char* where)
{
    Json json;
    std::string error;
    if (!pj::Parse(text, json, &error))
    {
        platform::Log::Error(std::string(where) + " does not parse: " + error);
        return std::nullopt;
    }
    if (!json.is_object())
    {
        platform::Log::Error(std::string(where) + " is not a record: " + pj::TypeName(json));
        return std::nullopt;
    }
    // From here a record is returned even when some fields fail; only text that does not parse, or
    // is not an object, gives none. Callers can therefore take "none" to mean that the whole text
    // is unusable.
    T record{};
    pj::ReadResult r = pj::Read(json, record);
    if (!r) platform::Log::Warning(std::string(where) + ": " + r.Message());
    return record;
}

// The word "None" counts as no save just like empty text, so neither is parsed or reported as an
// unreadable record.
bool IsNoSave(const std::string& text) { return text.empty() || text == "None"; }
bool IsNoCloud(const std::string& text) { return text.empty() || text == "Fail_LoadData"; }

platform::PreferenceStore& Prefs() { return platform::PreferenceStore::Get(); }

void DropEmptyRows(UserData& user)
{
    // Only a quantity of exactly 0 goes; a row with a negative quantity stays in the list.
    std::erase_if(user.ITEM, [](const ItemQtyData& i) { return i.QTY == 0; });
    std::erase_if(user.MISSION, [](const UserMissionData& m) { return m.INDEX == 0; });
}
}  // namespace

void DataManager::DisposeObject() { SingletonGameObject<DataManager>::DisposeObject(); }

// ---- settings ----

::SettingData& DataManager::SettingData()
{
    if (!m_SettingData) LoadSettingData();
    return *m_SettingData;
}

void DataManager::LoadSettingData()
{
    m_SettingData = PreferenceManager::Instance()->Load<::SettingData>(EncryptManager::kTYPE::None);
}

void DataManager::SaveSettingData()
{
    PreferenceManager::Instance()->Save(SettingData(), EncryptManager::kTYPE::None);
}

// ---- saving ----

bool DataManager::IsCloudLogin() const
{
    using L = ::SettingData::kLOGIN_TYPE;
    // Reads the field directly, because this const method cannot trigger the lazy load in
    // SettingData(). Until the settings are loaded the type counts as None, so SaveGPGS does
    // nothing.
    const L type = m_SettingData ? m_SettingData->LOGIN_TYPE : L::None;
    return type == L::Google || type == L::Apple || type == L::GameCenter;
}

void DataManager::SaveUserDataLocal()
{
    // The guard stands before TakePlayedMs, so a save that is held back does not collect played
    // time that it would not write.
    if (!m_UserData || IsSaveSuppressed()) return;
    m_UserData->PLAY_TIME += GPGSManager::Instance()->TakePlayedMs();
    // The text being replaced moves to the previous key, which is where LoadSavedRecord looks when
    // the newest text cannot be read.
    Prefs().SetStringKeepingPrevious(kPREF_USER, kPREF_USER_PREVIOUS, m_SaveText.Write(*m_UserData));
}

std::optional<::UserData> DataManager::LoadSavedRecord()
{
    const std::string text = Prefs().GetString(kPREF_USER);
    // No save at all is the normal first start: it returns before anything is logged or set aside.
    if (IsNoSave(text)) return std::nullopt;
    if (auto saved = ReadRecordText<::UserData>(text, "saved record")) return saved;
    // Kept for a later look; a second failure in a row replaces the first.
    Prefs().SetString(kPREF_USER_UNREADABLE, text);
    // The older text is read only after the newest has failed. It may be missing too, and then the
    // caller gets none and starts with a new record.
    const std::string previous = Prefs().GetString(kPREF_USER_PREVIOUS);
    std::optional<::UserData> older;
    if (!IsNoSave(previous)) older = ReadRecordText<::UserData>(previous, "previous saved record");
    if (!older)
    {
        platform::Log::Error("the saved record is unreadable and no previous one is usable; a new record is used "
                             "(the text is kept under \"" + std::string(kPREF_USER_UNREADABLE) + "\")");
        return std::nullopt;
    }
    platform::Log::Error("the saved record is unreadable; the previous one is used (the text is kept under \"" +
                         std::string(kPREF_USER_UNREADABLE) + "\")");
    // Puts the readable text back as the current save. Otherwise the next local save would push
    // the unreadable text into the previous slot, over the only good copy.
    Prefs().SetString(kPREF_USER, previous);
    return older;
}

void DataManager::SaveGPGS()
{
    // Needs a cloud login, a record and no rebuild in progress. On other logins this writes
    // nothing locally either, so callers that must keep a change also call SaveUserDataLocal.
    if (!IsCloudLogin() || !m_UserData || IsSaveSuppressed()) return;
    m_UserData->PLAY_TIME += GPGSManager::Instance()->TakePlayedMs();
    const std::string json = pj::WriteText(*m_UserData);
    // Written before the upload starts, so the local save holds the new state even if the cloud
    // refuses it. The previous generation is left as the last local save set it.
    Prefs().SetString(kPREF_USER, json);
    const size_t size = json.size();
    // The callback captures just the size, so it needs neither this manager nor the record to
    // exist when the answer arrives.
    GPGSManager::Instance()->SaveGame(json, [size](bool ok) {
        platform::Log::Info(std::string("cloud save ") + (ok ? "done" : "failed") + " (" + std::to_string(size) +
                            " bytes)");
    });
}

void DataManager::SaveGPGSForAccountLink(std::function<void()> callback)
{
    using L = ::SettingData::kLOGIN_TYPE;
    const L type = SettingData().LOGIN_TYPE;
    // With nothing to upload the callback still runs, at once, so the linking flow can go on.
    // Unlike IsCloudLogin, this test does not include GameCenter.
    if ((type != L::Google && type != L::Apple) || !m_UserData)
    {
        if (callback) callback();
        return;
    }
    const std::string json = pj::WriteText(*m_UserData);
    Prefs().SetString(kPREF_USER, json);
    GPGSManager::Instance()->SaveGame(json, [callback](bool ok) {
        platform::Log::Info(std::string("cloud save for account link ") + (ok ? "done" : "failed"));
        // Runs after a failed upload as well. The callback receives no result, so the caller
        // cannot tell the two apart.
        if (callback) callback();
    });
}

bool DataManager::AdoptCloudRecord(const std::string& text)
{
    // The cloud text replaces the local save only once it reads as a record.
    std::optional<::UserData> record = ReadRecordText<::UserData>(text, "cloud save");
    if (!record)
    {
        platform::Log::Error("cloud save is unreadable; the local save is kept");
        return false;
    }
    // The text is stored as received, not written anew from the record, so fields that did not fit
    // the record are still in the saved text.
    Prefs().SetString(kPREF_USER, text);
    // Replaces the whole record, so pointers into its lists taken before this call must not be
    // used afterwards.
    m_UserData = std::move(*record);
    platform::Log::Info("cloud save loaded (" + std::to_string(text.size()) + " bytes)");
    return true;
}

void DataManager::LoadGPGS(std::function<void(bool)> action)
{
    // The answer may come after this manager has been replaced, so the callback holds a handle
    // that it can test instead of a bare pointer.
    platform::Handle<DataManager> self(this);
    GPGSManager::Instance()->LoadGame([self, action](const std::string& text) {
        bool usable = false;
        if (!IsNoCloud(text))
        {
            if (self) usable = self->AdoptCloudRecord(text);
            // Stored even when a restart has replaced this manager: the next sign-in reads it.
            else if (ReadRecordText<::UserData>(text, "cloud save"))
            {
                Prefs().SetString(kPREF_USER, text);
                usable = true;
            }
        }
        // Called for every answer; false covers an empty slot, a failed load and text that does
        // not read as a record.
        if (action) action(usable);
    });
}

void DataManager::CheckGPGSData(std::function<void(bool)> action)
{
    GPGSManager::Instance()->LoadGame([action](const std::string& text) {
        // Tests only that some text is there, without parsing it. LoadGPGS can still report false
        // after this has reported true.
        if (action) action(!IsNoCloud(text));
    });
}

// ---- sign-in ----

std::string DataManager::GetSavedUserData()
{
    std::optional<::UserData> saved = LoadSavedRecord();
    // With no usable save a default record goes through the same steps, so a new player gets an
    // answer of the same shape as a returning one.
    Json work = pj::Write(saved.value_or(::UserData{}));

    const Json items = Take(work, "ITEM");
    const Json equips = Take(work, "EQUIP");
    const Json usedGifts = Take(work, "USED_GIFT");
    const Json bullying = Take(work, "BULLYING_ITEM");
    const Json bests = Take(work, "BEST_RECORD");

    Json daily, tick, duty;
    if (Has(work, "ATTENDANCE_DT")) daily = Json{{"ATTENDANCE_DT", ToInt64(Take(work, "ATTENDANCE_DT")).value_or(0)}};
    if (Has(work, "LAST_TICK"))
    {
        Json v = Take(work, "LAST_TICK");
        // The tick goes out as decimal text, not as a number; a value that cannot be read becomes
        // "0".
        tick = Json{{"LAST_TICK", std::to_string(ToInt64(v).value_or(0))}};
    }
    if (Has(work, "MISSION"))
    {
        Json missions = Take(work, "MISSION");
        duty = Json::object();
        if (!missions.is_array() || missions.empty())
        {
            // A record without missions starts with three, keyed "1" to "3", of which only the
            // first is open.
            for (int n = 1; n <= 3; ++n)
                duty[std::to_string(n)] = Json{{"INDEX", n}, {"EDDT", 0}, {"AD_EDDT", 0}, {"OPEN", n == 1}};
        }
        else
        {
            for (Json mission : missions)
            {
                Json reward = Take(mission, "REWARD");
                if (reward.is_array() && !reward.empty())
                {
                    Json keyed = Json::object();
                    // The list becomes an object keyed by item code, so a reward with ITEM_CODE 7
                    // is stored under "7". If two rewards share a code, the later one replaces the
                    // earlier.
                    for (const Json& r : reward) keyed[std::to_string(IntAt(r, "ITEM_CODE"))] = r;
                    mission["REWARD"] = std::move(keyed);
                }
                const std::string key = std::to_string(IntAt(mission, "INDEX"));
                duty[key] = std::move(mission);
            }
        }
    }

    // A section that was not in the record is still null here rather than an object, and is left
    // out of the answer.
    if (daily.is_object()) work["DAILY"] = std::move(daily);
    if (tick.is_object()) work["TICK"] = std::move(tick);
    if (duty.is_object()) work["DUTYMISSION"] = std::move(duty);

    if (equips.is_array() && !equips.empty())
    {
        Json keyed = Json::object();
        for (const Json& e : equips)
        {
            const int index = IntAt(e, "INDEX");
            if (index == 0) continue;
            // The clothing number changes its name on the way: a row with INDEX 2 and CLOTHNUMBER
            // 31 becomes "2": {"ITEM_CODE": 31}. Rows with INDEX 0 have been skipped above.
            keyed[std::to_string(index)] = Json{{"ITEM_CODE", IntAt(e, "CLOTHNUMBER")}};
        }
        work["EQUIP"] = std::move(keyed);
    }

    Json itemNode = Json::object();
    for (const Json& i : items)
    {
        const int code = IntAt(i, "ITEM_CODE");
        itemNode[std::to_string(code)] = Json{{"ITEM_CODE", code}, {"QTY", IntAt(i, "QTY")}, {"DT", Int64At(i, "DT")}};
    }
    // Written even when nothing is held, as an empty object, whereas EQUIP and USED_GIFT are
    // filled only when they have rows.
    work["ITEM"] = std::move(itemNode);

    if (usedGifts.is_array() && !usedGifts.empty())
    {
        Json keyed = Json::object();
        for (const Json& g : usedGifts)
        {
            const int code = IntAt(g, "ITEM_CODE");
            if (code == 0) continue;
            keyed[std::to_string(code)] = Json{{"ITEM_CODE", code}, {"QTY", IntAt(g, "QTY")}};
        }
        work["USED_GIFT"] = std::move(keyed);
    }

    Json bullyNode = Json::object();
    // Characters 2 to 5 each get a node, empty if they have no parts; rows for other characters do
    // not reach the answer.
    for (int character = 2; character <= 5; ++character)
    {
        Json parts = Json::object();
        for (const Json& b : bullying)
            if (IntAt(b, "CHAR_IDX") == character)
                parts[std::to_string(IntAt(b, "PART_IDX"))] = Json{{"PART_IDX", IntAt(b, "PART_IDX")}};
        bullyNode[std::to_string(character)] = std::move(parts);
    }
    work["BULLYING_ITEM"] = std::move(bullyNode);

    Json bestNode = Json::object();
    if (bests.is_array() && !bests.empty())
    {
        for (const Json& b : bests)
        {
            const int code = IntAt(b, "ITEM_CODE");
            bestNode[std::to_string(code)] = Json{{"ITEM_CODE", code}, {"TYPE", IntAt(b, "TYPE")}, {"QTY", IntAt(b, "QTY")}};
        }
    }
    else
    {
        // Used only when there are no records at all: seven rows of code and type, each starting
        // at quantity 0. A list with some of them is not topped up.
        const std::pair<int, int> defaults[] = {{206, 2}, {205, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};
        for (auto [code, type] : defaults)
            bestNode[std::to_string(code)] = Json{{"ITEM_CODE", code}, {"TYPE", type}, {"QTY", 0}};
    }
    work["BEST_RECORD"] = std::move(bestNode);
    return pj::Dump(work);
}

namespace
{
// Lists of the saved form that the merges only read keyed. Reshaped here so that sign-in keeps
// gifts, chance results, mails and shares.
void ReshapeSavedLists(Json& node)
{
    // Each list is converted only if it is an array. Sections that are already keyed pass through
    // unchanged, so the function can run on either form.
    if (Has(node, "STORY") && node["STORY"].is_object())
    {
        Json& story = node["STORY"];
        if (Has(story, "CLEAR") && story["CLEAR"].is_array())
        {
            Json keyed = Json::object();
            for (const Json& c : story["CLEAR"]) keyed[std::to_string(IntAt(c, "INDEX"))] = c;
            story["CLEAR"] = std::move(keyed);
        }
        if (Has(story, "GIFT") && story["GIFT"].is_array())
        {
            Json keyed = Json::object();
            for (const Json& g : story["GIFT"])
            {
                Json& items = keyed[std::to_string(IntAt(g, "CHAR_CODE"))];
                items = Json::object();
                // Each gift code serves as both key and value: an ITEM list of 11 and 12 becomes
                // {"11": 11, "12": 12}.
                if (Has(g, "ITEM") && g["ITEM"].is_array())
                    for (const Json& code : g["ITEM"]) items[ToText(code)] = code;
            }
            story["GIFT"] = std::move(keyed);
        }
        if (Has(story, "CRITICAL") && story["CRITICAL"].is_array())
        {
            Json keyed = Json::object();
            for (const Json& c : story["CRITICAL"])
                keyed[std::to_string(IntAt(c, "INDEX"))] = IntAt(c, "QTY") != 0 ? "true" : "false";
            // Stored as the words "true" and "false", not as JSON booleans; any quantity other
            // than 0 gives "true".
            story["CRITICAL"] = std::move(keyed);
        }
    }
    if (Has(node, "MAIL") && node["MAIL"].is_array())
    {
        Json keyed = Json::object();
        for (const Json& m : node["MAIL"]) keyed[std::to_string(Int64At(m, "MAIL_ID"))] = m;
        node["MAIL"] = std::move(keyed);
    }
    if (Has(node, "SHARE") && node["SHARE"].is_array())
    {
        Json clothes = Json::object(), illust = Json::object();
        for (const Json& s : node["SHARE"])
        {
            // Only the Illust type goes to ILLUST; every other type value lands in CLOTHES.
            Json& part = IntAt(s, "TYPE") == static_cast<int>(UserShareData::kTYPE::Illust) ? illust : clothes;
            part[std::to_string(IntAt(s, "INDEX"))] = s;
        }
        node["SHARE"] = Json{{"CLOTHES", std::move(clothes)}, {"ILLUST", std::move(illust)}};
    }
}
}  // namespace

void DataManager::SetUserData(Json node, ::SettingData::kLOGIN_TYPE type)
{
    // Lasts until the function returns, on every path. It is a counter, so nested scopes do not
    // release the saves early. SaveSettingData below does not check it and still writes.
    SaveSuppressScope noSaves(*this);
    AdmobManager::Instance()->m_IsAdsIgnore = false;
    if (!node.is_object())
    {
        platform::Log::Error("full record answer is not an object; a new record is used");
        node = Json::object();
    }
    ReshapeSavedLists(node);

    static const char* const kSections[] = {
        "ITEM",         "TICK",          "USED_GIFT",      "BEST_RECORD",   "STORY",          "SHARE",
        "MAIL",         "PURCHASE",      "ATTENDANCE",     "EQUIP",         "INVENTORY_LEVEL", "MISSION",
        "DUTYMISSION",  "PURCHASE_VOICE", "AD",            "MEMORY_ACHIEVE", "MEMORY_ILLUST", "MEMORY_ENDING",
        "DAILY",        "LOBBYCHARACTER", "PROGRESS_REWARD", "BULLYING_ITEM", "RECEIPT",
    };
    std::map<std::string, Json> s;
    // Sections leave the node before the record is read, because their keyed form differs from the
    // record's own lists. What remains is read by field name.
    for (const char* key : kSections) s[key] = Take(node, key);

    // The new record must exist before the merges run, since they fill it in. Nothing of the
    // previous record carries over.
    m_UserData = pj::ReadNew<::UserData>(node);

    ParseToItem(s["ITEM"], false);
    ParseToUserTick(s["TICK"]);
    ParseToUsedItem(s["USED_GIFT"], false);
    ParseToBestRecord(s["BEST_RECORD"]);
    ParseToStory(s["STORY"]);
    ParseToShare(s["SHARE"]);
    ParseToMail(s["MAIL"]);
    ParseToPurchase(s["PURCHASE"]);
    ParseToAttandanceData(s["ATTENDANCE"]);
    ParseToEquip(s["EQUIP"]);
    ParseToDaily(s["DAILY"]);
    ParseToInventoryLevelData(s["INVENTORY_LEVEL"]);
    ParseToMissionData(s["MISSION"]);
    ParseToDutyMission(s["DUTYMISSION"]);
    ParseToIllustMemory(s["MEMORY_ILLUST"]);
    ParseToEndingMemory(s["MEMORY_ENDING"]);
    ParseToAchieveMemory(s["MEMORY_ACHIEVE"]);
    ParseVoiceData(s["PURCHASE_VOICE"]);
    ParseToLobbyCharacter(s["LOBBYCHARACTER"]);
    ParseToADData(s["AD"]);
    ParseToBullyingItem(s["BULLYING_ITEM"]);
    ParseReceipt(s["RECEIPT"]);

    // Runs after the merges so that rows they leave at quantity 0, or missions at INDEX 0, are
    // removed too.
    if (m_UserData) DropEmptyRows(*m_UserData);
    // Until this line IsCloudLogin still goes by the earlier login type, even while the merges
    // run. The type is set before SaveSettingData so that it is part of what is stored.
    SettingData().LOGIN_TYPE = type;
    AirBridgeManager::Instance()->SyncUserID();
    SaveSettingData();
}

void DataManager::SetSavedUserData(Json node)
{
    std::optional<::UserData> saved = LoadSavedRecord();
    if (!saved)
    {
        saved = ::UserData{};
        Prefs().SetString(kPREF_USER, pj::WriteText(*saved));
    }
    // Here the saved record is the base, and only the seven sections taken below are merged onto
    // it; other keys of the answer are not read.
    m_UserData = std::move(*saved);
    if (!node.is_object()) node = Json::object();
    Json items = Take(node, "ITEM"), gifts = Take(node, "USED_GIFT"), story = Take(node, "STORY");
    Json share = Take(node, "SHARE"), mail = Take(node, "MAIL"), purchase = Take(node, "PURCHASE");
    Json receipt = Take(node, "RECEIPT");
    platform::Log::Info("story section: " + pj::Dump(story));
    ParseToItem(items, false);
    ParseToUsedItem(gifts, false);
    ParseToStory(story);
    ParseToShare(share);
    ParseToMail(mail);
    ParseToPurchase(purchase);
    ParseReceipt(receipt);
    // No suppress scope is open in this method, so the merged result is written at once unless a
    // caller holds saves back.
    SaveUserDataLocal();
}

// ---- reply application ----

void DataManager::ApplyReplySections(Json& node, bool isDirection)
{
    if (!node.is_object()) return;
    static const char* const kTaken[] = {
        "ITEM",       "TICK",          "USED_GIFT",     "BEST_RECORD", "SHARE",          "MAIL",
        "PURCHASE",   "SERVER",        "SELLMERCHANT",  "ATTENDANCE",  "TRAINING",       "EQUIP",
        "INVENTORY_LEVEL", "MISSION",  "DUTYMISSION",   "DAILY",       "MEMORY_ILLUST",  "MEMORY_ENDING",
        "MEMORY_ACHIEVE", "LOBBYCHARACTER", "PURCHASE_VOICE", "AD",    "PROGRESS_REWARD", "BULLYING_ITEM",
        "RECEIPT",
    };
    std::map<std::string, Json> s;
    for (const char* key : kTaken) s[key] = Take(node, key);

    // Used gifts are merged before items, the reverse of SetUserData, and with the effect flag on.
    // For items the flag follows isDirection.
    ParseToUsedItem(s["USED_GIFT"], true);
    ParseToBestRecord(s["BEST_RECORD"]);
    ParseToUserTick(s["TICK"]);
    ParseToItem(s["ITEM"], isDirection);
    // STORY is taken here rather than in the list above, but still before the final read, which
    // would otherwise meet it as a plain field.
    ParseToStory(Take(node, "STORY"));
    ParseToShare(s["SHARE"]);
    ParseToMail(s["MAIL"]);
    ParseToPurchase(s["PURCHASE"]);
    ParseToServerData(s["SERVER"]);
    ParseToAttandanceData(s["ATTENDANCE"]);
    ParseToSellMerchant(s["SELLMERCHANT"]);
    ParseToEquip(s["EQUIP"]);
    ParseToInventoryLevelData(s["INVENTORY_LEVEL"]);
    ParseToMissionData(s["MISSION"]);
    ParseToDutyMission(s["DUTYMISSION"]);
    ParseToDaily(s["DAILY"]);
    ParseToIllustMemory(s["MEMORY_ILLUST"]);
    ParseToEndingMemory(s["MEMORY_ENDING"]);
    ParseToAchieveMemory(s["MEMORY_ACHIEVE"]);
    ParseToLobbyCharacter(s["LOBBYCHARACTER"]);
    ParseVoiceData(s["PURCHASE_VOICE"]);
    ParseToADData(s["AD"]);
    ParseToBullyingItem(s["BULLYING_ITEM"]);
    ParseReceipt(s["RECEIPT"]);

    if (!m_UserData) return;
    // Nested records take the reply's fields one by one; the rest of them stay.
    pj::ReadResult r = pj::Read(node, *m_UserData);
    if (!r) platform::Log::Warning("reply fields: " + r.Message());
    // Must follow both the merges and the field read: a reply that sets an item to 0 thereby
    // removes its row, so queries no longer find it.
    DropEmptyRows(*m_UserData);
}

// ---- playthrough ----

void DataManager::ClearGame()
{
    if (!m_UserData) return;
    // The story goes first because the recount in ClearItemData reads STORY.CLEAR; in the other
    // order it would count choices of the run being cleared.
    m_UserData->STORY.Clear();
    ClearItemData();
    SaveUserDataLocal();
}

void DataManager::ResetGame()
{
    if (!m_UserData) return;
    // Changes memory only. ResetData saves after calling this; any other caller has to do so
    // itself.
    m_UserData->STORY.Reset();
    ClearItemData();
}

void DataManager::ResetData()
{
    if (!m_UserData) return;
    ResetGame();
    m_UserData->NAME.clear();
    SaveUserDataLocal();
}

void DataManager::ClearItemData()
{
    if (!m_UserData) return;
    TableManager* tables = TableManager::Instance();
    // Gathered once, since the same list serves both totals; the loop below picks out the rows
    // that match each code.
    const std::vector<VNRewardData> rewards = UserClearInterroSelectReward();
    for (ItemQtyData& tendency : m_UserData->ITEM)
    {
        // Only items 205 and 206 are recounted, and only if the player has a row for them; other
        // items keep their quantity and no row is added.
        if (tendency.ITEM_CODE != 205 && tendency.ITEM_CODE != 206) continue;
        const int stCode = tendency.ITEM_CODE == 206 ? 2 : 1;
        int64_t total = 0;
        for (const ItemQtyData& held : m_UserData->ITEM)
        {
            const ItemData* row = tables->GetItemData(held.ITEM_CODE);
            // A piece of clothing counts once, whatever its quantity. Codes without a table row
            // are skipped.
            if (row && row->ITEM_TYPE == ItemData::kTYPE::Clothes && row->ST_CODE == stCode) total += row->ST_QTY;
        }
        for (const ItemQtyData& used : m_UserData->USED_GIFT)
        {
            const ItemData* row = tables->GetItemData(used.ITEM_CODE);
            // Used gifts count per use, and the product is formed in 64 bits. With one clothing
            // item worth 3, a gift worth 2 used 4 times and a matching reward of 5, the total is 3
            // + 8 + 5 = 16.
            if (row && row->ST_CODE == stCode) total += static_cast<int64_t>(row->ST_QTY) * used.QTY;
        }
        for (const VNRewardData& r : rewards)
            if (r.ITEM_CODE == tendency.ITEM_CODE) total += r.QTY;
        // The old quantity is replaced, not added to, so running the recount twice gives the same
        // result. A total beyond the int range stops at its limit.
        tendency.QTY = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    }
}

namespace
{
// The part of a choice-table row that the interrogation recount reads.
struct SelectRewardRow
{
    int SELECT_INDEX = 0;
    std::vector<VNRewardData> REWARD;
    GAME_RECORD(SELECT_INDEX, REWARD)
};
}  // namespace

std::vector<VNRewardData> DataManager::UserClearInterroSelectReward()
{
    std::vector<VNRewardData> out;
    if (!m_UserData) return out;
    const std::vector<DirectionData> episodes = StoryManager::Instance()->GetAllInterrogateDirection();
    // Stays empty until the first choice turns up, so the table is loaded at most once per call,
    // and not at all when no interrogation choice was made.
    std::optional<std::vector<SelectRewardRow>> choices;
    for (const DirectionData& episode : episodes)
    {
        for (const UserClearData& clear : m_UserData->STORY.CLEAR)
        {
            // An episode with several clear entries contributes the choices of each of them, so
            // the same reward can appear more than once in the result.
            if (clear.INDEX != episode.INDEX) continue;
            for (int choice : clear.SELECT)
            {
                if (!choices)
                {
                    const std::string path = "Scripts/SELECT";
                    choices = ParseTableRows<SelectRewardRow>(ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, path), path);
                }
                auto row = std::find_if(choices->begin(), choices->end(),
                                        [&](const SelectRewardRow& r) { return r.SELECT_INDEX == choice; });
                if (row == choices->end() || row->REWARD.empty()) continue;
                if (row->REWARD.size() > 1) platform::Log::Warning("[WARN] MORE THAN ONR REWARD DATA");
                // Only the first reward of a row counts, and it is dropped when its type is
                // ClearTORF; a second reward is not looked at.
                if (row->REWARD.front().TYPE != VNRewardData::VNRewardType::ClearTORF) out.push_back(row->REWARD.front());
            }
        }
    }
    return out;
}

// ---- receipts and first play ----

void DataManager::AddReceipt(const std::string& pid)
{
    // A receipt already in the list is ignored, so repeating the call neither adds a duplicate nor
    // saves again.
    if (!m_UserData || CheckReceipt(pid)) return;
    m_UserData->RECEIPT.push_back(pid);
    SaveUserDataLocal();
    // Follows the local save because it does nothing without a cloud login; the local write alone
    // must be enough to keep the receipt.
    SaveGPGS();
    platform::Log::Info("receipt stored: " + pid);
}

bool DataManager::CheckReceipt(const std::string& pid) const
{
    if (!m_UserData) return false;
    const auto& list = m_UserData->RECEIPT;
    return std::find(list.begin(), list.end(), pid) != list.end();
}

void DataManager::CheckFirstPlaying()
{
    // A first play needs both signs: no creation time and no items. A record with either one is
    // left alone.
    if (!m_UserData || m_UserData->CREATE_DT != 0 || !m_UserData->ITEM.empty()) return;
    NetworkManager::Instance()->ReqFirstPlay();
}

// ---- JSON helpers ----

DataManager::Json& DataManager::AddChildNode(Json& node, const std::string& key, Json value)
{
    // Any other kind of node, null or an array included, is replaced by an empty object and loses
    // its content. An existing key is overwritten, and the parent comes back so that calls can be
    // chained.
    if (!node.is_object()) node = Json::object();
    node[key] = std::move(value);
    return node;
}

DataManager::Json& DataManager::AddChildNodeTicks(Json& node, const std::string& key, double value)
{
    // The fraction is cut off toward zero, so 12.9 is stored as 12. The value must fit a 64-bit
    // integer.
    return AddChildNode(node, key, static_cast<int64_t>(value));
}
