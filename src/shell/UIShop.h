#pragma once
// The shop: packages, single items and strength on three tabs.
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UIShop : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, ShowPackage = 0, ShowSingleItem = 1, ShowStrength = 2, RefreshPrice = 3,
                     UpdateSoldOut = 4, UpdatePosition = 5)

    void Notify(Enum code) override;
    void OnEscapeEvent() override;
    // The tab shown last (-1 before any).
    int CurrentTab() const { return m_Tab; }

private:
    int m_Tab = -1;
};
