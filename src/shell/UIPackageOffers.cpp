/*
 * Fills package offers into pooled UIShopPackageSlot objects and gives the slots back when a popup
 * is disposed. The list popup stacks one slot for each offered row of the package tab, while the
 * carousel moves a single slot through one to three rows. The lobby icon keeps the rows it was
 * given and passes them to the carousel when touched. The pool for the slot prefab is created
 * before a slot is taken from it, and child objects missing from a template are tolerated as null.
 */
#include "shell/UIPackageOffers.h"

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "shell/ShellServices.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "shell/ShopOffer.h"
#include "shell/UIShop.h"
#include "shell/UIShopSlots.h"

namespace
{
using platform::ui::FindOptional;

// Gives null both when the child is missing and when it lacks the component, so callers need one
// check.
template <class T>
T* Optional(platform::GameObject* root, const std::string& name)
{
    platform::GameObject* go = FindOptional(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}
// Does nothing while no SoundManager exists. The flag chooses between the overload that names the
// SFX bundle and the one that does not.
void Sfx(kSFX sfx, bool fromBundle)
{
    if (!SoundManager::HasInstance()) return;
    if (fromBundle)
        SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, Enum(sfx));
    else
        SoundManager::Instance()->PlayEffect(Enum(sfx));
}
void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- list popup

void UIPackageListPopup::Initialization()
{
    SLayer::Initialization();
    platform::GameObject* go = GetGameObject();
    m_ScrollView = Optional<platform::ui::UIScrollView>(go, "m_ScrollView");
    m_GridOfPackage = FindOptional(go, "m_ScrollView/m_GridOfPackage");
    m_CheckMark = FindOptional(go, "HideFor24/m_CheckMark");
    // The button handlers hold a handle instead of this, so a touch that arrives after the popup
    // is gone does nothing.
    platform::Handle<UIPackageListPopup> self(this);
    platform::ui::RegisterHandler(this, "OnTouchHideFor24", [self] {
        if (auto* p = self.Get()) p->OnTouchHideFor24();
    });
    platform::ui::RegisterHandler(this, "OnTouchClose", [self] {
        if (auto* p = self.Get()) p->OnTouchClose();
    });
    // The pool has to exist before UpdateContent, which takes its slots from it.
    PoolManager::Instance()->Create<UIShopPackageSlot>(Constants::kPREFAB_UI_SHOP_PACKAGE_SLOT, 1);
    UpdateContent();
}

void UIPackageListPopup::Notify(Enum code)
{
    // The code is resolved by its name within this layer's own enum, so an equal number from
    // another layer's enum does not count as a match.
    if (EnumInfoFor<kNOTIFY>().ValueOf(code.Name()) == static_cast<int>(kNOTIFY::UpdateContent)) UpdateContent();
}

// Gives the borrowed slots back and forgets them. Handles whose slot is gone are skipped, and the
// cleared list makes a second call harmless, which matters because both a refresh and the disposal
// call it.
void UIPackageListPopup::ReturnSlots()
{
    for (auto& h : m_List)
        if (UIShopPackageSlot* slot = h.Get()) slot->DisposeObject();
    m_List.clear();
}

void UIPackageListPopup::UpdateContent()
{
    // Old slots go back first; otherwise a refresh would stack a second set over the first.
    ReturnSlots();
    platform::Transform* parent = m_GridOfPackage ? &m_GridOfPackage->GetTransform() : &GetTransform();
    std::vector<float> heights;
    for (const ShopData& row : TableManager::Instance()->GetShopDatas(ShopData::kTAB::Package))
    {
        if (!ShopOffer::IsOffered(row)) continue;
        UIShopPackageSlot* slot = PoolManager::Instance()->Pop<UIShopPackageSlot>(parent);
        // Skipping a failed slot before either list grows keeps m_List and heights index for
        // index, which the placing loop relies on for ys[i].
        if (!slot) continue;
        slot->UpdateUI(row);
        m_List.emplace_back(slot);
        heights.push_back(slot->GetHeight());
    }
    // Placing needs a second pass because the positions are worked out from the whole list of
    // heights, known only after the slots are filled.
    const std::vector<float> ys = UIShop::PackagePositions(heights);
    for (size_t i = 0; i < m_List.size(); ++i)
        if (UIShopPackageSlot* slot = m_List[i].Get()) slot->GetGameObject()->GetTransform().SetLocalPosition({0, ys[i], 0});
    // The scroll is reset last, once the slots stand at their final places.
    if (m_ScrollView) m_ScrollView->ResetPosition();
    SetActive(m_CheckMark, m_HideFor24);
}

std::vector<UIShopPackageSlot*> UIPackageListPopup::Slots() const
{
    std::vector<UIShopPackageSlot*> out;
    for (auto& h : m_List)
        if (UIShopPackageSlot* slot = h.Get()) out.push_back(slot);
    return out;
}

// Only flips the local choice and its mark; nothing is sent until the popup is closed.
void UIPackageListPopup::OnTouchHideFor24()
{
    Sfx(kSFX::CONFIRM, true);
    m_HideFor24 = !m_HideFor24;
    SetActive(m_CheckMark, m_HideFor24);
}

void UIPackageListPopup::OnTouchClose()
{
    Sfx(kSFX::CANCEL, true);
    if (!m_HideFor24)
    {
        GameManager::Instance()->Pop<UIPackageListPopup>();
        return;
    }
    // With the box ticked, the popup stays open until the request calls back, and only then pops.
    // A plain close pops at once and sends nothing.
    NetworkManager::Instance()->ReqSetPackageCool(false, [] {
        platform::Log::Info("hide start!");
        GameManager::Instance()->Pop<UIPackageListPopup>();
    });
}

void UIPackageListPopup::PrintMaxAPToast() { UIShop::ShowMaxStrengthToast(m_CommonToast); }

void UIPackageListPopup::DisposeObject()
{
    // The callback is moved to a local because it runs last, after the slots are returned and the
    // base is disposed. It can therefore open another screen without meeting a half-closed popup,
    // and no member is read after it.
    auto end = std::move(m_EndCallback);
    m_EndCallback = nullptr;
    ReturnSlots();
    SLayer::DisposeObject();
    if (end) end();
}

// ---------------------------------------------------------------- lobby icon

void UILobbyPackageIcon::Awake()
{
    platform::GameObject* go = GetGameObject();
    m_Sprite = Optional<platform::ui::UISprite>(go, "m_Sprite");
    m_LabelOfCount = Optional<platform::ui::UILabel>(go, "m_LabelOfCount");
    platform::Handle<UILobbyPackageIcon> self(this);
    platform::ui::RegisterHandler(this, "OnTouch", [self] {
        if (auto* icon = self.Get()) icon->OnTouch();
    });
}

void UILobbyPackageIcon::UpdateUI(const std::vector<ShopData>& list)
{
    // The rows are copied, so the carousel opened later shows the list of this update even if the
    // caller's vector has changed or gone.
    m_PackageItemList = list;
    if (m_LabelOfCount) m_LabelOfCount->SetText(TextManager::FormatText(shell::LocalText(21414), {std::to_string(list.size())}));
    Show();
}

void UILobbyPackageIcon::OnTouch()
{
    Sfx(kSFX::CONFIRM, false);
    GameManager* gm = GameManager::Instance();
    // The popup is pushed only when it is not registered yet. InitPopup then runs either way, so a
    // carousel that already exists is refilled with this icon's rows.
    if (!gm->HasKey<UILobbyPackageIconPopup>())
        gm->Push<UILobbyPackageIconPopup>(Constants::kPREFAB_UI_POPUP_LOBBY_PACKAGE_ICON_POPUP);
    if (UILobbyPackageIconPopup* popup = gm->GetObject<UILobbyPackageIconPopup>()) popup->InitPopup(m_PackageItemList, this);
}

// The icon goes back to its pool instead of through the base disposal. Its row list stays until
// the next UpdateUI replaces it.
void UILobbyPackageIcon::DisposeObject() { PoolManager::Instance()->Push<UILobbyPackageIcon>(this); }

// ---------------------------------------------------------------- carousel

void UILobbyPackageIconPopup::Initialization()
{
    SLayer::Initialization();
    platform::GameObject* go = GetGameObject();
    m_PackgeShowPos = FindOptional(go, "m_PackgeShowPos");
    m_MoveBtnPanel = FindOptional(go, "m_MoveBtnPanel");
    m_ThreeMarkers.clear();
    m_Markers_On.clear();
    for (int i = 0; i < 3; ++i)
    {
        platform::GameObject* marker = FindOptional(go, "Markers/Marker" + std::to_string(i));
        // A missing marker is stored as null instead of being left out, so the index in both
        // marker lists stays equal to the page number.
        m_ThreeMarkers.push_back(marker);
        m_Markers_On.push_back(marker ? FindOptional(marker, "On") : nullptr);
        platform::GameObject* three = FindOptional(go, "Markers/ThreePos" + std::to_string(i));
        // A missing anchor adds the origin, so InitPopup can index three entries here and two in
        // m_TwoPos without checking sizes.
        m_ThreePos.push_back(three ? three->GetTransform().LocalPosition() : platform::Vec3{});
        if (i < 2)
        {
            platform::GameObject* two = FindOptional(go, "Markers/TwoPos" + std::to_string(i));
            m_TwoPos.push_back(two ? two->GetTransform().LocalPosition() : platform::Vec3{});
        }
    }
    platform::Handle<UILobbyPackageIconPopup> self(this);
    platform::ui::RegisterHandler(this, "ClickBefore", [self] {
        if (auto* p = self.Get()) p->ClickBefore();
    });
    platform::ui::RegisterHandler(this, "ClicNext", [self] {
        if (auto* p = self.Get()) p->ClicNext();
    });
    platform::ui::RegisterHandler(this, "ClickClose", [self] {
        if (auto* p = self.Get()) p->ClickClose();
    });
}

// Fills the carousel and opens its first page. An empty list or a missing parent closes the popup
// before any member changes.
void UILobbyPackageIconPopup::InitPopup(const std::vector<ShopData>& list, UILobbyPackageIcon* parent)
{
    if (list.empty() || !parent)
    {
        GameManager::Instance()->Pop<UILobbyPackageIconPopup>();
        return;
    }
    m_ShowList = list;
    m_Parent = parent;
    // The slot is borrowed once and kept; a later call while the popup is open reuses it, and
    // DisposeObject clears the handle so that the next opening borrows again.
    if (!m_DisplayPackage)
    {
        PoolManager::Instance()->Create<UIShopPackageSlot>(Constants::kPREFAB_UI_SHOP_PACKAGE_SLOT, 1);
        m_DisplayPackage =
            PoolManager::Instance()->Pop<UIShopPackageSlot>(m_PackgeShowPos ? &m_PackgeShowPos->GetTransform() : &GetTransform());
    }
    // Switches and places one marker, ignoring an index without a marker object.
    auto marker = [this](int i, bool on, platform::Vec3 pos) {
        if (i >= static_cast<int>(m_ThreeMarkers.size()) || !m_ThreeMarkers[i]) return;
        m_ThreeMarkers[i]->SetActive(on);
        m_ThreeMarkers[i]->GetTransform().SetLocalPosition(pos);
    };
    const int n = static_cast<int>(list.size());
    switch (n)
    {
        // A single offer needs no paging, so the move buttons are hidden and the one marker sits
        // at the origin.
        case 1:
            SetActive(m_MoveBtnPanel, false);
            marker(0, true, {});
            marker(1, false, {});
            marker(2, false, {});
            break;
        case 2:
            SetActive(m_MoveBtnPanel, true);
            marker(0, true, m_TwoPos[0]);
            marker(1, true, m_TwoPos[1]);
            marker(2, false, {});
            break;
        case 3:
            SetActive(m_MoveBtnPanel, true);
            for (int i = 0; i < 3; ++i) marker(i, true, m_ThreePos[i]);
            break;
        // The empty list was handled above, so this is four rows or more. The slot and markers are
        // hidden, the count is logged, and the return skips ShowPage; the popup itself stays open.
        default:
            SetActive(m_MoveBtnPanel, false);
            for (int i = 0; i < 3; ++i) marker(i, false, {});
            if (UIShopPackageSlot* slot = m_DisplayPackage.Get()) slot->Hide();
            platform::Log::Error("error: " + std::to_string(n));
            return;
    }
    ShowPage(0);
}

void UILobbyPackageIconPopup::ShowPage(int index)
{
    const int n = static_cast<int>(m_ShowList.size());
    // Keeps the modulo below away from zero and ignores lists that the marker layouts do not
    // cover.
    if (n < 1 || n > 3) return;
    // Wraps in both directions. In C++ -1 % 3 is -1, so adding n before the second modulo gives
    // page 2 when stepping back from page 0; stepping on from page 2 gives 3 % 3 = 0.
    m_NowIdx = ((index % n) + n) % n;
    if (UIShopPackageSlot* slot = m_DisplayPackage.Get())
    {
        slot->UpdateUI(m_ShowList[m_NowIdx]);
        slot->GetGameObject()->GetTransform().SetLocalPosition({});
    }
    // A marker's lit part follows its index, so exactly the current page is lit; null entries are
    // passed over by SetActive.
    for (int k = 0; k < static_cast<int>(m_Markers_On.size()); ++k) SetActive(m_Markers_On[k], k == m_NowIdx);
}

void UILobbyPackageIconPopup::ClickBefore()
{
    Sfx(kSFX::CONFIRM, true);
    ShowPage(m_NowIdx - 1);
}

void UILobbyPackageIconPopup::ClicNext()
{
    Sfx(kSFX::CONFIRM, true);
    ShowPage(m_NowIdx + 1);
}

void UILobbyPackageIconPopup::ClickClose()
{
    Sfx(kSFX::BACK, true);
    GameManager::Instance()->Pop<UILobbyPackageIconPopup>();
}

void UILobbyPackageIconPopup::Notify(Enum code)
{
    // An update closes the carousel instead of redrawing it, since m_ShowList is a copy made when
    // it was opened.
    if (EnumInfoFor<kNOTIFY>().ValueOf(code.Name()) == static_cast<int>(kNOTIFY::UpdatePackage))
        GameManager::Instance()->Pop<UILobbyPackageIconPopup>();
}

void UILobbyPackageIconPopup::DisposeObject()
{
    // The slot belongs to the pool, so it is handed back before the popup itself is disposed.
    if (UIShopPackageSlot* slot = m_DisplayPackage.Get()) slot->DisposeObject();
    m_DisplayPackage = nullptr;
    m_ShowList.clear();
    SLayer::DisposeObject();
}
