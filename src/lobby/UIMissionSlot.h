#pragma once
// One duty-mission card: title, duration, what opens it and the reward icons; tapped to select.
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIDutyMission;

class UIMissionSlot : public SObject
{
public:
    GAME_NESTED_ENUM(MissionSlotState, Locked = 0, Open = 1)

    void InitMyMissionData(const MissionData& data);
    void OnTouchMission();
    void SetSelected(bool on);
    bool IsSelected() const;
    void DisposeObject() override {}

    // Locked while the needed points are missing, unless the record row says the mission is open.
    static MissionSlotState LockState(const MissionData& data, int heldQty, bool recordOpen);
    // The reward icon sprites of mission n, in order; none for another number.
    static std::vector<std::string> RewardIcons(int missionIndex);

    platform::Color m_EvilColor{0.85f, 0.3f, 0.3f, 1};
    platform::Color m_GoodColor{0.35f, 0.6f, 0.95f, 1};
    platform::ui::UILabel* m_TitleLabel = nullptr;
    platform::ui::UILabel* m_NeedTimeLabel = nullptr;
    platform::ui::UILabel* m_ContentInfoLabel = nullptr;
    platform::ui::UILabel* m_NeedInfoLabel = nullptr;
    platform::ui::UISprite* m_NeedInfoIcon = nullptr;
    platform::GameObject* m_NeedInfoObj = nullptr;
    std::vector<platform::Vec3> m_TwoPosition;
    std::vector<platform::Vec3> m_ThreePosition;
    std::vector<platform::Vec3> m_FourPosition;
    std::vector<platform::ui::UISprite*> m_RewardIcons;
    std::vector<platform::GameObject*> m_ReawrdSlot;
    platform::GameObject* m_LockedObj = nullptr;
    platform::GameObject* m_SelectObj = nullptr;
    UIDutyMission* m_ParentUI = nullptr;
    std::vector<std::vector<platform::Vec3>*> m_PositionList;
    MissionData m_MyData;
    MissionSlotState m_MyState = MissionSlotState::Locked;

protected:
    void Awake() override;

private:
    void SetMyState();
    void UpdateUI();
    void PrintReward();
};
