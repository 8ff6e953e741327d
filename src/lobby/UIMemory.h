/*
 * Declares a screen whose widgets are raw pointers looked up once in Awake and null where nothing
 * was found. The slot lists stay empty until the first Show, and the touch handlers then switch
 * tabs through memoryState.
 */
#pragma once
// A second collection screen: illustration, ending and achievement tabs, one slot per ending and
// achievement row, counts and waiting-reward badges.
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"

namespace platform::ui
{
class UILabel;
}

class MemoryAchievement;
class MemoryEnding;

class UIMemory : public SLayer
{
public:
    GAME_NESTED_ENUM(MemoryState, Illust = 0, Ending = 1, Achivement = 2)
    GAME_NESTED_ENUM(kNOTIFY, UpdateIllust = 0, UpdateEnding = 1, UpdateAchievement = 2)

    void Show() override;
    void Notify(Enum code) override;
    void TouchIllustButton();
    void TouchEndingButton();
    void TouchAchivementButton();
    void TouchTutorialButton();
    void TouchExitTutorial();
    void TouchExitMemory();
    void DisposeObject() override { SLayer::DisposeObject(); }

    // These three are the "On" markers inside the tabs, shown for the selected tab; the touches
    // are bound to their parent objects.
    platform::GameObject* illustButton = nullptr;
    platform::GameObject* endingButton = nullptr;
    platform::GameObject* achivementButton = nullptr;
    platform::GameObject* illustContent = nullptr;
    platform::GameObject* endingContent = nullptr;
    platform::GameObject* achivementObject = nullptr;
    platform::GameObject* illustGrid = nullptr;
    platform::GameObject* endingGrid = nullptr;
    platform::GameObject* achieveGrid = nullptr;
    platform::GameObject* scrollView = nullptr;
    std::vector<platform::GameObject*> illustObjList;
    // Position is the record's INDEX minus 1, so the order must stay that of the table.
    std::vector<MemoryAchievement*> achieveObjList;
    std::vector<MemoryEnding*> endingObjList;
    platform::ui::UILabel* illustCountLabel = nullptr;
    platform::ui::UILabel* endingCountLabel = nullptr;
    platform::ui::UILabel* achieveLabel = nullptr;
    // One badge per tab, in the order of MemoryState.
    std::vector<platform::GameObject*> rewardAlarm;
    platform::GameObject* tutorialObj = nullptr;
    // Written by Select, so that markers, panels and state change together.
    MemoryState memoryState = MemoryState::Illust;

protected:
    void Awake() override;

private:
    void Select(MemoryState state);
    void ShowGrid();
    void BuildSlots();
    void UpdateAchievements();
    void UpdateEndings();
    void UpdateBadges();
};
