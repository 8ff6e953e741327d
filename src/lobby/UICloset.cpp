/*
 * Runs the closet screen, where a character is shown with its costumes or held gifts to wear, buy
 * or give. Choosing a character or a tab sets m_CharIdx or m_BoardType and ends in UpdateBoard,
 * which clears the old rows and fills new ones from the pool. The rows send their own requests and
 * come back to the closet from the server callback, through Notify, AddTendency and the refill
 * methods. Tendency gained adds up in the closet and is handed to the lobby on leaving.
 */
#include "lobby/UICloset.h"

#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UIFavorEffect.h"
#include "lobby/UIInterrogateSetting.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "shell/UITopBar.h"
#include "shell/UIToast.h"

namespace
{
using platform::ui::FindOptional;
using platform::ui::UILabel;
using platform::ui::UISprite;

// This and the two setters below do nothing on an empty handle, so a prefab without one of the
// children still works.
void Active(const platform::Handle<platform::GameObject>& go, bool on)
{
    if (platform::GameObject* g = go.Get()) g->SetActive(on);
}

void SetLabel(const platform::Handle<UILabel>& label, const std::string& text)
{
    if (UILabel* l = label.Get()) l->SetText(text);
}

void SetSprite(const platform::Handle<UISprite>& sprite, const std::string& name)
{
    if (UISprite* s = sprite.Get()) s->SetSpriteName(name);
}

// Costumes and gifts are pictured by their item icon, fitted square into the slot's picture.
void SetItemPicture(const platform::Handle<UISprite>& sprite, int itemCode)
{
    constexpr int kPICTURE_SIZE = 160;
    UISprite* s = sprite.Get();
    if (!s) return;
    SpriteManager::Instance()->UpdateItem(s, itemCode, false, 0);
    // The size is set after the icon update, so 160 by 160 is what holds in the end.
    s->SetDimensions(kPICTURE_SIZE, kPICTURE_SIZE);
}

std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
std::string Format(int id, const std::string& arg) { return TextManager::FormatText(Text(id), {arg}); }

// The flag picks the PlayEffect overload: with the SFX bundle or without a bundle. Without a sound
// manager the call is silent.
void PlaySfx(kSFX sfx, bool fromBundle)
{
    if (!SoundManager::HasInstance()) return;
    if (fromBundle)
        SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, sfx);
    else
        SoundManager::Instance()->PlayEffect(sfx);
}

template <class T>
platform::Handle<T> Comp(platform::GameObject* root, const char* path)
{
    platform::GameObject* go = FindOptional(root, path);
    return platform::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}

// Anything but 1 gives the chaotic icon, so the caller must first rule out codes other than 1 and
// 2.
const char* TendencyIcon(int stCode) { return stCode == 1 ? "Icon_Story_Lawful" : "Icon_Story_Chaotic"; }

// Favour and tendency parts of a costume or gift row.
void ShowGains(const ItemData& item, const platform::Handle<platform::GameObject>& favorRoot,
               const platform::Handle<UILabel>& favorQty, const platform::Handle<platform::GameObject>& tendencyRoot,
               const platform::Handle<UISprite>& tendencyIcon, const platform::Handle<UILabel>& tendencyQty)
{
    // Both parts are switched on or off on each call, since a pooled row may still show the state
    // of its last item.
    Active(favorRoot, item.FAVOR > 0);
    if (item.FAVOR > 0) SetLabel(favorQty, Format(1063, std::to_string(item.FAVOR)));
    // A code such as 0 hides the part and returns before TendencyIcon, which would otherwise
    // answer with the chaotic icon.
    const bool tendency = item.ST_CODE == 1 || item.ST_CODE == 2;
    Active(tendencyRoot, tendency);
    if (!tendency) return;
    SetSprite(tendencyIcon, TendencyIcon(item.ST_CODE));
    SetLabel(tendencyQty, Format(1063, std::to_string(item.ST_QTY)));
}

constexpr int kNOT_FOR_SALE_TEXT = 21520;

// Null when no closet is registered; the rows keep the result in a handle and test it at use.
UICloset* RegisteredCloset() { return GameManager::Instance()->GetObject<UICloset>(); }
}  // namespace

// ---------------------------------------------------------------- costume row

void UICostumeSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_NowOnObj = FindOptional(go, "m_NowOnObj");
    m_NeedBuyBtnRoot = FindOptional(go, "m_NeedBuyBtnRoot");
    m_PutOnBtnRoot = FindOptional(go, "m_PutOnBtnRoot");
    m_TakeOffRoot = FindOptional(go, "m_TakeOffRoot");
    m_CostumeFavorRoot = FindOptional(go, "m_CostumeFavorRoot");
    m_CostumeTendencyRoot = FindOptional(go, "m_CostumeTendencyRoot");
    m_CostumeSprite = Comp<UISprite>(go, "m_CostumeSprite");
    m_CostumeTendencyIcon = Comp<UISprite>(go, "m_CostumeTendencyRoot/m_CostumeTendencyIcon");
    m_CostumeName = Comp<UILabel>(go, "m_CostumeName");
    // The price label is a child of the buy button, so it vanishes with the button when the
    // costume is owned.
    m_NeedQty = Comp<UILabel>(go, "m_NeedBuyBtnRoot/m_NeedQty");
    m_CostumeFavorQty = Comp<UILabel>(go, "m_CostumeFavorRoot/m_CostumeFavorQty");
    m_CostumeTendencyQty = Comp<UILabel>(go, "m_CostumeTendencyRoot/m_CostumeTendencyQty");
    // The handler holds a Handle, not the bare pointer, so a click that finds no slot does
    // nothing.
    platform::Handle<UICostumeSlot> self(this);
    platform::ui::RegisterHandler(this, "OnclickCostume", [self] {
        if (auto* s = self.Get()) s->OnclickCostume();
    });
}

// The row goes back to its pool for reuse; HasInstance keeps this from touching a pool manager
// that does not exist.
void UICostumeSlot::DisposeObject() { if (PoolManager::HasInstance()) PoolManager::Instance()->Push<UICostumeSlot>(this); }

// Ownership is tested first, so a costume with quantity 0 is NeedBuy even if the equipment list
// names it. An owned costume is NowOn when one equipment entry matches both its character and its
// item code, otherwise NowOff, also when there is no user record.
UICostumeSlot::ClothesStatus UICostumeSlot::StatusOf(const ItemData& item)
{
    DataManager* data = DataManager::Instance();
    if (data->GetItemQty(item.ITEM_CODE) <= 0) return ClothesStatus::NeedBuy;
    const UserData* user = data->UserData();
    if (user)
        for (const UserEquipData& e : user->EQUIP)
            if (e.INDEX == item.CHAR_CODE && e.CLOTHNUMBER == item.ITEM_CODE) return ClothesStatus::NowOn;
    return ClothesStatus::NowOff;
}

// Null covers three cases: no shop row, no payment, or a payment with item code 0. The row remains
// the table's property.
const ShopData* UICostumeSlot::ShopRowOf(const ItemData& item)
{
    const ShopData* row = TableManager::Instance()->GetShopData(item.ITEM_CODE);
    // A row without an in-game price (sold through the store, or not at all) does not sell it here.
    return row && row->PAYMENT && row->PAYMENT->ITEM_CODE != 0 ? row : nullptr;
}

// a_TempPrice stands in when the slot has no item or the item has no in-game price.
int UICostumeSlot::Price() const
{
    if (!m_MyCostumeData) return a_TempPrice;
    const ShopData* row = ShopRowOf(*m_MyCostumeData);
    return row ? row->PAYMENT->QTY : a_TempPrice;
}

// The status is worked out here and not in Refresh, so a change of stock or equipment shows after
// the next InitCostumeSlot. That is why the server callbacks rebuild the list with GetCostumeData.
void UICostumeSlot::InitCostumeSlot(const ItemData* item)
{
    if (!item) return;
    m_ParantUI = RegisteredCloset();
    m_MyCostumeData = *item;
    m_MyStatus = StatusOf(*item);
    Refresh();
}

void UICostumeSlot::Refresh()
{
    if (!m_MyCostumeData) return;
    const ItemData& item = *m_MyCostumeData;
    SetItemPicture(m_CostumeSprite, item.ITEM_CODE);
    SetLabel(m_CostumeName, Text(item.ITEM_NAME));
    ShowGains(item, m_CostumeFavorRoot, m_CostumeFavorQty, m_CostumeTendencyRoot, m_CostumeTendencyIcon,
              m_CostumeTendencyQty);
    // A worn costume lights two objects, the mark and the take-off button; the other two states
    // light one each.
    Active(m_NowOnObj, m_MyStatus == ClothesStatus::NowOn);
    Active(m_TakeOffRoot, m_MyStatus == ClothesStatus::NowOn);
    Active(m_PutOnBtnRoot, m_MyStatus == ClothesStatus::NowOff);
    Active(m_NeedBuyBtnRoot, m_MyStatus == ClothesStatus::NeedBuy);
    // Price() is needed just for the buy button, so an owned costume leaves the hidden label as it
    // was.
    if (m_MyStatus == ClothesStatus::NeedBuy) SetLabel(m_NeedQty, std::to_string(Price()));
}

