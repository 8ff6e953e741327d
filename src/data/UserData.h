#pragma once
// The player's saved record. Field order is the JSON key order of the save ("user" and the
// cloud slot), so fields are never reordered.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TableData.h"
#include "platform/json/Record.h"

struct AdData
{
    int64_t SHOP_AD_EDDT = 0;
    int64_t PACKAGE_POPUP_COOL_EDDT = 0;
    int SHOP_AD_COUNT = 0;
    int HINT_AD_COUNT = 0;
    int TRAINING_AD_COUNT = 0;
    GAME_RECORD(SHOP_AD_EDDT, PACKAGE_POPUP_COOL_EDDT, SHOP_AD_COUNT, HINT_AD_COUNT, TRAINING_AD_COUNT)
    bool operator==(const AdData&) const = default;
};

struct UserAttendanceData
{
    int INDEX = 0;
    int COUNT = 0;
    int64_t DT = 0;
    GAME_RECORD(INDEX, COUNT, DT)
    bool operator==(const UserAttendanceData&) const = default;
};

// Completion stamps (calendar ticks) of the four tutorials; 0 = not done.
struct TutorialClearData
{
    int64_t LOBBY_DT = 0;
    int64_t INTERROGATE_LOBBY_DT = 0;
    int64_t INTERROGATE_SELECT_DT = 0;
    int64_t STORYMODE_DT = 0;
    GAME_RECORD(LOBBY_DT, INTERROGATE_LOBBY_DT, INTERROGATE_SELECT_DT, STORYMODE_DT)
    bool operator==(const TutorialClearData&) const = default;
};

struct UserShareData
{
    enum class kTYPE : int
    {
        Clothes = 0,
        Illust = 1,
    };
    kTYPE TYPE = kTYPE::Clothes;
    int INDEX = 0;
    int64_t INSTAGRAM_DT = 0;
    int64_t TWITTER_DT = 0;
    GAME_RECORD(TYPE, INDEX, INSTAGRAM_DT, TWITTER_DT)
    bool operator==(const UserShareData&) const = default;
};

struct MailLocalizationData
{
    std::string LANGUAGE;
    std::string TITLE;
    std::string MESSAGE;
    std::string OPEN_URL;
    GAME_RECORD(LANGUAGE, TITLE, MESSAGE, OPEN_URL)
    bool operator==(const MailLocalizationData&) const = default;
};

struct MailData
{
    enum kTYPE : int
    {
        PuzzleReward = 10,
        InApp = 11,
    };
    int TYPE = 0;  // any value other than kTYPE: a mail with per-language texts
    int64_t STDT = 0;
    int64_t EDDT = 0;
    int64_t MAIL_ID = 0;
    int64_t OPEN_DT = 0;
    int64_t OBTAIN_DT = 0;
    std::vector<MailLocalizationData> LOCALIZATION;
    std::vector<ItemQtyData> REWARD;
    std::string TRANSACTION_ID;
    std::string SHOP_INDEX;
    bool RESTORE = false;
    std::string PLATFORM;
    GAME_RECORD(TYPE, STDT, EDDT, MAIL_ID, OPEN_DT, OBTAIN_DT, LOCALIZATION, REWARD, TRANSACTION_ID, SHOP_INDEX,
                RESTORE, PLATFORM)

    std::string GetTitle() const;
    std::string GetMessage() const;
    std::string GetIapMessage() const;
    // The localisation of the current language, else the first one; none without any.
    std::optional<MailLocalizationData> GetCurrentLocalizationData() const;
    bool operator==(const MailData&) const = default;
};

struct UserMissionData
{
    int INDEX = 0;
    double EDDT = 0;     // calendar ticks at which the mission ends; 0 = not running
    double AD_EDDT = 0;  // calendar ticks
    std::vector<ItemQtyData> REWARD;
    bool OPEN = false;
    GAME_RECORD(INDEX, EDDT, AD_EDDT, REWARD, OPEN)
    bool operator==(const UserMissionData&) const = default;
};

struct BullyingItemData
{
    int CHAR_IDX = 0;
    int PART_IDX = 0;
    GAME_RECORD(CHAR_IDX, PART_IDX)
    bool operator==(const BullyingItemData&) const = default;
};

struct BestQtyData
{
    enum class BEST_TYPE : int
    {
        FAVOR = 1,
        TENDENCY = 2,
    };
    int TYPE = 0;  // BEST_TYPE
    int ITEM_CODE = 0;
    int QTY = 0;
    GAME_RECORD(TYPE, ITEM_CODE, QTY)
    bool operator==(const BestQtyData&) const = default;
};

struct UserEquipData
{
    int INDEX = 0;        // character code
    int CLOTHNUMBER = 0;  // item code of the worn costume
    GAME_RECORD(INDEX, CLOTHNUMBER)
    bool operator==(const UserEquipData&) const = default;
};

struct MemoryData
{
    int INDEX = 0;
    bool ISCLEAR = false;
    bool GETREWARD = false;
    GAME_RECORD(INDEX, ISCLEAR, GETREWARD)
    bool operator==(const MemoryData&) const = default;
};

struct UserClearData
{
    int INDEX = 0;
    int ROUND = 0;
    int64_t DT = 0;  // game-clock milliseconds
    std::vector<int> SELECT;
    GAME_RECORD(INDEX, ROUND, DT, SELECT)
    bool operator==(const UserClearData&) const = default;
};

