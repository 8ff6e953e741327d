#pragma once
// The table-driven tutorial overlay: a talk box, a pointing hand and circle, and named widgets of
// the screen underneath lifted above the overlay. Completion is stored through the local server;
// the lobby kind opens the lobby when it closes.
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

namespace platform
{
class GameObject;
}
namespace platform::ui
{
class UILabel;
class UIWidget;
class UIButton;
class BoxCollider;
}  // namespace platform::ui

class UITutorial : public SLayer
{
public:
    GAME_NESTED_ENUM(TUTORIALTYPE, Lobby = 0, Interrogate_Lobby = 1, Interrogate_Select = 2, StoryMode = 3, EndTutorial = 4)

    void DisposeObject() override;
    void Notify(Enum code) override;
    void Initialization() override;

    void OnTouchTutorial();
    void OnTouchSkip();

    // Placement rules, pure so that screen shapes can be tried without a device.
    // a: the shift of hand and circle for a screen taller than the design.
    static float VerticalCorrection(float ratioY, bool hasTargets, int firstTargetType, float notch);
    // The top notch in UI units: 0 when the safe area reaches the top.
    static float NotchHeight(platform::Rect safeArea, platform::Vec2 screen, float uiHeight);
    static float HandAngle(MouseData::kDIRECTION direction);

    // The widgets the shown step lifted (tests read them).
    std::vector<platform::GameObject*> Targets() const;
    int Index() const { return m_Index; }
    bool IsFinished() const { return m_Finished; }

    platform::GameObject* m_ObjectOfMarker = nullptr;
    platform::GameObject* m_Circle_Obj = nullptr;
    platform::GameObject* m_ObjectOfTextBox = nullptr;
    platform::GameObject* m_TouchCollider = nullptr;
    platform::ui::UILabel* m_LabelOfTalkbox = nullptr;
    platform::ui::UIWidget* m_BGSprite = nullptr;
    platform::GameObject* m_DownArrow = nullptr;
    platform::GameObject* m_Marker = nullptr;
    platform::Vec2 m_BG_Padding{0, 24};
    platform::Vec2 m_ArrowOffset{0, -12};
    platform::Vec2 m_Default_Resolution{720, 1280};
    std::vector<TutorialData> m_ListOfTutorialData;
    int m_Index = 0;
    TUTORIALTYPE tutorialType = TUTORIALTYPE::Lobby;
    int m_TutorialDepth = 100;
    TutorialData m_TutorialData;

    // Leaving the game in the middle counts as having seen the tutorial.
    void OnApplicationQuit() override;

protected:
    void Awake() override;

private:
    // What a lifted widget had before, given back when the step moves on.
    struct Lifted
    {
        platform::Handle<platform::GameObject> object;
        int depth = 0;
        std::vector<std::pair<platform::Handle<platform::ui::UIButton>, bool>> buttons;
        std::vector<std::pair<platform::Handle<platform::ui::BoxCollider>, bool>> colliders;
    };
    void StartTutorial(TUTORIALTYPE type);
    void SetTutorialUI();
    void HightlightTarget(const std::vector<PickupObjectData>& list);
    void DisposeTarget();
    void CheckTutorialType();
    static const std::vector<TutorialData>& StepsOf(TUTORIALTYPE type);

    std::vector<Lifted> m_TargetObjList;
    bool m_Finished = false;
    bool m_Requested = false;
};