void UICostumeSlot::OnclickCostume()
{
    if (!m_MyCostumeData) return;
    // Item and closet are copied because the server's answer may come after this row has been
    // returned to the pool.
    const ItemData item = *m_MyCostumeData;
    platform::Handle<UICloset> closet = m_ParantUI;
    // Run after wearing or taking off: first the character, then the rows. GetCostumeData disposes
    // the very row that was clicked, so the lambda captures the closet and not the slot.
    auto redraw = [closet] {
        if (UICloset* c = closet.Get())
        {
            c->Notify(UICloset::ClosetNoti::UpdateCharCostume);
            c->GetCostumeData();
        }
    };
    switch (m_MyStatus)
    {
        case ClothesStatus::NowOff:
            PlaySfx(kSFX::CLOTHES, true);
            NetworkManager::Instance()->ReqEquipCloth(item.CHAR_CODE, item.ITEM_CODE, redraw);
            return;
        case ClothesStatus::NowOn:
            PlaySfx(kSFX::CONFIRM, false);
            // Cloth number 0 takes the costume off; putting it on sends the item code instead.
            NetworkManager::Instance()->ReqEquipCloth(item.CHAR_CODE, 0, redraw);
            return;
        // Leaves the switch for the purchase steps below; the other two cases have returned.
        case ClothesStatus::NeedBuy: break;
    }
    const ShopData* row = ShopRowOf(item);
    if (!row)
    {
        // Not on sale: no price to pay and nothing to ask the server.
        PlaySfx(kSFX::LOCK, true);
        if (UICloset* c = closet.Get()) c->PrintToast(Text(kNOT_FOR_SALE_TEXT), false);
        platform::Log::Warning("costume " + std::to_string(item.ITEM_CODE) + " has no shop row");
        return;
    }
    // With a price of 300, a balance of 299 ends in the toast and 300 goes on to the purchase.
    if (DataManager::Instance()->GetItemQty(row->PAYMENT->ITEM_CODE) < row->PAYMENT->QTY)
    {
        // The lack toast names the item the row is paid in, and its shortcut opens that item's tab.
        const bool strength = row->PAYMENT->ITEM_CODE == static_cast<int>(kITEM::STRENGTH);
        if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
            toast->SetLackToast(Text(strength ? 1016 : 1015),
                                strength ? UIToast::MoveType::StrengthItem : UIToast::MoveType::SingleItem, 0);
        return;
    }
    PlaySfx(kSFX::BUY, true);
    PurchaseCostume();
}

// Looks up the shop row again instead of relying on the click, and does nothing if there is no
// item or no in-game price.
void UICostumeSlot::PurchaseCostume()
{
    if (!m_MyCostumeData) return;
    const ItemData item = *m_MyCostumeData;
    const ShopData* row = ShopRowOf(item);
    if (!row) return;
    platform::Handle<UICloset> closet = m_ParantUI;
    // The row's values are passed on right away, while the callback captures copies of item and
    // closet handle, so it does not depend on the table pointer.
    NetworkManager::Instance()->ReqPurchaseCostume(row->INDEX, row->PAYMENT->ITEM_CODE, row->PAYMENT->QTY, [closet, item] {
        UICloset* c = closet.Get();
        // AddTendency refuses codes other than 1 and 2 and adds nothing, which is what the warning
        // reports.
        if (c && !c->AddTendency(item.ST_CODE, item.ST_QTY))
            platform::Log::Warning("[ERROR!] WRONG COSTURE REWARD TYPE: " + std::to_string(item.ST_CODE));
        // The event and the top bar update do not need the closet, so they run even if it has been
        // left in the meantime.
        EventManager::Instance()->PurchaseCostumeEvent(item.ITEM_CODE);
        if (c) c->PrintToast(Format(1153, Text(item.ITEM_NAME)), true);
        GameManager* gm = GameManager::Instance();
        gm->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateAssetsWithSfx);
        if (c)
        {
            c->Notify(UICloset::ClosetNoti::UpdateFavor);
            c->Notify(UICloset::ClosetNoti::RefreshCostume);
        }
        // The new costume is put on by a second request, sent from inside the purchase callback so
        // that it goes out after the purchase was answered.
        NetworkManager::Instance()->ReqEquipCloth(item.CHAR_CODE, item.ITEM_CODE, [closet] {
            if (UICloset* cc = closet.Get()) cc->Notify(UICloset::ClosetNoti::UpdateCharCostume);
        });
        // The speech bubble is tied to the effect's callback, so an item without a reward list
        // opens no effect and brings no bubble.
        if (auto rewards = TableManager::Instance()->GetItemRewardList(item.ITEM_CODE))
            UIFavorEffect::Open(*rewards, [closet] {
                if (UICloset* cc = closet.Get()) cc->ShowSpeechBubble();
            });
        if (UICloset* cc = closet.Get()) cc->GetCostumeData();
    });
}