struct RewardGetData
{
    int INDEX = 0;
    bool TORF = false;
    GAME_RECORD(INDEX, TORF)
    bool operator==(const RewardGetData&) const = default;
};

struct GiftData
{
    int CHAR_CODE = 0;
    std::vector<int> ITEM;
    GAME_RECORD(CHAR_CODE, ITEM)
    bool operator==(const GiftData&) const = default;
};

struct StoryData
{
    std::vector<UserClearData> CLEAR;
    std::vector<int> PROGRESS_REWARD;
    std::vector<IndexQtyData> CRITICAL;
    std::vector<IndexTimeData> PURCHASE_SELECT;
    std::vector<IndexTimeData> OPEN_CALL;
    std::vector<IndexTimeData> CHECKED_CALL;
    std::vector<IndexTimeData> PURCHASE_STORY;
    std::vector<RewardGetData> CHECKED_LIST;
    std::vector<IndexQtyData> FAVOR;
    std::vector<GiftData> GIFT;
    int SCENE_NUMBER = 0;
    bool needSubEvent = false;
    int REWARD_SCENE_NUMBER = 0;
    int ROUND = 0;
    GAME_RECORD(CLEAR, PROGRESS_REWARD, CRITICAL, PURCHASE_SELECT, OPEN_CALL, CHECKED_CALL, PURCHASE_STORY,
                CHECKED_LIST, FAVOR, GIFT, SCENE_NUMBER, needSubEvent, REWARD_SCENE_NUMBER, ROUND)

    // New playthrough: keeps interrogation and phone clears and purchases, recounts favour.
    void Clear();
    void Reset();
    // ROUND of the last clear of that episode; 0 when none.
    int GetClearRound(int storyIDX) const;
    bool operator==(const StoryData&) const = default;
};

// A coupon sent to the service for confirmation whose grant is not saved yet.
struct PendingCouponData
{
    int COUPON = 0;
    std::vector<ItemQtyData> ITEM;
    GAME_RECORD(COUPON, ITEM)
    bool operator==(const PendingCouponData&) const = default;
};

struct UserData
{
    int64_t ACTIVE_DT = 0;
    int64_t CREATE_DT = 0;
    int64_t ATTENDANCE_DT = 0;
    int ATTENDANCE_COUNT = 0;
    int64_t CRDT = 0;
    int64_t DT = 0;
    int64_t LAST_TICK = 0;
    int REMAIN_SEC = 0;
    int64_t REVIEW = 0;
    std::string NAME;
    std::string PREV_NAME;
    AdData AD;
    UserAttendanceData ATTENDANCE;
    int CLOTHES_INDEX = 0;
    int64_t PUZZLE_REWARD_DT = 0;
    TutorialClearData TUTORIAL_CLEAR;
    std::vector<ItemQtyData> ITEM;
    std::vector<ItemQtyData> USED_GIFT;
    std::vector<IndexTimeData> SELECT;
    std::vector<UserShareData> SHARE;
    std::vector<MailData> MAIL;
    std::vector<UserMissionData> MISSION;
    std::vector<CharacterSettingData> LOBBYCHARACTER;
    std::vector<BullyingItemData> BULLYING_ITEM;
    StoryData STORY;
    std::vector<int> PURCHASE_VOICE;
    std::vector<BestQtyData> BEST_RECORD;
    std::vector<UserEquipData> EQUIP;
    std::vector<MemoryData> MEMORY_ILLUST;
    std::vector<MemoryData> MEMORY_ACHIEVE;
    std::vector<MemoryData> MEMORY_ENDING;
    int STORY_REWARD_COUNT = 0;
    int64_t TUTORIAL = 0;
    bool IS_DO_NOT_SELL = false;
    bool IS_BAN = false;
    std::vector<std::string> RECEIPT;
    // Store transactions already granted, saved with the grant so a purchase delivered again after
    // a crash is only confirmed. Last, so older saves still read.
    std::vector<std::string> GRANTED_TRANSACTION;
    // Milliseconds of play over the record's life; the cloud slot keeps the most-played save.
    int64_t PLAY_TIME = 0;
    // Coupons whose confirmation was sent and whose grant is not saved yet: the next reward list
    // tells whether the service took the confirmation. Last, so older saves still read.
    std::vector<PendingCouponData> PENDING_COUPON;
    GAME_RECORD(ACTIVE_DT, CREATE_DT, ATTENDANCE_DT, ATTENDANCE_COUNT, CRDT, DT, LAST_TICK, REMAIN_SEC, REVIEW, NAME,
                PREV_NAME, AD, ATTENDANCE, CLOTHES_INDEX, PUZZLE_REWARD_DT, TUTORIAL_CLEAR, ITEM, USED_GIFT, SELECT,
                SHARE, MAIL, MISSION, LOBBYCHARACTER, BULLYING_ITEM, STORY, PURCHASE_VOICE, BEST_RECORD, EQUIP,
                MEMORY_ILLUST, MEMORY_ACHIEVE, MEMORY_ENDING, STORY_REWARD_COUNT, TUTORIAL, IS_DO_NOT_SELL, IS_BAN,
                RECEIPT, GRANTED_TRANSACTION, PLAY_TIME, PENDING_COUPON)
    bool operator==(const UserData&) const = default;
};
