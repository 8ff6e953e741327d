/*
 * Shows an episode marker as on or off by comparing its stored index with the player's next
 * episode, read afresh at each refresh.
 */
#include "lobby/UIStoryProgressSpot.h"

#include "frame/PoolManager.h"
#include "lobby/LobbyWidgets.h"
#include "story/StoryManager.h"

void UIStoryProgressSpot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_SpriteOfOn = platform::ui::FindOptional(go, "On");
    m_SpriteOfOff = platform::ui::FindOptional(go, "Off");
    m_SpriteOfResult = platform::ui::FindOptional(go, "Result");
}

void UIStoryProgressSpot::UpdateUI(const DirectionData& data)
{
    // Stored before the refresh, which compares against m_Index.
    m_Index = data.INDEX;
    UpdateUI();
    GetGameObject()->SetActive(true);
}

void UIStoryProgressSpot::UpdateUI()
{
    const bool lit = IsLit(StoryManager::Instance()->GetNextDirectionData(), m_Index);
    lobby::SetActive(m_SpriteOfOn, lit);
    lobby::SetActive(m_SpriteOfOff, !lit);
}

void UIStoryProgressSpot::DisposeObject()
{
    auto* pools = PoolManager::Instance();
    // Without a pool for this type the marker is only hidden, not destroyed.
    if (pools->HasKey<UIStoryProgressSpot>()) pools->Push<UIStoryProgressSpot>(this);
    else GetGameObject()->SetActive(false);
}
