#pragma once
// The shop's product slots, pooled per kind and shared with the package offers: an item slot
// (single items, strength) and a package slot (a picture with its price).
#include <array>
#include <string>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class BoxCollider;
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIShopBaseSlot : public SObject
{
public:
    platform::ui::UISprite* m_SpriteOfIcon = nullptr;
    platform::GameObject* m_RootOfSoldOut = nullptr;
    platform::ui::UILabel* m_LabelOfMaxCount = nullptr;
    ShopData m_Data;

    void DisposeObject() override {}
    virtual void UpdateUI(const ShopData& data) = 0;
    virtual float GetHeight() const = 0;
    virtual void UpdatePrice() {}
    virtual void UpdateIcon() {}
    // The buy button: the shop's purchase checks, then an in-game or a store purchase.
    void OnTouchPurcase();
    // Purchases made of a limited product, over its limit (shown by no screen yet).
    void UpdateMaxPurchaseCount();

protected:
    void Awake() override;
};

class UIShopItemSlot : public UIShopBaseSlot
{
public:
    GAME_NESTED_ENUM(ItemType, CashBuyItem = 0, PinBuyItem = 1, None = 2)

    platform::ui::UILabel* m_LabelOfName = nullptr;
    platform::ui::UILabel* m_LabelOfCashPrice = nullptr;
    platform::ui::UILabel* m_LabelOfPinPrice = nullptr;
    platform::ui::UILabel* m_LabelOfDiscount = nullptr;
    platform::ui::UILabel* m_LabelOfBonus = nullptr;
    platform::ui::UISprite* m_SpriteOfPD = nullptr;
    platform::GameObject* m_CashPriceRoot = nullptr;
    platform::GameObject* m_PinPriceRoot = nullptr;
    platform::GameObject* m_BonusRoot = nullptr;
    platform::GameObject* m_AdInfoRoot = nullptr;
    ItemType m_MyItemType = ItemType::None;
    std::string m_NameFormat = "Img_Shop_{0}";

    void DisposeObject() override;
    void UpdateUI(const ShopData& data) override;
    float GetHeight() const override { return 0; }
    // The redraw of a store price once the store knows it.
    void UpdatePrice() override;

    // "A + B" of a bonus text as the discount B / A x 100, truncated; none unless both are whole
    // numbers and A is above 0.
    static std::optional<int> BonusPercent(const std::string& bonusText);

protected:
    void Awake() override;
};

class UIShopPackageSlot : public UIShopBaseSlot
{
public:
    GAME_NESTED_ENUM(PackageType, BasicItem = 0, Character = 1, Tendency = 2)

    platform::ui::UISprite* m_SpriteOfPackage = nullptr;
    platform::ui::BoxCollider* m_BoxCollider = nullptr;
    platform::ui::UILabel* m_PriceLabel = nullptr;
    platform::GameObject* m_PriceRoot = nullptr;
    std::array<platform::Vec3, 3> m_PriceLabelPos{};
    std::string m_NameFormat = "Img_Shop_Package_{0}";
    std::string m_AtlasFormat = "PACKAGE_{0}_UI";

    void DisposeObject() override;
    void UpdateUI(const ShopData& data) override;
    float GetHeight() const override;
    void UpdatePrice() override;

    static constexpr const char* kNO_PRICE = "₩ 00000";

protected:
    void Awake() override;
};
