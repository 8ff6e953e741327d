#pragma once
// What the interrogation screens read from the record about an episode.
#include "data/TableData.h"
#include "data/UserData.h"

namespace interrogate
{
// The episode's first condition holds: a reached episode of its scene number (scene kind) or
// of its index (every other kind). An episode without conditions has none to hold.
bool IsMeetCondition(const StoryData& story, const DirectionData& episode);
bool IsBought(const StoryData& story, int index);
bool IsCleared(const StoryData& story, int index);
// The new-episode rule of a character's list: some episode reached, not bought, and first or
// after a cleared one.
bool HasNewEpisode(const StoryData& story, int code);
}  // namespace interrogate