// ---------------------------------------------------------------- gift row

void UIGiftSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_ItemSprite = Comp<UISprite>(go, "m_ItemSprite");
    m_NameLabel = Comp<UILabel>(go, "m_NameLabel");
    m_ItemCount = Comp<UILabel>(go, "m_ItemCount");
    m_FavorRoot = FindOptional(go, "m_FavorRoot");
    m_FavorQty = Comp<UILabel>(go, "m_FavorRoot/m_FavorQty");
    m_TendencyRoot = FindOptional(go, "m_TendencyRoot");
    // The spelling m_TendenctyIcon is part of the path looked up in the prefab, so the two must
    // change together.
    m_TendenctyIcon = Comp<UISprite>(go, "m_TendencyRoot/m_TendenctyIcon");
    m_TendencyQty = Comp<UILabel>(go, "m_TendencyRoot/m_TendencyQty");
    platform::Handle<UIGiftSlot> self(this);
    platform::ui::RegisterHandler(this, "OnClickGift", [self] {
        if (auto* s = self.Get()) s->OnClickGift();
    });
}

void UIGiftSlot::DisposeObject() { if (PoolManager::HasInstance()) PoolManager::Instance()->Push<UIGiftSlot>(this); }

// Null leaves the slot as it was. The item is copied, so the pointer need only be valid during the
// call.
void UIGiftSlot::InitGiftSlot(const ItemData* item)
{
    if (!item) return;
    m_MyGiftData = *item;
    m_ParantUI = RegisteredCloset();
    Refresh();
}

void UIGiftSlot::Refresh()
{
    if (!m_MyGiftData) return;
    const ItemData& item = *m_MyGiftData;
    SetItemPicture(m_ItemSprite, item.ITEM_CODE);
    SetLabel(m_NameLabel, Text(item.ITEM_NAME));
    // The held quantity is read again at each Refresh, so a redraw is enough to show the count
    // after a gift is used.
    SetLabel(m_ItemCount, Format(1063, std::to_string(DataManager::Instance()->GetItemQty(item.ITEM_CODE))));
    ShowGains(item, m_FavorRoot, m_FavorQty, m_TendencyRoot, m_TendenctyIcon, m_TendencyQty);
}

void UIGiftSlot::OnClickGift()
{
    if (!m_MyGiftData) return;
    const ItemData item = *m_MyGiftData;
    platform::Handle<UIGiftSlot> self(this);
    platform::Handle<UICloset> closet = m_ParantUI;
    // One gift is used per click. The callback works on a copy of the item, as the slot may hold
    // another one by the time the answer comes.
    NetworkManager::Instance()->ReqUsingVisitGift(item.ITEM_CODE, 1, [self, closet, item] {
        // The result is ignored: a gift with a code other than 1 or 2 adds no tendency, and here
        // that is not reported.
        if (UICloset* c = closet.Get()) c->AddTendency(item.ST_CODE, item.ST_QTY);
        EventManager::Instance()->UseGiftEvent(item.ITEM_CODE);
        if (auto rewards = TableManager::Instance()->GetItemRewardList(item.ITEM_CODE)) UIFavorEffect::Open(*rewards, nullptr);
        GameManager::Instance()->Notify<UITopBar>(UITopBar::kNOTIFY::UpdateAssetsWithSfx);
        UICloset* c = closet.Get();
        if (c) c->Notify(UICloset::ClosetNoti::UpdateFavor);
        // Going from 3 to 2 redraws just this row. Going from 1 to 0 rebuilds the board, because
        // GetGiftData lists held gifts alone and the row has to vanish.
        if (DataManager::Instance()->GetItemQty(item.ITEM_CODE) <= 0)
        {
            if (c) c->UpdateBoard();
        }
        else if (UIGiftSlot* s = self.Get())
            s->Refresh();
    });
}

// ---------------------------------------------------------------- closet

