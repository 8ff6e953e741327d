#pragma once
// The currency bar, refreshed only through its notifications.
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UITopBar : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateAssetsWithSfx = 0, UpdateAssetsNoSfx = 1, UpdateHint = 2, UpdateStrength = 3,
                     UpdateCash = 4, HideTendency = 5, ShowTendency = 6, UseStrength = 7, SetTempTendency = 8,
                     EndTempTendency = 9, UpdateTimer = 10)

    void Notify(Enum code) override;
    bool IsTendencyShown() const { return m_TendencyShown; }
    bool IsTempTendency() const { return m_TempTendency; }
    int RefreshCount() const { return m_Refreshes; }

private:
    bool m_TendencyShown = true;
    bool m_TempTendency = false;
    int m_Refreshes = 0;
};
