/*
 * Leads the player through a table of steps, each with a text box and optionally a hand, a circle
 * and widgets raised above the rest. A TUTORIALTYPE notification loads the table; SetTutorialUI
 * draws the step at m_Index and then advances it, so between touches m_Index names the next step.
 * HightlightTarget records the state of each widget it raises, and DisposeTarget puts it back. At
 * the end CheckTutorialType sends one completion request, and its answer marks the run as finished
 * and, except for Interrogate_Select, pops the overlay.
 */
#include "shell/UITutorial.h"

#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/SoundManager.h"
#include "lobby/UILobby.h"
#include "platform/device/Device.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"
#include "server/NetworkManager.h"
#include "shell/ShellServices.h"
#include "shell/TutorialTargets.h"

namespace
{
using platform::GameObject;
using namespace platform::ui;

}  // namespace

void UITutorial::Awake()
{
    GameObject* go = GetGameObject();
    m_ObjectOfMarker = FindOptional(go, "Hand");
    m_Circle_Obj = FindOptional(go, "Circle");
    m_ObjectOfTextBox = FindOptional(go, "TalkBox");
    m_TouchCollider = FindOptional(go, "TouchArea");
    m_LabelOfTalkbox = FindWidget<UILabel>(go, "TalkBox/Label");
    m_BGSprite = FindWidget<UIWidget>(go, "TalkBox/BG");
    m_DownArrow = FindOptional(go, "TalkBox/DownArrow");
    m_Marker = FindOptional(go, "TalkBox/Marker");
    // The template may override the two offsets; without the component the members keep their
    // defaults.
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_BG_Padding = values->GetVec2("m_BG_Padding", m_BG_Padding);
        m_ArrowOffset = values->GetVec2("m_ArrowOffset", m_ArrowOffset);
    }
    // The touch area stays off until StartTutorial, so an overlay that is merely loaded catches no
    // touches.
    if (m_TouchCollider)
        if (auto* box = m_TouchCollider->GetComponent<BoxCollider>()) box->SetEnabled(false);
    RegisterHandler(this, "OnTouchTutorial", [this] { OnTouchTutorial(); });
    RegisterHandler(this, "OnTouchSkip", [this] { OnTouchSkip(); });
}

void UITutorial::Initialization()
{
    SLayer::Initialization();
    // An overlay over the screen that started it: no back key, never the top layer.
    SetIsEscapeEvent(false);
    SetIsTopCheckable(false);
}

const std::vector<TutorialData>& UITutorial::StepsOf(TUTORIALTYPE type)
{
    // Static, because the method returns a reference and a kind without a table still needs an
    // empty list that outlives the call.
    static const std::vector<TutorialData> none;
    auto* tables = TableManager::Instance();
    switch (type)
    {
    case TUTORIALTYPE::Lobby: return tables->GetTutorialLobbyDatas();
    case TUTORIALTYPE::Interrogate_Lobby: return tables->GetTutorialInterroLobbyDatas();
    case TUTORIALTYPE::Interrogate_Select: return tables->GetTutorialInterroSetDatas();
    case TUTORIALTYPE::StoryMode: return tables->GetTutorialStoryModeDatas();
    default: return none;
    }
}

// Codes of other enums are ignored, and EndTutorial starts nothing.
void UITutorial::Notify(Enum code)
{
    if (!code.Is<TUTORIALTYPE>()) return;
    const auto type = static_cast<TUTORIALTYPE>(code.Value());
    if (type == TUTORIALTYPE::EndTutorial) return;
    StartTutorial(type);
}

void UITutorial::StartTutorial(TUTORIALTYPE type)
{
    // Widgets still raised by an earlier run get their state back before the new run records its
    // own.
    DisposeTarget();
    tutorialType = type;
    m_Index = 0;
    m_Finished = false;
    // Cleared for each run; while it is set, CheckTutorialType sends nothing.
    m_Requested = false;
    m_ListOfTutorialData = StepsOf(type);
    if (m_TouchCollider)
        if (auto* box = m_TouchCollider->GetComponent<BoxCollider>()) box->SetEnabled(true);
    Show();
    if (m_ListOfTutorialData.empty())
    {
        // Nothing to show: the tutorial is done at once.
        platform::Log::Warning("UITutorial: the step table of kind " + std::to_string(static_cast<int>(type)) +
                               " is empty");
        CheckTutorialType();
        return;
    }
    SetTutorialUI();
}

