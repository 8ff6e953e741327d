/*
 * Declares two layers and one lobby object that show the same pooled package slot or the rows
 * behind it. The icon owns a copy of its rows and hands them to the carousel through InitPopup,
 * which makes its own copy. Slots are borrowed and held through handles, so disposal has to return
 * them.
 */
#pragma once
// Package offers outside the shop: the list popup among the lobby's start-up prompts (with its
// one-day hide box), the lobby's strength-package icon and the carousel it opens. They show the
// shop's package slot and buy through it.
#include <functional>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace platform::ui
// Named here without their headers because the classes below hold them through pointers and
// handles only.
class UIShopPackageSlot;
class UIToast;

// Lists the offered packages and delays its own closing when the hide box is ticked.
class UIPackageListPopup : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateContent = 0)

    platform::ui::UIScrollView* m_ScrollView = nullptr;
    platform::GameObject* m_GridOfPackage = nullptr;
    platform::GameObject* m_CheckMark = nullptr;
    // Read when the close button is touched; toggling it alone stores nothing outside the popup.
    bool m_HideFor24 = false;
    std::vector<platform::Handle<UIShopPackageSlot>> m_List;
    // Runs once, at the end of DisposeObject, then stays empty until SetCallback is called again.
    std::function<void()> m_EndCallback;
    platform::Handle<UIToast> m_CommonToast;

    void Initialization() override;
    void Notify(Enum code) override;
    // The back key is swallowed on purpose of this empty body; the layer closes through
    // OnTouchClose.
    void OnEscapeEvent() override {}
    void DisposeObject() override;
    void SetCallback(std::function<void()> callback) { m_EndCallback = std::move(callback); }
    void OnTouchHideFor24();
    void OnTouchClose();
    void PrintMaxAPToast();
    std::vector<UIShopPackageSlot*> Slots() const;

private:
    void UpdateContent();
    void ReturnSlots();
};

class UILobbyPackageIcon : public SObject
{
public:
    platform::ui::UISprite* m_Sprite = nullptr;
    platform::ui::UILabel* m_LabelOfCount = nullptr;
    std::vector<ShopData> m_PackageItemList;

    void UpdateUI(const std::vector<ShopData>& list);
    void OnTouch();
    void DisposeObject() override;
    const std::vector<ShopData>& List() const { return m_PackageItemList; }

protected:
    void Awake() override;
};

class UILobbyPackageIconPopup : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdatePackage = 0)

    platform::GameObject* m_PackgeShowPos = nullptr;
    platform::GameObject* m_MoveBtnPanel = nullptr;
    // Runs parallel to m_Markers_On; both may hold null for a marker the template lacks.
    std::vector<platform::GameObject*> m_ThreeMarkers;
    std::vector<platform::GameObject*> m_Markers_On;
    std::vector<platform::Vec3> m_ThreePos;
    std::vector<platform::Vec3> m_TwoPos;
    std::vector<ShopData> m_ShowList;
    // Kept within 0 to the row count minus one by ShowPage.
    int m_NowIdx = 0;
    platform::Handle<UIShopPackageSlot> m_DisplayPackage;
    platform::Handle<UILobbyPackageIcon> m_Parent;

    void Initialization() override;
    void Notify(Enum code) override;
    void OnEscapeEvent() override {}
    void DisposeObject() override;
    void InitPopup(const std::vector<ShopData>& list, UILobbyPackageIcon* parent);
    void ClickBefore();
    void ClicNext();
    void ClickClose();

private:
    // Accepts any index next to the valid range and wraps it round.
    void ShowPage(int index);
};
