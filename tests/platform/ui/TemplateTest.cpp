// Screen templates: bad input is logged and the rest is built.
#include "platform/ui/UIFixture.h"

namespace uitest
{
// Feeds JSON screen templates to the template builder and checks what is built, what is logged and
// what is drawn. Most tests pass inline text through the fixture's helper, which parses it and
// builds the objects under the shared root; others load by path or build a sprite directly. Checks
// on logged messages need the log capture to exist before the build. Checks on pixels need a frame
// to run first, because they read the rendered picture.
class TemplateTest : public UITest
{
protected:
    // Text that doesn't parse gives null instead of a tree, so callers assert on the result before
    // using it.
    GameObject* FromText(const std::string& json)
    {
        auto t = UITemplate::Parse(json, "test");
        return t ? t->Instantiate(m_Root) : nullptr;
    }
};

// Each fault sits beside something valid: the Sprite follows the unknown type on the same object,
// and "Last" follows the unresolved template. Finding both shows that a fault costs only its own
// piece and not its siblings.
TEST_F(TemplateTest, MissingReferencesAndUnknownTypesAreLoggedAndSkipped)
{
    testsupport::LogCapture log;
    GameObject* go = FromText(R"({"name": "Layer", "components": [{"type": "Panel", "depth": 4}],
        "children": [
          {"name": "Slider", "components": [{"type": "Widget", "width": 100, "height": 20},
                                            {"type": "Slider", "foreground": "Fill", "value": 0.5}]},
          {"name": "Odd", "components": [{"type": "NoSuchThing"}, {"type": "Sprite", "atlas": "Gallery", "sprite": "white"}]},
          {"template": "Prefabs/UI/Test/Missing", "name": "Slot"},
          {"name": "Last", "components": [{"type": "Label", "text": "still here"}]}
        ]})");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains("names no object: Fill"));
    EXPECT_TRUE(log.Contains("unknown component type NoSuchThing"));
    EXPECT_TRUE(log.Contains("no screen template Prefabs/UI/Test/Missing"));
    EXPECT_NE(FindWidget<UISprite>(go, "Odd"), nullptr);
    EXPECT_EQ(FindWidget<UILabel>(go, "Last")->GetText(), "still here");
    EXPECT_EQ(go->GetComponent<UIPanel>()->GetDepth(), 4);
    Frames(2);  // draws and updates with the gaps

    // Drops the build messages so that the next check sees only what the lookup logs.
    log.Clear();
    EXPECT_EQ(FindWidget(go, "Nope/Deeper"), nullptr);
    EXPECT_TRUE(log.Contains("[ERROR!] missing widget Nope/Deeper"));
    EXPECT_EQ(FindOptional(go, "Nope"), nullptr);
}

// The three inputs fail at different points: text that is not JSON, valid JSON whose top level is
// an array rather than an object, and a path with no template. The final count expects three
// errors in total.
TEST_F(TemplateTest, BrokenTextAndMissingFilesGiveNull)
{
    testsupport::LogCapture log;
    EXPECT_EQ(UITemplate::Parse("{not json", "broken"), nullptr);
    EXPECT_EQ(UITemplate::Parse("[1, 2]", "array"), nullptr);
    EXPECT_EQ(UITemplate::Instantiate("Prefabs/UI/Test/Nothing", m_Root), nullptr);
    EXPECT_EQ(log.Count("[ERROR!]"), 3u);
}

TEST_F(TemplateTest, NestedTemplatesGameComponentsAndWakeOrder)
{
    struct Probe : Component
    {
        // Stays -1 until Awake runs, which tells "never woke" apart from "woke with no children"
        // (0).
        int sawChildren = -1;
        std::string mode;
        void Awake() override { sawChildren = static_cast<int>(GetGameObject()->ChildCount()); }
    };
    // Must be registered before the template is built, since unknown types are skipped. A template
    // without m_Mode, like the one for "Hidden", gives an empty mode.
    UITemplate::RegisterComponentType("Probe", [](GameObject* g, const Json& p) {
        g->AddComponent<Probe>()->mode = p.value("m_Mode", std::string());
    });
    GameObject* go = FromText(R"({"name": "Outer", "components": [{"type": "Probe", "m_Mode": "x"}],
        "children": [{"template": "Prefabs/UI/Test/UIGallery", "name": "Inner", "position": [5, 6]},
                     {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}]})");
    ASSERT_NE(go, nullptr);
    auto* probe = go->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->mode, "x");
    // The two are "Inner" and "Hidden"; an inactive child still counts. Waking as soon as the
    // component was added would have recorded 0.
    EXPECT_EQ(probe->sawChildren, 2);  // woke after the whole tree existed
    // The nested template's root is found by the name given at the point of use, and it takes the
    // position given there too.
    GameObject* inner = FindWidget(go, "Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetTransform().LocalPosition().XY(), (Vec2{5, 6}));
    EXPECT_NE(FindWidget<UILabel>(inner, "Title"), nullptr);
    EXPECT_EQ(FindWidget(go, "Hidden")->GetComponent<Probe>()->sawChildren, -1);  // inactive: not awake
}

TEST_F(TemplateTest, MissingSpriteNameWarnsOnceAndDrawsNothing)
{
    testsupport::LogCapture log;
    auto* go = GameObject::Create("S", m_Root);
    auto* s = go->AddComponent<UISprite>();
    s->SetAtlas(UIResources::LoadAtlas("Gallery"));
    s->SetSpriteName("no_such_sprite");
    // Several frames give the warning a chance to repeat; the count below still expects one.
    Frames(3);
    EXPECT_TRUE(s->Geometry().empty());
    EXPECT_EQ(log.Count("has no sprite no_such_sprite"), 1u);
    // The same sprite recovers once its name is valid: it takes the picture's size and draws one
    // quad.
    s->SetSpriteName("icon");
    s->MakePixelPerfect();
    EXPECT_EQ(s->Size(), (Vec2{48, 48}));
    EXPECT_EQ(s->Geometry().size(), 1u);
}
}  // namespace uitest