// Height cut off at the top of the screen, in UI units. With a screen 2000 high, a safe area from
// 0 to 1900 and a UI height of 1280 this is 1280 * 0.05 = 64. A cut at the bottom alone, from 100
// to 2000, gives 0.
float UITutorial::NotchHeight(platform::Rect safe, platform::Vec2 screen, float uiHeight)
{
    if (screen.y <= 0 || safe.h >= screen.y) return 0;
    const float h = uiHeight * (1.0f - (safe.y + safe.h) / screen.y);
    return h < 0 ? 0 : h;
}

// Vertical shift for the hand and the circle on screens taller than 16:9; the 0.01 keeps rounding
// from causing one. A ratioY of 1.2 gives a = (2.1333 - 1.7878) * 360, about 124.4. That is the
// result without targets; a first target of type 2 gives -124.4, type 0 gives 0, and any other
// type with a notch of 64 gives 60.4.
float UITutorial::VerticalCorrection(float ratioY, bool hasTargets, int firstTargetType, float notch)
{
    const float A = 1280.0f / 720.0f;
    float a = 0;
    if (A * ratioY > A + 0.01f) a = (A * ratioY - (A + 0.01f)) * 720.0f * 0.5f;
    if (!hasTargets) return a;
    if (firstTargetType == 2) return -a;
    if (firstTargetType == 0) return 0;
    return a - notch;
}

// Degrees from the upright hand: turns to the left are positive, turns to the right negative, in
// steps of 45.
float UITutorial::HandAngle(MouseData::kDIRECTION direction)
{
    using D = MouseData::kDIRECTION;
    switch (direction)
    {
    case D::Top: return 0;
    case D::RightUp: return -45;
    case D::Left: return 90;
    case D::RightDown: return -135;
    case D::Bottom: return 180;
    case D::LeftDown: return 135;
    case D::Right: return -90;
    case D::LeftUp: return 45;
    default: return 0;
    }
}

void UITutorial::SetTutorialUI()
{
    // Past the last step nothing is drawn and m_Index stays put, so an extra call does no harm to
    // the count.
    if (m_Index < 0 || m_Index >= static_cast<int>(m_ListOfTutorialData.size())) return;
    m_TutorialData = m_ListOfTutorialData[m_Index];
    const TutorialData& step = m_TutorialData;

    auto* gm = GameManager::Instance();
    float uiHeight = static_cast<float>(UIRoot::kDesignHeight);
    if (UIRoot* root = UIRoot::Find()) uiHeight = static_cast<float>(root->ActiveHeight());
    const float notch = NotchHeight(platform::device::SafeArea(), platform::device::ScreenSize(), uiHeight);
    const bool hasTargets = !step.OBJECT_LIST.empty();
    // The first target's type stands for the whole step; it is read only when the list has an
    // entry.
    const float a = VerticalCorrection(gm->Ratio().y, hasTargets, hasTargets ? step.OBJECT_LIST.front().TYPE : 0, notch);

    if (step.MOUSE.DIRECTION != MouseData::kDIRECTION::None)
    {
        if (m_ObjectOfMarker)
        {
            m_ObjectOfMarker->SetActive(true);
            auto& t = m_ObjectOfMarker->GetTransform();
            t.SetLocalRotation(HandAngle(step.MOUSE.DIRECTION));
            t.SetLocalPosition({static_cast<float>(step.MOUSE.X), a + static_cast<float>(step.MOUSE.Y), 0});
        }
        if (m_Circle_Obj) m_Circle_Obj->SetActive(true);
    }
    else if (m_ObjectOfMarker)
        m_ObjectOfMarker->SetActive(false);

    // Coordinates of 0, 0 mean no circle. Just the hand branch above switches the circle on; here
    // it is moved or switched off.
    if (m_Circle_Obj)
    {
        if (step.CIRCLE.X != 0 || step.CIRCLE.Y != 0)
            m_Circle_Obj->GetTransform().SetLocalPosition(
                {static_cast<float>(step.CIRCLE.X), a + static_cast<float>(step.CIRCLE.Y), 0});
        else
            m_Circle_Obj->SetActive(false);
    }

    if (m_ObjectOfTextBox)
    {
        m_ObjectOfTextBox->SetActive(true);
        if (m_LabelOfTalkbox) m_LabelOfTalkbox->SetText(shell::BundleText(step.STRING_INDEX));
        if (m_BGSprite && m_LabelOfTalkbox)
        {
            // Measured after SetText. A text printed 50.8 high with a padding of 12.3 gives 50 +
            // 24 = 74, each part being truncated on its own.
            const int height = static_cast<int>(m_LabelOfTalkbox->PrintedSize().y) +
                               static_cast<int>(std::trunc(2 * m_BG_Padding.y));
            m_BGSprite->SetHeight(height);
        }
        // The talk box takes its table position as it is, without the shift used for the hand and
        // the circle.
        m_ObjectOfTextBox->GetTransform().SetLocalPosition(
            {static_cast<float>(step.TALK_BOX.X), static_cast<float>(step.TALK_BOX.Y), 0});
        if (m_BGSprite)
        {
            const float w = static_cast<float>(m_BGSprite->Width());
            const float hb = static_cast<float>(m_BGSprite->Height());
            const float y = m_BGSprite->GetGameObject()->GetTransform().LocalPosition().y;
            // Decorations sit on the box's lower edge, centred.
            (void)w;
            // Uses the height just set: with y at 0 and a height of 74 the marker lands at -37.
            if (m_Marker) m_Marker->GetTransform().SetLocalPosition({0, y - hb * 0.5f, 0});
            if (m_DownArrow)
                m_DownArrow->GetTransform().SetLocalPosition({m_ArrowOffset.x, y - hb * 0.5f + m_ArrowOffset.y, 0});
        }
    }

    // Runs before m_Index moves on, because it recognises the last step by m_Index + 1 being the
    // size of the table.
    HightlightTarget(step.OBJECT_LIST);
    m_Index += 1;
}

