#pragma once
// One episode's marker on the story progress bar; pooled.
#include "data/TableData.h"
#include "frame/SObject.h"

class UIStoryProgressSpot : public SObject
{
public:
    void UpdateUI(const DirectionData& data);
    void UpdateUI();
    void UpdateCriticalResult() {}
    void DisposeObject() override;
    // Lit once the player's next episode has reached the marker's episode.
    static bool IsLit(const DirectionData* next, int index) { return next && next->INDEX >= index; }

    platform::GameObject* m_SpriteOfOn = nullptr;
    platform::GameObject* m_SpriteOfOff = nullptr;
    platform::GameObject* m_SpriteOfResult = nullptr;
    int m_Index = 0;

protected:
    void Awake() override;
};
