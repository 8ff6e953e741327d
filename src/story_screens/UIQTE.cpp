/*
 * Runs a quick-time event from its start to the story branch it selects. InitData has to store the
 * two choices before Show, which hides the story layers and starts the game that qteTypeNum picks.
 * Each game runs as a coroutine that calls Tick once a frame until the state leaves its running
 * values, then starts a second coroutine that plays the result and notifies the layer.
 * UIQTE::Notify passes that message to Result, which tears the layer down and moves the story; in
 * test mode Result only switches the games off.
 */
#include "story_screens/UIQTE.h"

#include <algorithm>
#include <cmath>

#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "shell/UITopBar.h"
#include "story/StoryManager.h"
#include "story/UIBaseCharacter.h"
#include "story/UIBaseScript.h"
#include "story_screens/StoryScreens.h"

namespace
{
constexpr const char* kTAG_DRAG = "QTEDrag";
constexpr float kRESULT_DELAY = 0.5f;
constexpr float kDEFAULT_EFFECT_TIME = 0.5f;
const platform::Color kWHITE{1, 1, 1, 1};
const platform::Color kGREEN{0, 1, 0, 1};
const platform::Color kRED{1, 0, 0, 1};

float FrameTime() { return static_cast<float>(platform::Clock::Get().DeltaTime()); }

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
// Switches the whole object that carries the component, so its children and other components go
// with it.
void SetActive(platform::Component* c, bool on)
{
    if (c) c->GetGameObject()->SetActive(on);
}

void StopEffectChannel()
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->StopEffect();
}
void PlaySfx(const char* name)
{
    if (SoundManager::HasInstance()) SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, std::string(name));
}

platform::Color LerpColor(platform::Color a, platform::Color b, float t)
{
    return {platform::Lerp(a.r, b.r, t), platform::Lerp(a.g, b.g, t), platform::Lerp(a.b, b.b, t),
            platform::Lerp(a.a, b.a, t)};
}
platform::Vec3 LerpVec(platform::Vec3 a, platform::Vec3 b, float t)
{
    return {platform::Lerp(a.x, b.x, t), platform::Lerp(a.y, b.y, t), platform::Lerp(a.z, b.z, t)};
}

// Depth-first through every descendant, inactive ones too.
platform::GameObject* FindDeep(platform::GameObject* go, const std::string& name)
{
    if (!go) return nullptr;
    for (size_t i = 0; i < go->ChildCount(); ++i)
    {
        platform::GameObject* c = go->GetChild(i);
        // A child is compared before its own subtree and the first match in child order wins, so a
        // later object with the same name is not reached. The starting object itself is not
        // compared.
        if (c->GetName() == name) return c;
        if (platform::GameObject* d = FindDeep(c, name)) return d;
    }
    return nullptr;
}
template <class W>
W* FindDeepWidget(platform::GameObject* go, const std::string& name)
{
    platform::GameObject* found = FindDeep(go, name);
    return found ? found->GetComponent<W>() : nullptr;
}

// The collider object under the first finger, when one is down.
platform::GameObject* TouchedObject(bool& touching)
{
    // A null result alone cannot tell a lifted finger from one that points at nothing. This flag
    // keeps the two apart, and UIQTEHold::Tick treats them differently.
    touching = platform::Input::Get().IsTouching();
    if (!touching) return nullptr;
    return platform::ui::UIEventSystem::Get().HitTest(platform::Input::Get().LastTouchPosition());
}

// The finish ramp of both games: from the timer's present look to the result colour and full size.
struct FinishRamp
{
    platform::Color fromColor;
    platform::Vec3 fromScale;
    platform::Color toColor;
    void Apply(platform::ui::UIWidget* timer, float ratio) const
    {
        if (!timer) return;
        timer->SetColor(LerpColor(fromColor, toColor, ratio));
        timer->GetGameObject()->GetTransform().SetLocalScale(LerpVec(fromScale, {1, 1, 1}, ratio));
    }
};
FinishRamp StartRamp(platform::ui::UIWidget* timer, bool clear)
{
    // The ramp starts from the timer's look at the moment of the result, so there is no jump in
    // colour or size. The white, full-size values only stand in for a missing timer, which Apply
    // skips.
    FinishRamp ramp{kWHITE, {1, 1, 1}, clear ? kGREEN : kRED};
    if (timer)
    {
        ramp.fromColor = timer->GetColor();
        ramp.fromScale = timer->GetGameObject()->GetTransform().LocalScale();
    }
    return ramp;
}
}  // namespace

