/*
 * Shows either the board of mission cards or the progress panel, as the user's mission records
 * demand. InitDutyMission makes that choice through StateOf, both on Show and after a reward is
 * claimed. SelectMissionCall stores the chosen card in m_MissionIdx, and OnTouchSelect passes it
 * to StartMission, which sends the finish time to the server. Server replies reach the screen
 * through a handle and do nothing if it is gone.
 */
#include "lobby/UIDutyMission.h"

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "frame/TimeExtension.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UILobby.h"
#include "lobby/UIMissionProgress.h"
#include "lobby/UIMissionSlot.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"

namespace
{
constexpr int kCARDS = 3;
}

void UIDutyMission::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_BeforeSelectRoot = FindOptional(go, "Board");
    m_InProgressRoot = FindOptional(go, "Progress");
    // Cards are numbered from 1 in the template. One that is not found is skipped, which leaves
    // the list shorter and makes SetMissionBoard fill none of the cards.
    for (int i = 1; i <= kCARDS; ++i)
    {
        platform::GameObject* card = FindOptional(go, "Board/Card_" + std::to_string(i));
        if (auto* slot = card ? card->GetComponent<UIMissionSlot>() : nullptr)
        {
            slot->m_ParentUI = this;
            m_MissonSlotList.push_back(slot);
        }
    }
    if (auto* panel = FindOptional(go, "Progress/Panel"))
        if ((m_MissionProgress = panel->GetComponent<UIMissionProgress>())) m_MissionProgress->m_ParentUI = this;
    lobby::BindButton(go, "Board/Start", this, &UIDutyMission::OnTouchSelect);
    lobby::BindButton(go, "Close", this, &UIDutyMission::OnTouchClose);
}

void UIDutyMission::Show()
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayBGM(kBUNDLE::BGM, EnumName(kBGM::MISSION));
    InitDutyMission();
    SLayer::Show();
}

// A running mission wins over a waiting reward, whatever the row order: with mission 1 at EDDT 0
// holding a reward and mission 2 at EDDT 900, the result is InProgress with index 2. For
// BeforeSelect, missionIdx is left as the caller set it.
UIDutyMission::SelectState UIDutyMission::StateOf(const std::vector<UserMissionData>& rows, int& missionIdx)
{
    for (const UserMissionData& m : rows)
        if (m.EDDT > 0)
        {
            missionIdx = m.INDEX;
            return SelectState::InProgress;
        }
    for (const UserMissionData& m : rows)
        if (m.EDDT == 0 && !m.REWARD.empty())
        {
            missionIdx = m.INDEX;
            return SelectState::BeforeReward;
        }
    return SelectState::BeforeSelect;
}

// Length in seconds, read from table values 30003 to 30005 for missions 1 to 3; any other index
// gives 0.
int UIDutyMission::Duration(int missionIdx)
{
    return missionIdx >= 1 && missionIdx <= 3 ? TableManager::Instance()->GetValue(30002 + missionIdx) : 0;
}

// Works like Duration, with table values 30010 to 30012.
int UIDutyMission::ShortenCost(int missionIdx)
{
    return missionIdx >= 1 && missionIdx <= 3 ? TableManager::Instance()->GetValue(30009 + missionIdx) : 0;
}

// The pointer goes into the shared record list, so don't keep it across a server request. Null
// means no records or no such mission.
const UserMissionData* UIDutyMission::RecordRow(int missionIdx)
{
    const std::vector<UserMissionData>* rows = DataManager::Instance()->UserMissionData();
    if (!rows) return nullptr;
    for (const UserMissionData& m : *rows)
        if (m.INDEX == missionIdx) return &m;
    return nullptr;
}

