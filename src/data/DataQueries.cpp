// Read-only questions on the record. Every scan takes the first matching row.
#include <algorithm>
#include <cmath>

#include "story/StoryManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"

// Missing user data, an absent row and a stored quantity of zero all come back as 0, so callers
// cannot tell them apart.
int DataManager::GetItemQty(int itemCode) const
{
    const ItemQtyData* row = GetItemData(itemCode);
    return row ? row->QTY : 0;
}

// A row has to exist even when qty is zero: asking for 0 of an item without a row gives false,
// while a row with QTY 0 gives true.
bool DataManager::HasItemQty(int itemCode, int qty, bool /*isShowShopPopup*/) const
{
    const ItemQtyData* row = GetItemData(itemCode);
    return row && row->QTY >= qty;
}

bool DataManager::HasItemQty(const PayData& data, bool /*isShowShopPopup*/) const
{
    return HasItemQty(data.NEED_INDEX, data.NEED_QTY, false);
}

// The analytics "all_use_gem" reads the held amount, as it always has.
int DataManager::GetUsedItemQty(int itemCode) const { return GetItemQty(itemCode); }

// The pointer refers into the user's ITEM list, so use it at once and do not keep it across a
// change to that list or a reload of the user data.
const ItemQtyData* DataManager::GetItemData(int index) const
{
    if (!m_UserData) return nullptr;
    for (const ItemQtyData& row : m_UserData->ITEM)
        if (row.ITEM_CODE == index) return &row;
    return nullptr;
}

// The type comes from the item table, not from the user's row. Rows with quantity zero are left
// out, and the result holds copies that later changes to the record do not touch.
std::vector<ItemQtyData> DataManager::GetUserItems(int type) const
{
    std::vector<ItemQtyData> out;
    if (!m_UserData) return out;
    for (const ItemQtyData& row : m_UserData->ITEM)
        if (row.QTY != 0 && TableManager::Instance()->GetItemType(row.ITEM_CODE) == type) out.push_back(row);
    return out;
}

// The order of the tests decides the answer. An item unknown to the table is InvalidItem before
// the record is read, and a gift already given is Duplicate even if its CHAR_CODE would not match
// this character.
DataManager::kGIFT_STATE DataManager::IsUsableGiftItem(int itemCode, int characterIndex) const
{
    const ItemData* item = TableManager::Instance()->GetItemData(itemCode);
    if (!item) return kGIFT_STATE::InvalidItem;
    if (m_UserData)
        for (const GiftData& gift : m_UserData->STORY.GIFT)
            if (gift.CHAR_CODE == characterIndex)
            {
                if (std::find(gift.ITEM.begin(), gift.ITEM.end(), itemCode) != gift.ITEM.end())
                    return kGIFT_STATE::Duplicate;
                // The first GIFT row of this character settles the question; later rows are not
                // searched.
                break;
            }
    // CHAR_CODE 1 fits any character. For character 4, an item with CHAR_CODE 1 or 4 is Usable and
    // one with CHAR_CODE 3 is InvalidTarget.
    if (item->CHAR_CODE == 1 || item->CHAR_CODE == characterIndex) return kGIFT_STATE::Usable;
    return kGIFT_STATE::InvalidTarget;
}

int DataManager::GetFavor(int characterIndex) const
{
    if (!m_UserData) return 0;
    for (const IndexQtyData& row : m_UserData->STORY.FAVOR)
        if (row.INDEX == characterIndex) return row.QTY;
    return 0;
}

// Counts a clear made in the current round alone. With STORY.ROUND at 2, an entry for this index
// with ROUND 1 gives false here but true in IsClearStoryAll.
bool DataManager::IsClearStory(int index) const
{
    if (!m_UserData) return false;
    const StoryData& story = m_UserData->STORY;
    return std::any_of(story.CLEAR.begin(), story.CLEAR.end(),
                       [&](const UserClearData& c) { return c.INDEX == index && c.ROUND == story.ROUND; });
}

bool DataManager::IsClearStoryAll(int index) const
{
    if (!m_UserData) return false;
    const auto& clears = m_UserData->STORY.CLEAR;
    return std::any_of(clears.begin(), clears.end(), [&](const UserClearData& c) { return c.INDEX == index; });
}

// Gives the round of the first entry in list order, which need not be the highest; 0 means no
// clear is recorded.
int DataManager::GetClearStoryRound(int index) const
{
    if (!m_UserData) return 0;
    for (const UserClearData& c : m_UserData->STORY.CLEAR)
        if (c.INDEX == index) return c.ROUND;
    return 0;
}

