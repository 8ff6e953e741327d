/*
 * Lists the shop table's offered rows as pooled slots on one of three tabs and turns a tap on a
 * slot into a purchase. ShowTab is the centre: it returns the old slots to their pools, pops and
 * fills new ones, places them and marks the tab; taps and notifications both end there. Purchase
 * is static and also works with no shop open, so it looks the shop up when it needs it and copes
 * with finding none. Initialization may hide the top bar's tendency and lift the bar over a story,
 * and OnEscapeEvent and DisposeObject undo those two changes.
 */
#include "shell/UIShop.h"

#include <cmath>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/UILobbyNav.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "services/IAPManager.h"
#include "services/TapjoyManager.h"
#include "services/UIAdButtons.h"
#include "shell/PopupManager.h"
#include "shell/ShopOffer.h"
#include "shell/UIPackageOffers.h"
#include "shell/UIShopSlots.h"
#include "shell/UIToast.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story_screens/UIViewChance.h"

namespace
{
using platform::ui::FindOptional;

// Gives null when either the node or the component on it is missing, so members filled through it
// must be checked before use.
template <class T>
T* Optional(platform::GameObject* root, const std::string& name)
{
    platform::GameObject* go = FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}
void Sfx(kSFX sfx, bool fromBundle)
{
    // Without a sound manager the call is silently dropped, so sounds never decide whether a shop
    // action goes through.
    if (!SoundManager::HasInstance()) return;
    if (fromBundle)
        SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(sfx));
    else
        SoundManager::Instance()->PlayEffect(Enum(sfx));
}
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
bool IsStrengthFull()
{
    // Holding exactly the table's limit already counts as full.
    return DataManager::Instance()->GetItemQty(static_cast<int>(kITEM::STRENGTH)) >=
           TableManager::Instance()->GetValue(30036);
}
void Toast(int textCode, bool good, bool local)
{
    // When the pool hands out no toast the message is skipped.
    if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(textCode, good, false, nullptr, 0, local);
}
// After a purchase the shown tab is built again, so sold-out products leave it.
void RebuildShownTab()
{
    UIShop* shop = GameManager::Instance()->GetObject<UIShop>();
    if (!shop || shop->m_Tab == ShopData::kTAB::None) return;
    // Tab values 1 to 3 map to notify codes 0 to 2: tab 2 gives code 1, ShowSingleItem. Changing
    // the order of either enum breaks this, and CurrentTab counts the same way.
    shop->Notify(Enum(static_cast<UIShop::kNOTIFY>(static_cast<int>(shop->m_Tab) - 1)));
}
}  // namespace