namespace qte
{
float Ratio(float elapsed, float maximum)
{
    if (maximum <= 0) return 0;
    // The last frame can overshoot: 5.02 of 5 gives 1, which keeps the colour channels in
    // RunningColor from going below 0.
    return std::clamp(elapsed / maximum, 0.0f, 1.0f);
}
// Green and blue fade together while red stays at 1: ratio 0 is white, 0.4 gives (1, 0.6, 0.6) and
// 1 is pure red.
platform::Color RunningColor(float ratio) { return {1, 1 - ratio, 1 - ratio, 1}; }
// With a goal scale of 0.52, half of the time gives 1 + (0.52 - 1) * 0.5 = 0.76.
platform::Vec3 RunningScale(platform::Vec3 goalScale, float ratio) { return LerpVec({1, 1, 1}, goalScale, ratio); }
}  // namespace qte

// ---- drag game ----

bool UIQTEDrag::FindReferences()
{
    // Only empty references are searched for, so those set beforehand are kept and a repeated
    // round searches nothing.
    if (!startDragTransform || !goalTransform || !dragObject || !timerIcon)
    {
        platform::GameObject* go = GetGameObject();
        if (!startDragTransform) startDragTransform = FindDeep(go, "DragObjPos");
        if (!goalTransform) goalTransform = FindDeep(go, "Goal");
        if (!dragObject) dragObject = FindDeep(go, "DragObj");
        if (!timerIcon) timerIcon = FindDeepWidget<platform::ui::UIWidget>(go, "TimerIcon");
    }
    if (startDragTransform && goalTransform && dragObject && timerIcon) return true;
    platform::Log::Error("UIQTEDrag: the template lacks DragObjPos, Goal, DragObj or TimerIcon");
    return false;
}

void UIQTEDrag::InitGame(UIQTE* manager)
{
    // True once the current touch has started its sound; cleared here so that the first touch of a
    // new round plays it.
    needSound = false;
    if (!qteManager) qteManager = manager;
    if (!FindReferences()) return;
    SetActive(timerIcon, true);
    timerIcon->GetGameObject()->GetTransform().SetLocalScale({1, 1, 1});
    // An earlier round leaves the object where the finger last put it, so it goes back to its
    // start.
    dragObject->GetTransform().SetLocalPosition(startDragTransform->GetTransform().LocalPosition());
    if (auto* w = dragObject->GetComponent<platform::ui::UIWidget>()) w->SetColor(kWHITE);
    effectTimer = 0;
    // The two timers run in opposite directions: gameTimer falls from 5 and ends the round, while
    // effectTimer rises from 0 and gives the ramp its ratio against maxTimer.
    gameTimer = maxTimer = 5;
    isClear = false;
    dragExit = false;
    GetGameObject()->SetActive(true);
    curState = GameState::Start;
    curState = GameState::Playing;
    // A task left from an earlier round is stopped first; two of them would both advance the same
    // timers.
    if (coGame && IsCoroutineRunning(coGame)) StopCoroutine(coGame);
    coGame = StartCoroutine(GameTask());
}

// Stops whichever task coGame holds, the running game or its finish. The handle is cleared
// afterwards, so repeated calls do no harm. A game stopped this way sends neither ClearGame nor
// FailGame.
void UIQTEDrag::ExitGame()
{
    if (coGame && IsCoroutineRunning(coGame)) StopCoroutine(coGame);
    coGame = {};
}

// The hit has to be dragObject itself; a collider on one of its children does not count. The world
// point is written only when the result is true.
bool UIQTEDrag::TouchesDragObject(platform::Vec2& world) const
{
    bool touching = false;
    platform::GameObject* hit = TouchedObject(touching);
    if (!touching || !hit || hit != dragObject) return false;
    world = UIQTE::TouchWorldPoint(platform::Input::Get().LastTouchPosition());
    return true;
}