// Asks whether this choice was taken in the episode now playing. The first CLEAR entry of that
// episode decides, so a choice found just in a later entry for it is not seen.
bool DataManager::IsSelectedIndex(int index) const
{
    if (!m_UserData) return false;
    const DirectionData* playing = StoryManager::Instance()->GetCurrentDirectionData();
    // With nothing playing the search uses index 0, and gives false unless an entry with INDEX 0
    // exists.
    const int current = playing ? playing->INDEX : 0;
    for (const UserClearData& c : m_UserData->STORY.CLEAR)
        if (c.INDEX == current) return std::find(c.SELECT.begin(), c.SELECT.end(), index) != c.SELECT.end();
    return false;
}

// The index alone is compared; the time stored beside it plays no part. Selects and stories have
// separate purchase lists, so the same number in one does not count in the other.
bool DataManager::HasPurchaseSelect(int selectIndex) const
{
    if (!m_UserData) return false;
    const auto& list = m_UserData->STORY.PURCHASE_SELECT;
    return std::any_of(list.begin(), list.end(), [&](const IndexTimeData& p) { return p.INDEX == selectIndex; });
}

bool DataManager::HasPurchaseStory(int storyIndex) const
{
    if (!m_UserData) return false;
    const auto& list = m_UserData->STORY.PURCHASE_STORY;
    return std::any_of(list.begin(), list.end(), [&](const IndexTimeData& p) { return p.INDEX == storyIndex; });
}

// QTY serves as a flag here: a row holding 0 and a missing row both read as false.
bool DataManager::IsSuccessCritical(int index) const
{
    if (!m_UserData) return false;
    for (const IndexQtyData& c : m_UserData->STORY.CRITICAL)
        if (c.INDEX == index) return c.QTY != 0;
    return false;
}

bool DataManager::IsEarnEpisodeReward() const { return m_UserData && m_UserData->STORY.REWARD_SCENE_NUMBER != 0; }

// Searches the record's own SELECT list, not the per-episode SELECT lists that IsSelectedIndex
// reads.
bool DataManager::HasSelect(int index) const
{
    if (!m_UserData) return false;
    const auto& list = m_UserData->SELECT;
    return std::any_of(list.begin(), list.end(), [&](const IndexTimeData& s) { return s.INDEX == index; });
}

// Conditions are joined by "and", and the first one that fails ends the check. An ending with an
// empty IF list is therefore met at once.
bool DataManager::IsEndingCondition(const DirectionData* data) const
{
    if (!data || data->TYPE != DirectionData::kTYPE::Ending) return false;
    for (const IfData& condition : data->IF)
    {
        switch (condition.NEED_TYPE)
        {
        case IfData::kTYPE::Favor:
            // The threshold is inclusive: a favor of 30 meets a NEED_QTY of 30, and 29 does not.
            if (GetFavor(condition.NEED_INDEX) < condition.NEED_QTY) return false;
            break;
        case IfData::kTYPE::SceneNumber:
            // A clear from an earlier round is enough, and NEED_QTY is not looked at for this
            // type.
            if (!IsClearStoryAll(condition.NEED_INDEX)) return false;
            break;
        case IfData::kTYPE::Item:
            if (!HasItemQty(condition.NEED_INDEX, condition.NEED_QTY)) return false;
            break;
        default:
            // A condition type not handled above keeps the ending locked, so a new type needs its
            // own case before it can be met.
            return false;
        }
    }
    return true;
}

namespace
{
// Checked episodes whose row has a TYPE up to `maxType`.
int CountChecked(const StoryData& progress, int maxType)
{
    const StoryManager* story = StoryManager::Instance();
    int count = 0;
    for (const RewardGetData& checked : progress.CHECKED_LIST)
    {
        const DirectionData* episode = story->GetDirectionData(checked.INDEX);
        // A checked index without a direction row is skipped, so it adds nothing to the rates.
        if (!episode) continue;
        const int type = static_cast<int>(episode->TYPE);
        // The bound is inclusive. Checked types 0, 2, 3 and 5 count as two for maxType 2 and as
        // three for maxType 3.
        if (type >= 0 && type <= maxType) ++count;
    }
    return count;
}
}  // namespace

float DataManager::GetProgressRate() const
{
    if (!m_UserData) return 0;
    const size_t total = StoryManager::Instance()->GetAllStoryDirection().size();
    // A story without episodes has no progress to show.
    if (total == 0) return 0;
    const size_t count = static_cast<size_t>(CountChecked(m_UserData->STORY, 3));
    // The cap keeps the rate at 1 or below when more entries are checked than episodes exist: 10
    // of 40 gives 0.25, 45 of 40 gives 1. The casts avoid integer division, which would drop the
    // fraction.
    return static_cast<float>(std::min(total, count)) / static_cast<float>(total);
}

