#pragma once
// Duty missions: three timed errands. The board offers the cards; while one runs the panel
// counts it down; when it ends the rolled rewards are taken plainly or doubled after an ad.
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"

class UIMissionSlot;
class UIMissionProgress;
struct UserMissionData;

class UIDutyMission : public SLayer
{
public:
    GAME_NESTED_ENUM(SelectState, BeforeSelect = 0, InProgress = 1, BeforeReward = 2, AfterReward = 3)

    void Show() override;
    void InitDutyMission();
    void OnTouchClose();
    void OnTouchSelect();
    void SelectMissionCall(int missionIdx);
    void StartMission(int missionIdx);
    void ShowReward(int missionIdx);

    // The screen's state from the record's mission rows, and the mission it concerns.
    static SelectState StateOf(const std::vector<UserMissionData>& rows, int& missionIdx);
    // Duration and strength cost of mission n (1 to 3) from the VALUE table; 0 for another number.
    static int Duration(int missionIdx);
    static int ShortenCost(int missionIdx);
    static const UserMissionData* RecordRow(int missionIdx);

    platform::GameObject* m_BeforeSelectRoot = nullptr;
    platform::GameObject* m_InProgressRoot = nullptr;
    std::vector<UIMissionSlot*> m_MissonSlotList;
    UIMissionProgress* m_MissionProgress = nullptr;
    SelectState m_MissionState = SelectState::BeforeSelect;
    int m_MissionIdx = 0;

protected:
    void Awake() override;

private:
    void SetMissionBoard();
};
