#pragma once
// Owner of the player's state: the record (from sign-in until restart), the local settings
// and the server configuration. Merges reply sections into the record, saves it locally
// ("user") and to the cloud slot, and answers read-only queries on it.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/SettingData.h"
#include "data/TableData.h"
#include "data/UserData.h"
#include "frame/Singleton.h"
#include "platform/json/Json.h"
#include "platform/json/RecordTextCache.h"

class DataManager : public SingletonGameObject<DataManager>
{
public:
    using Json = platform::json::Json;

    enum class kGIFT_STATE : int
    {
        Usable = 0,
        InvalidItem = 1,
        InvalidTarget = 2,
        Duplicate = 3,
    };

    // Preference keys.
    static constexpr const char* kPREF_USER = "user";
    // The generation before the newest "user", and where unreadable "user" text is kept.
    static constexpr const char* kPREF_USER_PREVIOUS = "user.previous";
    static constexpr const char* kPREF_USER_UNREADABLE = "user.unreadable";

    void DisposeObject() override;

    // ---- records ----
    // The local settings; loaded from the preference on first use when LoadSettingData has
    // not run yet.
    ::SettingData& SettingData();
    ::ServerData& ServerData() { return m_ServerData; }
    ::UserData* UserData() { return m_UserData ? &*m_UserData : nullptr; }
    StoryData* UserStoryData() { return m_UserData ? &m_UserData->STORY : nullptr; }
    std::vector<::UserMissionData>* UserMissionData() { return m_UserData ? &m_UserData->MISSION : nullptr; }
    ::UserAttendanceData* UserAttendanceData() { return m_UserData ? &m_UserData->ATTENDANCE : nullptr; }
    std::vector<MailData>* UserMailData() { return m_UserData ? &m_UserData->MAIL : nullptr; }
    AdData* UserAdData() { return m_UserData ? &m_UserData->AD : nullptr; }
    // Reading always gives 0; writing stores ServerData.DT.
    int64_t ServerDT() const { return 0; }
    void SetServerDT(int64_t value) { m_ServerData.DT = value; }

    // ---- settings ----
    void LoadSettingData();
    void SaveSettingData();

    // ---- sign-in ----
    // The saved record reshaped into the sections that the merges read (the answer to the
    // full-record request).
    std::string GetSavedUserData();
    // Rebuilds the record from a full-record answer and records the login kind. Nothing is
    // saved while it runs, nested requests included.
    void SetUserData(Json node, ::SettingData::kLOGIN_TYPE type);
    void SetSavedUserData(Json node);

    // ---- saving ----
    // Writes the record under "user" (nothing while the record is being rebuilt or absent).
    void SaveUserDataLocal();
    // Whether saves are held back right now (during SetUserData).
    bool IsSaveSuppressed() const { return m_SaveSuppress > 0; }
    void SaveGPGS();
    void SaveGPGSForAccountLink(std::function<void()> callback);
    void LoadGPGS(std::function<void(bool)> action);
    // A cloud record text in place of the local one, stored under "user"; false (nothing
    // changed) when it does not read as a record.
    bool AdoptCloudRecord(const std::string& text);
    void CheckGPGSData(std::function<void(bool)> action);

    // ---- reply application ----
    // Merges every section of a reply in the fixed order, writes the remaining keys onto the
    // record by field name and drops held items at 0 and missions with INDEX 0. Does not
    // save. The request side calls it, then saves.
    void ApplyReplySections(Json& node, bool isDirection);

    // ---- playthrough ----
    void ClearGame();
    void ResetGame();
    void ResetData();
    void ClearItemData();
    std::vector<VNRewardData> UserClearInterroSelectReward();

    // ---- receipts and first play ----
    void AddReceipt(const std::string& pid);
    bool CheckReceipt(const std::string& pid) const;
    void CheckFirstPlaying();

