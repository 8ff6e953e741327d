/*
 * Fills the shop's two kinds of slot, single item and package, from a table row and passes a tap
 * on to UIShop::Purchase. A slot is pooled: Awake finds its nodes, UpdateUI copies a row into
 * m_Data and redraws, UpdatePrice rereads the store price for that row, and DisposeObject returns
 * the slot to its pool. Because slots are reused, UpdateUI has to reset what the previous row left
 * behind.
 */
#include "shell/UIShopSlots.h"

#include <charconv>

#include "frame/PoolManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "services/IAPManager.h"
#include "shell/ShopOffer.h"
#include "shell/UIShop.h"

namespace
{
using platform::ui::FindOptional;
using platform::ui::UILabel;
using platform::ui::UISprite;

// Null when the node or its component is missing; the helpers below accept that null, so a
// template may leave parts out.
template <class T>
T* Optional(platform::GameObject* root, const std::string& name)
{
    platform::GameObject* go = FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}
void SetLabel(UILabel* label, const std::string& text)
{
    if (label) label->SetText(text);
}
void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
}  // namespace

// ---------------------------------------------------------------- base

void UIShopBaseSlot::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_SpriteOfIcon = Optional<UISprite>(go, "m_SpriteOfIcon");
    m_RootOfSoldOut = FindOptional(go, "m_RootOfSoldOut");
    m_LabelOfMaxCount = Optional<UILabel>(go, "m_LabelOfMaxCount");
    // The handler goes through a handle, so a tap that arrives after the slot is destroyed does
    // nothing.
    platform::Handle<UIShopBaseSlot> self(this);
    platform::ui::RegisterHandler(this, "OnTouchPurcase", [self] {
        if (UIShopBaseSlot* slot = self.Get()) slot->OnTouchPurcase();
    });
}

void UIShopBaseSlot::OnTouchPurcase()
{
    // A copy: the purchase may rebuild the list this slot belongs to.
    const ShopData row = m_Data;
    UIShop::Purchase(row);
}

// Shows how many were bought out of how many allowed, or hides the label for rows without a limit.
void UIShopBaseSlot::UpdateMaxPurchaseCount()
{
    if (!m_LabelOfMaxCount) return;
    const bool limited = m_Data.MAX_PURCHASE != 0 || m_Data.DAILY_MAX_PURCHASE != 0;
    // Rows 310 and 311 keep the label hidden even when they have a limit.
    if (!limited || m_Data.INDEX == 310 || m_Data.INDEX == 311)
    {
        m_LabelOfMaxCount->GetGameObject()->SetActive(false);
        return;
    }
    IAPManager* iap = IAPManager::Instance();
    m_LabelOfMaxCount->GetGameObject()->SetActive(true);
    // The total limit wins when a row has both. With MAX_PURCHASE 3 and one bought, the text
    // receives 1 and 3; the daily text counts purchases against the current time instead.
    if (m_Data.MAX_PURCHASE != 0)
        SetLabel(m_LabelOfMaxCount,
                 TextManager::FormatText(Bundle(1037), {std::to_string(iap->GetPurchasedCount(m_Data.AOS_ID)),
                                                        std::to_string(m_Data.MAX_PURCHASE)}));
    else
        SetLabel(m_LabelOfMaxCount,
                 TextManager::FormatText(Bundle(1036),
                                         {std::to_string(iap->GetDailyPurchaseCount(m_Data.AOS_ID, ShopOffer::NowMs())),
                                          std::to_string(m_Data.DAILY_MAX_PURCHASE)}));
}

// ---------------------------------------------------------------- item slot

