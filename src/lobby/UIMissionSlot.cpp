/*
 * Fills one duty-mission card from a MissionData row and passes taps on it to the parent screen.
 * Awake looks up the widgets and works out the icon positions; InitMyMissionData then stores the
 * row and derives the lock state, the texts and the reward icons from it. The lock state is
 * computed at that point and OnTouchMission relies on it later, so a change in the held quantity
 * or the record takes effect after another InitMyMissionData call.
 */
#include "lobby/UIMissionSlot.h"

#include "data/DataManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UIDutyMission.h"
#include "shell/ShellServices.h"

namespace
{
// NEED_INDEX values that get their own label colour and icon in UpdateUI. SetMyState passes the
// same field to GetItemQty.
constexpr int kLAWFUL = 205;
constexpr int kCHAOTIC = 206;
constexpr int kICONS = 4;
}  // namespace

void UIMissionSlot::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_TitleLabel = FindWidget<UILabel>(go, "Title");
    m_NeedTimeLabel = FindWidget<UILabel>(go, "Time");
    m_ContentInfoLabel = FindWidget<UILabel>(go, "Content");
    m_NeedInfoObj = FindOptional(go, "Need");
    m_NeedInfoLabel = FindWidget<UILabel>(go, "Need/Label");
    m_NeedInfoIcon = FindWidget<UISprite>(go, "Need/Icon");
    m_LockedObj = FindOptional(go, "Locked");
    m_SelectObj = FindOptional(go, "Select");
    // A missing icon still adds a null to both lists, so the same index fits m_ReawrdSlot and
    // m_RewardIcons in PrintReward.
    for (int i = 0; i < kICONS; ++i)
    {
        platform::GameObject* icon = FindOptional(go, "Rewards/Icon_" + std::to_string(i));
        m_ReawrdSlot.push_back(icon);
        m_RewardIcons.push_back(icon ? icon->GetComponent<UISprite>() : nullptr);
    }
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_EvilColor = values->GetColor("m_EvilColor", m_EvilColor);
        m_GoodColor = values->GetColor("m_GoodColor", m_GoodColor);
    }
    // A row of k icons is centred on x = 0, 84 units apart: two sit at -42 and 42, three at -84, 0
    // and 84, four at -126, -42, 42 and 126.
    const float gap = 84;
    for (int k = 2; k <= kICONS; ++k)
    {
        std::vector<platform::Vec3>& list = k == 2 ? m_TwoPosition : k == 3 ? m_ThreePosition : m_FourPosition;
        for (int i = 0; i < k; ++i) list.push_back(platform::Vec3{(i - (k - 1) * 0.5f) * gap, 0, 0});
    }
    m_PositionList = {&m_TwoPosition, &m_ThreePosition, &m_FourPosition};
    lobby::BindButton(go, "", this, &UIMissionSlot::OnTouchMission);
}

UIMissionSlot::MissionSlotState UIMissionSlot::LockState(const MissionData& data, int heldQty, bool recordOpen)
{
    // With NEED_AP 30, holding 29 locks the mission and holding 30 opens it; an open record
    // overrides the count. A mission with no NEED_INDEX or no NEED_AP is never locked.
    const bool locked = data.NEED_INDEX != 0 && data.NEED_AP > 0 && heldQty < data.NEED_AP && !recordOpen;
    return locked ? MissionSlotState::Locked : MissionSlotState::Open;
}

std::vector<std::string> UIMissionSlot::RewardIcons(int missionIndex)
{
    switch (missionIndex)
    {
    case 1: return {"200", "201", "Icon_Mission_Box01"};
    case 2: return {"200", "201", "Icon_Mission_Box01", "Icon_Mission_Box03"};
    case 3: return {"200", "201", "Icon_Mission_Box01", "Icon_Mission_Box02"};
    default: return {};
    }
}

void UIMissionSlot::InitMyMissionData(const MissionData& data)
{
    m_MyData = data;
    SetMyState();
    UpdateUI();
    PrintReward();
}

void UIMissionSlot::SetMyState()
{
    const UserMissionData* row = UIDutyMission::RecordRow(m_MyData.INDEX);
    const int held = m_MyData.NEED_INDEX != 0 ? DataManager::Instance()->GetItemQty(m_MyData.NEED_INDEX) : 0;
    m_MyState = LockState(m_MyData, held, row && row->OPEN);
    lobby::SetActive(m_LockedObj, m_MyState == MissionSlotState::Locked);
}

void UIMissionSlot::UpdateUI()
{
    lobby::SetLabel(m_TitleLabel, shell::BundleText(m_MyData.MISSION_INDEX));
    const int hours = UIDutyMission::Duration(m_MyData.INDEX) / 3600;
    lobby::SetLabel(m_NeedTimeLabel, TextManager::FormatText(shell::BundleText(1209), {lobby::TwoDigits(hours), "00", "00"}));
    lobby::SetLabel(m_ContentInfoLabel, shell::BundleText(1205 + m_MyData.INDEX));
    const bool needs = m_MyData.NEED_INDEX != 0 && m_MyData.NEED_AP > 0;
    lobby::SetActive(m_NeedInfoObj, needs);
    if (!needs) return;
    if (m_MyData.NEED_INDEX == kCHAOTIC)
    {
        if (m_NeedInfoLabel) m_NeedInfoLabel->SetColor(m_EvilColor);
        lobby::SetSprite(m_NeedInfoIcon, "Icon_Story_Chaotic");
    }
    else if (m_MyData.NEED_INDEX == kLAWFUL)
    {
        if (m_NeedInfoLabel) m_NeedInfoLabel->SetColor(m_GoodColor);
        lobby::SetSprite(m_NeedInfoIcon, "Icon_Story_Lawful");
    }
    lobby::SetLabel(m_NeedInfoLabel, TextManager::FormatText(shell::BundleText(1031), {std::to_string(m_MyData.NEED_AP)}));
}

void UIMissionSlot::PrintReward()
{
    const std::vector<std::string> icons = RewardIcons(m_MyData.INDEX);
    const size_t k = icons.size();
    for (size_t i = 0; i < m_ReawrdSlot.size(); ++i)
    {
        const bool on = i < k;
        lobby::SetActive(m_ReawrdSlot[i], on);
        if (!on || !m_ReawrdSlot[i]) continue;
        lobby::SetSprite(m_RewardIcons[i], icons[i]);
        // RewardIcons returns three names, four or none, and with none no icon reaches this line.
        // Three names pick index 1, the three-position list. A list of one name, or of more than
        // four, would index outside m_PositionList.
        const std::vector<platform::Vec3>& positions = *m_PositionList[k - 2];
        if (i < positions.size()) m_ReawrdSlot[i]->GetTransform().SetLocalPosition(positions[i]);
    }
}

void UIMissionSlot::SetSelected(bool on) { lobby::SetActive(m_SelectObj, on); }

bool UIMissionSlot::IsSelected() const { return m_SelectObj && m_SelectObj->IsActiveSelf(); }

void UIMissionSlot::OnTouchMission()
{
    if (m_MyState == MissionSlotState::Locked) return;
    shell::PlaySfx("CONFIRM");
    if (!m_ParentUI) return;
    // Tapping the selected card sends 0 in place of its index. The card leaves its own mark alone;
    // SetSelected changes it.
    m_ParentUI->SelectMissionCall(IsSelected() ? 0 : m_MyData.INDEX);
}
