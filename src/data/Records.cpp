// The few operations that the record and row types carry themselves.
#include <algorithm>
#include <cstdint>

#include "data/DataManager.h"
#include "data/JsonRead.h"
#include "data/SettingData.h"
#include "data/TableData.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "frame/LocalizationSettings.h"
#include "frame/TextManager.h"
#include "story/StoryManager.h"

// ---- StoryData ----

void StoryData::Clear()
{
    // The clear is partial: records of interrogation and phone episodes stay, the others leave
    // both lists. An index for which the story manager returns no episode is dropped too.
    const StoryManager* story = StoryManager::Instance();
    auto keeps = [&](int index) {
        const DirectionData* episode = story->GetDirectionData(index);
        return episode &&
               (episode->TYPE == DirectionData::kTYPE::Interrogate || episode->TYPE == DirectionData::kTYPE::Phone);
    };
    std::erase_if(CLEAR, [&](const UserClearData& c) { return !keeps(c.INDEX); });
    std::erase_if(PURCHASE_STORY, [&](const IndexTimeData& p) { return !keeps(p.INDEX); });

    // Favour is rebuilt rather than zeroed, since held clothes, used gifts and choice rewards
    // still count. Entries keep their INDEX and place and only QTY is replaced; a character
    // without an entry gets none.
    DataManager* dm = DataManager::Instance();
    const std::vector<VNRewardData> rewards = dm->UserClearInterroSelectReward();
    TableManager* tables = TableManager::Instance();
    const ::UserData* user = dm->UserData();
    for (IndexQtyData& favor : FAVOR)
    {
        const int character = favor.INDEX;
        // Summed in 64 bits so that large amounts cannot wrap before the clamp at the end.
        int64_t total = 0;
        if (user)
        {
            // Clothes count once per held entry, whatever its QTY: FAVOR 30 held twice adds 30.
            for (const ItemQtyData& held : user->ITEM)
            {
                const ItemData* row = tables->GetItemData(held.ITEM_CODE);
                if (row && row->ITEM_TYPE == ItemData::kTYPE::Clothes && row->CHAR_CODE == character) total += row->FAVOR;
            }
            // Gifts count per piece used: FAVOR 5 used three times adds 15. The cast widens before
            // the multiplication, which could overflow in int.
            for (const ItemQtyData& used : user->USED_GIFT)
            {
                const ItemData* row = tables->GetItemData(used.ITEM_CODE);
                if (row && row->CHAR_CODE == character) total += static_cast<int64_t>(row->FAVOR) * used.QTY;
            }
        }
        for (const VNRewardData& r : rewards)
        {
            // A favour reward for character 1 goes to each of the four main characters.
            const bool allMain =
                r.TYPE == VNRewardData::VNRewardType::Favor && r.ITEM_CODE == 1 && character >= 2 && character <= 5;
            // With ITEM_CODE 1 and QTY 10, entries 2 to 5 gain 10 through allMain and an entry for
            // 1 gains it through the equality.
            if (r.ITEM_CODE == character || allMain) total += r.QTY;
        }
        favor.QTY = static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    }
    SCENE_NUMBER = 0;
    needSubEvent = false;
}

// Does the same partial clear, so a reset record can still hold interrogation and phone entries.
void StoryData::Reset() { Clear(); }

int StoryData::GetClearRound(int storyIDX) const
{
    // Searched from the back, so the latest appended entry decides when a story was cleared more
    // than once; 0 means no entry.
    for (auto it = CLEAR.rbegin(); it != CLEAR.rend(); ++it)
        if (it->INDEX == storyIDX) return it->ROUND;
    return 0;
}

// ---- MailData ----

namespace
{
std::string Text(int id)
{
    return TextManager::Instance()->GetBundleText(id);
}

// Replaces each "{0}". The search resumes behind the inserted value, so a value that itself
// contains "{0}" cannot loop forever.
std::string ReplacePlaceholder(std::string text, const std::string& value)
{
    const std::string token = "{0}";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}
}  // namespace

// Falls back to the first entry when the current language has none; nullopt comes back only for a
// mail without localizations.
std::optional<MailLocalizationData> MailData::GetCurrentLocalizationData() const
{
    if (LOCALIZATION.empty()) return std::nullopt;
    const std::string language = LocalizationSettings::Instance()->GetCurrentLanguage();
    for (const MailLocalizationData& l : LOCALIZATION)
        if (l.LANGUAGE == language) return l;
    return LOCALIZATION.front();
}

std::string MailData::GetTitle() const
{
    if (TYPE == InApp) return Text(7000);
    if (TYPE == PuzzleReward) return Text(7004);
    std::optional<MailLocalizationData> l = GetCurrentLocalizationData();
    return l ? l->TITLE : "";
}

std::string MailData::GetMessage() const
{
    if (TYPE == InApp) return GetIapMessage();
    if (TYPE == PuzzleReward) return Text(7005);
    std::optional<MailLocalizationData> l = GetCurrentLocalizationData();
    return l ? l->MESSAGE : "";
}

std::string MailData::GetIapMessage() const
{
    // The shop index is stored as text and doubles as the text id of the product name. It is
    // range-checked before narrowing to int; unreadable or too large numbers give an empty
    // message.
    std::optional<int64_t> shop = datajson::ParseDecimal(SHOP_INDEX);
    if (!shop || *shop < INT32_MIN || *shop > INT32_MAX) return "";
    return ReplacePlaceholder(Text(7001), Text(static_cast<int>(*shop)));
}

// ---- DirectionData ----

bool DirectionData::IsCondition() const
{
    if (IF.empty()) return true;
    return std::all_of(IF.begin(), IF.end(),
                       [&](const IfData& c) { return IsCondition(static_cast<int>(c.NEED_TYPE), c.NEED_INDEX); });
}

bool DirectionData::IsCondition(int type, int index) const
{
    auto it = std::find_if(IF.begin(), IF.end(), [&](const IfData& c) {
        return static_cast<int>(c.NEED_TYPE) == type && c.NEED_INDEX == index;
    });
    // False therefore means either unmet or not among the episode's conditions.
    if (it == IF.end()) return false;
    const DataManager* dm = DataManager::Instance();
    // SceneNumber ignores NEED_QTY. A kind without its own case fails, and with it the whole
    // episode's check.
    switch (it->NEED_TYPE)
    {
    case IfData::kTYPE::Favor: return dm->GetFavor(index) >= it->NEED_QTY;
    case IfData::kTYPE::SceneNumber: return dm->IsClearStoryAll(index);
    case IfData::kTYPE::Item: return dm->GetItemQty(index) >= it->NEED_QTY;
    default: return false;
    }
}

// ---- SettingData ----

const char* LoginTypeName(SettingData::kLOGIN_TYPE type)
{
    switch (type)
    {
    case SettingData::kLOGIN_TYPE::None: return "None";
    case SettingData::kLOGIN_TYPE::Google: return "Google";
    case SettingData::kLOGIN_TYPE::Facebook: return "Facebook";
    case SettingData::kLOGIN_TYPE::Twitter: return "Twitter";
    case SettingData::kLOGIN_TYPE::Guest: return "Guest";
    case SettingData::kLOGIN_TYPE::Apple: return "Apple";
    case SettingData::kLOGIN_TYPE::GameCenter: return "GameCenter";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "";
}
