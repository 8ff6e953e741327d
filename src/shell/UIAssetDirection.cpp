#include "shell/UIAssetDirection.h"

#include "frame/PoolManager.h"

void UIAssetDirection::UpdateUI(int itemCode, int qty)
{
    m_ItemCode = itemCode;
    m_Qty = qty;
    Show();
}

void UIAssetDirection::DisposeObject() { PoolManager::Instance()->Push<UIAssetDirection>(this); }
