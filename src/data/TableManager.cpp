/*
 * Loads the static tables from the script bundle and answers lookups by scanning their rows.
 * LoadDefaultBundles has to run first: before it, and again after Clear, list getters give empty
 * lists, row lookups give null and numbers are 0. Returned pointers and references to rows lead
 * into the manager's own lists, so a reload or Clear invalidates them, while the filtering getters
 * hand out copies. Searches keep the table's order and the first match wins; a few getters also
 * rely on how the rows are sorted.
 */
#include "data/TableManager.h"

#include <algorithm>

#include "frame/Bundle.h"
#include "frame/ResourceManager.h"

namespace
{
template <class T>
const std::vector<T>& ListOrEmpty(const std::optional<std::vector<T>>& table)
{
    // A static list per row type, so the returned reference stays valid when the table is not
    // loaded.
    static const std::vector<T> empty;
    return table ? *table : empty;
}

template <class T, class Pred>
const T* FindFirst(const std::optional<std::vector<T>>& table, Pred pred)
{
    // An unloaded table and a missing row look the same to the caller: null. With duplicate keys
    // the earlier row hides the later one.
    if (!table) return nullptr;
    for (const T& row : *table)
        if (pred(row)) return &row;
    return nullptr;
}

template <class T, class Pred>
std::vector<T> FindAll(const std::optional<std::vector<T>>& table, Pred pred)
{
    // The rows are copied, so the result survives a reload and may be sorted or changed by the
    // caller.
    std::vector<T> out;
    if (!table) return out;
    for (const T& row : *table)
        if (pred(row)) out.push_back(row);
    return out;
}

template <class T>
std::vector<T> Load(const char* name)
{
    // "ITEM" becomes "Scripts/ITEM"; a name may hold a subfolder, as the progress rewards do. The
    // parser receives the same path as the loader.
    const std::string path = std::string("Scripts/") + name;
    return ParseTableRows<T>(ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, path), path);
}
}  // namespace

void TableManager::LoadDefaultBundles()
{
    // Assigning the parsed rows marks a table as loaded even when it has none, so the getters no
    // longer see it as missing.
    m_ListOfCharacterData = Load<CharacterData>("CHARACTER");
    m_ListOfMissionData = Load<MissionData>("MISSION");
    m_ListOfValueData = Load<ValueData>("VALUE");
    m_ListOfItemData = Load<ItemData>("ITEM");
    m_ListOfShopData = Load<ShopData>("SHOP");
    m_ListOfLobbyTutorialData = Load<TutorialData>("TUTORIAL_LOBBY");
    // The numbers run crosswise: the interrogation lobby uses table 2 and the interrogation set
    // table 1. Keep the pairing when touching these two lines.
    m_ListOfInterroLobbyTutorialData = Load<TutorialData>("TUTORIAL_INTERROGATE_2");
    m_ListOfOInterroSetTutorialData = Load<TutorialData>("TUTORIAL_INTERROGATE_1");
    m_ListOfStoryModeTutorialData = Load<TutorialData>("TUTORIAL_STORYMODE");
    m_ListOfDirectionData = Load<DirectionData>("DIRECTION_SEQ");
    m_ListOfLevelData = Load<LevelData>("LEVEL");
    m_ListOfCostumeData = Load<CostumeData>("COSTUME");
    m_ListOfInventoryData = Load<InventoryData>("INVENTORY");
    m_ListOfCutsceneData = Load<CollectionCutsceneData>("COLLECTION_CUTSCENE");
    m_ListOfAchivementData = Load<MemoryAchivementData>("COLLECTION_ACHIEVE");
    m_ListOfMemoryEndingData = Load<MemoryEndingData>("COLLECTION_ENDING");
    m_ListOfCharacterLineData = Load<CharacterLineData>("CHARACTER_LINE");
    m_ListOfCharacterSetData = Load<CharacterSettingData>("CHARACTER_SETTING");
    m_ListOfProgressRewardData = Load<ProgressRewardData>("ORNA_TEMP/TEMP_PROGRESS_REWARD");
    // The currency sale is optional content: its first row when the table is there.
    m_CurrencySaleData.reset();
    // The old row was dropped first, so a reload without this table does not leave the earlier
    // sale standing. A table without rows also ends as no sale.
    if (auto text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, "Scripts/CURRENCY_SALE"))
    {
        auto rows = ParseTableRows<CurrencySaleData>(text, "Scripts/CURRENCY_SALE");
        if (!rows.empty()) m_CurrencySaleData = rows.front();
    }
    // Random boxes are optional content too: without the table the odds view is empty.
    m_ListOfRandomItemData.reset();
    if (auto text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, "Scripts/RANDOM_ITEM"))
        m_ListOfRandomItemData = ParseTableRows<RandomItemData>(text, "Scripts/RANDOM_ITEM");
}

