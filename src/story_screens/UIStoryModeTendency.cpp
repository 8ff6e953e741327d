/*
 * Adds lawful and chaotic amounts to the map's pending totals.
 */
#include "story_screens/StoryScreens.h"

void UIStoryMode::CheckTendencyOpen(int lawfulQty, int chaoticQty)
{
    m_PendingLawful += lawfulQty;
    m_PendingChaotic += chaoticQty;
}
