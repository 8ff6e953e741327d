// Slider, toggle, tab group, text input, scroll view and grid.
#include "platform/runtime/Input.h"
#include "platform/ui/UIFixture.h"

namespace uitest
{
class ControlsTest : public UITest
{
protected:
    // Builds an object with a size and a collider, ready for a control to be added. The position
    // is relative to the parent.
    GameObject* Box(const std::string& name, GameObject* parent, int w, int h, Vec2 pos = {})
    {
        auto* go = GameObject::Create(name, parent);
        go->GetTransform().SetLocalPosition(pos.x, pos.y);
        go->AddComponent<UIContainer>()->SetDimensions(w, h);
        go->AddComponent<BoxCollider>();
        return go;
    }
};

TEST_F(ControlsTest, SliderFromCodeIsSilentAndADragReports)
{
    GameObject* go = Box("Slider", m_Root, 400, 40);
    auto* fg = GameObject::Create("Fill", go)->AddComponent<UIContainer>();
    // With the pivot on the left, the fill keeps its left edge in place while the slider changes
    // its width.
    fg->SetPivot(Pivot::Left);
    fg->SetDimensions(400, 40);
    auto* s = go->AddComponent<UISlider>();
    s->m_Foreground = fg;
    std::vector<float> changes;
    s->onChange.Subscribe([&](float v) { changes.push_back(v); });
    Frames(1);
    s->SetValue(0.25f);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.25f);
    // A quarter of the full 400 units.
    EXPECT_EQ(fg->Width(), 100);
    EXPECT_TRUE(changes.empty());

    // The bar is 400 wide and centred, so it runs from -200 to 200: x -100 is (-100 + 200) / 400 =
    // 0.25 and x 100 is 0.75. The 8 frames that follow leave time for all 4 steps of the drag.
    QueueDrag(Px(-100, 0), Px(100, 0), 4);  // from 0.25 to 0.75 of the bar
    Frames(8);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.75f, 0.01f);
    EXPECT_NEAR(s->GetValue(), 0.75f, 0.01f);
    EXPECT_EQ(fg->Width(), 300);
}