// Finds the template's nodes, binds the button handlers and creates the slot pools, but fills no
// tab; that waits for a Show notification or a tap. A node the template lacks leaves its member
// null or at its default.
void UIShop::Initialization()
{
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_SpriteOfPackageOn = FindOptional(go, "Tabs/Package/On");
    m_SpriteOfSingleItemTabOn = FindOptional(go, "Tabs/SingleItem/On");
    m_SpriteOfStrengthTabOn = FindOptional(go, "Tabs/Strength/On");
    m_PackageTabLabel = Optional<UILabel>(go, "Tabs/Package/Label");
    m_SingleItemTabLabel = Optional<UILabel>(go, "Tabs/SingleItem/Label");
    m_StrengthTabLabel = Optional<UILabel>(go, "Tabs/Strength/Label");
    // The two tab colours are read from marker widgets; without a marker the header's default
    // colour stays.
    if (platform::GameObject* on = FindOptional(go, "Tabs/OnColor"))
        if (auto* w = on->GetComponent<UIWidget>()) m_TabOnColor = w->GetColor();
    if (platform::GameObject* off = FindOptional(go, "Tabs/OffColor"))
        if (auto* w = off->GetComponent<UIWidget>()) m_TabOffColor = w->GetColor();
    m_ScrollView = Optional<UIScrollView>(go, "m_ScrollView");
    m_GridOfPackage = FindOptional(go, "m_ScrollView/m_GridOfPackage");
    m_GridOfSingleItem = Optional<UIGrid>(go, "m_ScrollView/m_GridOfSingleItem");
    m_GridOfStrength = Optional<UIGrid>(go, "m_ScrollView/m_GridOfStrength");
    // An ad component already on the node is reused, and one is added only when there is none.
    if (platform::GameObject* ad = FindOptional(go, "m_RewardedAd"))
        m_RewardedAd = ad->GetComponent<UIRewardedAd>() ? ad->GetComponent<UIRewardedAd>() : ad->AddComponent<UIRewardedAd>();

    // Handlers hold a handle instead of a bare pointer, so a call that arrives after the shop is
    // gone finds null and does nothing.
    platform::Handle<UIShop> self(this);
    auto bind = [this, self](const char* name, auto fn) {
        RegisterHandler(this, name, [self, fn] {
            if (UIShop* shop = self.Get()) fn(shop);
        });
    };
    bind("OnTouchPackageTab", [](UIShop* s) { s->OnTouchTab(ShopData::kTAB::Package); });
    bind("OnTouchSingleItemTab", [](UIShop* s) { s->OnTouchTab(ShopData::kTAB::SingleItem); });
    bind("OnTouchStrengthTab", [](UIShop* s) { s->OnTouchTab(ShopData::kTAB::Strength); });
    bind("OnTouchOfferwall", [](UIShop* s) { s->OnTouchOfferwall(); });
    bind("OnTouchViewChance", [](UIShop* s) { s->OnTouchViewChance(); });
    bind("OnEscapeEvent", [](UIShop* s) { s->OnEscapeEvent(); });

    auto* pools = PoolManager::Instance();
    // The pools must exist before ShowTab pops its first slot.
    pools->Create<UIShopItemSlot>(Constants::kPREFAB_UI_SHOP_ITEM_SLOT, 1);
    pools->Create<UIShopPackageSlot>(Constants::kPREFAB_UI_SHOP_PACKAGE_SLOT, 1);
    Sfx(kSFX::SHOP, true);
    GameManager* gm = GameManager::Instance();
    if (UITopBar* bar = gm->GetObject<UITopBar>(); bar && gm->IsActive<UITopBar>() && bar->IsActiveTendency())
    {
        // Set only when the shop itself hides the tendency, so closing does not show one that was
        // already hidden.
        m_IsNeedTendendcy = true;
        gm->Notify<UITopBar>(Enum(UITopBar::kNOTIFY::HideTendency));
    }
    if (StoryManager::HasInstance() && StoryManager::Instance()->IsPlay()) LiftOverStory();
    CheckNetwork();
}

void UIShop::LiftOverStory()
{
    // A shop at depth 100 gets offset 245 and lands on 345. The bar is raised by the same 245,
    // which keeps its distance to the shop; at 345 or higher nothing moves.
    const int offset = kDEPTH_IN_STORY - Depth();
    if (offset <= 0) return;
    // The shop is destroyed when it closes: its own panels need not be put back.
    PanelLift().Raise(this, offset);
    GameManager* gm = GameManager::Instance();
    if (gm->HasKey<UITopBar>()) m_BarLift.Raise(gm->GetObject<UITopBar>(), offset);
}

void UIShop::CheckNetwork()
{
    if (platform::device::InternetReachability() != platform::device::NetworkReachability::NotReachable) return;
    // The shop cannot sell offline: its confirm closes the shop rather than asking forever.
    platform::Handle<UIShop> self(this);
    PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [self] {
        if (UIShop* shop = self.Get()) shop->OnEscapeEvent();
    });
}

void UIShop::Show()
{
    SLayer::Show();
    Sfx(kSFX::ENTERSHOP, true);
}

void UIShop::OnApplicationFocus(bool focus)
{
    // Only regaining focus matters: the ad button's state may be stale after time spent outside
    // the game.
    if (!focus) return;
    if (UIRewardedAd* ad = m_RewardedAd.Get()) ad->SetMyState();
}