void UICloset::Awake()
{
    platform::GameObject* go = GetGameObject();
    // Index 0 marks the costume tab and index 1 the gift tab; the fill methods read these marks to
    // see which board is on.
    m_ActiveObj[0] = FindOptional(go, "Tabs/CostumeTab/On");
    m_ActiveObj[1] = FindOptional(go, "Tabs/PresentTab/On");
    // Despite its name this grid is the parent of gift rows as well, so one kind must be cleared
    // before the other is filled.
    m_CostumeGrid = FindOptional(go, "Board/m_ScrollView/m_CostumeGrid");
    m_ScrollView = Comp<platform::ui::UIScrollView>(go, "Board/m_ScrollView");
    m_TipLabel = Comp<UILabel>(go, "Board/m_TipLabel");
    m_NoGiftRoot = FindOptional(go, "Board/m_NoGiftRoot");
    m_CharacterRoot = FindOptional(go, "m_CharacterRoot");
    m_CharacterNameTxt = Comp<UILabel>(go, "Favor/m_CharacterNameTxt");
    m_FavorFill = Comp<UISprite>(go, "Favor/Gauge/m_FavorFill");
    m_TempFavorTxt = Comp<UILabel>(go, "Favor/m_TempFavorTxt");
    m_MaxFavorObj = FindOptional(go, "Favor/m_MaxFavorObj");
    platform::Handle<UICloset> self(this);
    // Codes 2 to 5 map to places 0 to 3, so "SD_4" keeps its mark at index 2. The handler name
    // carries the code, and each handler captures its own button.
    for (int code = 2; code <= 5; ++code)
    {
        const std::string name = "SD_" + std::to_string(code);
        platform::Handle<platform::GameObject> button = FindOptional(go, "Characters/" + name);
        m_ActiveBtnObj[static_cast<size_t>(code - 2)] = FindOptional(go, "Characters/" + name + "/Active");
        platform::ui::RegisterHandler(this, "OnTouchSDButton_" + std::to_string(code), [self, button] {
            if (auto* c = self.Get()) c->OnTouchSDButton(button.Get());
        });
    }
    // Wraps a method without arguments in a handler that checks the closet's handle first.
    auto bind = [&](const char* name, void (UICloset::*fn)()) {
        platform::ui::RegisterHandler(this, name, [self, fn] {
            if (auto* c = self.Get()) (c->*fn)();
        });
    };
    bind("TouchCostumeButton", &UICloset::TouchCostumeButton);
    bind("TouchPresentButton", &UICloset::TouchPresentButton);
    bind("OnTouchClose", &UICloset::OnTouchClose);
    bind("OnTouchGoMission", &UICloset::OnTouchGoMission);
}

// Rows and character view come from pools, so they are handed back before the base class disposes
// of the layer they hang under.
void UICloset::DisposeObject()
{
    ClearCostumeRows();
    ClearGiftRows();
    ReleaseCharacter();
    SLayer::DisposeObject();
}

void UICloset::Show()
{
    // Opening starts with character 2, and the content is filled before the layer itself is shown.
    InitCharacterTexture(2);
    SLayer::Show();
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, EnumName(kBGM::CLOSET));
}

void UICloset::Notify(Enum code)
{
    // The code is matched by name, so a notification whose name ClosetNoti lacks is ignored.
    auto value = EnumInfoFor<ClosetNoti>().ValueOf(code.Name());
    if (!value) return;
    switch (static_cast<ClosetNoti>(*value))
    {
        case ClosetNoti::UpdateFavor: ShowFavor(); break;
        case ClosetNoti::RefreshCostume: GetCostumeData(); break;
        case ClosetNoti::RefreshGift: break;
        case ClosetNoti::UpdateCharCostume: UpdateCharacterCostume(); break;
    }
}

// Accepts 2 to 5. Another number is logged and leaves the present character in place, as m_CharIdx
// is set after the check.
void UICloset::InitCharacterTexture(int n)
{
    if (n < 2 || n > 5)
    {
        platform::Log::Error("closet: no main character " + std::to_string(n));
        return;
    }
    m_CharIdx = n;
    // The view is taken from the pool once and reused; switching characters just gives it new
    // data.
    if (!m_ClosetCharacter.Get())
    {
        PoolManager* pools = PoolManager::Instance();
        platform::GameObject* root = m_CharacterRoot.Get();
        if (!pools || !root) return;
        pools->Create<UICommonCharacter>(Constants::kPREFAB_UI_CHARACTER, 1);
        m_ClosetCharacter = pools->Pop<UICommonCharacter>(&root->GetTransform());
    }
    if (UICommonCharacter* view = m_ClosetCharacter.Get())
    {
        view->InitMyData(UICommonCharacter::CharacterType::CLOSET, UICommonCharacter::ReturnCharData(n, 0, 1));
        view->Show();
    }
    ShowFavor();
    SetLabel(m_CharacterNameTxt, Text(n));
    // Index i stands for code i + 2, so with n = 4 the mark at index 2 lights up and the others go
    // out.
    for (size_t i = 0; i < m_ActiveBtnObj.size(); ++i) Active(m_ActiveBtnObj[i], static_cast<int>(i) == n - 2);
    // Comes after m_CharIdx is set, because the rows are filtered by it.
    UpdateBoard();
}