TEST_F(ControlsTest, ToggleGroupAndTabs)
{
    GameObject* a = Box("A", m_Root, 100, 60, {-100, 0});
    GameObject* b = Box("B", m_Root, 100, 60, {100, 0});
    auto* ta = a->AddComponent<UIToggle>();
    auto* tb = b->AddComponent<UIToggle>();
    // Sharing a group number makes the two toggles exclusive. The check box further down is given
    // no group and can be switched off by a tap.
    ta->m_Group = tb->m_Group = 3;
    GameObject* pageA = GameObject::Create("PageA", m_Root);
    GameObject* pageB = GameObject::Create("PageB", m_Root);
    auto* tabs = m_Root->AddComponent<UITabGroup>();
    tabs->m_Tabs = {ta, tb};
    // Tabs and pages are paired by position, so both lists must keep the same order.
    tabs->m_Pages = {pageA, pageB};
    std::vector<int> picked;
    tabs->onChange.Subscribe([&](int i) { picked.push_back(i); });
    Frames(1);
    // The first tab opens without a call to Select, and `picked` stays empty for it, as the check
    // after the tap shows.
    EXPECT_TRUE(ta->GetValue());
    EXPECT_TRUE(pageA->IsActiveSelf());
    EXPECT_FALSE(pageB->IsActiveSelf());

    TapObject(b);
    Frames(2);
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_FALSE(ta->GetValue());
    EXPECT_TRUE(tb->GetValue());
    EXPECT_TRUE(pageB->IsActiveSelf());
    EXPECT_FALSE(pageA->IsActiveSelf());

    TapObject(b);  // the open tab stays open
    Frames(2);
    EXPECT_TRUE(tb->GetValue());
    EXPECT_EQ(picked, std::vector<int>{1});

    tabs->Select(0);  // from code: silent
    EXPECT_TRUE(ta->GetValue());
    EXPECT_EQ(picked, std::vector<int>{1});

    // A check box flips on every tap and reports it.
    GameObject* c = Box("Check", m_Root, 60, 60, {0, 300});
    auto* check = c->AddComponent<UIToggle>();
    std::vector<bool> states;
    check->onChange.Subscribe([&](bool v) { states.push_back(v); });
    // Setting the value from code is not reported. The first tap therefore turns the box off and
    // the second turns it on, giving false, then true.
    check->SetValue(true);
    TapObject(c);
    Frames(2);
    TapObject(c);
    Frames(2);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

struct InputCase
{
    // Counted in characters; 0 means no limit.
    int limit;
    std::vector<std::string> typed;  // one entry a frame
    std::string expected;
};

class InputTable : public ControlsTest, public ::testing::WithParamInterface<InputCase>
{
};

TEST_P(InputTable, LimitCountsCharactersNotBytes)
{
    const InputCase& c = GetParam();
    GameObject* go = Box("Input", m_Root, 400, 60);
    auto* label = GameObject::Create("Label", go)->AddComponent<UILabel>();
    auto* in = go->AddComponent<UIInput>();
    in->m_Label = label;
    in->m_CharacterLimit = c.limit;
    in->m_DefaultText = "Name";
    Frames(1);
    // The default text shows only while the value is empty; it never becomes part of the value.
    EXPECT_EQ(label->GetText(), "Name");
    TapObject(go);
    Frames(2);
    // Stops here if the tap didn't select the field, as the typed text below depends on it.
    ASSERT_TRUE(in->IsSelected());
    for (const auto& t : c.typed)
    {
        Input::Get().PushText(t);
        Frames(1);
    }
    EXPECT_EQ(in->GetValue(), c.expected);
    EXPECT_EQ(label->GetText(), c.expected);
}

// The first case shows that an entry over the limit is cut, not refused: "cdef" still adds "cd".
// The Korean result is 3 characters in 9 bytes, and "é😀" is 2 characters in 6 bytes, so a byte
// limit would fail both. The last case has no limit, keeps the brackets as plain text and drops
// the control character.
INSTANTIATE_TEST_SUITE_P(Utf8, InputTable,
                         ::testing::Values(InputCase{4, {"ab", "cdef"}, "abcd"},
                                           InputCase{3, {"가나", "다라"}, "가나다"},
                                           InputCase{2, {"é😀x"}, "é😀"},
                                           InputCase{0, {"[b]", "\x01ok"}, "[b]ok"}));

TEST_F(ControlsTest, InputBackspaceRemovesAWholeCharacterAndReturnSubmits)
{
    GameObject* go = Box("Input", m_Root, 400, 60);
    auto* label = GameObject::Create("Label", go)->AddComponent<UILabel>();
    auto* in = go->AddComponent<UIInput>();
    in->m_Label = label;
    std::vector<std::string> submitted;
    in->onSubmit.Subscribe([&](const std::string& s) { submitted.push_back(s); });
    Frames(1);
    in->SetSelected(true);
    Input::Get().PushText("한글");
    Frames(1);
    Input::Get().PushKey(KeyCode::Backspace);
    Frames(1);
    // Each of these syllables takes three bytes in UTF-8; removing a single byte would leave a
    // broken character.
    EXPECT_EQ(in->GetValue(), "한");
    Input::Get().PushKey(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(submitted, std::vector<std::string>{"한"});
    EXPECT_FALSE(in->IsSelected());
    in->m_CharacterLimit = 1;
    // The limit holds for values set from code too, not only for typed text.
    in->SetValue("abc");
    EXPECT_EQ(in->GetValue(), "a");
}

TEST_F(ControlsTest, ScrollViewDragsClipsAndResets)
{
    auto* sv = GameObject::Create("Scroll", m_Root);
    auto* panel = sv->AddComponent<UIPanel>();
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 300, 200});
    sv->AddComponent<BoxCollider>()->SetSize({300, 200});
    auto* scroll = sv->AddComponent<UIScrollView>();
    scroll->m_Movement = UIScrollView::Movement::Vertical;
    auto* grid = GameObject::Create("Grid", sv)->AddComponent<UIGrid>();
    grid->GetTransform().SetLocalPosition(0, 50);
    grid->m_Arrangement = UIGrid::Arrangement::Vertical;
    grid->m_CellHeight = 100;
    for (int i = 0; i < 6; ++i)
        Box("Item" + std::to_string(i), grid->GetGameObject(), 280, 90);
    // Lay out the items before resetting the scroll position, because the scroll bounds come from
    // where the items are.
    grid->Reposition();
    // Cells go downwards and y points up, so the sixth item is at 5 x -100.
    EXPECT_EQ(grid->GetGameObject()->GetChild(5)->GetTransform().LocalPosition().y, -500);
    scroll->ResetPosition();
    Frames(1);
    Rect b = scroll->Bounds();
    // The first and last centres are 500 apart, and half an item of 90 sticks out at each end: 500
    // + 90.
    EXPECT_NEAR(b.h, 590, 0.5f);
    EXPECT_NEAR(scroll->GetDragAmount().y, 0, 0.01f);
    // The third item is below the window, so it is neither drawn nor touchable.
    GameObject* third = grid->GetGameObject()->GetChild(2);
    EXPECT_NE(UIEventSystem::Get().HitTest(UIEventSystem::ScreenPointOf(third)), third);

    // Dragging up by 200 moves the content along. The hidden part is 590 - 200 = 390 high, so this
    // is about half of the range, well above the 0.3 asked for.
    QueueDrag(Px(0, -50), Px(0, 150), 5);
    Frames(8);
    EXPECT_GT(scroll->GetDragAmount().y, 0.3f);
    Frames(120);  // momentum settles inside the bounds
    Vec2 amount = scroll->GetDragAmount();
    EXPECT_GE(amount.y, -0.001f);
    EXPECT_LE(amount.y, 1.001f);

    scroll->SetDragAmount(0, 1);
    EXPECT_NEAR(scroll->GetDragAmount().y, 1, 0.001f);
    GameObject* last = grid->GetGameObject()->GetChild(5);
    // At amount 1 the end of the list is in the window, so the last item can be hit where the
    // third one could not before.
    EXPECT_EQ(UIEventSystem::Get().HitTest(UIEventSystem::ScreenPointOf(last)), last);
    scroll->ResetPosition();
    EXPECT_NEAR(scroll->GetDragAmount().y, 0, 0.001f);
}

TEST_F(ControlsTest, GridLaysOutRowsAndSkipsInactiveChildren)
{
    auto* grid = GameObject::Create("Grid", m_Root)->AddComponent<UIGrid>();
    grid->m_MaxPerLine = 2;
    grid->m_CellWidth = 50;
    grid->m_CellHeight = 40;
    for (int i = 0; i < 5; ++i) GameObject::Create("C" + std::to_string(i), grid->GetGameObject());
    // Switched off before Reposition, since that call assigns the cells.
    grid->GetGameObject()->GetChild(1)->SetActive(false);
    grid->Reposition();
    // Takes the child index, not the cell index. C1 uses no cell, so C2 moves up into the second
    // column of the first row, and C3 and C4 fill the next row, 40 lower.
    auto pos = [&](int i) { return grid->GetGameObject()->GetChild(i)->GetTransform().LocalPosition().XY(); };
    EXPECT_EQ(pos(0), (Vec2{0, 0}));
    EXPECT_EQ(pos(2), (Vec2{50, 0}));
    EXPECT_EQ(pos(3), (Vec2{0, -40}));
    EXPECT_EQ(pos(4), (Vec2{50, -40}));
}
}  // namespace uitest
