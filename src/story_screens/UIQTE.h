#pragma once
// Quick-time events: a two-way choice played as a short touch game. The layer holds the caption,
// the success and failure effects and two games (drag an object onto a goal, hold a button); the
// result enters the success or failure branch of the story.
#include <string>
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Task.h"
#include "platform/ui/UITriggers.h"
#include "server/VNSelectData.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UIWidget;
}  // namespace platform::ui
class UIQTE;

// The timer ramps of both games: white to red and shrinking towards the goal scale while the game
// runs, then to green or red and back to full size when it ends.
namespace qte
{
// elapsed / maximum clamped to 0..1; a maximum of 0 or less gives 0.
float Ratio(float elapsed, float maximum);
platform::Color RunningColor(float ratio);
platform::Vec3 RunningScale(platform::Vec3 goalScale, float ratio);
}  // namespace qte

class UIQTEDrag : public SObject, public platform::ui::UITriggerHandler
{
public:
    enum class GameState : int { None = 0, Start = 1, Playing = 2, Dragging = 3, Finish = 4 };

    platform::GameObject* startDragTransform = nullptr;
    platform::GameObject* goalTransform = nullptr;
    platform::GameObject* dragObject = nullptr;
    platform::ui::UIWidget* timerIcon = nullptr;
    GameState curState = GameState::None;
    float gameTimer = 0, maxTimer = 0;
    float maxEffectTimer = 0, effectTimer = 0;
    bool isClear = false, dragExit = false, needSound = false;
    platform::Vec3 goalScale{0.52f, 0.52f, 1};
    UIQTE* qteManager = nullptr;
    platform::TaskId coGame;

    void InitGame(UIQTE* manager);
    void ExitGame();
    // One frame of the running game; the task calls it with the frame time.
    void Tick(float dt);
    void OnTriggerExit2D(platform::ui::BoxCollider* other) override;
    void DisposeObject() override { ExitGame(); }

private:
    bool FindReferences();
    bool TouchesDragObject(platform::Vec2& world) const;
    platform::Task GameTask();
    platform::Task FinishTask();
};

class UIQTEHold : public SObject
{
public:
    enum class GameState : int { None = 0, Start = 1, Playing = 2, Holding = 3, Finish = 4 };

    float maxGameTime = 0, maxEffectTime = 0, holdTime = 0, curHoldTime = 0, effectTimer = 0, curGameTimer = 0;
    platform::ui::UISprite* fillSprite = nullptr;
    platform::ui::UIWidget* timerEffect = nullptr;
    platform::GameObject* holdButton = nullptr;
    platform::Vec3 goalScale{0.52f, 0.52f, 1};
    GameState gameState = GameState::None;
    bool isClear = false;
    UIQTE* qteManager = nullptr;
    platform::TaskId coGame;

    void InitGame(UIQTE* manager);
    void ExitGame();
    // One frame of the running game. `touching`: a finger is down; `hit`: what it points at (null
    // when the point test hits nothing).
    void Tick(float dt, bool touching, platform::GameObject* hit);
    void DisposeObject() override { ExitGame(); }

private:
    bool FindReferences();
    platform::Task GameTask();
    platform::Task FinishTask();
};

class UIQTE : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, Init = 0, TestInit = 1, StartDragGame = 2, StartHoldGame = 3, ClearGame = 4,
                     FailGame = 5, ReturnIdle = 6, ExitGame = 7)

    platform::ui::UILabel* textLabel = nullptr;
    platform::GameObject* clearEffect = nullptr;
    platform::GameObject* failEffect = nullptr;
    platform::GameObject* rootObj = nullptr;
    UIQTEDrag* dragGame = nullptr;
    UIQTEHold* holdGame = nullptr;
    bool isClear = false;
    int successIdx = 0, successSelectIdx = 0, failIdx = 0, failSelectIdx = 0;
    int qteTypeNum = 0;
    VNSelectData successData, failData;
    bool isTestGame = false;
    // The developer's start buttons, shown in test mode only.
    platform::GameObject* testButtons = nullptr;

    // Item 0 is the success branch, item 1 the failure branch.
    void InitData(const std::vector<VNSelectData>& list, int qteType);
    void InitLabel(const std::string& text);
    void DisposeObject() override;
    void Show() override;
    void Hide() override;
    void Notify(Enum code) override;
    void Initialization() override;
    void PlayClearEffect(float x, float y, float z);
    void PlayFailEffect(float x, float y, float z);
    void StartTestDragGame();
    void StartTestHoldGame();

    // Where the games point-test touches: the screen point through the main camera.
    static platform::Vec2 TouchWorldPoint(platform::Vec2 screen);

private:
    void SetGamesActive(bool drag, bool hold);
    void HideStoryLayers();
    void ShowStoryLayers();
    void Result(bool clear);
    void Exit();
};
