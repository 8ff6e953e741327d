#pragma once
// The pooled change indicator that the currency bar puts on a label whose held quantity changed:
// "+n" with a sound for a gain, the bare negative number for a loss. Its template animation ends
// by sending it back to the pool.
#include <string>

#include "frame/SObject.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UIAnimation;
}  // namespace platform::ui

class UIAssetDirection : public SObject
{
public:
    void UpdateUI(int itemCode, int qty);
    void DisposeObject() override;
    int ItemCode() const { return m_ItemCode; }
    int Qty() const { return m_Qty; }
    const std::string& Text() const;
    const std::string& IconName() const;

    platform::ui::UISprite* m_SpriteOfItem = nullptr;
    platform::ui::UILabel* m_LabelOfQty = nullptr;

protected:
    void Awake() override;

private:
    platform::ui::UIAnimation* m_Animation = nullptr;
    int m_ItemCode = 0;
    int m_Qty = 0;
};