// The checks run in a fixed order and later ones overwrite earlier ones. A touch after a trigger
// exit sets a failure, being at the goal in the same frame turns that into a success, and the
// time-out overrides both.
void UIQTEDrag::Tick(float dt)
{
    if (curState != GameState::Playing && curState != GameState::Dragging) return;
    if (!dragObject || !goalTransform) return;
    platform::Vec2 world{};
    if (TouchesDragObject(world))
    {
        // Starts the sound once per touch, not once per frame. The branch for a lost touch clears
        // the flag, so the next grab plays it again.
        if (!needSound)
        {
            needSound = true;
            StopEffectChannel();
            PlaySfx("qte");
        }
        curState = GameState::Dragging;
        // The touch is a world point but the object is placed by local position, so the point is
        // converted through the parent. Without a parent the two are the same.
        platform::Transform* parent = dragObject->GetTransform().GetParent();
        const platform::Vec2 local = parent ? parent->InverseTransformPoint(world) : world;
        dragObject->GetTransform().SetLocalPosition({local.x, local.y, 0});
        if (dragExit)
        {
            isClear = false;
            curState = GameState::Finish;
        }
    }
    else
    {
        if (needSound)
        {
            needSound = false;
            StopEffectChannel();
        }
        // Letting go does not end the round: the object stays where it is and the clock runs on
        // until the next touch.
        curState = GameState::Playing;
    }
    // World positions are compared because the object and the goal may have different parents.
    // Depth is ignored, and an offset of (0.006, 0.006), about 0.0085 long, already counts as
    // reached.
    const platform::Vec3 a = dragObject->GetTransform().Position();
    const platform::Vec3 b = goalTransform->GetTransform().Position();
    if (std::hypot(a.x - b.x, a.y - b.y) <= 0.01f)
    {
        curState = GameState::Finish;
        isClear = true;
    }
    // The time-out is tested last: reaching the goal on the last frame still fails.
    if (gameTimer <= 0)
    {
        isClear = false;
        curState = GameState::Finish;
    }
    else
    {
        effectTimer += dt;
        // The time is taken off after the test above. With 0.01 left and a frame of 0.02 the timer
        // drops to -0.01, and the failure comes on the next Tick.
        gameTimer -= dt;
        const float ratio = qte::Ratio(effectTimer, maxTimer);
        if (timerIcon)
        {
            timerIcon->SetColor(qte::RunningColor(ratio));
            timerIcon->GetGameObject()->GetTransform().SetLocalScale(qte::RunningScale(goalScale, ratio));
        }
    }
}

// Only records the exit. Tick reads the flag while the finger is on the object, so the round fails
// on the next such frame and not at the exit itself. InitGame clears the flag.
void UIQTEDrag::OnTriggerExit2D(platform::ui::BoxCollider* /*other*/)
{
    if (GetGameObject()->CompareTag(kTAG_DRAG)) dragExit = true;
}

platform::Task UIQTEDrag::GameTask()
{
    while (curState == GameState::Playing || curState == GameState::Dragging)
    {
        Tick(FrameTime());
        // Leaves in the same frame that ended the game, so the result does not wait for another
        // one.
        if (curState != GameState::Playing && curState != GameState::Dragging) break;
        co_await platform::NextFrame{};
    }
    // The finger can still be on the object when the round ends, in which case Tick has not
    // stopped the sound.
    StopEffectChannel();
    effectTimer = 0;
    // Ratio gives 0 for a length of 0 or less, so without this default the timer would never take
    // on the result colour.
    if (maxEffectTimer <= 0) maxEffectTimer = kDEFAULT_EFFECT_TIME;
    // From here coGame holds the finish task, which lets ExitGame stop the result as well.
    coGame = StartCoroutine(FinishTask());
}

platform::Task UIQTEDrag::FinishTask()
{
    const FinishRamp ramp = StartRamp(timerIcon, isClear);
    if (qteManager) isClear ? qteManager->PlayClearEffect(0, 0, 0) : qteManager->PlayFailEffect(0, 0, 0);
    while (true)
    {
        // Applied before the end test, so the last pass uses ratio 1 and lands on the result
        // colour. With a length of 0.5 and frames of 0.2 the ratios are 0, 0.4, 0.8 and 1.
        ramp.Apply(timerIcon, qte::Ratio(effectTimer, maxEffectTimer));
        if (effectTimer >= maxEffectTimer) break;
        co_await platform::NextFrame{};
        effectTimer += FrameTime();
    }
    SetActive(timerIcon, false);
    co_await platform::WaitSeconds{kRESULT_DELAY};
    curState = GameState::None;
    // Has to stay the last statement: the layer answers by stopping this game, and outside test
    // mode also by tearing itself down.
    if (qteManager) qteManager->Notify(isClear ? UIQTE::kNOTIFY::ClearGame : UIQTE::kNOTIFY::FailGame);
}

// ---- hold game ----

