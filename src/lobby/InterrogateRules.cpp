/*
 * Answers questions about interrogation episodes from the player's story record without changing
 * it. HasNewEpisode walks the episodes StoryManager gives for a code and puts the three
 * single-episode tests together for each one.
 */
#include "lobby/InterrogateRules.h"

#include <algorithm>

#include "story/StoryManager.h"

namespace interrogate
{
bool IsMeetCondition(const StoryData& story, const DirectionData& episode)
{
    if (episode.IF.empty()) return false;
    const IfData& c = episode.IF.front();
    const auto& reached = story.CHECKED_LIST;
    if (c.NEED_TYPE == IfData::kTYPE::SceneNumber)
    {
        StoryManager* sm = StoryManager::Instance();
        // For the scene kind NEED_INDEX is a scene number while the record keeps episode indexes,
        // so each reached index is translated before the compare.
        return std::any_of(reached.begin(), reached.end(), [&](const RewardGetData& e) {
            return sm->GetDirectionSceneNumber(e.INDEX) == c.NEED_INDEX;
        });
    }
    return std::any_of(reached.begin(), reached.end(), [&](const RewardGetData& e) { return e.INDEX == c.NEED_INDEX; });
}

bool IsBought(const StoryData& story, int index)
{
    return std::any_of(story.PURCHASE_STORY.begin(), story.PURCHASE_STORY.end(),
                       [&](const IndexTimeData& e) { return e.INDEX == index; });
}

bool IsCleared(const StoryData& story, int index)
{
    return std::any_of(story.CLEAR.begin(), story.CLEAR.end(), [&](const UserClearData& e) { return e.INDEX == index; });
}

bool HasNewEpisode(const StoryData& story, int code)
{
    const std::vector<DirectionData> episodes = StoryManager::Instance()->GetInterrogateDirection(code);
    for (size_t i = 0; i < episodes.size(); ++i)
    {
        if (!IsMeetCondition(story, episodes[i])) continue;
        if (IsBought(story, episodes[i].INDEX)) continue;
        // List order matters: with A, B and C, a reached and unbought B counts only once A is
        // cleared. The first entry has no predecessor, and testing i == 0 first keeps episodes[i -
        // 1] in range.
        if (i == 0 || IsCleared(story, episodes[i - 1].INDEX)) return true;
    }
    return false;
}
}  // namespace interrogate