// Assigning a fresh manager returns every table to the unloaded state, and covers tables added
// later without a line here.
void TableManager::Clear()
{
    *this = TableManager();
}

const CharacterData* TableManager::GetCharacterData(int characterIndex) const
{
    return FindFirst(m_ListOfCharacterData, [&](const CharacterData& r) { return r.INDEX == characterIndex; });
}

std::vector<CharacterData> TableManager::GetCharacterDatas() const
{
    // Character 1 has a row and can be looked up singly, but it is kept out of the list.
    return FindAll(m_ListOfCharacterData, [](const CharacterData& r) { return r.INDEX != 1; });
}

// An unknown character has a maximum of 0, the same as a row that states 0.
int TableManager::GetMaxFavor(int characterIndex) const
{
    const CharacterData* row = GetCharacterData(characterIndex);
    return row ? row->MAX_FAVOR : 0;
}

// An empty name means that no character's replay list mentions the episode.
std::string TableManager::GetIllustFileName(int directionIndex) const
{
    for (const CharacterData& row : ListOrEmpty(m_ListOfCharacterData))
        for (const ReplayData& replay : row.REPLAY)
            if (replay.DIRECTION_INDEX == directionIndex) return replay.IMAGE_NAME;
    return "";
}

const MissionData* TableManager::GetMissionData(int index) const
{
    return FindFirst(m_ListOfMissionData, [&](const MissionData& r) { return r.INDEX == index; });
}

const std::vector<MissionData>& TableManager::GetMissionDatas() const { return ListOrEmpty(m_ListOfMissionData); }

int TableManager::PickMission(int /*excludeIndex*/) const { return 0; }

int TableManager::GetValue(int index) const
{
    // Only a table that was never loaded is logged; a missing row quietly gives 0 as well.
    if (!m_ListOfValueData)
    {
        platform::Log::Info("벨류 테이블 값 없음");
        return 0;
    }
    const ValueData* row = FindFirst(m_ListOfValueData, [&](const ValueData& r) { return r.INDEX == index; });
    return row ? row->VALUE : 0;
}

const ItemData* TableManager::GetItemData(int itemcode) const
{
    return FindFirst(m_ListOfItemData, [&](const ItemData& r) { return r.ITEM_CODE == itemcode; });
}

int TableManager::GetItemType(int itemCode) const
{
    const ItemData* row = GetItemData(itemCode);
    // 0 equals ItemData::kTYPE::None, so an unknown code reads as an item without a kind.
    return row ? static_cast<int>(row->ITEM_TYPE) : 0;
}

std::vector<ItemData> TableManager::GetItemDatas(int type) const
{
    return FindAll(m_ListOfItemData, [&](const ItemData& r) { return static_cast<int>(r.ITEM_TYPE) == type; });
}

std::vector<ItemData> TableManager::GetTendencyGiftList() const
{
    return FindAll(m_ListOfItemData, [](const ItemData& r) {
        // Other gifts, those that give favour alone, are left out; codes 1 and 2 are the ones
        // GetItemRewardList can turn into an item.
        return r.ITEM_TYPE == ItemData::kTYPE::Gift && (r.ST_CODE == 1 || r.ST_CODE == 2);
    });
}

// nullopt means an unknown item, an empty list a known one that gives nothing. A row with FAVOR
// 10, CHAR_CODE 3, ST_CODE 2 and ST_QTY 5 yields {Favor, 3, 10} and then {Item, 206, 5}.
std::optional<std::vector<SelectRewardData>> TableManager::GetItemRewardList(int index) const
{
    const ItemData* row = GetItemData(index);
    if (!row) return std::nullopt;
    std::vector<SelectRewardData> list;
    if (row->FAVOR > 0) list.emplace_back(SelectRewardData::kTYPE::Favor, row->CHAR_CODE, row->FAVOR);
    if (row->ST_CODE == 1 || row->ST_CODE == 2)
        list.emplace_back(SelectRewardData::kTYPE::Item, row->ST_CODE == 1 ? 205 : 206, row->ST_QTY);
    return list;
}

const ShopData* TableManager::GetShopData(int index) const
{
    return FindFirst(m_ListOfShopData, [&](const ShopData& r) { return r.INDEX == index; });
}

const ShopData* TableManager::GetShopData(const std::string& pid) const
{
    // Rows without a product id hold an empty AOS_ID, so an empty pid would otherwise match the
    // first of them.
    if (pid.empty()) return nullptr;
    return FindFirst(m_ListOfShopData, [&](const ShopData& r) { return r.AOS_ID == pid; });
}

