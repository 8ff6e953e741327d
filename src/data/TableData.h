/*
 * Defines the value records that carry table rows from JSON to the lookups, along with a few
 * entries assembled in code. The field list in GAME_RECORD names what takes part in a record's
 * serialized form, so a new column has to be added there as well as declared. Small nested records
 * stand first because the rows hold them by value. Rows refer to each other by integer codes, not
 * pointers, so each link is resolved by a search that can miss. Enumerator values are the numbers
 * stored in the tables and must not be renumbered.
 */
#pragma once
// Row types of the static tables. Field names are the tables' column names; columns that no
// operation reads are kept so every table file is read without loss.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/json/Record.h"

// ---- shared nested records ----

// Price of an episode.
struct PayData
{
    int NEED_INDEX = 0;
    int NEED_QTY = 0;
    GAME_RECORD(NEED_INDEX, NEED_QTY)
    bool operator==(const PayData&) const = default;
};

// Price of a costume or an inventory level.
struct PaymentData
{
    // Same idea as PayData but under other column names, so the two records cannot be merged
    // without changing the tables.
    int ITEM_CODE = 0;
    int QTY = 0;
    GAME_RECORD(ITEM_CODE, QTY)
    bool operator==(const PaymentData&) const = default;
};

// NEED_TYPE decides what NEED_INDEX refers to: a character for Favor, a story for SceneNumber, an
// item code for Item. NEED_QTY is an inclusive minimum: {Favor, 3, 50} holds once character 3 has
// 50 points.
struct IfData
{
    // DirectionData::IsCondition evaluates Favor, SceneNumber and Item; a condition of another
    // kind counts as not met.
    enum class kTYPE : int
    {
        Favor = 1,
        Tendency = 2,
        SceneNumber = 3,
        Item = 4,
        Select = 5,
        DirectionIndex = 6,
    };
    // 0 is no enumerator, so a condition whose type was never set fails instead of passing as some
    // real kind.
    kTYPE NEED_TYPE = kTYPE{0};
    int NEED_INDEX = 0;
    int NEED_QTY = 0;
    GAME_RECORD(NEED_TYPE, NEED_INDEX, NEED_QTY)
    bool operator==(const IfData&) const = default;
};

struct SceneNumberData
{
    int CURRENT = 0;
    int NEXT = 0;
    GAME_RECORD(CURRENT, NEXT)
    bool operator==(const SceneNumberData&) const = default;
};

struct DirectionRewardData
{
    int ITEM_CODE = 0;
    int QTY = 0;
    GAME_RECORD(ITEM_CODE, QTY)
    bool operator==(const DirectionRewardData&) const = default;
};

// Links an episode to its picture. GetIllustFileName searches these lists character by character,
// so an episode listed under two characters yields the picture of the earlier row.
struct ReplayData
{
    std::string IMAGE_NAME;
    int DIRECTION_INDEX = 0;
    GAME_RECORD(IMAGE_NAME, DIRECTION_INDEX)
    bool operator==(const ReplayData&) const = default;
};

struct MapScriptData
{
    int BASIC = 0;
    int GIFT = 0;
    GAME_RECORD(BASIC, GIFT)
    bool operator==(const MapScriptData&) const = default;
};

struct MissionRewardData
{
    int ITEM_CODE = 0;
    // A float here, while the PROB of ItemProbData is an int; the two are not interchangeable
    // without a conversion.
    float PROB_NUM = 0;
    int QTY_MIN = 0;
    int QTY_MAX = 0;
    GAME_RECORD(ITEM_CODE, PROB_NUM, QTY_MIN, QTY_MAX)
    bool operator==(const MissionRewardData&) const = default;
};

// Flattened into NoteBookVoiceData, together with the row's VOICE_NAME, when the notebook entries
// are built.
struct VoiceStoryData
{
    int INDEX = 0;
    int STRING_INDEX = 0;
    GAME_RECORD(INDEX, STRING_INDEX)
    bool operator==(const VoiceStoryData&) const = default;
};

// A tutorial pointer.
struct MouseData
{
    // The numbering does not run round the circle: Left is 3, between RightUp and RightDown, and
    // Right is 7, between LeftDown and LeftUp. Neighbours, opposites or angles must not be
    // computed from the value.
    enum class kDIRECTION : int
    {
        None = 0,
        Top = 1,
        RightUp = 2,
        Left = 3,
        RightDown = 4,
        Bottom = 5,
        LeftDown = 6,
        Right = 7,
        LeftUp = 8,
    };
    kDIRECTION DIRECTION = kDIRECTION::None;
    int X = 0;
    int Y = 0;
    GAME_RECORD(DIRECTION, X, Y)
    bool operator==(const MouseData&) const = default;
};

