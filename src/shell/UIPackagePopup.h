#pragma once
// The single package offer; its dispose action runs when the offer closes.
#include "frame/SLayer.h"

class UIPackagePopup : public SLayer
{
public:
    void UpdateUI(int storeIdx) { m_StoreIdx = storeIdx; }
    void OnEscapeEvent() override;
    int StoreIdx() const { return m_StoreIdx; }

private:
    int m_StoreIdx = 0;
};
