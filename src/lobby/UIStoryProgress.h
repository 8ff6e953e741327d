#pragma once
// A bar with one pooled marker per main episode, lit up to the player's next episode.
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UIWidget;
}

class UIStoryProgressSpot;

class UIStoryProgress : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateProgress = 0)

    // Makes one marker per episode given, spread evenly along the bar, and lights them.
    void SetEpisodes(const std::vector<DirectionData>& episodes);
    void UpdateCriticalResult();
    void AddCriticalSpot() {}
    void Notify(Enum code) override;
    void DisposeObject() override;
    // Where marker i of n sits along a bar of `width`; one marker sits at the start.
    static float SpotX(int i, int n, int width);

    int kBAR_WIDTH = 652;
    platform::ui::UIWidget* m_SpriteOfBar = nullptr;
    platform::GameObject* m_TransOfCriticalSpot = nullptr;
    std::vector<UIStoryProgressSpot*> m_List;

protected:
    void Awake() override;
};
