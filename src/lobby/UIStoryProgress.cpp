/*
 * Spreads a row of pooled markers along a bar and keeps their lit state current. The first
 * progress notification fetches the main episodes and builds the row; a later one only has the
 * existing markers compare themselves with the player's progress again. Whether m_List is empty
 * decides between the two, so while no marker has been made each notification tries to build the
 * row again.
 */
#include "lobby/UIStoryProgress.h"

#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UIStoryProgressSpot.h"
#include "story/StoryManager.h"

void UIStoryProgress::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_SpriteOfBar = platform::ui::FindWidget<platform::ui::UIWidget>(go, "Bar");
    m_TransOfCriticalSpot = platform::ui::FindOptional(go, "Bar/Spots");
}

float UIStoryProgress::SpotX(int i, int n, int width)
{
    if (n <= 1) return -width * 0.5f;
    // Dividing by n - 1 puts the first and last markers on the two ends: width 652 and n = 3 give
    // -326, 0 and 326.
    return -width * 0.5f + static_cast<float>(width) * static_cast<float>(i) / static_cast<float>(n - 1);
}

void UIStoryProgress::SetEpisodes(const std::vector<DirectionData>& episodes)
{
    GameManager::Instance()->DisposeObjectList(m_List);
    auto* pools = PoolManager::Instance();
    pools->Create<UIStoryProgressSpot>(Constants::kPREFAB_UI_LOBBY_PROGRESS_SPOT, static_cast<int>(episodes.size()));
    platform::Transform* parent = m_TransOfCriticalSpot ? &m_TransOfCriticalSpot->GetTransform() : nullptr;
    const int n = static_cast<int>(episodes.size());
    for (int i = 0; i < n; ++i)
    {
        auto* spot = pools->Pop<UIStoryProgressSpot>(parent);
        // A missing marker ends the row early; those already placed keep the spacing worked out
        // for all n.
        if (!spot) break;
        spot->GetTransform().SetLocalPosition(platform::Vec3{SpotX(i, n, kBAR_WIDTH), 0, 0});
        spot->UpdateUI(episodes[i]);
        m_List.push_back(spot);
    }
}

void UIStoryProgress::UpdateCriticalResult()
{
    for (UIStoryProgressSpot* spot : m_List) spot->UpdateUI();
}

void UIStoryProgress::Notify(Enum code)
{
    if (!code.Is<kNOTIFY>()) return;
    // The main episodes get markers the first time; later notifications only relight them.
    if (m_List.empty()) SetEpisodes(StoryManager::Instance()->GetAllStoryDirection());
    else UpdateCriticalResult();
}

void UIStoryProgress::DisposeObject()
{
    GameManager::Instance()->DisposeObjectList(m_List);
    SLayer::DisposeObject();
}