// Takes the character's code from the button's name, the part after the first underscore: "SD_3"
// gives 3. A null button or an unusable name leaves 0, which is refused below.
void UICloset::OnTouchSDButton(platform::GameObject* button)
{
    PlaySfx(kSFX::CONFIRM, false);
    int code = 0;
    if (button)
    {
        const std::string& name = button->GetName();
        const size_t cut = name.find('_');
        if (cut != std::string::npos)
        {
            const std::string digits = name.substr(cut + 1);
            // At most 8 digits are accepted, so stoi cannot overflow an int. "SD_" and "SD_3a"
            // both fail here.
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit) && digits.size() < 9)
                code = std::stoi(digits);
        }
    }
    if (code <= 0)
    {
        platform::Log::Error("[ERROR!] Wrong index number");
        return;
    }
    // The character on show is refused before anything is cleared, so its board stays as it is.
    if (code == m_CharIdx)
    {
        platform::Log::Error("[ERROR!] Selected character has already been displayed.");
        return;
    }
    if (UICommonCharacter* view = m_ClosetCharacter.Get()) view->StopAllAnimation();
    ClearCostumeRows();
    ClearGiftRows();
    // A newly chosen character starts on the costume tab. This must be set before
    // InitCharacterTexture, whose UpdateBoard reads it.
    m_BoardType = BoardType::Clothings;
    InitCharacterTexture(code);
}

void UICloset::TouchCostumeButton()
{
    // Touching the open tab does nothing: no sound, no rebuild, no jump of the scroll position.
    if (m_BoardType == BoardType::Clothings) return;
    PlaySfx(kSFX::CONFIRM, false);
    m_BoardType = BoardType::Clothings;
    UpdateBoard();
}

void UICloset::TouchPresentButton()
{
    // Same rule as for the costume tab.
    if (m_BoardType == BoardType::Presents) return;
    PlaySfx(kSFX::CONFIRM, false);
    m_BoardType = BoardType::Presents;
    UpdateBoard();
}

void UICloset::ShowFavor()
{
    // Starts from the look of an unfilled gauge, percentage on and maximum mark off, and turns it
    // round at the end if the favour is full. Without this a switch from a full character would
    // keep the mark.
    Active(m_MaxFavorObj, false);
    if (platform::ui::UILabel* l = m_TempFavorTxt.Get()) l->GetGameObject()->SetActive(true);
    // The story record is just tested for presence; the favour value comes from GetFavorByCharIdx.
    const StoryData* story = DataManager::Instance()->UserStoryData();
    if (!story)
    {
        platform::Log::Error("null error!");
        return;
    }
    const int f = DataManager::Instance()->GetFavorByCharIdx(m_CharIdx);
    const CharacterData* row = TableManager::Instance()->GetCharacterData(m_CharIdx);
    const int m = row ? row->MAX_FAVOR : 0;
    // A maximum of 0 gives an empty gauge, not a division by zero.
    const float fill = UIFavorEffect::FavorFill(f, m);
    if (UISprite* s = m_FavorFill.Get()) s->SetFillAmount(fill);
    // The small addition makes up for float rounding: 28.99999 percent reads 29. Rounding down
    // keeps 99.6 at 99, so 100 does not appear early.
    SetLabel(m_TempFavorTxt, Format(1033, std::to_string(static_cast<int>(std::floor(fill * 100.0f + 1e-4f)))));
    // Without a table row m is 0, and the first test keeps a favour of 0 from counting as full.
    if (m > 0 && f >= m)
    {
        if (platform::ui::UILabel* l = m_TempFavorTxt.Get()) l->GetGameObject()->SetActive(false);
        Active(m_MaxFavorObj, true);
    }
}

void UICloset::ResetScroll()
{
    if (auto* sv = m_ScrollView.Get()) sv->ResetPosition();
}

// Rebuilds the whole list for the current tab and character. The tab marks must be switched before
// the fill call, because GetCostumeData and GetGiftData refuse to run while the other tab's mark
// is active.
void UICloset::UpdateBoard()
{
    platform::Log::Info(std::string("UpdateBoard: ") + EnumName(m_BoardType));
    Active(m_NoGiftRoot, false);
    ClearCostumeRows();
    ClearGiftRows();
    ResetScroll();
    const bool gifts = m_BoardType == BoardType::Presents;
    Active(m_ActiveObj[0], !gifts);
    Active(m_ActiveObj[1], gifts);
    SetLabel(m_TipLabel, Text(gifts ? 1159 : 1152));
    if (gifts)
        GetGiftData();
    else
        GetCostumeData();
}