    // ---- merges, one per reply section ----
    void ParseToItem(const Json& node, bool isShowEffect);
    void ParseToUsedItem(const Json& node, bool isShowEffect);
    void ParseToSellMerchant(const Json& node);
    void ParseToUserTick(const Json& node);
    void ParseToServerData(const Json& node);
    void ParseToAttandanceData(const Json& node);
    void ParseToDaily(const Json& node);
    void ParseToADData(const Json& node);
    void ParseToStory(const Json& node);
    void ParseToRound(const Json& node);
    void ParseToGift(bool hasKey, const Json& node);
    void ParseToFavor(bool hasKey, const Json& node);
    void ParseToClear(bool hasKey, const Json& node);
    void ParseToCritical(bool hasKey, const Json& node);
    void ParseToPurchaseSelect(const Json& node);
    void ParseToPurchaseStory(const Json& node);
    void ParseToChecked(const Json& node);
    void ParseToUserProgress(const Json& node);
    void ParseToOpenCall(const Json& node);
    void ParseToCheckedCall(const Json& node);
    void ParseToShare(const Json& node);
    void ParseToShare(UserShareData::kTYPE type, const Json& node);
    void ParseToMail(const Json& node);
    void ParseToPurchase(const Json& node);
    void ParseToBestRecord(const Json& node);
    void ParseToEquip(const Json& node);
    void ParseToInventoryLevelData(const Json& node);
    void ParseToMissionData(const Json& node);
    void ParseToDutyMission(const Json& node);
    void ParseToIllustMemory(const Json& node);
    void ParseToEndingMemory(const Json& node);
    void ParseToAchieveMemory(const Json& node);
    void ParseToLobbyCharacter(const Json& node);
    void ParseVoiceData(const Json& node);
    void ParseToBullyingItem(const Json& node);
    void ParseReceipt(const Json& node);
    void ParseToLevel() {}
    // The obtained items of an operation: one record per entry with a decimal key, in order.
    std::optional<std::deque<ItemQtyData>> ParseToObtainItem(const Json& node);
    void SetServerData(Json node);
    void ParseToVersionData(const Json& node);
    void ParseToNoticeData(const Json& node);

    // ---- queries ----
    int GetItemQty(int itemCode) const;
    bool HasItemQty(int itemCode, int qty, bool isShowShopPopup = false) const;
    bool HasItemQty(const PayData& data, bool isShowShopPopup = false) const;
    int GetUsedItemQty(int itemCode) const;
    const ItemQtyData* GetItemData(int index) const;
    std::vector<ItemQtyData> GetUserItems(int type) const;
    int GetDuplicatePuzzlePieceQty() const { return 0; }
    kGIFT_STATE IsUsableGiftItem(int itemCode, int characterIndex) const;

    int GetFavor(int characterIndex) const;
    int GetFavorByCharIdx(int charNum) const { return GetFavor(charNum); }

    bool IsClearStory(int index) const;
    bool IsClearStoryAll(int index) const;
    int GetClearStoryRound(int index) const;
    bool IsSelectedIndex(int index) const;
    bool HasPurchaseSelect(int selectIndex) const;
    bool HasPurchaseStory(int storyIndex) const;
    bool IsPurchaseStoryAll(int index) const { return HasPurchaseStory(index); }
    bool IsSuccessCritical(int index) const;
    bool IsEarnEpisodeReward() const;
    int GetStoryPackagePurchasableDT(int /*shopIndex*/) const { return 60; }
    bool HasSelect(int index) const;
    bool IsEndingCondition(const DirectionData* data) const;
    float GetProgressRate() const;
    float GetCheckedRate() const;

    const MissionData* GetCurrentUserMissionData() const;
    int GetRemainMissionSeconds() const;
    const std::vector<ItemQtyData>* GetCurrentMissionReward(int /*missionIndex*/) const { return nullptr; }

    bool CheckIllustReward() const;
    bool CheckEndingReward() const;
    bool CheckAchieveReward() const;
    bool CheckMemoryReward() const;

    const MailData* GetLastMailData() const;
    std::vector<MailData> GetValidMailList() const;
    bool IsNewMail() const;
    bool HasInstagramShare(int type, int index) const;
    bool HasTwitterShare(int type, int index) const;
    bool IsValidAttendance() const;

    // ---- JSON helpers ----
    static Json& AddChildNode(Json& node, const std::string& key, Json value);
    static Json& AddChildNode(Json& node, int64_t key, Json value) { return AddChildNode(node, std::to_string(key), std::move(value)); }
    static Json& AddChildNodeTicks(Json& node, const std::string& key, double value);

    // ---- fields ----
    std::optional<::UserData> m_UserData;  // none until sign-in
#ifdef GAME_DEV_TOOLS
    bool a_IsCheat = false;
#endif
    int PrologueLastIndex = 0;
    std::string PrologueName;

private:
    // Holds saves back while the record is rebuilt.
    struct SaveSuppressScope
    {
        explicit SaveSuppressScope(DataManager& dm) : m_Dm(dm) { ++m_Dm.m_SaveSuppress; }
        ~SaveSuppressScope() { --m_Dm.m_SaveSuppress; }
        DataManager& m_Dm;
    };

    bool IsCloudLogin() const;
    // The saved record: "user", or the previous generation when "user" is unreadable (the bad
    // text is kept aside and the good generation put back). Nothing when there is no usable save.
    std::optional<::UserData> LoadSavedRecord();
    void ParseMemory(std::vector<MemoryData>& list, const Json& node, bool keepReward);
    void ParseIndexTimeList(std::vector<IndexTimeData>& list, const Json& node);

    std::optional<::SettingData> m_SettingData;
    ::ServerData m_ServerData;
    int m_SaveSuppress = 0;
    // The saved text, kept between saves: a save follows every request and changes few fields.
    platform::json::RecordTextCache<::UserData> m_SaveText;
};