bool UIQTEHold::FindReferences()
{
    platform::GameObject* go = GetGameObject();
    if (!fillSprite) fillSprite = FindDeepWidget<platform::ui::UISprite>(go, "Fill_Gauge");
    if (!timerEffect) timerEffect = FindDeepWidget<platform::ui::UIWidget>(go, "TimerEffect");
    if (!holdButton) holdButton = FindDeep(go, "HoldButton");
    if (fillSprite && timerEffect && holdButton) return true;
    platform::Log::Error("UIQTEHold: the template lacks Fill_Gauge, TimerEffect or HoldButton");
    return false;
}

void UIQTEHold::InitGame(UIQTE* manager)
{
    // Tick ignores this state, so if a part is missing the game stays idle and does not go on with
    // the state of an earlier round.
    gameState = GameState::None;
    if (!FindReferences()) return;
    if (!qteManager) qteManager = manager;
    // Zero means unset: limits given beforehand are kept, the others become 5 for the round and 2
    // for the hold.
    if (maxGameTime == 0) maxGameTime = 5;
    if (holdTime == 0) holdTime = 2;
    fillSprite->SetFillAmount(0);
    timerEffect->SetColor(kWHITE);
    SetActive(timerEffect, true);
    effectTimer = curGameTimer = curHoldTime = 0;
    isClear = false;
    gameState = GameState::Start;
    GetGameObject()->SetActive(true);
    ExitGame();
    coGame = StartCoroutine(GameTask());
}

void UIQTEHold::ExitGame()
{
    if (coGame && IsCoroutineRunning(coGame)) StopCoroutine(coGame);
    coGame = {};
}

void UIQTEHold::Tick(float dt, bool touching, platform::GameObject* hit)
{
    if (gameState != GameState::Playing && gameState != GameState::Holding) return;
    // The round clock runs whether or not the button is held. It is compared before the frame time
    // is added, so the frame that reaches the limit can still complete the hold.
    if (curGameTimer < maxGameTime)
    {
        curGameTimer += dt;
        const float ratio = qte::Ratio(curGameTimer, maxGameTime);
        if (timerEffect)
        {
            timerEffect->SetColor(qte::RunningColor(ratio));
            timerEffect->GetGameObject()->GetTransform().SetLocalScale(qte::RunningScale(goalScale, ratio));
        }
    }
    else
    {
        // The time-out is settled before the touch is looked at, so a hold that would have filled
        // up in this frame no longer counts.
        isClear = false;
        gameState = GameState::Finish;
    }
    if (gameState == GameState::Playing || gameState == GameState::Holding)
    {
        // No finger, or a finger on another object, ends the hold. A finger for which the point
        // test finds nothing keeps the present state, so a hold survives such a frame.
        if (!touching)
            gameState = GameState::Playing;
        else if (hit)
            gameState = hit == holdButton ? GameState::Holding : GameState::Playing;
    }
    if (gameState == GameState::Holding)
    {
        curHoldTime += dt;
        if (curHoldTime >= holdTime)
        {
            gameState = GameState::Finish;
            isClear = true;
        }
    }
    else if (gameState == GameState::Playing)
    {
        // The gauge drains as fast as it fills instead of dropping to empty. With a hold time of
        // 2, holding for 1 and letting go for 0.5 leaves 0.5, a gauge at 0.25 with 1.5 still to
        // hold.
        curHoldTime = std::max(0.0f, curHoldTime - dt);
    }
    // InitGame replaces only a hold time of exactly 0, so this test also covers a negative one.
    if (fillSprite) fillSprite->SetFillAmount(holdTime > 0 ? curHoldTime / holdTime : 0);
}

platform::Task UIQTEHold::GameTask()
{
    // The change to Playing happens only here, so a Tick before the task's first step does
    // nothing.
    if (gameState == GameState::Start) gameState = GameState::Playing;
    while (gameState == GameState::Playing || gameState == GameState::Holding)
    {
        bool touching = false;
        platform::GameObject* hit = TouchedObject(touching);
        Tick(FrameTime(), touching, hit);
        if (gameState != GameState::Playing && gameState != GameState::Holding) break;
        co_await platform::NextFrame{};
    }
    effectTimer = 0;
    coGame = StartCoroutine(FinishTask());
}