struct TalkBoxData
{
    int X = 0;
    int Y = 0;
    GAME_RECORD(X, Y)
    bool operator==(const TalkBoxData&) const = default;
};

// The screen object that a tutorial step highlights.
struct PickupObjectData
{
    int TYPE = 0;
    std::string CLASS_NAME;
    std::string OBJECT_NAME;
    GAME_RECORD(TYPE, CLASS_NAME, OBJECT_NAME)
    bool operator==(const PickupObjectData&) const = default;
};

struct ItemClearData
{
    bool TORF = false;
    int CLEAR_QTY = 0;
    GAME_RECORD(TORF, CLEAR_QTY)
    bool operator==(const ItemClearData&) const = default;
};

struct ItemDoubleData
{
    bool DOUBLE_TORF = false;
    int INVEN_TORF = 0;
    int INVEN_QTY = 0;
    int ALL_QTY = 0;
    GAME_RECORD(DOUBLE_TORF, INVEN_TORF, INVEN_QTY, ALL_QTY)
    bool operator==(const ItemDoubleData&) const = default;
};

// ---- rows of the loaded tables ----

// "Scripts/CHARACTER"
struct CharacterData
{
    // The character code that ItemData::CHAR_CODE and the player's favour entries use. Code 1 is
    // special: GetCharacterDatas leaves it out, and StoryData::Clear credits a favour reward for
    // it to characters 2 to 5 as well.
    int INDEX = 0;
    int MAX_FAVOR = 0;
    std::vector<MapScriptData> MAP_SCRIPT;
    int UNLOCK = 0;
    // Pictures by episode, searched by GetIllustFileName.
    std::vector<ReplayData> REPLAY;
    GAME_RECORD(INDEX, MAX_FAVOR, MAP_SCRIPT, UNLOCK, REPLAY)
    bool operator==(const CharacterData&) const = default;
};

// "Scripts/MISSION"
struct MissionData
{
    int INDEX = 0;
    int MISSION_INDEX = 0;
    int NEED_INDEX = 0;
    int NEED_AP = 0;
    std::vector<MissionRewardData> REWARD;
    GAME_RECORD(INDEX, MISSION_INDEX, NEED_INDEX, NEED_AP, REWARD)
    bool operator==(const MissionData&) const = default;
};

// "Scripts/VALUE"
struct ValueData
{
    int INDEX = 0;
    // GetValue answers 0 for a missing row, so a stored 0 cannot be told from an absent one.
    int VALUE = 0;
    GAME_RECORD(INDEX, VALUE)
    bool operator==(const ValueData&) const = default;
};

// "Scripts/ITEM"
struct ItemData
{
    // GetItemType and GetItemDatas pass these values as plain int. None is also the answer for an
    // unknown item code.
    enum class kTYPE : int
    {
        None = 0,
        Goods = 1,
        Gift = 2,
        Object = 3,
        Clothes = 4,
    };
    kTYPE ITEM_TYPE = kTYPE::None;
    // The key of the table. Held items, rewards and prices name an item by this code, and the
    // first row with it wins.
    int ITEM_CODE = 0;
    int ITEM_DESC = 0;
    int ITEM_NAME = 0;
    // The character who receives this item's FAVOR.
    int CHAR_CODE = 0;
    // Points for one piece. StoryData::Clear counts clothes once per held entry and used gifts
    // times the amount used; GetItemRewardList lists it only when above 0.
    int FAVOR = 0;
    int ST_CODE = 0;  // 1 lawful (item 205), 2 chaotic (item 206)
    // Amount of the item that ST_CODE selects, so ST_CODE 2 with ST_QTY 3 means three of item 206.
    // For other codes GetItemRewardList ignores it.
    int ST_QTY = 0;
    int RE_CODE = 0;
    // A float, unlike the other amounts of the row, so a reader has to choose how to round it.
    float RE_QTY = 0;
    int PAY_QTY = 0;
    int SALE_QTY = 0;
    ItemClearData CLEAR;
    ItemDoubleData DOUBLE;
    // Not what GetItemRewardList returns: that list is composed from FAVOR and the ST columns.
    std::vector<SelectRewardData> REWARD;
    int IF_IDX = 0;
    GAME_RECORD(ITEM_TYPE, ITEM_CODE, ITEM_DESC, ITEM_NAME, CHAR_CODE, FAVOR, ST_CODE, ST_QTY, RE_CODE, RE_QTY,
                PAY_QTY, SALE_QTY, CLEAR, DOUBLE, REWARD, IF_IDX)
    bool operator==(const ItemData&) const = default;
};

