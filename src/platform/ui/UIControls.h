#pragma once
// Interactive widgets: button, scroll view, grid, slider, toggle (check box), tab group, text
// input. Each sits on an object with a BoxCollider (scroll view: a clipping UIPanel; grid: none).
//
//   auto* b = go->AddComponent<UIButton>(); b->onClick.Subscribe([] { ... }); b->SetIsEnabled(false);
//   scroll->ResetPosition(); scroll->SetDragAmount(0, 1);             // 0..1 along the content
//   grid->m_MaxPerLine = 3; grid->Reposition();
//   slider->SetValue(0.5f);   // from code: onChange does not fire; a drag fires it
//   toggle->SetValue(true);   // from code: silent; a tap fires onChange
//   tabs->Select(1);          // shows page 1, hides the others
//   input->m_CharacterLimit = 8; input->onSubmit.Subscribe([](const std::string& s) { ... });
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIWidget.h"

namespace platform::ui
{
class UISprite;
class UILabel;

class UIButton : public Component, public UITouchHandler
{
public:
    enum class State
    {
        Normal,
        Pressed,
        Disabled,
    };
    Handle<UIWidget> m_TweenTarget;  // default: the widget on this object
    Color m_DefaultColor = Color::White();  // the target's own colour unless set
    void SetDefaultColor(Color c)
    {
        m_DefaultColor = c;
        m_DefaultColorSet = true;
    }
    Color m_PressedColor{0.72f, 0.72f, 0.72f, 1};
    Color m_DisabledColor{0.5f, 0.5f, 0.5f, 1};
    std::string m_NormalSprite, m_PressedSprite, m_DisabledSprite;  // "" keeps the sprite
    bool m_UseColors = true;
    // Message sent up the tree on click (see UIMessages.h), set by templates: "onClick".
    std::string m_OnClickMessage;

    Event<> onClick;

    bool GetIsEnabled() const;
    // Turns the collider on or off and shows the disabled look.
    void SetIsEnabled(bool on);
    State GetState() const { return m_State; }
    // The button being clicked while OnClick runs.
    static UIButton* current;

    void OnPress(bool pressed) override;
    void OnClick() override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ApplyState(State s);
    void Init();
    State m_State = State::Normal;
    bool m_Started = false;
    bool m_DefaultColorSet = false;
    bool m_Inited = false;
};

class UIScrollView : public Component
{
public:
    enum class Movement
    {
        Horizontal,
        Vertical,
        Unrestricted,
    };
    enum class DragEffect
    {
        None,
        Momentum,
        MomentumAndSpring,
    };
    Movement m_Movement = Movement::Vertical;
    DragEffect m_DragEffect = DragEffect::MomentumAndSpring;
    float m_MomentumAmount = 35;
    bool m_RestrictWithinPanel = true;
    bool m_DisableDragIfFits = false;

    Event<> onDragStarted;
    Event<> onDragFinished;
    Event<> onStoppedMoving;

    // Bounds of the content (every visible widget below) in the panel's local space.
    Rect Bounds() const;
    // Back to the start: top (vertical) or left (horizontal) edge of the content at the window's.
    void ResetPosition();
    // 0..1 scroll amount per axis (0: start, 1: end).
    void SetDragAmount(float x, float y);
    Vec2 GetDragAmount() const;
    // Moves the content (with the clip offset) by a UI-unit delta.
    void MoveRelative(Vec2 delta);
    void RestrictWithinBounds(bool instant);
    bool IsDragging() const { return m_Dragging; }
    Vec2 CurrentMomentum() const { return m_Momentum; }
    bool ShouldMove() const;

    // Fed by the touch router.
    void Press(bool pressed);
    void Drag(Vec2 deltaUI);

protected:
    void LateUpdate() override;

private:
    UIPanel* Panel() const;
    bool m_Dragging = false;
    bool m_Pressed = false;
    Vec2 m_Momentum{};
    bool m_Moving = false;
};

class UIGrid : public Component
{
public:
    enum class Arrangement
    {
        Horizontal,
        Vertical,
    };
    enum class Sorting
    {
        None,
        Alphabetic,
    };
    Arrangement m_Arrangement = Arrangement::Horizontal;
    Sorting m_Sorting = Sorting::None;
    Pivot m_Pivot = Pivot::TopLeft;
    int m_MaxPerLine = 0;  // 0: one line
    float m_CellWidth = 200, m_CellHeight = 200;
    bool m_HideInactive = true;
    bool m_RepositionNow = false;  // repositions at the next LateUpdate

    Event<> onReposition;
    // Places the children now: cells in rows (Horizontal) or columns (Vertical).
    void Reposition();
    std::vector<GameObject*> GetChildList() const;

protected:
    void Start() override;
    void LateUpdate() override;
};

class UISlider : public Component, public UITouchHandler
{
public:
    enum class FillDirection
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };
    Handle<UIWidget> m_Foreground;  // filled sprite (fill amount) or any widget (width/height)
    Handle<GameObject> m_Thumb;
    FillDirection m_FillDirection = FillDirection::LeftToRight;
    int m_NumberOfSteps = 0;

    // Fires for the player's changes only.
    Event<float> onChange;

    float GetValue() const { return m_Value; }
    // Code changes: no onChange.
    void SetValue(float v);

    void OnPress(bool pressed) override;
    void OnDrag(Vec2 deltaUI) override;

protected:
    void Start() override;

private:
    void SetFromScreen(Vec2 screen);
    void Apply();
    float m_Value = 1;
    float m_FullSize = -1;
};

class UIToggle : public Component, public UITouchHandler
{
public:
    int m_Group = 0;                 // 0: a check box; else a radio group
    Handle<UIWidget> m_ActiveSprite;  // shown while on
    bool m_OptionCanBeNone = false;
    bool m_StartsActive = false;

    Event<bool> onChange;  // the player's changes only

    bool GetValue() const { return m_Value; }
    // Code changes: no onChange. Turning a group member on turns the others off.
    void SetValue(bool on);
    static UIToggle* GetActiveToggle(int group);

    void OnClick() override;

protected:
    void Awake() override;

private:
    void Set(bool on, bool notify);
    bool m_Value = false;
};

// Tabs are toggles of one group; page i is shown while tab i is on.
class UITabGroup : public Component
{
public:
    std::vector<Handle<UIToggle>> m_Tabs;
    std::vector<Handle<GameObject>> m_Pages;

    Event<int> onChange;  // the player's changes only

    int GetSelected() const { return m_Selected; }
    // From code: silent.
    void Select(int index);

protected:
    void Start() override;

private:
    void Apply(int index, bool notify);
    int m_Selected = 0;
    bool m_Bound = false;
};

class UIInput : public Component, public UITouchHandler
{
public:
    ~UIInput() override;
    Handle<UILabel> m_Label;      // shows the value (or the default text)
    int m_CharacterLimit = 0;     // in characters (code points); 0: none
    std::string m_DefaultText;    // shown while empty and not selected
    Color m_DefaultColor{0.6f, 0.6f, 0.6f, 1};
    Color m_ActiveColor = Color::White();
    bool m_HideOnReturn = true;

    Event<const std::string&> onChange;
    Event<const std::string&> onSubmit;

    const std::string& GetValue() const { return m_Value; }
    // From code: cut to the limit; no onChange.
    void SetValue(const std::string& utf8);
    bool IsSelected() const { return m_Selected; }
    void SetSelected(bool on);
    static UIInput* selection;

    void OnClick() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void Insert(const std::string& text);
    std::string m_Value;
    bool m_Selected = false;
};
}  // namespace platform::ui