// Collects the targets of all entries first, then raises them. An entry that cannot be resolved is
// logged and passed over, so the remaining widgets of the step still appear.
void UITutorial::HightlightTarget(const std::vector<PickupObjectData>& list)
{
    std::vector<GameObject*> found;
    for (const PickupObjectData& entry : list)
    {
        if (entry.CLASS_NAME.empty() || entry.OBJECT_NAME.empty()) continue;
        std::vector<GameObject*> objects;
        // The continue statements belong to the entry loop, so only Found reaches the code below
        // the switch.
        switch (TutorialTargets::Find(entry.CLASS_NAME, entry.OBJECT_NAME, objects))
        {
        case TutorialTargets::Result::NoClass:
            platform::Log::Error("해당 이름의 클라스 발견되지 않음: " + entry.CLASS_NAME);
            continue;
        case TutorialTargets::Result::NoLayer: platform::Log::Error("해당 클래스의 값이 비어있음."); continue;
        case TutorialTargets::Result::NoMember:
            platform::Log::Error("해당 이름의 필드 멤버 발견되지 않음: " + entry.OBJECT_NAME);
            continue;
        case TutorialTargets::Result::NotObjects:
            platform::Log::Error("필드 멤버 " + entry.OBJECT_NAME + " 게임 오브젝트 또는 게임 오브젝트 목록 발견 안 됨.");
            continue;
        case TutorialTargets::Result::Found: break;
        }
        for (GameObject* o : objects) found.push_back(o);
    }
    // Raised widgets can normally be seen but not pressed. On the last step, such as m_Index 3 of
    // 4 steps, and throughout Interrogate_Select, they keep their own state so the player can use
    // them.
    const bool keepUsable = tutorialType == TUTORIALTYPE::Interrogate_Select ||
                            static_cast<int>(m_ListOfTutorialData.size()) == m_Index + 1;
    for (GameObject* target : found)
    {
        UIPanel* panel = target->GetComponent<UIPanel>();
        if (!panel)
        {
            // Skipped, not the end of the pass: the step's other widgets still come up.
            platform::Log::Error("해당 오브젝트에 판넬 발견되지 않음: " + target->GetName());
            continue;
        }
        Lifted lifted;
        lifted.object = target;
        lifted.depth = panel->GetDepth();
        panel->SetDepth(lifted.depth + m_TutorialDepth);
        // This panel needs the step's first target switched on with it; DisposeTarget switches the
        // first one off again.
        if (target->GetName() == "m_TutorialTendencyPanel" && !found.empty()) found.front()->SetActive(true);
        const std::vector<UIButton*> buttons = target->GetComponentsInChildren<UIButton>(true);
        const std::vector<BoxCollider*> colliders = target->GetComponentsInChildren<BoxCollider>(true);
        // States are recorded before anything is disabled, so a button that was already off does
        // not come back on. They are kept for usable widgets too, which lets DisposeTarget treat
        // all of them alike.
        for (UIButton* b : buttons) lifted.buttons.emplace_back(b, b->GetIsEnabled());
        for (BoxCollider* c : colliders) lifted.colliders.emplace_back(c, c->IsEnabled());
        if (!keepUsable)
        {
            for (UIButton* b : buttons) b->SetIsEnabled(false);
            for (BoxCollider* c : colliders) c->SetEnabled(false);
        }
        m_TargetObjList.push_back(std::move(lifted));
    }
}