void UIShopItemSlot::Awake()
{
    // The base part binds the buy handler and finds the shared nodes, so it must be called here.
    UIShopBaseSlot::Awake();
    platform::GameObject* go = GetGameObject();
    m_LabelOfName = Optional<UILabel>(go, "m_LabelOfName");
    m_LabelOfCashPrice = Optional<UILabel>(go, "m_LabelOfCashPrice");
    m_LabelOfPinPrice = Optional<UILabel>(go, "m_LabelOfPinPrice");
    m_LabelOfDiscount = Optional<UILabel>(go, "m_LabelOfDiscount");
    m_LabelOfBonus = Optional<UILabel>(go, "m_LabelOfBonus");
    m_SpriteOfPD = Optional<UISprite>(go, "m_SpriteOfPD");
    m_CashPriceRoot = FindOptional(go, "m_CashPriceRoot");
    m_PinPriceRoot = FindOptional(go, "m_PinPriceRoot");
    m_BonusRoot = FindOptional(go, "m_BonusRoot");
    m_AdInfoRoot = FindOptional(go, "m_AdInfoRoot");
}

// Pushes under its own type, matching the pool that ShowTab pops item slots from.
void UIShopItemSlot::DisposeObject() { PoolManager::Instance()->Push<UIShopItemSlot>(this); }

// Reads a text of the form "300 + 50" and returns the second number as a percentage of the first,
// cut to a whole number: 50 / 300 gives 16. Any other form returns nothing instead of a wrong
// figure.
std::optional<int> UIShopItemSlot::BonusPercent(const std::string& text)
{
    const auto plus = text.find(" + ");
    if (plus == std::string::npos) return std::nullopt;
    auto whole = [](std::string_view s) -> std::optional<long long> {
        long long v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole piece must be digits, with an optional minus sign: "1,000" stops at the comma
        // and is refused, as are an empty piece and a number too large for long long.
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
        return v;
    };
    auto a = whole(std::string_view(text).substr(0, plus));
    // Skips the three characters of the separator, blanks included, since from_chars does not
    // accept leading blanks.
    auto b = whole(std::string_view(text).substr(plus + 3));
    // Refusing a first number of zero or less also rules out a division by zero.
    if (!a || !b || *a <= 0) return std::nullopt;
    return static_cast<int>(static_cast<double>(*b) / static_cast<double>(*a) * 100.0);
}

void UIShopItemSlot::UpdateUI(const ShopData& data)
{
    // The slot keeps its own copy, which later price updates and the buy button work from.
    m_Data = data;
    Show();
    GetGameObject()->SetName(std::to_string(data.SORT_ORDER));
    // A reused slot must not keep the band, discount or name of the row it showed before, a broken row included.
    SetActive(m_BonusRoot, false);
    SetActive(m_AdInfoRoot, false);
    SetLabel(m_LabelOfDiscount, "");
    SetLabel(m_LabelOfName, Bundle(data.INDEX));
    if (data.AOS_ID.empty())
    {
        platform::Log::Error("SHOP ID NOT FOUND");
        return;
    }
    // A payment with item code 0 counts as none, the same test Purchase uses, so the price shown
    // matches the way the row is paid. Exactly one of the two price roots is switched on.
    const bool inGame = data.PAYMENT && data.PAYMENT->ITEM_CODE != 0;
    SetActive(m_PinPriceRoot, inGame);
    SetActive(m_CashPriceRoot, !inGame);
    if (inGame)
        SetLabel(m_LabelOfPinPrice, std::to_string(data.PAYMENT->QTY));
    else
    {
        SetLabel(m_LabelOfCashPrice, IAPManager::Instance()->GetProductPriceString(data.AOS_ID));
        if (data.INDEX == ShopOffer::kAD_REMOVE_INDEX)
            SetActive(m_AdInfoRoot, true);
        else if (data.INDEX >= 250 && data.INDEX <= 253)
        {
            SetActive(m_BonusRoot, true);
            // The four bonus texts follow the row numbers: row 252 takes text 7103.
            const std::string bonus = Bundle(7101 + (data.INDEX - 250));
            SetLabel(m_LabelOfBonus, bonus);
            // If the bonus text cannot be read as two numbers, the discount label stays blank from
            // the reset above.
            if (std::optional<int> percent = BonusPercent(bonus))
                SetLabel(m_LabelOfDiscount, TextManager::FormatText(Bundle(7100), {std::to_string(*percent)}));
        }
    }
    // The picture is that of the first reward item; a row without rewards uses its own index.
    if (m_SpriteOfPD)
        SpriteManager::Instance()->UpdateItem(m_SpriteOfPD, data.REWARD.empty() ? data.INDEX : data.REWARD.front().ITEM_CODE,
                                              false);
}

