/*
 * Shows one achievement and lets the player claim its reward once, plainly or after an ad.
 * InitMyPopUpData copies the row, reads the claimed flag from the user record, fills the widgets
 * and then lays them out. Both claim buttons lead through GetReward, which checks the record
 * again, to SendReward, which makes the server request. Its continuation runs InitMyPopUpData once
 * more, so the popup switches to its claimed look through the same path that opened it.
 */
#include "lobby/UIAchivementPopUp.h"

#include <string>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/SpriteNames.h"
#include "frame/TextManager.h"
#include "lobby/LobbyScreens.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "shell/ShellServices.h"
#include "shell/UIToast.h"

namespace
{
// The result points into the user record's own list, so use it at once and do not store it: a
// change to that list can invalidate it. Null means no user or no row for the index.
const MemoryData* FindRecordRow(int index)
{
    ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return nullptr;
    for (const MemoryData& row : user->MEMORY_ACHIEVE)
        if (row.INDEX == index) return &row;
    return nullptr;
}

float Y(platform::GameObject* go) { return go ? go->GetTransform().LocalPosition().y : 0; }
// Besides the height this puts x at 0 and keeps z, so an object laid out with it loses any
// sideways offset.
void SetY(platform::GameObject* go, float y)
{
    if (!go) return;
    auto p = go->GetTransform().LocalPosition();
    go->GetTransform().SetLocalPosition(platform::Vec3{0, y, p.z});
}
void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
void Bind(platform::GameObject* go, std::function<void()> action)
{
    if (auto* b = go ? go->GetComponent<platform::ui::UIButton>() : nullptr) b->onClick.Subscribe(std::move(action));
}
}  // namespace

void UIAchivementPopUp::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_PopupObj = FindOptional(go, "Popup");
    m_TitleNum_Label = FindWidget<UILabel>(go, "Popup/BG/TitleNum");
    m_TitleName_Label = FindWidget<UILabel>(go, "Popup/BG/TitleName");
    m_Content_Label = FindWidget<UILabel>(go, "Popup/BG/Content");
    if (auto* bg = FindOptional(go, "Popup/BG")) m_BG_Sprite = bg->GetComponent<UIWidget>();
    m_RewardSlotObj = FindOptional(go, "Popup/BG/RewardSlot");
    m_RewardQty_Label = FindWidget<UILabel>(go, "Popup/BG/RewardSlot/Qty");
    m_RewardIcon_Sprite = FindWidget<platform::ui::UISprite>(go, "Popup/BG/RewardSlot/Icon");
    m_AfterRewardSlotObj = FindOptional(go, "Popup/BG/RewardSlot/Taken");
    m_DivisionLineObj = FindOptional(go, "Popup/BG/Line");
    m_ButtonRoot = FindOptional(go, "Popup/BG/Buttons");
    m_BeforeRewardBtnObj = FindOptional(go, "Popup/BG/Buttons/Before");
    m_AfterRewardBtnObj = FindOptional(go, "Popup/BG/Buttons/After");
    m_AdQty_Label = FindWidget<UILabel>(go, "Popup/BG/Buttons/Before/AD/Label");
    // The button actions hold a handle instead of this, so a tap that arrives after the popup is
    // gone finds null and does nothing.
    platform::Handle<UIAchivementPopUp> self(this);
    Bind(FindOptional(go, "Popup/BG/Buttons/Before/Get"), [self] {
        if (auto* p = self.Get()) p->OnTouchGetBtn();
    });
    Bind(FindOptional(go, "Popup/BG/Buttons/Before/AD"), [self] {
        if (auto* p = self.Get()) p->OnTouchADBtn();
    });
    Bind(FindOptional(go, "Popup/BG/Close"), [self] {
        if (auto* p = self.Get()) p->OnTouchClose();
    });
}

void UIAchivementPopUp::InitMyPopUpData(const std::optional<MemoryAchivementData>& data)
{
    if (!data) return;
    m_MyData = *data;
    const MemoryData* row = FindRecordRow(m_MyData.INDEX);
    // A missing record row reads as not claimed here; GetReward looks the row up again and does
    // nothing without one.
    m_IsGetReward = row ? row->GETREWARD : false;
    m_IsOpen = false;
    UpdateUI();
    // Must follow UpdateUI, because the layout is measured from the printed height of the text
    // just set.
    RePositionContent();
}