// "Scripts/SHOP"
struct ShopData
{
    // Shares names with ItemData::kTYPE but not all numbers: Goods is 0 here and 1 there. Never
    // cast one to the other.
    enum class kTYPE : int
    {
        Goods = 0,
        Package = 1,
        Limited = 2,
        Object = 3,
        Clothes = 4,
    };
    // Independent of kTYPE: the value 2 is SingleItem here and Limited there. GetShopDatas is
    // overloaded on the two enums, so the type of the argument selects the column that is
    // compared.
    enum class kTAB : int
    {
        None = 0,
        Package = 1,
        SingleItem = 2,
        Strength = 3,
    };
    int INDEX = 0;
    std::string DEV_NAME;
    std::string LOG_NAME;
    float LOG_PRICE = 0;
    int ITEM_DESC = 0;
    bool ACTIVE = false;
    kTYPE TYPE = kTYPE::Goods;
    // The product id by which GetPID, the lookup by pid and the product registration identify a
    // row. Rows without one are not registered with the store.
    std::string AOS_ID;
    std::string IOS_ID;
    bool NONCONSUMABLES = false;
    // Absent, or ITEM_CODE 0: sold for money through the store.
    std::optional<ItemQtyData> PAYMENT;
    kTAB TAB = kTAB::None;
    // Ascending position within a tab; rows with equal numbers keep their table order.
    int SORT_ORDER = 0;
    int IF_INDEX = 0;
    int DAILY_MAX_PURCHASE = 0;
    int MAX_PURCHASE = 0;
    bool IS_LOCALIZATION = false;
    std::vector<ItemQtyData> REWARD;
    int64_t STDT = 0;
    int64_t EDDT = 0;
    GAME_RECORD(INDEX, DEV_NAME, LOG_NAME, LOG_PRICE, ITEM_DESC, ACTIVE, TYPE, AOS_ID, IOS_ID, NONCONSUMABLES,
                PAYMENT, TAB, SORT_ORDER, IF_INDEX, DAILY_MAX_PURCHASE, MAX_PURCHASE, IS_LOCALIZATION, REWARD,
                STDT, EDDT)

    const std::string& GetPID() const { return AOS_ID; }
    bool IsCash() const { return PAYMENT.has_value(); }
    bool operator==(const ShopData&) const = default;
};

// One step of a tutorial (the four "Scripts/TUTORIAL_..." tables).
struct TutorialData
{
    int STRING_INDEX = 0;
    MouseData MOUSE;
    MouseData CIRCLE;
    TalkBoxData TALK_BOX;
    std::vector<PickupObjectData> OBJECT_LIST;
    std::string KOREAN;
    std::string ENGLISH;
    bool IS_RATIO = false;
    GAME_RECORD(STRING_INDEX, MOUSE, CIRCLE, TALK_BOX, OBJECT_LIST, KOREAN, ENGLISH, IS_RATIO)
    bool operator==(const TutorialData&) const = default;
};

// "Scripts/DIRECTION_SEQ": one episode.
struct DirectionData
{
    // StoryData::Clear keeps the player's entries for Interrogate and Phone and drops those of the
    // other kinds, so changing an episode's type also changes whether its progress survives.
    enum class kTYPE : int
    {
        Prologue = 0,
        Main_Normal = 1,
        Main_Tendency = 2,
        Ending = 3,
        Interrogate = 4,
        Phone = 5,
    };
    int INDEX = 0;
    int STRING_INDEX = 0;
    std::string DIRECTION_FILE;
    // Not unique: GetChapterList collects the episodes that share it.
    int CHAPTER = 0;
    SceneNumberData SCENE_NUMBER;
    kTYPE TYPE = kTYPE::Prologue;
    // Optional, so an episode without a price differs from one whose price is 0.
    std::optional<PayData> PAY;
    // The entries are joined by "and": {Favor, 2, 30} with {Item, 205, 1} needs both. Keep each
    // pair of type and index unique, because a condition is looked up by that pair and the first
    // match is used.
    std::vector<IfData> IF;
    std::vector<DirectionRewardData> REWARD;
    GAME_RECORD(INDEX, STRING_INDEX, DIRECTION_FILE, CHAPTER, SCENE_NUMBER, TYPE, PAY, IF, REWARD)

