#pragma once
// The static game tables from the "Scripts" bundle, loaded once at the title screen and
// read-only afterwards. Lookups scan in file order and take the first match; a missing row
// gives none or 0. Tables that are not shipped stay absent.
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Singleton.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/runtime/Log.h"

// Rows of a parsed JSON array; rows that are not objects or do not read are logged as errors
// (the content is broken) and kept with the fields that did read.
template <class T>
std::vector<T> ParseTableRows(const platform::json::Json& json, const std::string& path)
{
    std::vector<T> rows;
    if (!json.is_array()) return rows;
    rows.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        T row{};
        if (json[i].is_object())
        {
            platform::json::ReadResult r = platform::json::Read(json[i], row);
            if (!r) platform::Log::Error("table " + path + " row " + std::to_string(i) + ": " + r.Message());
        }
        else
            platform::Log::Error("table " + path + " row " + std::to_string(i) + " is not an object");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rows of a JSON array text. A text that is missing, empty or not an array gives an empty
// list; a text that does not parse, or is not an array, is logged as an error.
template <class T>
std::vector<T> ParseTableRows(const std::optional<std::string>& text, const std::string& path)
{
    if (!text || text->empty())
    {
        platform::Log::Error("table " + path + " is missing or empty");
        return {};
    }
    platform::json::Json json;
    std::string error;
    if (!platform::json::Parse(*text, json, &error))
    {
        platform::Log::Error("table " + path + " does not parse: " + error);
        return {};
    }
    if (!json.is_array())
    {
        platform::Log::Error("table " + path + " is not an array");
        return {};
    }
    return ParseTableRows<T>(json, path);
}

class TableManager : public SingletonObject<TableManager>
{
public:
    // Loads the 19 shipped tables from the "Scripts" bundle, replacing every list.
    void LoadDefaultBundles();

    const CharacterData* GetCharacterData(int characterIndex) const;
    std::vector<CharacterData> GetCharacterDatas() const;
    int GetMaxFavor(int characterIndex) const;
    std::string GetIllustFileName(int directionIndex) const;

    const MissionData* GetMissionData(int index) const;
    const std::vector<MissionData>& GetMissionDatas() const;
    int PickMission(int excludeIndex) const;

    int GetValue(int index) const;

    const ItemData* GetItemData(int itemcode) const;
    int GetItemType(int itemCode) const;
    std::vector<ItemData> GetItemDatas(int type) const;
    std::vector<ItemData> GetTendencyGiftList() const;
    std::optional<std::vector<SelectRewardData>> GetItemRewardList(int index) const;

    const ShopData* GetShopData(int index) const;
    const ShopData* GetShopData(const std::string& pid) const;
    std::vector<ShopData> GetShopDatas(ShopData::kTYPE type) const;
    const std::vector<ShopData>& GetShopDatas() const;
    std::vector<ShopData> GetShopDatas(ShopData::kTAB tab) const;
    std::vector<ProductData> GetShopPID() const;

    const std::vector<TutorialData>& GetTutorialLobbyDatas() const;
    const std::vector<TutorialData>& GetTutorialInterroLobbyDatas() const;
    const std::vector<TutorialData>& GetTutorialInterroSetDatas() const;
    const std::vector<TutorialData>& GetTutorialStoryModeDatas() const;

    const std::vector<DirectionData>& GetDirectionData() const;
    std::vector<DirectionData> GetChapterList(int a_Chapter) const;

    const LevelData* GetLevelData(int exp) const;
    const LevelData* GetLevelDataByLevel(int level) const;
    const std::vector<LevelData>& GetListLevelData() const;

    const CostumeData* GetCostumePrice(int costumeIndex) const;
    const InventoryData* GetInventoryData(int level) const;
    const InventoryData* GetMaxInventoryData() const;

    const std::vector<CollectionCutsceneData>& GetCutSceneData() const;
    std::vector<NoteBookCutsceneData> GetNoteBookCutSceneData() const;
    const std::vector<MemoryAchivementData>& GetAchiveData() const;
    std::vector<MemoryEndingData> GetEndingData() const;

    const std::vector<CharacterLineData>& GetCharacterLineData() const;
    std::vector<CharacterLineData> GetCharacterLineData(int a_Idx) const;
    std::vector<CharacterLineData> GetCharacterLineData(int a_Idx, int type) const;
    const std::vector<CharacterSettingData>& GetCharSetList() const;
    const std::vector<ProgressRewardData>& GetProgressRewardList() const;

    bool IsRandomItem(int index) const;
    const std::vector<ItemProbData>* GetRandomItemRewards(int index) const;
    const CurrencySaleData* GetCurrencySaleData() const;
    const std::vector<MerchantData>* GetMerchantData() const;
    const std::vector<SubEventData>* GetSubEventData() const;
    const std::vector<Archer>* GetArcherData() const;
    const Archer* GetArcherDataByLevel(int level) const;

    // Empties every list, as before the first load (tests and restart).
    void Clear();

private:
    friend class SingletonObject<TableManager>;
    TableManager() = default;

    template <class T>
    using Table = std::optional<std::vector<T>>;

    Table<RandomItemData> m_ListOfRandomItemData;
    Table<CharacterData> m_ListOfCharacterData;
    Table<MissionData> m_ListOfMissionData;
    Table<ValueData> m_ListOfValueData;
    Table<ItemData> m_ListOfItemData;
    Table<ShopData> m_ListOfShopData;
    Table<TutorialData> m_ListOfLobbyTutorialData;
    Table<TutorialData> m_ListOfInterroLobbyTutorialData;
    Table<TutorialData> m_ListOfOInterroSetTutorialData;
    Table<TutorialData> m_ListOfStoryModeTutorialData;
    std::optional<CurrencySaleData> m_CurrencySaleData;
    Table<DirectionData> m_ListOfDirectionData;
    Table<DirectionData> m_ListOfCallData;
    Table<LevelData> m_ListOfLevelData;
    Table<MerchantData> m_ListOfMerchantData;
    Table<SubEventData> m_ListOfSubEventData;
    Table<Archer> m_ListOfArcherData;
    Table<CostumeData> m_ListOfCostumeData;
    Table<InventoryData> m_ListOfInventoryData;
    Table<CollectionCutsceneData> m_ListOfCutsceneData;
    Table<MemoryAchivementData> m_ListOfAchivementData;
    Table<MemoryEndingData> m_ListOfMemoryEndingData;
    Table<CharacterLineData> m_ListOfCharacterLineData;
    Table<CharacterSettingData> m_ListOfCharacterSetData;
    Table<ProgressRewardData> m_ListOfProgressRewardData;
    Table<BullyingLineData> m_ListOfBullyingLineData;
};