platform::Task UIQTEHold::FinishTask()
{
    const FinishRamp ramp = StartRamp(timerEffect, isClear);
    if (qteManager) isClear ? qteManager->PlayClearEffect(0, 0, 0) : qteManager->PlayFailEffect(0, 0, 0);
    // A finish time of 0 or less ends at once.
    while (true)
    {
        // Ratio would return 0 for such a length and leave the timer in its running look; passing
        // 1 shows the result look at once.
        ramp.Apply(timerEffect, maxEffectTime > 0 ? qte::Ratio(effectTimer, maxEffectTime) : 1.0f);
        if (effectTimer >= maxEffectTime) break;
        co_await platform::NextFrame{};
        effectTimer += FrameTime();
    }
    SetActive(timerEffect, false);
    co_await platform::WaitSeconds{kRESULT_DELAY};
    gameState = GameState::None;
    // Last for the same reason as in the drag game: the answer to this message stops the game.
    if (qteManager) qteManager->Notify(isClear ? UIQTE::kNOTIFY::ClearGame : UIQTE::kNOTIFY::FailGame);
}

// ---- the layer ----

platform::Vec2 UIQTE::TouchWorldPoint(platform::Vec2 screen)
{
    // Without a camera of that tag the screen point comes back unconverted.
    if (auto* cam = platform::ui::UICamera::FindWithTag("MainCamera")) return cam->ScreenToWorldPoint(screen);
    return screen;
}

void UIQTE::Initialization()
{
    SLayer::Initialization();
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    textLabel = FindWidget<UILabel>(go, "textLabel");
    clearEffect = FindOptional(go, "rootObj/clearEffect");
    failEffect = FindOptional(go, "rootObj/failEffect");
    rootObj = FindOptional(go, "rootObj");
    testButtons = FindOptional(go, "TestButtons");
    if (!dragGame) dragGame = go->GetComponentInChildren<UIQTEDrag>(true);
    if (!holdGame) holdGame = go->GetComponentInChildren<UIQTEHold>(true);
    RegisterHandler(this, "StartTestDragGame", [this] { StartTestDragGame(); });
    RegisterHandler(this, "StartTestHoldGame", [this] { StartTestHoldGame(); });
    RegisterHandler(this, "Hide", [this] { Hide(); });
}

void UIQTE::InitData(const std::vector<VNSelectData>& list, int qteType)
{
    // A short list leaves the data of an earlier call in place; items after the second are
    // ignored.
    if (list.size() < 2)
    {
        platform::Log::Error("UIQTE::InitData: a quick-time event needs a success and a failure choice, got " +
                             std::to_string(list.size()));
        return;
    }
    successData = list[0];
    failData = list[1];
    // For both outcomes, BUTTON_INDEX is the row the story moves to and SELECT_INDEX is the value
    // recorded as the player's choice. Result reads these copies.
    successIdx = successData.BUTTON_INDEX;
    successSelectIdx = successData.SELECT_INDEX;
    failIdx = failData.BUTTON_INDEX;
    failSelectIdx = failData.SELECT_INDEX;
    qteTypeNum = qteType;
}

void UIQTE::InitLabel(const std::string& text)
{
    if (textLabel) textLabel->SetText(text);
}

void UIQTE::SetGamesActive(bool drag, bool hold)
{
    if (dragGame)
    {
        // The task is stopped before its object is switched off. A game that stays on is not
        // stopped here, because its InitGame deals with a task that still runs.
        if (!drag) dragGame->ExitGame();
        SetActive(dragGame, drag);
    }
    if (holdGame)
    {
        if (!hold) holdGame->ExitGame();
        SetActive(holdGame, hold);
    }
}

void UIQTE::HideStoryLayers()
{
    GameManager* gm = GameManager::Instance();
    StoryManager* story = StoryManager::Instance();
    if (UIBaseScript* script = story->m_Script.Get()) script->Hide();
    if (UITopBar* bar = gm->GetObject<UITopBar>()) bar->Hide();
    if (UIStoryOption* option = gm->GetObject<UIStoryOption>()) option->Hide();
    if (UIBaseCharacter* characters = story->m_Character.Get()) characters->Hide();
}

void UIQTE::ShowStoryLayers()
{
    // The character layer stays as the game left it.
    GameManager* gm = GameManager::Instance();
    if (UIBaseScript* script = StoryManager::Instance()->m_Script.Get()) script->Show();
    if (UITopBar* bar = gm->GetObject<UITopBar>()) bar->Show();
    if (UIStoryOption* option = gm->GetObject<UIStoryOption>()) option->Show();
}

void UIQTE::Show()
{
    // The root stays hidden until the story layers are gone and both games are off, so nothing of
    // an earlier round shows in between.
    SetActive(rootObj, false);
    SetActive(testButtons, false);
    isTestGame = false;
    SLayer::Show();
    HideStoryLayers();
    SetGamesActive(false, false);
    SetActive(rootObj, true);
    // Type 2 is the hold game; any other value, 0 included, starts the drag game.
    Notify(qteTypeNum == 2 ? kNOTIFY::StartHoldGame : kNOTIFY::StartDragGame);
}