void UIShop::Notify(Enum code)
{
    // Codes are matched by name, not by number, and a name that kNOTIFY does not have is ignored.
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (!value) return;
    m_IsNoti = true;
    switch (static_cast<kNOTIFY>(*value))
    {
        case kNOTIFY::ShowPackage: ShowTab(ShopData::kTAB::Package); break;
        case kNOTIFY::ShowSingleItem: ShowTab(ShopData::kTAB::SingleItem); break;
        case kNOTIFY::ShowStrength: ShowTab(ShopData::kTAB::Strength); break;
        case kNOTIFY::RefreshPrice:
            // Prices change in place: the slots, their order and the scroll position stay as they
            // are. Handles whose slot is gone are skipped.
            for (auto& h : m_List)
                if (UIShopBaseSlot* slot = h.Get()) slot->UpdatePrice();
            break;
        case kNOTIFY::UpdateSoldOut: break;
        case kNOTIFY::UpdatePosition:
            if (m_GridOfSingleItem) m_GridOfSingleItem->Reposition();
            if (m_GridOfStrength) m_GridOfStrength->Reposition();
            if (m_ScrollView) m_ScrollView->ResetPosition();
            break;
    }
    m_IsNoti = false;
}

void UIShop::OnTouchTab(ShopData::kTAB tab)
{
    // Tapping the tab already shown neither rebuilds it nor plays a sound.
    if (tab == m_Tab && !m_IsNoti) return;
    ShowTab(tab);
    Sfx(kSFX::CONFIRM, false);
}

// Stacks slots of different heights from the top down with a gap of 20 between edges. Positions
// are slot centres, the first at 0, so each step needs half the difference between two
// neighbouring heights.
std::vector<float> UIShop::PackagePositions(const std::vector<float>& heights)
{
    std::vector<float> out;
    int previous = 0;
    float y = 0;
    for (float h : heights)
    {
        const int whole = static_cast<int>(h);
        // Heights 100, 200, 100 give 0, -170, -340: the first slot ends at -50, the second spans
        // -70 to -270 and the third starts at -290.
        const float centre = previous == 0 ? 0.0f : static_cast<float>(whole - previous) * -0.5f;
        out.push_back(centre + y);
        // Leaves y where the next centre would be if the next slot were as tall as this one; the
        // half difference then corrects it.
        y -= h - centre + 20;
        previous = whole;
    }
    return out;
}

void UIShop::ReturnSlots()
{
    // DisposeObject is virtual and pushes each slot into the pool of its own type, so a mixed list
    // would also be sorted correctly. Clearing the list then drops handles to slots the pool may
    // hand out again.
    for (auto& h : m_List)
        if (UIShopBaseSlot* slot = h.Get()) slot->DisposeObject();
    m_List.clear();
}

