#pragma once
// The lobby's notebook: four pages (profiles, illustrations, endings, achievements), slots made
// once per layer and refreshed from the record, red marks on the tabs while rewards wait.
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UIScrollView;
}

class UINotebookIllustSlot;
class UINoteBookAchievementSlot;
class UINoteBookEndingSlot;
class UIProfilePopUp;

class UINoteBook : public SLayer
{
public:
    GAME_NESTED_ENUM(ShowType, Profile = 0, Illust = 1, Ending = 2, Archive = 3)
    GAME_NESTED_ENUM(kNOTIFY, UpdateIllust = 0, UpdateEnding = 1, UpdateAchievement = 2)
    // What the lobby's notebook button sends; a separate enumeration the notebook ignores.
    GAME_NESTED_ENUM(NoteNotify, UpdateProfile = 0, UpdateIllust = 1, UpdateEnding = 2, UpdateAchievement = 3)

    void Show() override;
    void Notify(Enum code) override;
    void DisposeObject() override;
    void OnClickBack();
    void OnClickCategory(platform::GameObject* tab);
    void TouchTutorialButton();
    void TouchExitTutorial();

    // The page a tab stands for: the number after the first "_" of its name, 0 without one.
    static int PageOfTab(const std::string& name);
    ShowType MyType() const { return m_MyType; }

    void UpdateIllustObj();
    void UpdateAchieveObj();
    void UpdateEndingObj();
    void UpdateRewardAlarm();

    ShowType m_MyType = ShowType::Profile;
    std::vector<platform::GameObject*> m_CategoryPanels;
    std::vector<platform::GameObject*> m_ActiveObjs;
    std::vector<platform::GameObject*> rewardAlarm;
    platform::ui::UIScrollView* m_Ending_SCV = nullptr;
    platform::ui::UIScrollView* m_Achieve_SCV = nullptr;
    platform::GameObject* m_Ending_Grid = nullptr;
    platform::GameObject* m_Achieve_Grid = nullptr;
    platform::GameObject* m_TutorialObj = nullptr;
    UIProfilePopUp* m_Profile = nullptr;
    int kENDING_STARTPOS_Y = 330;
    int kENDING_DISTANCE_Y = 330;
    int kENDING_OFFSET_Y = -60;
    int kENDING_LEFTPOS_X = -160;
    int kENDING_RIGHTPOS_X = 160;
    std::vector<UINotebookIllustSlot*> m_IllustObjList;
    std::vector<UINoteBookAchievementSlot*> m_AchieveObjList;
    std::vector<UINoteBookEndingSlot*> m_EndingObjList;
    std::vector<MemoryEndingData> a_List;

protected:
    void Awake() override;

private:
    void OpenPage();
    void InitDefaultClone();
};
