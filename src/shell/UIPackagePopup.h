#pragma once
// One package offer for a shop index, drawn in its own layout and bought through the shop's
// checks; its dispose action (the opener's callback) runs when the offer closes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIPackagePopup : public SLayer
{
public:
    platform::ui::UILabel* m_PackagePriceLabel = nullptr;
    platform::ui::UISprite* m_PackageSprite = nullptr;
    std::array<platform::Vec3, 3> m_Full_Package_Pos{};
    std::array<platform::Vec3, 3> m_Half_Package_Pos{};
    platform::GameObject* m_PriceTR = nullptr;
    platform::GameObject* m_CloseBtnTR = nullptr;
    platform::GameObject* m_GotoShopTR = nullptr;
    platform::Color m_Text_White = platform::Color::White();
    platform::Color m_Text_Black = {0, 0, 0, 1};
    std::optional<ShopData> m_ShopData;
    std::string m_NameFormat = "Img_Shop_Popup_{0}_{1}";

    void Initialization() override;
    void UpdateUI(int storeIdx);
    void OnTouch();
    void OnTouchGoShop();
    void OnEscapeEvent() override;
    void DisposeObject() override;
    int StoreIdx() const { return m_StoreIdx; }
    // Whether the half layout (and black price text) is used.
    bool IsHalfLayout() const { return m_IsHalf; }

private:
    int m_StoreIdx = 0;
    bool m_IsHalf = false;
};