void UIShop::ShowTab(ShopData::kTAB tab)
{
    const int t = static_cast<int>(tab);
    // A value outside 1 to 3 empties the list and builds nothing.
    if (t < 1 || t > 3)
    {
        ReturnSlots();
        RefreshTabButtons();
        return;
    }
    // Show plays the entrance sound, so it runs only when the shop is not yet active and not on
    // each tab change.
    if (!GetGameObject()->IsActiveSelf()) Show();
    platform::Transform* parent = nullptr;
    if (tab == ShopData::kTAB::Package && m_GridOfPackage) parent = &m_GridOfPackage->GetTransform();
    if (tab == ShopData::kTAB::SingleItem && m_GridOfSingleItem) parent = &m_GridOfSingleItem->GetGameObject()->GetTransform();
    if (tab == ShopData::kTAB::Strength && m_GridOfStrength) parent = &m_GridOfStrength->GetGameObject()->GetTransform();
    // Returned before the loop pops, so the same slots can serve the new tab.
    ReturnSlots();
    auto* pools = PoolManager::Instance();
    std::vector<float> heights;
    for (const ShopData& row : TableManager::Instance()->GetShopDatas(tab))
    {
        if (!ShopOffer::IsOffered(row)) continue;
        UIShopBaseSlot* slot = tab == ShopData::kTAB::Package ? static_cast<UIShopBaseSlot*>(pools->Pop<UIShopPackageSlot>(parent))
                                                              : static_cast<UIShopBaseSlot*>(pools->Pop<UIShopItemSlot>(parent));
        if (!slot) continue;
        // UpdateUI has to come before GetHeight: a package slot takes its size from the sprite set
        // there.
        slot->UpdateUI(row);
        m_List.emplace_back(slot);
        // Heights grow in step with m_List, so index i means the same slot in both; rows skipped
        // above enter neither. Item tabs are laid out by their grids and need no height.
        heights.push_back(tab == ShopData::kTAB::Package ? slot->GetHeight() : 0.0f);
    }
    if (tab == ShopData::kTAB::Package)
    {
        const std::vector<float> ys = PackagePositions(heights);
        for (size_t i = 0; i < m_List.size(); ++i)
            if (UIShopBaseSlot* slot = m_List[i].Get()) slot->GetGameObject()->GetTransform().SetLocalPosition({0, ys[i], 0});
    }
    if (m_ScrollView) m_ScrollView->ResetPosition();
    if (tab == ShopData::kTAB::SingleItem && m_GridOfSingleItem) m_GridOfSingleItem->Reposition();
    if (tab == ShopData::kTAB::Strength && m_GridOfStrength) m_GridOfStrength->Reposition();
    // Set before the buttons are refreshed, because RefreshTabButtons compares each tab with
    // m_Tab.
    m_Tab = tab;
    RefreshTabButtons();
}

void UIShop::RefreshTabButtons()
{
    auto mark = [this](platform::GameObject* on, platform::ui::UILabel* label, ShopData::kTAB tab) {
        if (on) on->SetActive(m_Tab == tab);
        if (label) label->SetColor(m_Tab == tab ? m_TabOnColor : m_TabOffColor);
    };
    mark(m_SpriteOfPackageOn, m_PackageTabLabel, ShopData::kTAB::Package);
    mark(m_SpriteOfSingleItemTabOn, m_SingleItemTabLabel, ShopData::kTAB::SingleItem);
    mark(m_SpriteOfStrengthTabOn, m_StrengthTabLabel, ShopData::kTAB::Strength);
}

std::vector<UIShopBaseSlot*> UIShop::Slots() const
{
    std::vector<UIShopBaseSlot*> out;
    for (auto& h : m_List)
        if (UIShopBaseSlot* slot = h.Get()) out.push_back(slot);
    return out;
}

// ---------------------------------------------------------------- buying

void UIShop::ShowMaxStrengthToast(platform::Handle<UIToast>& remembered)
{
    // The caller keeps the handle between calls. A toast that is gone or no longer visible does
    // not block a new one, and the handle changes only when a new toast was obtained.
    if (UIToast* last = remembered.Get(); last && last->GetGameObject()->IsActiveInHierarchy()) return;
    UIToast* toast = PoolManager::Instance()->Pop<UIToast>();
    if (!toast) return;
    toast->SetToast(1014, false, false, nullptr, 0, false);
    remembered = toast;
}

