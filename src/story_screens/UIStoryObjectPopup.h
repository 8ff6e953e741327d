#pragma once
// Buys the story object a choice asks for: the object, what the purchase grants and its price
// from the shop table, bought through the local server.
#include <string>

#include "frame/SLayer.h"
#include "server/VNSelectData.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui
struct ShopData;

class UIStoryObjectPopup : public SLayer
{
public:
    platform::ui::UILabel* m_LabelOfDesc = nullptr;
    platform::ui::UISprite* m_SpriteOfIcon = nullptr;
    platform::ui::UILabel* m_LabelOfQty = nullptr;
    platform::ui::UILabel* m_LabelOfObjectName = nullptr;
    platform::ui::UISprite* m_SpriteOfPay = nullptr;
    platform::ui::UILabel* m_LabelOfPrice = nullptr;
    VNSelectPayData m_Data;

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;

    void UpdateUI(const VNSelectPayData& data);
    void OnTouchPurchase();
    void SetTextFromString(const std::string&, const std::string&, const std::string&) {}

    // The shop row that sells the object, when it is sold for an in-game currency.
    static const ShopData* PricedRow(int needIndex);

private:
    void UpdateObject();
    void UpdatePay();
};