// Unlike GetProgressRate, this counts types up to 2 and divides by a fixed 24: 6 checked give
// 0.25, and 24 or more give 1.
float DataManager::GetCheckedRate() const
{
    if (!m_UserData) return 0;
    const int count = CountChecked(m_UserData->STORY, 2);
    return std::min(1.0f, static_cast<float>(count) / 24.0f);
}

// The first entry with a positive EDDT is taken as the current mission. The result is the table's
// row for it, not the user's entry.
const MissionData* DataManager::GetCurrentUserMissionData() const
{
    if (!m_UserData || m_UserData->MISSION.empty()) return nullptr;
    for (const ::UserMissionData& m : m_UserData->MISSION)
        if (m.EDDT > 0) return TableManager::Instance()->GetMissionData(m.INDEX);
    return nullptr;
}

int DataManager::GetRemainMissionSeconds() const
{
    if (!m_UserData)
    {
        platform::Log::Info("no mission in progress");
        return 0;
    }
    for (const ::UserMissionData& m : m_UserData->MISSION)
    {
        if (m.EDDT <= 0) continue;
        // Both times are cut to whole seconds before subtracting. An end at 100.0 s seen at 98.7 s
        // leaves 100 - 98 = 2. EDDT must be on the same local clock as GetLocalTicks.
        const int64_t end = static_cast<int64_t>(m.EDDT) / DateTime::kTicksPerSecond;
        const int64_t now = TimeExtension::GetLocalTicks() / DateTime::kTicksPerSecond;
        if (end - now < 0) break;
        // The clamp keeps a very distant end time from overflowing the int result.
        return static_cast<int>(std::min<int64_t>(end - now, INT32_MAX));
    }
    platform::Log::Info("mission has ended and waits for its reward");
    return 0;
}

namespace
{
bool HasPendingReward(const std::vector<MemoryData>& list)
{
    return std::any_of(list.begin(), list.end(), [](const MemoryData& m) { return m.ISCLEAR && !m.GETREWARD; });
}
}  // namespace

bool DataManager::CheckIllustReward() const { return m_UserData && HasPendingReward(m_UserData->MEMORY_ILLUST); }
bool DataManager::CheckEndingReward() const { return m_UserData && HasPendingReward(m_UserData->MEMORY_ENDING); }
bool DataManager::CheckAchieveReward() const { return m_UserData && HasPendingReward(m_UserData->MEMORY_ACHIEVE); }
bool DataManager::CheckMemoryReward() const
{
    return CheckIllustReward() || CheckEndingReward() || CheckAchieveReward();
}

// Last means last in list order; no dates are compared. The pointer refers into the MAIL list and
// lasts no longer than that element.
const MailData* DataManager::GetLastMailData() const
{
    if (!m_UserData || m_UserData->MAIL.empty()) return nullptr;
    return &m_UserData->MAIL.back();
}

// Valid means not yet obtained. A mail that was opened but not obtained is still listed here,
// though IsNewMail no longer counts it.
std::vector<MailData> DataManager::GetValidMailList() const
{
    std::vector<MailData> out;
    if (!m_UserData) return out;
    for (const MailData& m : m_UserData->MAIL)
        if (m.OBTAIN_DT == 0) out.push_back(m);
    return out;
}

bool DataManager::IsNewMail() const
{
    if (!m_UserData) return false;
    const auto& mails = m_UserData->MAIL;
    return std::any_of(mails.begin(), mails.end(), [](const MailData& m) { return m.OPEN_DT == 0; });
}

bool DataManager::HasInstagramShare(int type, int index) const
{
    if (!m_UserData) return false;
    // An entry with a matching type and index but no Instagram time does not end the scan, so a
    // later entry can still match.
    for (const UserShareData& s : m_UserData->SHARE)
        if (static_cast<int>(s.TYPE) == type && s.INDEX == index && s.INSTAGRAM_DT != 0) return true;
    return false;
}

// Reads the same SHARE entries as HasInstagramShare but tests the Twitter time, so a share on one
// service does not count for the other.
bool DataManager::HasTwitterShare(int type, int index) const
{
    if (!m_UserData) return false;
    for (const UserShareData& s : m_UserData->SHARE)
        if (static_cast<int>(s.TYPE) == type && s.INDEX == index && s.TWITTER_DT != 0) return true;
    return false;
}

bool DataManager::IsValidAttendance() const
{
    if (!m_UserData) return false;
    // A full day must pass since the last stamp, not just a change of date: attendance at 23:00
    // becomes valid again at 23:00 the next day.
    return TimeExtension::GetLocalTicks() - m_UserData->ATTENDANCE.DT >= DateTime::kTicksPerDay;
}