namespace uitest
{
// Templates leave the width out of captions that should take the size of their text.
TEST_F(TemplateTest, LabelWithoutAWidthKeepsItsTextOnOneLine)
{
    // Only the last case gives a width. At 100 units the caption has to wrap, and the height of
    // 400 leaves room for the extra lines.
    const struct
    {
        const char* label;
        bool wraps;
    } cases[] = {
        {R"({"type": "Label", "text": "Name", "fontSize": 32, "fontStyle": "Bold"})", false},
        {R"({"type": "Label", "text": "Touch to start the story", "fontSize": 34})", false},
        {R"({"type": "Label", "text": "Touch to start the story", "fontSize": 34, "overflow": "ResizeFreely"})", false},
        {R"({"type": "Label", "text": "Touch to start the story", "fontSize": 34, "width": 100, "height": 400})", true},
    };
    for (const auto& c : cases)
    {
        GameObject* go = FromText(std::string(R"({"name": "L", "components": [)") + c.label + "]}");
        ASSERT_NE(go, nullptr) << c.label;
        auto* label = go->GetComponent<UILabel>();
        EXPECT_EQ(label->LineCount() > 1, c.wraps) << c.label;
        if (!c.wraps)
        {
            // The cast drops the fraction, so a printed width of 150.7 needs a label width of at
            // least 150.
            EXPECT_GE(label->Width(), static_cast<int>(label->PrintedSize().x)) << c.label;
        }
        GameObject::DestroyImmediate(go);
    }
}

// Bars and gauges: a filled sprite with no picture fills its share of the rectangle.
// The name field is light: typed text drawn in the input's built-in white could not be read on it.
TEST_F(TemplateTest, InputTypesInItsLabelsOwnColour)
{
    // The input refers to its label by object name, and that child appears later in the text than
    // the component itself.
    GameObject* go = FromText(R"({"name": "Field", "components": [{"type": "Input", "label": "Text", "defaultText": "Name"}],
        "children": [{"name": "Text", "components": [{"type": "Label", "text": "", "color": "202020ff"}]}]})");
    ASSERT_NE(go, nullptr);
    auto* in = go->GetComponent<UIInput>();
    auto* label = FindWidget<UILabel>(go, "Text");
    ASSERT_TRUE(in && label);
    // Replaces the default text; the label must show the new value and still have the colour from
    // its own template, 0x20 in each channel.
    in->SetValue("Mina");
    Frames(1);
    EXPECT_EQ(label->GetText(), "Mina");
    EXPECT_EQ(label->GetColor(), Color::FromRGBA8(0x20, 0x20, 0x20));
}

TEST_F(TemplateTest, FilledSpriteWithoutAnAtlasDrawsItsFill)
{
    // Black makes an unfilled point read as exactly {0, 0, 0}, which the dark checks compare
    // against.
    render::Renderer::Get().SetClearColor(Color::Black());
    GameObject* go = FromText(R"({"name": "Bar", "components": [{"type": "Sprite", "width": 400, "height": 40,
        "spriteType": "Filled", "fillDirection": "Horizontal", "fillAmount": 1, "color": "ff0000ff"}]})");
    ASSERT_NE(go, nullptr);
    auto* bar = go->GetComponent<UISprite>();
    const struct
    {
        UISprite::FillDirection direction;
        float amount;
        bool invert;
        // The bar is 400 x 40 around the origin, so x runs from -200 to 200 and y from -20 to 20.
        // A horizontal fill of 0.25 covers 100 units: -200 to -100, or 100 to 200 when inverted.
        // The vertical half fills from the bottom, y -20 to 0, and the radial half covers the
        // right side. For the full bar the dark point lies above the rectangle.
        Vec2 lit, dark;  // UI points inside and outside the fill
    } cases[] = {
        {UISprite::FillDirection::Horizontal, 1.f, false, {190, 0}, {0, 100}},
        {UISprite::FillDirection::Horizontal, 0.25f, false, {-150, 0}, {0, 0}},
        {UISprite::FillDirection::Horizontal, 0.25f, true, {150, 0}, {0, 0}},
        {UISprite::FillDirection::Vertical, 0.5f, false, {0, -10}, {0, 10}},
        {UISprite::FillDirection::Radial360, 0.5f, false, {100, 0}, {-100, 0}},
    };
    for (const auto& c : cases)
    {
        // One sprite serves all cases, so direction, invert and amount are all set on every pass;
        // otherwise the inverted case would leak into the vertical one.
        bar->SetFillDirection(c.direction);
        bar->SetInvert(c.invert);
        bar->SetFillAmount(c.amount);
        Frames(1);
        EXPECT_TRUE(Near(PixelAtUI(c.lit.x, c.lit.y), {1, 0, 0, 1})) << static_cast<int>(c.direction) << " " << c.amount;
        EXPECT_TRUE(Near(PixelAtUI(c.dark.x, c.dark.y), {0, 0, 0, 1})) << static_cast<int>(c.direction) << " " << c.amount;
    }
    // Empty: nothing; a simple sprite without a picture still draws nothing.
    bar->SetFillAmount(0);
    EXPECT_TRUE(bar->Geometry().empty());
    // Restores the full amount so that the empty geometry below comes from the Simple type and not
    // from a zero fill.
    bar->SetFillAmount(1);
    bar->SetType(UISprite::Type::Simple);
    EXPECT_TRUE(bar->Geometry().empty());
}
}  // namespace uitest
