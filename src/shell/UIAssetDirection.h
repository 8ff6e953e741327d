#pragma once
// The pooled item-gain indicator that flies from a currency label.
#include "frame/SObject.h"

class UIAssetDirection : public SObject
{
public:
    void UpdateUI(int itemCode, int qty);
    void DisposeObject() override;
    int ItemCode() const { return m_ItemCode; }
    int Qty() const { return m_Qty; }

private:
    int m_ItemCode = 0;
    int m_Qty = 0;
};
