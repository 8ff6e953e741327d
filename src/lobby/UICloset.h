#pragma once
// The closet: one main character at a time with its favour gauge, a costume board (buy, put on,
// take off) and a gift board. The lawful and chaotic points gained in one visit are summed and
// handed to the lobby when the closet is closed.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"

class UICloset;
class UICommonCharacter;
class UIToast;
namespace platform::ui
{
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace platform::ui

class UICostumeSlot : public SObject
{
public:
    GAME_NESTED_ENUM(ClothesStatus, NeedBuy = 0, NowOn = 1, NowOff = 2)

    void InitCostumeSlot(const ItemData* item);
    void OnclickCostume();
    void PurchaseCostume();
    void DisposeObject() override;

    // The status of a costume for this record.
    static ClothesStatus StatusOf(const ItemData& item);
    // The shop row that sells a costume; none when the costume is not for sale.
    static const ShopData* ShopRowOf(const ItemData& item);
    // The price shown: the shop row's payment, or `a_TempPrice` without a row.
    int Price() const;

    platform::Handle<platform::GameObject> m_NowOnObj, m_NeedBuyBtnRoot, m_PutOnBtnRoot, m_TakeOffRoot,
        m_CostumeFavorRoot, m_CostumeTendencyRoot;
    platform::Handle<platform::ui::UISprite> m_CostumeSprite, m_CostumeTendencyIcon;
    platform::Handle<platform::ui::UILabel> m_CostumeName, m_NeedQty, m_CostumeFavorQty, m_CostumeTendencyQty;
    ClothesStatus m_MyStatus = ClothesStatus::NeedBuy;
    std::optional<ItemData> m_MyCostumeData;
    platform::Handle<UICloset> m_ParantUI;
    int a_TempPrice = 100;

protected:
    void Awake() override;

private:
    void Refresh();
};

class UIGiftSlot : public SObject
{
public:
    void InitGiftSlot(const ItemData* item);
    void OnClickGift();
    void DisposeObject() override;

    platform::Handle<platform::ui::UISprite> m_ItemSprite, m_TendenctyIcon;
    platform::Handle<platform::ui::UILabel> m_NameLabel, m_ItemCount, m_FavorQty, m_TendencyQty;
    platform::Handle<platform::GameObject> m_FavorRoot, m_TendencyRoot;
    platform::Handle<UICloset> m_ParantUI;
    std::optional<ItemData> m_MyGiftData;

protected:
    void Awake() override;

private:
    void Refresh();
};

class UICloset : public SLayer
{
public:
    GAME_NESTED_ENUM(BoardType, Clothings = 0, Presents = 1)
    GAME_NESTED_ENUM(ClosetNoti, UpdateFavor = 0, RefreshCostume = 1, RefreshGift = 2, UpdateCharCostume = 3)

    void Show() override;
    void Notify(Enum code) override;
    void DisposeObject() override;

    void InitCharacterTexture(int n);
    void UpdateBoard();
    void ShowFavor();
    void GetCostumeData();
    void GetGiftData();
    void ShowSpeechBubble();
    void SaveIncreaseTendency(int lawful, int chaotic);
    void UpdateCharacterCostume();
    void PrintToast(const std::string& message, bool positive);

    void OnTouchSDButton(platform::GameObject* button);
    void TouchCostumeButton();
    void TouchPresentButton();
    void OnTouchClose();
    void OnTouchGoMission();

    std::array<platform::Handle<platform::GameObject>, 2> m_ActiveObj;
    platform::Handle<platform::GameObject> m_CostumeGrid, m_NoGiftRoot, m_CharacterRoot, m_MaxFavorObj;
    platform::Handle<platform::ui::UIScrollView> m_ScrollView;
    platform::Handle<platform::ui::UILabel> m_TipLabel, m_CharacterNameTxt, m_TempFavorTxt;
    platform::Handle<platform::ui::UISprite> m_FavorFill;
    std::array<platform::Handle<platform::GameObject>, 4> m_ActiveBtnObj;
    platform::Handle<UICommonCharacter> m_ClosetCharacter;
    BoardType m_BoardType = BoardType::Clothings;
    int m_CharIdx = 0;
    std::vector<platform::Handle<UICostumeSlot>> m_CostumeList;
    std::vector<platform::Handle<UIGiftSlot>> m_GiftList;
    platform::Handle<UIToast> a_Toast;
    int a_TotalLawQty = 0;
    int a_TotalChaotivQty = 0;

    // Adds a gain of tendency points (1 lawful, 2 chaotic) to the visit's totals; false for another code.
    bool AddTendency(int stCode, int qty);

protected:
    void Awake() override;

private:
    void ClearCostumeRows();
    void ClearGiftRows();
    void ResetScroll();
    void ReleaseCharacter();
};