std::vector<ShopData> TableManager::GetShopDatas(ShopData::kTYPE type) const
{
    // Neither ACTIVE nor the STDT and EDDT span is checked, so inactive or expired rows are
    // included and the caller has to filter.
    return FindAll(m_ListOfShopData, [&](const ShopData& r) { return r.TYPE == type; });
}

const std::vector<ShopData>& TableManager::GetShopDatas() const { return ListOrEmpty(m_ListOfShopData); }

std::vector<ShopData> TableManager::GetShopDatas(ShopData::kTAB tab) const
{
    std::vector<ShopData> rows = FindAll(m_ListOfShopData, [&](const ShopData& r) { return r.TAB == tab; });
    // Stable, so rows with equal SORT_ORDER stay in table order instead of changing places
    // arbitrarily.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ShopData& a, const ShopData& b) { return a.SORT_ORDER < b.SORT_ORDER; });
    return rows;
}

std::vector<ProductData> TableManager::GetShopPID() const
{
    std::vector<ProductData> out;
    for (const ShopData& row : ListOrEmpty(m_ListOfShopData))
    {
        if (row.AOS_ID.empty()) continue;
        // A row priced in an item is no store product. A PAYMENT with ITEM_CODE 0 still counts as
        // money and passes, as does an absent one.
        if (row.PAYMENT && row.PAYMENT->ITEM_CODE != 0) continue;
        // Both ids are filled from AOS_ID; the row's IOS_ID is not consulted.
        out.push_back(ProductData{row.AOS_ID, row.AOS_ID, row.NONCONSUMABLES});
    }
    return out;
}

const std::vector<TutorialData>& TableManager::GetTutorialLobbyDatas() const
{
    return ListOrEmpty(m_ListOfLobbyTutorialData);
}
const std::vector<TutorialData>& TableManager::GetTutorialInterroLobbyDatas() const
{
    return ListOrEmpty(m_ListOfInterroLobbyTutorialData);
}
const std::vector<TutorialData>& TableManager::GetTutorialInterroSetDatas() const
{
    return ListOrEmpty(m_ListOfOInterroSetTutorialData);
}
const std::vector<TutorialData>& TableManager::GetTutorialStoryModeDatas() const
{
    return ListOrEmpty(m_ListOfStoryModeTutorialData);
}

const std::vector<DirectionData>& TableManager::GetDirectionData() const { return ListOrEmpty(m_ListOfDirectionData); }

std::vector<DirectionData> TableManager::GetChapterList(int a_Chapter) const
{
    return FindAll(m_ListOfDirectionData, [&](const DirectionData& r) { return r.CHAPTER == a_Chapter; });
}

const LevelData* TableManager::GetLevelData(int exp) const
{
    // There is no early exit, so the last row that qualifies wins. With EXP_add 0, 100 and 250, an
    // exp of 120 gives the second row; an exp below every threshold gives null.
    const LevelData* found = nullptr;
    for (const LevelData& row : ListOrEmpty(m_ListOfLevelData))
        if (row.EXP_add <= exp) found = &row;
    return found;
}

const LevelData* TableManager::GetLevelDataByLevel(int level) const
{
    return FindFirst(m_ListOfLevelData, [&](const LevelData& r) { return r.LEVEL == level; });
}

const std::vector<LevelData>& TableManager::GetListLevelData() const { return ListOrEmpty(m_ListOfLevelData); }

const CostumeData* TableManager::GetCostumePrice(int costumeIndex) const
{
    return FindFirst(m_ListOfCostumeData, [&](const CostumeData& r) { return r.INDEX == costumeIndex; });
}

const InventoryData* TableManager::GetInventoryData(int level) const
{
    return FindFirst(m_ListOfInventoryData, [&](const InventoryData& r) { return r.LEVEL == level; });
}

const InventoryData* TableManager::GetMaxInventoryData() const
{
    const auto& list = ListOrEmpty(m_ListOfInventoryData);
    // Takes the last row without comparing levels; back() on an empty list would be undefined,
    // hence the test.
    return list.empty() ? nullptr : &list.back();
}

const std::vector<CollectionCutsceneData>& TableManager::GetCutSceneData() const
{
    return ListOrEmpty(m_ListOfCutsceneData);
}

