#pragma once
// Notebook unlocks: notices the first display of an illustration or the first reach of an
// ending that the record has not collected yet, and records it through a request. The record
// entries are the only memory of what was collected.
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/SObject.h"
#include "frame/Singleton.h"
#include "platform/runtime/GameObject.h"

class MemoryManager : public SingletonGameObject<MemoryManager>
{
public:
    enum class MemoryType : int
    {
        Illust = 0,
        Ending = 1,
        Achievement_Stat = 2,
        Achievement_Story = 3,
        Achievement_Item = 4,
        Achievement_Favor = 5,
    };

    // Takes the notebook lists from the tables; the title screen calls it once they are loaded.
    void Initialization();
    void CheckMemory(MemoryType type, const std::string& name);
    void CheckEnding(MemoryType type, int storyIndex);
    // "minicut_<a>_<b>": true with name_after = a; otherwise false and 0.
    static bool IsTripleCutScene(const std::string& name_before, int& name_after);
    void CheckAchieveStory(MemoryType /*type*/, int /*storyIdx*/) {}
    void CheckAchieveStat() {}
    void CheckAchieveItem() {}

    std::vector<NoteBookCutsceneData> cutsceneDatas;
    std::vector<MemoryAchivementData> achievementDatas;
    std::vector<MemoryEndingData> endingDatas;
};

// One achievement slot of the memory screen.
class MemoryAchievement : public SObject
{
public:
    enum class ArchiveStatus : int
    {
        NotCleared = 0,
        BeforeReward = 1,
        AfterReward = 2,
    };

    void InitDefault(const MemoryAchivementData& data);
    void UpdateIcon(bool IsClear, bool GetReward);
    void OnTouchSlot();
    void DisposeObject() override {}

    // Label texts (the screen template binds them to its labels).
    std::string m_TitleNumLabel;
    std::string m_ContentLabel;
    std::string m_TimeInfoLabel;
    platform::Handle<platform::GameObject> m_LockedObj;
    platform::Handle<platform::GameObject> m_BeforeRewardObj;
    platform::Handle<platform::GameObject> m_AfterRewardObj;
    platform::Handle<platform::GameObject> m_ParentUI;
    ArchiveStatus m_ArchiveStatus = ArchiveStatus::NotCleared;
    int m_ArchiveIdx = 0;
    bool m_IsOpen = false;
    MemoryAchivementData m_MyData;

private:
    void SetMarks(bool locked, bool before, bool after);
};

// One ending slot of the memory screen.
class MemoryEnding : public SObject
{
public:
    void InitDefault(const MemoryEndingData& data);
    void UpdateIcon(bool IsClear);
    void TouchReplayEnding();
    void DisposeObject() override {}

    std::string m_EndingInfo_Label;
    std::string m_EndingTitle_Label;
    platform::Handle<platform::GameObject> m_Locked_Obj;
    bool m_PlayBtnEnabled = false;  // the play button's enabled state
    MemoryEndingData m_MyData;
    bool m_IsClear = false;
};