void UIShopItemSlot::UpdatePrice()
{
    // Only store prices can change while a slot is shown; a price paid in items comes from the row
    // itself and is left alone.
    if (m_Data.AOS_ID.empty() || (m_Data.PAYMENT && m_Data.PAYMENT->ITEM_CODE != 0)) return;
    SetLabel(m_LabelOfCashPrice, IAPManager::Instance()->GetProductPriceString(m_Data.AOS_ID));
}

// ---------------------------------------------------------------- package slot

void UIShopPackageSlot::Awake()
{
    UIShopBaseSlot::Awake();
    platform::GameObject* go = GetGameObject();
    m_SpriteOfPackage = Optional<UISprite>(go, "m_SpriteOfPackage");
    m_BoxCollider = go->GetComponent<platform::ui::BoxCollider>();
    m_PriceLabel = Optional<UILabel>(go, "m_PriceLabel");
    m_PriceRoot = FindOptional(go, "m_PriceRoot");
    // The three price positions are the template's: its PricePos0..2 markers.
    for (int i = 0; i < 3; ++i)
        if (platform::GameObject* mark = FindOptional(go, "PricePos" + std::to_string(i)))
            m_PriceLabelPos[i] = mark->GetTransform().LocalPosition();
}

void UIShopPackageSlot::DisposeObject() { PoolManager::Instance()->Push<UIShopPackageSlot>(this); }

// Valid for the current row only after UpdateUI has resized the collider; 0 without a collider.
// ShowTab stacks the package slots by this value.
float UIShopPackageSlot::GetHeight() const { return m_BoxCollider ? m_BoxCollider->GetSize().y : 0.0f; }

void UIShopPackageSlot::UpdateUI(const ShopData& data)
{
    m_Data = data;
    const std::string& log = data.LOG_NAME;
    // Picks the price marker that fits the package: lb_pack_7 uses position 1, lb_pack_12 position
    // 2, and names not listed use 0.
    int pos = 0;
    if (log == "lb_pack_6" || log == "lb_pack_7" || log == "lb_pack_8" || log == "lb_pack_9") pos = 1;
    if (log == "lb_pack_12" || log == "lb_pack_13") pos = 2;
    if (m_PriceRoot) m_PriceRoot->GetTransform().SetLocalPosition(m_PriceLabelPos[pos]);
    if (m_SpriteOfPackage)
    {
        // The sprite is changed first because the collider then copies its width and height; the
        // other way round, touch area and stacking would follow the previous package.
        SpriteManager::Instance()->UpdatePackagePopup(data, m_SpriteOfPackage, false);
        if (m_BoxCollider)
            m_BoxCollider->SetSize({static_cast<float>(m_SpriteOfPackage->Width()),
                                    static_cast<float>(m_SpriteOfPackage->Height())});
    }
    // Reads m_Data, so it has to follow the assignment at the top.
    UpdatePrice();
    Show();
    GetGameObject()->SetName(std::to_string(data.SORT_ORDER));
}

void UIShopPackageSlot::UpdatePrice()
{
    const std::string price = IAPManager::Instance()->GetProductPriceString(m_Data.AOS_ID);
    // An empty price string from the store manager is replaced by the fixed kNO_PRICE text, so the
    // label is never left with the previous row's price.
    SetLabel(m_PriceLabel, price.empty() ? std::string(kNO_PRICE) : price);
}