void UIQTE::Hide()
{
    SLayer::Hide();
    GetGameObject()->SetActive(false);
    // A test round goes back to the lobby, so the story layers stay hidden.
    if (isTestGame)
    {
        if (UILobby* lobby = GameManager::Instance()->GetObject<UILobby>()) lobby->Show();
        return;
    }
    ShowStoryLayers();
    SetGamesActive(false, false);
    GameManager::Instance()->CheckTopLayer();
}

void UIQTE::Notify(Enum code)
{
    if (code == kNOTIFY::TestInit)
    {
        // From here on Result only switches the games off, so a test round records no choice and
        // does not move the story. Show clears the flag.
        isTestGame = true;
        SetActive(testButtons, true);
        HideStoryLayers();
        SetGamesActive(false, false);
        SetActive(rootObj, true);
        // The base version is called on purpose: UIQTE::Show would clear isTestGame and start a
        // game at once.
        SLayer::Show();
    }
    else if (code == kNOTIFY::StartDragGame)
    {
        // The games switch an effect on but not off again, so a repeated test round would
        // otherwise start with the last result still showing.
        SetActive(clearEffect, false);
        SetActive(failEffect, false);
        SetGamesActive(true, false);
        if (dragGame) dragGame->InitGame(this);
    }
    else if (code == kNOTIFY::StartHoldGame)
    {
        SetActive(clearEffect, false);
        SetActive(failEffect, false);
        SetGamesActive(false, true);
        if (holdGame) holdGame->InitGame(this);
    }
    else if (code == kNOTIFY::ClearGame)
        Result(true);
    else if (code == kNOTIFY::FailGame)
        Result(false);
    else if (code == kNOTIFY::ReturnIdle)
        SetGamesActive(false, false);
    else if (code == kNOTIFY::ExitGame)
        Exit();
}

void UIQTE::Result(bool clear)
{
    if (isTestGame)
    {
        SetGamesActive(false, false);
        return;
    }
    isClear = clear;
    StoryManager* story = StoryManager::Instance();
    // The row, the choice and the branch are copied to locals before Exit, because Exit tears the
    // layer down and its members should not be read after that.
    const int row = story->GetCurrentIndex();
    const int selectIdx = clear ? successSelectIdx : failSelectIdx;
    // The branch row is the button index itself.
    const int branch = clear ? successIdx : failIdx;
    Exit();
    // A replay enters the branch like a normal run but does not add the choice to the record.
    if (!story->IsReplay()) story->AddSelectIndex(selectIdx);
    story->MoveToSelect(row, branch);
}

void UIQTE::Exit()
{
    if (dragGame) dragGame->ExitGame();
    if (holdGame) holdGame->ExitGame();
    ShowStoryLayers();
    GameManager* gm = GameManager::Instance();
    gm->CheckTopLayer();
    // The teardown pops the layer while it is registered; popping runs the teardown once.
    if (gm->GetObject<UIQTE>() == this)
        gm->Pop<UIQTE>();
    else
        DisposeObject();
}

void UIQTE::PlayClearEffect(float x, float y, float z)
{
    StopEffectChannel();
    PlaySfx("success");
    if (clearEffect)
    {
        clearEffect->GetTransform().SetLocalPosition({x, y, z});
        clearEffect->SetActive(true);
    }
}

void UIQTE::PlayFailEffect(float x, float y, float z)
{
    PlaySfx("success");
    if (failEffect)
    {
        failEffect->GetTransform().SetLocalPosition({x, y, z});
        failEffect->SetActive(true);
    }
}

// The test buttons send the same codes as Show, so a test round is set up and started like a story
// round; the difference comes in Result.
void UIQTE::StartTestDragGame() { Notify(kNOTIFY::StartDragGame); }
void UIQTE::StartTestHoldGame() { Notify(kNOTIFY::StartHoldGame); }

void UIQTE::DisposeObject()
{
    if (dragGame) dragGame->ExitGame();
    if (holdGame) holdGame->ExitGame();
    SLayer::DisposeObject();
    auto* gm = GameManager::Instance();
    // Covers a teardown that did not begin with a pop, where the layer is still registered.
    // Comparing with this leaves a different registered UIQTE alone.
    if (gm->GetObject<UIQTE>() == this) gm->Pop<UIQTE>();
}