void UIAchivementPopUp::UpdateUI()
{
    auto text = [](int id) { return shell::BundleText(id); };
    if (m_TitleNum_Label)
        m_TitleNum_Label->SetText(TextManager::FormatText(text(2554), {std::to_string(m_MyData.INDEX)}));
    if (m_TitleName_Label) m_TitleName_Label->SetText(text(m_MyData.TITLE_NAME_INDEX));
    if (m_Content_Label) m_Content_Label->SetText(text(m_MyData.EX_INDEX));
    // The labels show what each claim pays.
    const bool hasReward = !m_MyData.REWARD.empty();
    TableManager* tables = TableManager::Instance();
    // The amounts come from table values 30034 (plain) and 30035 (ad), not from the row's reward.
    // GetReward sends the same two, so change label and claim together.
    if (m_RewardQty_Label) m_RewardQty_Label->SetText(hasReward ? std::to_string(tables->GetValue(30034)) : std::string());
    if (m_RewardIcon_Sprite)
    {
        m_RewardIcon_Sprite->GetGameObject()->SetActive(hasReward);
        if (hasReward) SpriteManager::Instance()->UpdateItem(m_RewardIcon_Sprite, m_MyData.REWARD.front().ITEM_CODE, false);
    }
    if (m_AdQty_Label) m_AdQty_Label->SetText(hasReward ? "x" + std::to_string(tables->GetValue(30035)) : std::string());
    if (!hasReward && !m_IsGetReward)
        platform::Log::Error("UIAchivementPopUp: achievement " + std::to_string(m_MyData.INDEX) + " has no reward");
    // Three states result: unclaimed with a reward shows the claim buttons, claimed shows the
    // other button set and the taken mark, and unclaimed without a reward shows neither set.
    SetActive(m_BeforeRewardBtnObj, !m_IsGetReward && hasReward);
    SetActive(m_AfterRewardBtnObj, m_IsGetReward);
    SetActive(m_AfterRewardSlotObj, m_IsGetReward);
}

// Stacks slot, line and buttons below the description, each placed from the one before, so the
// order of the calls matters. With padding 30, content at -100 and 40 of printed text, the slot
// lands at -230, the line at -320 and the buttons at -380. A background at 0 then becomes 440 high
// and the popup moves to 220.
void UIAchivementPopUp::RePositionContent()
{
    const float p = m_Padding;
    float printed = 0;
    if (m_Content_Label)
    {
        printed = m_Content_Label->PrintedSize().y;
        // Text without a printed height still gets the room of one font size, so the slot does not
        // slide up onto the label.
        if (printed <= 0) printed = static_cast<float>(m_Content_Label->GetFontSize());
    }
    const float contentY = m_Content_Label ? m_Content_Label->GetTransform().LocalPosition().y : 0;
    SetY(m_RewardSlotObj, contentY - (printed + p + 60));
    SetY(m_DivisionLineObj, Y(m_RewardSlotObj) - (p + 60));
    SetY(m_ButtonRoot, Y(m_DivisionLineObj) - (p + 30));
    if (!m_BG_Sprite) return;
    const float bgY = m_BG_Sprite->GetTransform().LocalPosition().y;
    const int height = static_cast<int>(bgY - Y(m_ButtonRoot) + p + 30);
    m_BG_Sprite->SetHeight(height);
    SetY(m_PopupObj, height * 0.5f);
}

void UIAchivementPopUp::OnTouchClose()
{
    shell::PlaySfx("CANCEL");
    GameManager::Instance()->Pop<UIAchivementPopUp>();
}

void UIAchivementPopUp::GetReward(bool isAD)
{
    // The record is asked again rather than m_IsGetReward, which only tells the state at the last
    // InitMyPopUpData.
    const MemoryData* row = FindRecordRow(m_MyData.INDEX);
    if (!row || row->GETREWARD || m_MyData.REWARD.empty()) return;
    shell::PlaySfx("CONFIRM");
    // The static row is the one the claim pays from.
    for (const MemoryAchivementData& r : TableManager::Instance()->GetAchiveData())
        if (r.INDEX == m_MyData.INDEX) m_MyData = r;
    if (!isAD)
    {
        SendReward(TableManager::Instance()->GetValue(30034));
        return;
    }
    platform::Handle<UIAchivementPopUp> self(this);
    AdmobManager::Instance()->ShowRewardedVideo([self](AdmobManager::kSTATE state) {
        // Comes before the handle check so that the music resumes even when the popup was closed
        // during the ad.
        SoundManager::Instance()->ResumeBGM();
        UIAchivementPopUp* popup = self.Get();
        if (!popup) return;
        // Both failure states only show a toast and leave the reward unclaimed. States named in
        // neither branch do nothing.
        if (state == AdmobManager::kSTATE::Failed || state == AdmobManager::kSTATE::FailedToDisplay)
        {
            if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>())
                toast->SetToast(7507, false, false, nullptr, 0, false);
        }
        else if (state == AdmobManager::kSTATE::Rewarded || state == AdmobManager::kSTATE::FreeRewarded)
            popup->SendReward(TableManager::Instance()->GetValue(30035));
    });
}

void UIAchivementPopUp::SendReward(int qty)
{
    // GetReward has since replaced m_MyData with the table's row, whose reward list may be empty,
    // so front() needs this guard; the item code is then 0.
    const int item = m_MyData.REWARD.empty() ? 0 : m_MyData.REWARD.front().ITEM_CODE;
    platform::Handle<UIAchivementPopUp> self(this);
    NetworkManager::Instance()->ReqMemoryAchieveReward(m_MyData.INDEX, item, qty, [self] {
        // The optional parameter takes its own copy of m_MyData, so the member is not assigned
        // from itself. The call reads the claimed flag anew and updates the buttons.
        if (auto* p = self.Get()) p->InitMyPopUpData(p->m_MyData);
        // Outside the handle check, so the notebook refreshes its achievements even if the popup
        // has been closed meanwhile.
        GameManager::Instance()->Notify<UINoteBook>(UINoteBook::kNOTIFY::UpdateAchievement);
    });
}