    // The episode's conditions hold: none, or every one of them.
    bool IsCondition() const;
    // The first condition of that kind and index holds.
    bool IsCondition(int type, int index) const;
    bool operator==(const DirectionData&) const = default;
};

// "Scripts/LEVEL"
struct LevelData
{
    int INDEX = 0;
    // Matched exactly by GetLevelDataByLevel, whereas GetLevelData goes by EXP_add.
    int LEVEL = 0;
    int EXP = 0;
    // The threshold that GetLevelData compares with the given experience. Rows must ascend by it,
    // because the last row that qualifies is taken.
    int EXP_add = 0;
    int STpt = 0;
    int STpt_add = 0;
    GAME_RECORD(INDEX, LEVEL, EXP, EXP_add, STpt, STpt_add)
    bool operator==(const LevelData&) const = default;
};

// "Scripts/COSTUME"
struct CostumeData
{
    int INDEX = 0;
    int CHAR_CODE = 0;
    PaymentData PAY;
    GAME_RECORD(INDEX, CHAR_CODE, PAY)
    bool operator==(const CostumeData&) const = default;
};

// "Scripts/INVENTORY"
struct InventoryData
{
    int INDEX = 0;
    // The lookup key. The table must also end with the highest level, since GetMaxInventoryData
    // simply takes the last row.
    int LEVEL = 0;
    int COUNT = 0;
    PaymentData PAY;
    GAME_RECORD(INDEX, LEVEL, COUNT, PAY)
    bool operator==(const InventoryData&) const = default;
};

// "Scripts/COLLECTION_CUTSCENE": one voice clip of a notebook illustration.
struct CollectionCutsceneData
{
    int INDEX = 0;
    int TYPE = 0;  // NoteBookCutsceneData::CutsceneType
    // Groups the clips: rows with the same name belong to one illustration. TYPE, INFO_INDEX and
    // REWARD of the notebook entry come from the first such row, so differing values in later rows
    // have no effect there.
    std::string FILE_NAME;
    int INFO_INDEX = 0;
    VoiceStoryData VOICE_STORY;
    std::string VOICE_NAME;
    std::vector<ItemQtyData> REWARD;
    GAME_RECORD(INDEX, TYPE, FILE_NAME, INFO_INDEX, VOICE_STORY, VOICE_NAME, REWARD)
    bool operator==(const CollectionCutsceneData&) const = default;
};

// "Scripts/COLLECTION_ACHIEVE"
struct MemoryAchivementData
{
    int INDEX = 0;
    int TITLE_NAME_INDEX = 0;
    int INFO_INDEX = 0;
    int EX_INDEX = 0;
    std::vector<ItemQtyData> REWARD;
    GAME_RECORD(INDEX, TITLE_NAME_INDEX, INFO_INDEX, EX_INDEX, REWARD)
    bool operator==(const MemoryAchivementData&) const = default;
};

// "Scripts/COLLECTION_ENDING"
struct MemoryEndingData
{
    int INDEX = 0;
    // The ending's episode, and the order of the list that GetEndingData returns.
    int DIRECTION_INDEX = 0;
    int NAME_INDEX = 0;
    std::vector<ItemQtyData> REWARD;
    GAME_RECORD(INDEX, DIRECTION_INDEX, NAME_INDEX, REWARD)
    bool operator==(const MemoryEndingData&) const = default;
};

// "Scripts/CHARACTER_LINE"
struct CharacterLineData
{
    int INDEX = 0;
    // The key for fetching lines, alone or together with TYPE; INDEX plays no part in those
    // searches.
    int CHARACTER = 0;
    int TYPE = 0;  // 0 lobby line, 1 to 5 interrogation actions, 6 closet line
    int TITLE_INDEX = 0;
    int FACE = 0;
    int STRING_INDEX = 0;
    std::string SOUND;
    ItemQtyData PAY;
    GAME_RECORD(INDEX, CHARACTER, TYPE, TITLE_INDEX, FACE, STRING_INDEX, SOUND, PAY)
    bool operator==(const CharacterLineData&) const = default;
};

// "Scripts/CHARACTER_SETTING"; also the entry of the record's lobby character list.
struct CharacterSettingData
{
    int INDEX = 0;
    int CHARACTER = 0;
    int OPEN_NUMBER = 0;
    bool IS_NOWON = false;
    bool IS_CHECKED = false;
    GAME_RECORD(INDEX, CHARACTER, OPEN_NUMBER, IS_NOWON, IS_CHECKED)
    bool operator==(const CharacterSettingData&) const = default;
};