// Checks the offer first, as a slot on screen may be older than the current state. Rows with a
// payment item go through NetworkManager, the rest through the store.
void UIShop::Purchase(const ShopData& row)
{
    if (!ShopOffer::IsOffered(row))
    {
        platform::Log::Info("shop row " + std::to_string(row.INDEX) + " is not on offer; not bought");
        return;
    }
    GameManager* gm = GameManager::Instance();
    const bool inGame = row.PAYMENT && row.PAYMENT->ITEM_CODE != 0;
    if (inGame)
    {
        const ItemQtyData price = *row.PAYMENT;
        // Funds are checked before strength, so a player short of both sees the lack toast.
        if (DataManager::Instance()->GetItemQty(price.ITEM_CODE) < price.QTY)
        {
            if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
                toast->SetLackToast(Bundle(1015), UIToast::MoveType::SingleItem, 0);
            return;
        }
        // Matches the text anywhere in the name, so the whole family of such rows is refused while
        // strength is full.
        if (row.LOG_NAME.find("lb_ap") != std::string::npos && IsStrengthFull())
        {
            if (UIShop* shop = gm->GetObject<UIShop>()) ShowMaxStrengthToast(shop->m_CommonToast);
            return;
        }
        // The callback holds its own copy of the row and does not depend on the caller's
        // reference. Toast, event, reward popup and rebuild all wait for it, and the rebuild does
        // nothing if the shop has closed.
        NetworkManager::Instance()->ReqPurchaseByPin(row.INDEX, "", price.ITEM_CODE, price.QTY, [row] {
            Sfx(kSFX::PURCHASE, true);
            if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
                toast->SetToast(TextManager::FormatText(Bundle(7007), {Bundle(row.INDEX)}), true, false, nullptr, 0);
            EventManager::Instance()->PurchaseShopItemEvent(row.INDEX);
            PopupManager::Instance()->RewardPopup(row.REWARD, PopupManager::RewardType::ShopPurchase, nullptr, nullptr);
            RebuildShownTab();
        });
        return;
    }
    // Whole names are compared on purpose of the rule: a prefix test for lb_pack_1 would also
    // catch lb_pack_12.
    if ((row.LOG_NAME == "lb_pack_1" || row.LOG_NAME == "lb_pack_15") && IsStrengthFull())
    {
        if (UIShop* shop = gm->GetObject<UIShop>()) ShowMaxStrengthToast(shop->m_CommonToast);
        // The purchase may come from the package list instead of the shop, so whichever of the two
        // exists shows the message.
        if (UIPackageListPopup* list = gm->GetObject<UIPackageListPopup>()) list->PrintMaxAPToast();
        return;
    }
    auto start = [row] {
        if (!IAPManager::Instance()->Purchase(row))
        {
            Toast(8019, false, true);
            return false;
        }
        return true;
    };
    if (row.LOG_NAME == "lb_ads_free")
    {
        // This row asks first: the popup carries the store price, and the store is started from
        // its callback after Purchase has returned.
        PopupManager::Instance()->TwoBtnStringPopup(Bundle(7114), Bundle(7115), "", Bundle(1008),
                                                    IAPManager::Instance()->GetProductPriceString(row.AOS_ID), true,
                                                    [start] { start(); }, nullptr);
        return;
    }
    if (start()) EventManager::Instance()->PurchaseShopItemEvent(row.INDEX);
}

void UIShop::OnTouchOfferwall()
{
    Sfx(kSFX::PURCHASE, true);
    TapjoyManager::Instance()->ShowOfferwall([](int reward) {
        // A reward of zero or less sends no request.
        if (reward > 0) NetworkManager::Instance()->ReqOfferwall(kOFFERWALL_NAME, reward);
    });
}

void UIShop::OnTouchViewChance()
{
    Sfx(kSFX::CONFIRM, false);
    GameManager* gm = GameManager::Instance();
    // The key check keeps a second tap from pushing the popup twice.
    if (!gm->HasKey<UIViewChance>()) gm->Push<UIViewChance>(Constants::kPREFAB_UI_POPUP_VIEW_CHANCE);
}

void UIShop::OnEscapeEvent()
{
    Sfx(kSFX::BACK, true);
    GameManager* gm = GameManager::Instance();
    if (m_IsNeedTendendcy)
    {
        m_IsNeedTendendcy = false;
        gm->Notify<UITopBar>(Enum(UITopBar::kNOTIFY::ShowTendency));
    }
    if (gm->IsActive<UILobbyNav>()) gm->Notify<UILobbyNav>(Enum(UILobbyNav::kNOTIFY::CheckPhoneOpen));
    // Comes last because popping closes this very shop; no member may be used after it.
    gm->Pop<UIShop>();
}

void UIShop::DisposeObject()
{
    // The slots sit under the shop's own grids, so they go back to their pools before the base
    // class disposes of the screen.
    ReturnSlots();
    m_BarLift.Restore();
    SLayer::DisposeObject();
}