namespace
{
// Rows are laid out 350 apart from y = 100.
void PlaceRow(SObject* row, size_t k)
{
    // Row 0 lies at 100, row 1 at -250 and row 2 at -600; x and z keep their values.
    platform::Transform& t = row->GetGameObject()->GetTransform();
    platform::Vec3 p = t.LocalPosition();
    p.y = 100.0f - 350.0f * static_cast<float>(k);
    t.SetLocalPosition(p);
}
}  // namespace

void UICloset::GetCostumeData()
{
    if (m_CharIdx <= 0)
    {
        platform::Log::Error("Wrong Character Index: " + std::to_string(m_CharIdx));
        return;
    }
    // Row callbacks call this directly, so a late answer may arrive when the gift tab is already
    // open. Both the board type and the mark are tested, so that costumes do not land among gifts.
    if (m_BoardType == BoardType::Presents || (m_ActiveObj[1].Get() && m_ActiveObj[1].Get()->IsActiveSelf()))
    {
        platform::Log::Warning(std::string("Different board is on: ") + EnumName(m_BoardType));
        return;
    }
    platform::Log::Info("GetCostumeData");
    // Needed for the direct calls, where the old rows are still in place and would otherwise be
    // doubled.
    ClearCostumeRows();
    platform::GameObject* grid = m_CostumeGrid.Get();
    if (!grid) return;
    std::vector<ItemData> rows;
    // Costumes not owned are listed too, since this is where they are bought.
    for (const ItemData& item : TableManager::Instance()->GetItemDatas(static_cast<int>(ItemData::kTYPE::Clothes)))
        if (item.CHAR_CODE == m_CharIdx) rows.push_back(item);
    PoolManager* pools = PoolManager::Instance();
    pools->Create<UICostumeSlot>(Constants::kPREFAB_UI_COSTUME_SLOT, 1);
    for (size_t k = 0; k < rows.size(); ++k)
    {
        UICostumeSlot* row = pools->Pop<UICostumeSlot>(&grid->GetTransform());
        // If the pool gives no row, the list ends there and the rows already placed stay.
        if (!row) break;
        // The slot copies the item, so the pointer into the local vector is not kept.
        row->InitCostumeSlot(&rows[k]);
        PlaceRow(row, k);
        row->Show();
        // The handle is kept so that ClearCostumeRows can return the row to its pool.
        m_CostumeList.emplace_back(row);
    }
    // Any rebuild brings the list back to its start, also the one after a costume is put on.
    ResetScroll();
}

void UICloset::GetGiftData()
{
    if (m_CharIdx <= 0)
    {
        platform::Log::Error("Wrong Character Index: " + std::to_string(m_CharIdx));
        return;
    }
    // The mirror of the test in GetCostumeData, here refusing to run while the costume tab is on.
    if (m_BoardType == BoardType::Clothings || (m_ActiveObj[0].Get() && m_ActiveObj[0].Get()->IsActiveSelf()))
    {
        platform::Log::Warning(std::string("Different board is on: ") + EnumName(m_BoardType));
        return;
    }
    platform::Log::Info("GetGiftData");
    ClearGiftRows();
    std::vector<ItemData> rows;
    DataManager* data = DataManager::Instance();
    // A gift with quantity 0 is left out, unlike a costume, because gifts are used here and not
    // bought.
    for (const ItemData& item : TableManager::Instance()->GetItemDatas(static_cast<int>(ItemData::kTYPE::Gift)))
        if (item.CHAR_CODE == m_CharIdx && data->GetItemQty(item.ITEM_CODE) > 0) rows.push_back(item);
    // With nothing to give, the notice takes the place of the list and no row is taken from the
    // pool.
    if (rows.empty())
    {
        platform::Log::Info("User Has Zero Gift Item.");
        Active(m_NoGiftRoot, true);
        return;
    }
    Active(m_NoGiftRoot, false);
    platform::GameObject* grid = m_CostumeGrid.Get();
    if (!grid) return;
    PoolManager* pools = PoolManager::Instance();
    pools->Create<UIGiftSlot>(Constants::kPREFAB_UI_GIFT_SLOT, 3);
    for (size_t k = 0; k < rows.size(); ++k)
    {
        UIGiftSlot* row = pools->Pop<UIGiftSlot>(&grid->GetTransform());
        if (!row) break;
        // Rows carry their position in the name while on the board, the first being
        // "UIGiftSlot_0"; ClearGiftRows takes it off again.
        row->GetGameObject()->SetName("UIGiftSlot_" + std::to_string(k));
        row->InitGiftSlot(&rows[k]);
        PlaceRow(row, k);
        row->Show();
        m_GiftList.emplace_back(row);
    }
    ResetScroll();
}