// "Scripts/ORNA_TEMP/TEMP_PROGRESS_REWARD"
struct ProgressRewardData
{
    int INDEX = 0;
    int PROGRESS_RATE = 0;  // percent of story progress
    ItemQtyData REWARD_ITEM;
    GAME_RECORD(INDEX, PROGRESS_RATE, REWARD_ITEM)
    bool operator==(const ProgressRewardData&) const = default;
};

// ---- entries built by TableManager ----

struct NoteBookVoiceData
{
    int INDEX = 0;
    int STRING_INDEX = 0;
    std::string VOICE_NAME;
    GAME_RECORD(INDEX, STRING_INDEX, VOICE_NAME)
    bool operator==(const NoteBookVoiceData&) const = default;
};

// One illustration, merged from the clip rows that share its file name.
struct NoteBookCutsceneData
{
    enum class CutsceneType : int
    {
        FullCut = 1,
        Minicut = 2,
    };
    // Counted from 1 in order of first appearance, not copied from the table. A new file name
    // inserted in the middle of the table shifts the numbers of the illustrations behind it.
    int INDEX = 0;
    // A plain int although the values are those of CutsceneType, so a comparison needs a cast.
    int TYPE = 0;
    std::string FILE_NAME;
    int INFO_INDEX = 0;
    // For a single clip the entry carries no voice name at all; it is then found only in the
    // cutscene rows.
    std::optional<std::vector<NoteBookVoiceData>> VOICE_DATA;  // only for illustrations with several clips
    std::vector<ItemQtyData> REWARD;
    GAME_RECORD(INDEX, TYPE, FILE_NAME, INFO_INDEX, VOICE_DATA, REWARD)
    bool operator==(const NoteBookCutsceneData&) const = default;
};

// A store product registered with the purchase service.
struct ProductData
{
    std::string AOS_ID;
    std::string IOS_ID;
    bool NONCONSUMABLES = false;
    GAME_RECORD(AOS_ID, IOS_ID, NONCONSUMABLES)
    bool operator==(const ProductData&) const = default;
};

// ---- row types whose tables are not shipped ----

struct ItemProbData
{
    int ITEM_CODE = 0;
    int QTY = 0;
    int PROB = 0;
    GAME_RECORD(ITEM_CODE, QTY, PROB)
    bool operator==(const ItemProbData&) const = default;
};

// INDEX is the code that IsRandomItem and GetRandomItemRewards match. An absent table just means
// that no code is a random item.
struct RandomItemData
{
    int INDEX = 0;
    int DESC_STRING = 0;
    std::vector<ItemProbData> REWARD_LIST;
    GAME_RECORD(INDEX, DESC_STRING, REWARD_LIST)
    bool operator==(const RandomItemData&) const = default;
};

struct PopUpScriptData
{
    int TITLE = 0;
    int SUB = 0;
    GAME_RECORD(TITLE, SUB)
    bool operator==(const PopUpScriptData&) const = default;
};

struct UnixTimeData
{
    int64_t STDT = 0;
    // Far beyond 32 bits, hence int64_t. With the defaults the span starts at 0 and has
    // practically no end, where a default of 0 would make it empty.
    int64_t EDDT = 99'999'999'999'999;
    GAME_RECORD(STDT, EDDT)
    bool operator==(const UnixTimeData&) const = default;
};

// One sale at a time: just the first row of its table is kept.
struct CurrencySaleData
{
    PopUpScriptData POPUP_SCRIPT;
    UnixTimeData UNIXTIME;
    std::string IMAGE_NAME;
    GAME_RECORD(POPUP_SCRIPT, UNIXTIME, IMAGE_NAME)
    bool operator==(const CurrencySaleData&) const = default;
};

struct MerchantItemData
{
    int ITEM_TYPE = 0;
    GAME_RECORD(ITEM_TYPE)
    bool operator==(const MerchantItemData&) const = default;
};

struct MerchantData
{
    int INDEX = 0;
    int MERCHANT_TYPE = 0;
    std::string CHARACTER_NAME;
    int STRING_NAME = 0;
    int STRING_INDEX = 0;
    std::vector<MerchantItemData> ITEM;
    GAME_RECORD(INDEX, MERCHANT_TYPE, CHARACTER_NAME, STRING_NAME, STRING_INDEX, ITEM)
    bool operator==(const MerchantData&) const = default;
};