void UIDutyMission::InitDutyMission()
{
    lobby::SetActive(m_BeforeSelectRoot, false);
    lobby::SetActive(m_InProgressRoot, false);
    for (UIMissionSlot* slot : m_MissonSlotList) slot->SetSelected(false);
    m_MissionIdx = 0;
    const std::vector<UserMissionData>* rows = DataManager::Instance()->UserMissionData();
    m_MissionState = rows ? StateOf(*rows, m_MissionIdx) : SelectState::BeforeSelect;
    if (m_MissionState == SelectState::BeforeSelect)
    {
        lobby::SetActive(m_BeforeSelectRoot, true);
        SetMissionBoard();
        return;
    }
    // A running mission and a waiting reward use the same panel. The index is cleared afterwards
    // because m_MissionIdx otherwise means a card chosen on the board.
    lobby::SetActive(m_InProgressRoot, true);
    if (m_MissionProgress) m_MissionProgress->InitProgressPanel(m_MissionIdx);
    m_MissionIdx = 0;
}

void UIDutyMission::SetMissionBoard()
{
    m_MissionIdx = 0;
    const std::vector<MissionData>& rows = TableManager::Instance()->GetMissionDatas();
    // Rows and cards are paired by position, so the counts must agree; otherwise no card is
    // filled.
    if (rows.size() != m_MissonSlotList.size()) return;
    for (size_t i = 0; i < rows.size(); ++i) m_MissonSlotList[i]->InitMyMissionData(rows[i]);
}

void UIDutyMission::OnTouchClose()
{
    shell::PlayBundleSfx(kSFX::BACK);
    GameManager* gm = GameManager::Instance();
    gm->Pop<UIDutyMission>();
    gm->Show<UILobby>();
}

void UIDutyMission::OnTouchSelect()
{
    if (m_MissionIdx <= 0) return;
    m_MissionState = SelectState::InProgress;
    StartMission(m_MissionIdx);
}

// Zero or a negative index clears the choice, after which OnTouchSelect does nothing.
void UIDutyMission::SelectMissionCall(int missionIdx)
{
    if (missionIdx <= 0)
    {
        for (UIMissionSlot* slot : m_MissonSlotList) slot->SetSelected(false);
        m_MissionIdx = 0;
        return;
    }
    for (UIMissionSlot* slot : m_MissonSlotList) slot->SetSelected(slot->m_MyData.INDEX == missionIdx);
    m_MissionIdx = missionIdx;
}

void UIDutyMission::StartMission(int missionIdx)
{
    shell::PlaySfx("CONFIRM");
    // Cleared before the request goes out, so a second press on Start finds no choice and sends
    // nothing.
    m_MissionIdx = 0;
    const double finishTicks =
        static_cast<double>(TimeExtension::GetLocalTicks()) + Duration(missionIdx) * static_cast<double>(DateTime::kTicksPerSecond);
    // The board goes at once but the panel comes only with the reply, so neither is visible while
    // the request is under way.
    lobby::SetActive(m_BeforeSelectRoot, false);
    platform::Handle<UIDutyMission> self(this);
    NetworkManager::Instance()->ReqStartDutyMission(missionIdx, finishTicks, [self, missionIdx] {
        UIDutyMission* screen = self.Get();
        if (!screen) return;
        lobby::SetActive(screen->m_InProgressRoot, true);
        if (screen->m_MissionProgress) screen->m_MissionProgress->InitProgressPanel(missionIdx);
    });
}

void UIDutyMission::ShowReward(int missionIdx)
{
    if (missionIdx <= 0) return;
    const UserMissionData* row = RecordRow(missionIdx);
    if (!row || row->REWARD.empty()) return;
    platform::Handle<UIDutyMission> self(this);
    // Captures only a handle and the index, by value, because the popup's buttons run after this
    // method has returned. The flag tells a plain claim from a doubled one.
    auto claim = [self, missionIdx](bool doubled) {
        NetworkManager::Instance()->ReqGetMissionReward(missionIdx, doubled, [self] {
            UIDutyMission* screen = self.Get();
            if (!screen) return;
            lobby::SetActive(screen->m_InProgressRoot, false);
            // Set before InitDutyMission, which may open the same panel again if another mission
            // is still running or waiting for its reward.
            if (screen->m_MissionProgress) screen->m_MissionProgress->a_isNeedRefresh = true;
            screen->InitDutyMission();
        });
    };
    PopupManager::Instance()->RewardPopup(
        row->REWARD, PopupManager::RewardType::FinishMission, [claim] { claim(false); }, [claim] { claim(true); });
}
