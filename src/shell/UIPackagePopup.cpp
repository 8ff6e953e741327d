/*
 * Shows one shop row as a popup and hands its purchase to UIShop. Initialization caches the
 * widgets and two sets of three positions, and UpdateUI then loads the row, picks one set and
 * shows the layer. The stored row also decides whether a touch buys anything: UpdateUI fills it
 * and DisposeObject empties it.
 */
#include "shell/UIPackagePopup.h"

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "services/IAPManager.h"
#include "shell/UIShop.h"

namespace
{
using platform::ui::FindOptional;
void Sfx(kSFX sfx)
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(Enum(sfx));
}
// A missing layout anchor gives the origin, so the position arrays are filled whatever the
// template holds.
platform::Vec3 PosOf(platform::GameObject* root, const std::string& name)
{
    platform::GameObject* go = FindOptional(root, name);
    return go ? go->GetTransform().LocalPosition() : platform::Vec3{};
}
}  // namespace

void UIPackagePopup::Initialization()
{
    SLayer::Initialization();
    platform::GameObject* go = GetGameObject();
    if (auto* price = FindOptional(go, "m_PriceTR/m_PackagePriceLabel")) m_PackagePriceLabel = price->GetComponent<platform::ui::UILabel>();
    if (auto* sprite = FindOptional(go, "m_PackageSprite")) m_PackageSprite = sprite->GetComponent<platform::ui::UISprite>();
    m_PriceTR = FindOptional(go, "m_PriceTR");
    m_CloseBtnTR = FindOptional(go, "m_CloseBtnTR");
    m_GotoShopTR = FindOptional(go, "m_GotoShopTR");
    // This order fixes the meaning of the array indices: UpdateUI reads 0 for the price, 1 for the
    // close button and 2 for the shop button. Index 0 comes from "Layout/FullPrice" and
    // "Layout/HalfPrice".
    const char* parts[3] = {"Price", "Close", "Shop"};
    for (int i = 0; i < 3; ++i)
    {
        m_Full_Package_Pos[i] = PosOf(go, std::string("Layout/Full") + parts[i]);
        m_Half_Package_Pos[i] = PosOf(go, std::string("Layout/Half") + parts[i]);
    }
    platform::Handle<UIPackagePopup> self(this);
    platform::ui::RegisterHandler(this, "OnTouch", [self] {
        if (auto* p = self.Get()) p->OnTouch();
    });
    platform::ui::RegisterHandler(this, "OnTouchGoShop", [self] {
        if (auto* p = self.Get()) p->OnTouchGoShop();
    });
    platform::ui::RegisterHandler(this, "OnEscapeEvent", [self] {
        if (auto* p = self.Get()) p->OnEscapeEvent();
    });
}

void UIPackagePopup::UpdateUI(int storeIdx)
{
    m_StoreIdx = storeIdx;
    const ShopData* row = TableManager::Instance()->GetShopData(storeIdx);
    if (!row)
    {
        // Nothing to offer: close (its callback runs), once the opener has set it.
        platform::Log::Error("UIPackagePopup: no shop row " + std::to_string(storeIdx));
        platform::Handle<UIPackagePopup> self(this);
        // The pop is by type, so the handle check keeps the delayed call from acting once this
        // popup is gone.
        Invoke("Close", 0, [self] {
            if (self.Get()) GameManager::Instance()->Pop<UIPackagePopup>();
        });
        return;
    }
    // A copy is kept, so a later touch does not depend on the table's pointer staying valid.
    m_ShopData = *row;
    if (m_PackagePriceLabel) m_PackagePriceLabel->SetText(IAPManager::Instance()->GetProductPriceString(row->AOS_ID));
    if (m_PackageSprite) SpriteManager::Instance()->UpdatePackagePopup(*row, m_PackageSprite, true);
    // The names are compared whole: "lb_pack_1" takes the half layout, but "lb_pack_10" stays with
    // the full one. The same flag picks the price colour below.
    m_IsHalf = row->LOG_NAME == "lb_pack_1" || row->LOG_NAME == "lb_pack_15";
    const auto& layout = m_IsHalf ? m_Half_Package_Pos : m_Full_Package_Pos;
    if (m_PriceTR) m_PriceTR->GetTransform().SetLocalPosition(layout[0]);
    if (m_CloseBtnTR) m_CloseBtnTR->GetTransform().SetLocalPosition(layout[1]);
    if (m_GotoShopTR) m_GotoShopTR->GetTransform().SetLocalPosition(layout[2]);
    if (m_PackagePriceLabel) m_PackagePriceLabel->SetColor(m_IsHalf ? m_Text_Black : m_Text_White);
    Show();
}

void UIPackagePopup::OnTouch()
{
    // Without a loaded row, as after disposal, a touch is ignored.
    if (!m_ShopData) return;
    platform::Log::Info("구매버튼 클릭");
    Sfx(kSFX::CONFIRM);
    // The shop's checks hold here too: a sold-out or refused package is not sold again.
    UIShop::Purchase(*m_ShopData);
}

void UIPackagePopup::OnTouchGoShop()
{
    // The offer closes before the shop opens, with its cancel sound. Nothing below reads a member,
    // so it does not matter that this popup has been popped.
    OnEscapeEvent();
    GameManager* gm = GameManager::Instance();
    if (!gm->HasKey<UIShop>()) gm->Push<UIShop>(Constants::kPREFAB_UI_SHOP);
    // The message is sent after the push, so a shop that was just created receives it too.
    gm->Notify<UIShop>(Enum(UIShop::kNOTIFY::ShowPackage));
}

// Serves both the back key and the template's button registered under the same name.
void UIPackagePopup::OnEscapeEvent()
{
    Sfx(kSFX::CANCEL);
    GameManager::Instance()->Pop<UIPackagePopup>();
}

void UIPackagePopup::DisposeObject()
{
    m_ShopData.reset();
    SLayer::DisposeObject();
}