struct SubEventTimeData
{
    bool TORF = false;
    bool SURE = false;
    int TIME_QTY = 0;
    GAME_RECORD(TORF, SURE, TIME_QTY)
    bool operator==(const SubEventTimeData&) const = default;
};

struct ConditionData
{
    int NEED_INDEX = 0;
    int NEED_QTY_MIN = 0;
    int NEED_QTY_MAX = 0;
    GAME_RECORD(NEED_INDEX, NEED_QTY_MIN, NEED_QTY_MAX)
    bool operator==(const ConditionData&) const = default;
};

struct SubEventData
{
    // TYPE names an enumeration here, not a column as in other rows; the row's own number is the
    // int TYPE_INDEX.
    enum class TYPE : int
    {
        Merchant = 1,
        Happiness = 2,
        Life = 3,
        Diary = 4,
        Stat = 5,
        Knights = 6,
    };
    int INDEX = 0;
    int TYPE_INDEX = 0;
    int INDEX_SEQ = 0;
    int APPEAR_RANK = 0;
    int NEED_CONDITION = 0;
    SubEventTimeData TIME;
    std::vector<ConditionData> CONDITION;
    GAME_RECORD(INDEX, TYPE_INDEX, INDEX_SEQ, APPEAR_RANK, NEED_CONDITION, TIME, CONDITION)
    bool operator==(const SubEventData&) const = default;
};

struct Archer
{
    int INDEX = 0;
    int LEVEL = 0;
    int SCORE_LEVEL = 0;
    float SPEED = 0;
    GAME_RECORD(INDEX, LEVEL, SCORE_LEVEL, SPEED)
    bool operator==(const Archer&) const = default;
};

struct BullyingLineData
{
    int INDEX = 0;
    int CHARACTER = 0;
    int BULLYING_TYPE = 0;
    std::string STRING;
    std::string SOUND;
    ItemQtyData PAY;
    GAME_RECORD(INDEX, CHARACTER, BULLYING_TYPE, STRING, SOUND, PAY)
    bool operator==(const BullyingLineData&) const = default;
};

// ---- rows read by other parts of the game ----

// "Scripts/ATTENDANCE"
struct AttendanceData
{
    int INDEX = 0;
    int CHARACTER_CODE = 0;
    int STRING_INDEX = 0;
    std::vector<ItemQtyData> REWARD;
    GAME_RECORD(INDEX, CHARACTER_CODE, STRING_INDEX, REWARD)
    bool operator==(const AttendanceData&) const = default;
};

// From here on the records define no operator==. A record that holds one of them as a member
// cannot default its own comparison until it is added.
struct GiftItemData
{
    int INDEX = 0;
    int DIRECTION_INDEX = 0;
    std::vector<IndexQtyData> REWARD;
    GAME_RECORD(INDEX, DIRECTION_INDEX, REWARD)
};

struct IndexVentorData
{
    int INDEX = 0;
    std::vector<float> POS;
    GAME_RECORD(INDEX, POS)
};

// The same columns as IfData, but NEED_TYPE is a bare int, so nothing ties its numbers to
// IfData::kTYPE.
struct AchiveConditionData
{
    int NEED_TYPE = 0;
    int NEED_INDEX = 0;
    int NEED_QTY = 0;
    GAME_RECORD(NEED_TYPE, NEED_INDEX, NEED_QTY)
};

struct CharacterLobbyData
{
    int CODE = 0;
    int FACE = 0;
    int MOUTH = 0;
    int BODY = 0;
    GAME_RECORD(CODE, FACE, MOUTH, BODY)
};

struct SelectItemData
{
    int INDEX = 0;
    int SELECT_QTY = 0;
    int DESC_STRING = 0;
    // The entries carry a TYPE, so ITEM_CODE may be a character code rather than an item; check
    // TYPE before using it.
    std::vector<SelectRewardData> REWARD_LIST;
    GAME_RECORD(INDEX, SELECT_QTY, DESC_STRING, REWARD_LIST)
};

struct SettingCharacterData
{
    int CHAR_IDX = 0;
    int AGE_IDX = 0;
    int OPEN_IDX = 0;
    // Text, unlike the int columns beside it.
    std::string STRING_IDX;
    GAME_RECORD(CHAR_IDX, AGE_IDX, OPEN_IDX, STRING_IDX)
};

struct DirectionStringData
{
    // The mixed case is that of the column names; renaming the field would change the name it is
    // read under.
    std::string Date;
    std::string Title;
    GAME_RECORD(Date, Title)
};