// A handle that no longer finds its row is skipped. Emptying the list afterwards keeps a row from
// being returned to the pool twice.
void UICloset::ClearCostumeRows()
{
    for (auto& h : m_CostumeList)
        if (UICostumeSlot* row = h.Get()) row->DisposeObject();
    m_CostumeList.clear();
}

void UICloset::ClearGiftRows()
{
    for (auto& h : m_GiftList)
        if (UIGiftSlot* row = h.Get())
        {
            // The numbered name is replaced before the row goes back, so pooled rows do not keep
            // an old position.
            row->GetGameObject()->SetName("UIGiftSlot(Clone)");
            row->DisposeObject();
        }
    m_GiftList.clear();
    ResetScroll();
}

// Adds to the total for code 1 or 2 and reports whether the code was one of them: code 1 with 5
// raises the lawful total by 5, code 0 changes nothing and returns false.
bool UICloset::AddTendency(int stCode, int qty)
{
    if (stCode == 1)
        a_TotalLawQty += qty;
    else if (stCode == 2)
        a_TotalChaotivQty += qty;
    else
        return false;
    return true;
}

// Adds to both totals at once, for amounts already split by kind.
void UICloset::SaveIncreaseTendency(int lawful, int chaotic)
{
    a_TotalLawQty += lawful;
    a_TotalChaotivQty += chaotic;
}

void UICloset::ShowSpeechBubble()
{
    if (UICommonCharacter* view = m_ClosetCharacter.Get()) view->OnClickCharacter();
}

void UICloset::UpdateCharacterCostume()
{
    // The view's data is not set again here; showing it once more is the whole update.
    if (UICommonCharacter* view = m_ClosetCharacter.Get()) view->Show();
}

void UICloset::PrintToast(const std::string& message, bool positive)
{
    // While the last toast made here is still visible, a new message is dropped, not queued.
    if (UIToast* last = a_Toast.Get(); last && last->IsStripVisible()) return;
    UIToast* toast = PoolManager::Instance()->Pop<UIToast>();
    if (!toast) return;
    toast->SetToast(message, positive, false, nullptr, 0);
    a_Toast = toast;
}

// Animations stop before the view goes back to the pool. The handle is emptied, so a second call,
// as when DisposeObject follows a close, does nothing.
void UICloset::ReleaseCharacter()
{
    if (UICommonCharacter* view = m_ClosetCharacter.Get())
    {
        view->StopAllAnimation();
        view->DisposeObject();
    }
    m_ClosetCharacter = nullptr;
}

void UICloset::OnTouchClose()
{
    PlaySfx(kSFX::BACK, true);
    // Resets the tab so that the closet opens on costumes next time.
    m_BoardType = BoardType::Clothings;
    ReleaseCharacter();
    // The totals are copied out before Pop, which may dispose of this closet; no member is used
    // after it.
    const int lawful = a_TotalLawQty;
    const int chaotic = a_TotalChaotivQty;
    GameManager* gm = GameManager::Instance();
    gm->Pop<UICloset>();
    gm->Show<UILobby>();
    // The lobby receives the gains once it is shown.
    if (UILobby* lobby = gm->GetObject<UILobby>()) lobby->CheckTendencyOpen(lawful, chaotic);
}

void UICloset::OnTouchGoMission()
{
    PlaySfx(kSFX::CONFIRM, false);
    ReleaseCharacter();
    // Copied before Pop for the same reason as in OnTouchClose.
    const int lawful = a_TotalLawQty;
    const int chaotic = a_TotalChaotivQty;
    GameManager* gm = GameManager::Instance();
    gm->Pop<UICloset>();
    // The interrogation setup is closed too if it is open, so that it does not remain beneath the
    // missions.
    if (gm->HasKey<UIInterrogateSetting>()) gm->Pop<UIInterrogateSetting>();
    // The visit's gains wait in the lobby for the map, whichever way the closet was left.
    if (UILobby* lobby = gm->GetObject<UILobby>()) lobby->CheckTendencyOpen(lawful, chaotic);
    // A mission layer that already exists is reused. The second HasKey test tells whether the push
    // worked.
    if (!gm->HasKey<UIDutyMission>()) gm->Push<UIDutyMission>(Constants::kPREFAB_UI_MISSION);
    if (!gm->HasKey<UIDutyMission>())
    {
        platform::Log::Error("the duty missions cannot open; back to the lobby");
        // The closet is gone by now, so a failed push falls back to the lobby instead of leaving
        // the player without a screen.
        gm->Show<UILobby>();
        return;
    }
    // The lobby is hidden after the mission layer is known to exist.
    gm->Hide<UILobby>();
    gm->Show<UIDutyMission>();
}