// Clearing the list at the end makes a repeated call harmless, which matters because new runs,
// touches, skipping and teardown all come through here.
void UITutorial::DisposeTarget()
{
    GameObject* first = m_TargetObjList.empty() ? nullptr : m_TargetObjList.front().object.Get();
    for (Lifted& lifted : m_TargetObjList)
    {
        GameObject* target = lifted.object.Get();
        // The widget's screen may have gone in the meantime; there is nothing left to restore
        // then.
        if (!target) continue;
        if (UIPanel* panel = target->GetComponent<UIPanel>()) panel->SetDepth(lifted.depth);
        for (auto& [b, on] : lifted.buttons)
            if (b) b->SetIsEnabled(on);
        for (auto& [c, on] : lifted.colliders)
            if (c) c->SetEnabled(on);
        if (target->GetName() == "m_TutorialTendencyPanel" && first) first->SetActive(false);
    }
    m_TargetObjList.clear();
}

std::vector<GameObject*> UITutorial::Targets() const
{
    std::vector<GameObject*> out;
    for (const Lifted& l : m_TargetObjList)
        if (GameObject* o = l.object.Get()) out.push_back(o);
    return out;
}

// With 3 steps the start shows the first and leaves m_Index at 1. Ordinary kinds show the other
// two on the next touches and complete on the third. Interrogate_Select completes on the second,
// together with drawing its last step, and ignores later touches.
void UITutorial::OnTouchTutorial()
{
    shell::PlayBundleSfx(kSFX::CONFIRM);
    const int size = static_cast<int>(m_ListOfTutorialData.size());
    if (tutorialType == TUTORIALTYPE::Interrogate_Select)
    {
        if (size == m_Index + 1)
        {
            // DisposeTarget is not called here, so the previous step's widgets stay raised next to
            // those of the last step.
            SetTutorialUI();
            CheckTutorialType();
        }
        else if (size > m_Index)
        {
            DisposeTarget();
            SetTutorialUI();
        }
        return;
    }
    if (size <= m_Index)
    {
        CheckTutorialType();
        return;
    }
    DisposeTarget();
    SetTutorialUI();
}

// Interrogate_Select cannot simply end, since the player still has to choose: it jumps to its last
// step unless that is already drawn. Other kinds drop their targets, and both then request
// completion.
void UITutorial::OnTouchSkip()
{
    shell::PlayBundleSfx(kSFX::CONFIRM);
    if (tutorialType == TUTORIALTYPE::Interrogate_Select)
    {
        if (!m_ListOfTutorialData.empty() && m_Index < static_cast<int>(m_ListOfTutorialData.size()))
        {
            m_Index = static_cast<int>(m_ListOfTutorialData.size()) - 1;
            SetTutorialUI();
        }
    }
    else
        DisposeTarget();
    CheckTutorialType();
}

void UITutorial::CheckTutorialType()
{
    // One completion per run of a tutorial, however many touches arrive before the answer.
    if (m_Requested) return;
    auto* net = NetworkManager::Instance();
    // The answer may arrive after the overlay is gone; the callbacks test this handle before
    // touching it.
    platform::Handle<UITutorial> self(this);
    auto pop = [self] {
        if (!self) return;
        self->m_Finished = true;
        GameManager::Instance()->Pop<UITutorial>();
    };
    switch (tutorialType)
    {
    case TUTORIALTYPE::Lobby: m_Requested = true; net->ReqTutorialClearLobby(pop); break;
    case TUTORIALTYPE::Interrogate_Lobby: m_Requested = true; net->ReqTutorialClearInterrogateLobby(pop); break;
    case TUTORIALTYPE::Interrogate_Select:
        m_Requested = true;
        // The character choice closes the overlay once the player has chosen.
        net->ReqTutorialClearInterrogateSelect([self] {
            if (self) self->m_Finished = true;
        });
        break;
    case TUTORIALTYPE::StoryMode: m_Requested = true; net->ReqTutorialClearStoryMode(pop); break;
    default: break;
    }
}

// With a request already under way this sends no second one, since m_Requested stops it.
void UITutorial::OnApplicationQuit()
{
    // Leaving the game in the middle counts as having seen it.
    if (GetGameObject()->IsActiveInHierarchy() && !m_Finished) CheckTutorialType();
}

void UITutorial::DisposeObject()
{
    // The raised widgets belong to other screens, so their depth and touch state are put back
    // before the overlay goes.
    DisposeTarget();
    // Copied before the base teardown, so that no member is read after it.
    const TUTORIALTYPE type = tutorialType;
    SLayer::DisposeObject();
    if (type != TUTORIALTYPE::Lobby) return;
    // The first tutorial hands over to the lobby from its own teardown.
    auto* gm = GameManager::Instance();
    // The lobby is pushed only when absent, but shown in either case.
    if (!gm->HasKey<UILobby>()) gm->Push<UILobby>(Constants::kPREFAB_UI_LOBBY);
    gm->Show<UILobby>();
}
