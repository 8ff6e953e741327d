#pragma once
// The shop: packages, single items and strength on three tabs, listed from the shop table's
// offered rows; in-game prices are paid through the local server, store prices through the store.
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "shell/PanelLift.h"

namespace platform::ui
{
class UILabel;
class UIScrollView;
class UIGrid;
}  // namespace platform::ui
class UIShopBaseSlot;
class UIRewardedAd;
class UIToast;

class UIShop : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, ShowPackage = 0, ShowSingleItem = 1, ShowStrength = 2, RefreshPrice = 3,
                     UpdateSoldOut = 4, UpdatePosition = 5)

    // In a story the shop lies above the story's dialogue box, choice layer and option bar (up to
    // 340) and below the settings screen (350) that its currency bar opens; the bar is lifted with
    // it, so it stays above the shop as in the lobby.
    static constexpr int kDEPTH_IN_STORY = 345;

    // The name the offerwall's payout is sent under.
    static constexpr const char* kOFFERWALL_NAME = "offerwall";

    platform::GameObject* m_SpriteOfPackageOn = nullptr;
    platform::GameObject* m_SpriteOfSingleItemTabOn = nullptr;
    platform::GameObject* m_SpriteOfStrengthTabOn = nullptr;
    platform::ui::UILabel* m_PackageTabLabel = nullptr;
    platform::ui::UILabel* m_SingleItemTabLabel = nullptr;
    platform::ui::UILabel* m_StrengthTabLabel = nullptr;
    platform::Color m_TabOnColor = platform::Color::White();
    platform::Color m_TabOffColor = {0.6f, 0.6f, 0.6f, 1};
    platform::ui::UIScrollView* m_ScrollView = nullptr;
    platform::GameObject* m_GridOfPackage = nullptr;
    platform::ui::UIGrid* m_GridOfSingleItem = nullptr;
    platform::ui::UIGrid* m_GridOfStrength = nullptr;
    platform::Handle<UIRewardedAd> m_RewardedAd;
    std::vector<platform::Handle<UIShopBaseSlot>> m_List;
    ShopData::kTAB m_Tab = ShopData::kTAB::None;
    bool m_IsNoti = false;
    bool m_IsNeedTendendcy = false;
    platform::Handle<UIToast> m_CommonToast;
    // The bar lifted with the shop in a story, put back when the shop closes.
    PanelLift m_BarLift;

    void Initialization() override;
    void Show() override;
    void Notify(Enum code) override;
    void OnEscapeEvent() override;
    void DisposeObject() override;
    void OnApplicationFocus(bool focus) override;

    void OnTouchTab(ShopData::kTAB tab);
    void OnTouchOfferwall();
    void OnTouchViewChance();
    void ShowTab(ShopData::kTAB tab);
    // The tab shown last (-1 before any).
    int CurrentTab() const { return m_Tab == ShopData::kTAB::None ? -1 : static_cast<int>(m_Tab) - 1; }
    // Slots of the shown tab, in list order.
    std::vector<UIShopBaseSlot*> Slots() const;

    // What every buy button runs, from the shop or from a package offer.
    static void Purchase(const ShopData& row);
    // The strength-full toast, not stacked while the last one is visible.
    static void ShowMaxStrengthToast(platform::Handle<UIToast>& remembered);

    // Where package slot `i` of heights `heights` goes (y offsets, padding 20).
    static std::vector<float> PackagePositions(const std::vector<float>& heights);

private:
    void ReturnSlots();
    void RefreshTabButtons();
    void CheckNetwork();
    void LiftOverStory();
};