std::vector<NoteBookCutsceneData> TableManager::GetNoteBookCutSceneData() const
{
    const auto& rows = ListOrEmpty(m_ListOfCutsceneData);
    // Distinct file names in order of first appearance. The order matters because it becomes the
    // numbering of the entries.
    std::vector<std::string> names;
    for (const CollectionCutsceneData& row : rows)
        if (std::find(names.begin(), names.end(), row.FILE_NAME) == names.end()) names.push_back(row.FILE_NAME);

    std::vector<NoteBookCutsceneData> out;
    out.reserve(names.size());
    for (size_t n = 0; n < names.size(); ++n)
    {
        std::vector<const CollectionCutsceneData*> group;
        for (const CollectionCutsceneData& row : rows)
            if (row.FILE_NAME == names[n]) group.push_back(&row);
        // A group is never empty, since its name was taken from these same rows. The first row
        // supplies the shared fields.
        const CollectionCutsceneData& first = *group.front();
        NoteBookCutsceneData entry;
        // For rows with files a, b, a the result is a with INDEX 1 and two clips, then b with
        // INDEX 2 and no VOICE_DATA.
        entry.INDEX = static_cast<int>(n) + 1;
        entry.TYPE = first.TYPE;
        entry.FILE_NAME = first.FILE_NAME;
        entry.INFO_INDEX = first.INFO_INDEX;
        entry.REWARD = first.REWARD;
        if (group.size() > 1)
        {
            // Creates the empty list first; pushing through an optional without a value would be
            // undefined.
            entry.VOICE_DATA.emplace();
            for (const CollectionCutsceneData* row : group)
                entry.VOICE_DATA->push_back(
                    NoteBookVoiceData{row->VOICE_STORY.INDEX, row->VOICE_STORY.STRING_INDEX, row->VOICE_NAME});
        }
        out.push_back(std::move(entry));
    }
    return out;
}

const std::vector<MemoryAchivementData>& TableManager::GetAchiveData() const
{
    return ListOrEmpty(m_ListOfAchivementData);
}

std::vector<MemoryEndingData> TableManager::GetEndingData() const
{
    // Sorts a copy, so the loaded table keeps its own order and endings with the same episode
    // index stay in that order.
    std::vector<MemoryEndingData> rows = ListOrEmpty(m_ListOfMemoryEndingData);
    std::stable_sort(rows.begin(), rows.end(), [](const MemoryEndingData& a, const MemoryEndingData& b) {
        return a.DIRECTION_INDEX < b.DIRECTION_INDEX;
    });
    return rows;
}

const std::vector<CharacterLineData>& TableManager::GetCharacterLineData() const
{
    return ListOrEmpty(m_ListOfCharacterLineData);
}

std::vector<CharacterLineData> TableManager::GetCharacterLineData(int a_Idx) const
{
    // a_Idx is compared with CHARACTER, not with the row's INDEX.
    return FindAll(m_ListOfCharacterLineData, [&](const CharacterLineData& r) { return r.CHARACTER == a_Idx; });
}

std::vector<CharacterLineData> TableManager::GetCharacterLineData(int a_Idx, int type) const
{
    return FindAll(m_ListOfCharacterLineData,
                   [&](const CharacterLineData& r) { return r.CHARACTER == a_Idx && r.TYPE == type; });
}

const std::vector<CharacterSettingData>& TableManager::GetCharSetList() const
{
    return ListOrEmpty(m_ListOfCharacterSetData);
}

const std::vector<ProgressRewardData>& TableManager::GetProgressRewardList() const
{
    return ListOrEmpty(m_ListOfProgressRewardData);
}

bool TableManager::IsRandomItem(int index) const
{
    // Also false while the optional random item table is absent.
    return FindFirst(m_ListOfRandomItemData, [&](const RandomItemData& r) { return r.INDEX == index; }) != nullptr;
}

const std::vector<ItemProbData>* TableManager::GetRandomItemRewards(int index) const
{
    const RandomItemData* row =
        FindFirst(m_ListOfRandomItemData, [&](const RandomItemData& r) { return r.INDEX == index; });
    // Null means that the index is no random item; a list that is there may still be empty.
    return row ? &row->REWARD_LIST : nullptr;
}

const CurrencySaleData* TableManager::GetCurrencySaleData() const
{
    // Address of the value inside the optional: null without a sale, otherwise valid until the
    // tables are reloaded or cleared.
    return m_CurrencySaleData ? &*m_CurrencySaleData : nullptr;
}
const std::vector<MerchantData>* TableManager::GetMerchantData() const
{
    // Unlike the list getters, this one and the two after it report an unfilled table as null, not
    // as an empty list. LoadDefaultBundles fills none of the three, so callers must test the
    // pointer.
    return m_ListOfMerchantData ? &*m_ListOfMerchantData : nullptr;
}
const std::vector<SubEventData>* TableManager::GetSubEventData() const
{
    return m_ListOfSubEventData ? &*m_ListOfSubEventData : nullptr;
}
const std::vector<Archer>* TableManager::GetArcherData() const
{
    return m_ListOfArcherData ? &*m_ListOfArcherData : nullptr;
}
const Archer* TableManager::GetArcherDataByLevel(int /*level*/) const { return nullptr; }
