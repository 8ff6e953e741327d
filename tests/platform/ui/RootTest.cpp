// Coordinate spaces, cameras and drawing order.
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/ui/UIFixture.h"

namespace uitest
{
class RootTest : public UITest
{
};

TEST_F(RootTest, ScreenUiAndWorldMapThroughTheMainCamera)
{
    auto* root = m_Root->GetComponent<UIRoot>();
    EXPECT_EQ(root->ActiveSize(), (Vec2{720, 1280}));
    Frames(1);
    EXPECT_NEAR(m_Root->GetTransform().LocalScale().x, 2.f / 1280, 1e-7f);
    struct Case
    {
        Vec2 screen, ui;
    } cases[] = {{{360, 640}, {0, 0}}, {{0, 0}, {-360, 640}}, {{720, 1280}, {360, -640}}, {{460, 540}, {100, 100}}};
    for (const auto& c : cases)
    {
        Vec2 ui = ScreenToUI(c.screen);
        EXPECT_NEAR(ui.x, c.ui.x, 1e-3f);
        EXPECT_NEAR(ui.y, c.ui.y, 1e-3f);
        Vec2 back = UIToScreen(c.ui);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        Vec2 world = UIToWorld(c.ui);
        EXPECT_NEAR(world.y, c.ui.y * 2 / 1280, 1e-5f);
    }
    // Moving and zooming the camera (UI units, orthographic size) moves what the screen shows.
    auto* cam = UICamera::FindWithTag("MainCamera");
    ASSERT_EQ(cam, UICamera::Main());
    cam->GetTransform().SetLocalPosition(0, 320);
    cam->SetOrthographicSize(0.5f);
    Vec2 centre = ScreenToUI({360, 640});
    EXPECT_NEAR(centre.y, 320, 1e-3f);
    EXPECT_NEAR(ScreenToUI({360, 0}).y, 320 + 320, 1e-3f);
}

TEST_F(RootTest, DepthOrderAndAlphaDecideWhatIsOnTop)
{
    auto atlas = UIResources::LoadAtlas("Gallery");
    auto make = [&](GameObject* parent, int depth, Color c) {
        auto* go = GameObject::Create("S", parent);
        auto* s = go->AddComponent<UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName("white");
        s->SetDimensions(100, 100);
        s->SetDepth(depth);
        s->SetColor(c);
        return s;
    };
    make(m_Root, 5, {1, 0, 0, 1});
    make(m_Root, 2, {0, 1, 0, 1});
    Frames(1);
    EXPECT_TRUE(Near(PixelAtUI(0, 0), {1, 0, 0, 1}));
    // A panel of greater depth draws over deeper widgets of a lower panel.
    auto* p = GameObject::Create("P", m_Root);
    p->AddComponent<UIPanel>()->SetDepth(3);
    auto* blue = make(p, 0, {0, 0, 1, 1});
    Frames(1);
    EXPECT_TRUE(Near(PixelAtUI(0, 0), {0, 0, 1, 1}));
    // Alpha multiplies down the tree: a half-transparent panel lets red through.
    p->GetComponent<UIPanel>()->SetAlpha(0.5f);
    Frames(1);
    EXPECT_TRUE(Near(PixelAtUI(0, 0), {0.5f, 0, 0.5f, 1}));
    blue->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Near(PixelAtUI(0, 0), {1, 0, 0, 1}));
}

TEST_F(RootTest, CameraDrawsIntoATextureShownByATextureWidget)
{
    auto tex = render::Renderer::Get().CreateTarget(64, 64, "CharacterView");
    ASSERT_NE(tex, nullptr);
    auto* camGo = GameObject::Create("CharacterCamera", m_Root);
    camGo->GetTransform().SetLocalPosition(2000, 0);  // far from the screen's content
    auto* cam = camGo->AddComponent<UICamera>();
    cam->m_CullingMask = 1u << kLayerOffscreen;
    cam->SetTargetTexture(tex);
    cam->m_ClearColor = {0, 1, 0, 1};
    int calls = 0;
    cam->AddRenderCallback([&](const UICamera& c, std::vector<render::DrawItem>& items) {
        ++calls;
        EXPECT_EQ(c.TargetSize(), (Vec2{64, 64}));
        render::DrawItem it;
        Color white = Color::White();
        it.quad[0] = {{0, 0}, {0, 0}, white};
        it.quad[1] = {{32, 0}, {1, 0}, white};
        it.quad[2] = {{32, 64}, {1, 1}, white};
        it.quad[3] = {{0, 64}, {0, 1}, white};
        items.push_back(it);
    });
    auto* view = GameObject::Create("View", m_Root)->AddComponent<UITexture>();
    view->SetMainTexture(tex);
    view->MakePixelPerfect();
    EXPECT_EQ(view->Size(), (Vec2{64, 64}));
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(PixelAtUI(-16, 0), {1, 1, 1, 1}));  // the callback's half
    EXPECT_TRUE(Near(PixelAtUI(16, 0), {0, 1, 0, 1}));   // the cleared half
    EXPECT_EQ(UICamera::FindByName("CharacterCamera"), cam);
}
}  // namespace uitest

namespace uitest
{
// A large sliced box is drawn once into a picture of its own and shown as one quad: its corner
// cells (translucent) and its stretched centre must look as they do in a small box drawn cell by cell.
TEST_F(RootTest, LargeSlicedBoxLooksLikeASmallOneCellByCell)
{
    // 8 x 8: a two-pixel translucent red border around an opaque green centre.
    std::vector<uint32_t> px(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            bool border = x < 2 || y < 2 || x >= 6 || y >= 6;
            auto* b = reinterpret_cast<uint8_t*>(&px[static_cast<size_t>(y) * 8 + x]);
            b[0] = border ? 255 : 0, b[1] = border ? 0 : 255, b[2] = 0, b[3] = border ? 128 : 255;
        }
    auto tex = render::Renderer::Get().CreateTextureRGBA(8, 8, px.data(), "box");
    auto atlas = render::Atlas::FromJson(
        "Box", R"({"sprites": [{"name": "box", "x": 0, "y": 0, "w": 8, "h": 8, "border": [2, 2, 2, 2]}]})", tex, 8, 8);
    ASSERT_TRUE(atlas);
    auto make = [&](float x, float y, int w, int h) {
        auto* s = GameObject::Create("Box", m_Root)->AddComponent<UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName("box");
        s->SetType(UISprite::Type::Sliced);
        s->SetDimensions(w, h);
        s->GetTransform().SetLocalPosition(x, y);
        return s;
    };
    render::Renderer::Get().SetClearColor({0, 0, 1, 1});
    make(-200, 300, 60, 40);   // drawn cell by cell
    make(0, -100, 500, 300);   // drawn from its picture
    Frames(1);
    auto pixel = [](float x, float y) { return PixelAtUI(x, y); };
    // Top-left corner pixel of each box, its centre, and a point on its left border.
    const struct
    {
        Vec2 small, large;
    } points[] = {
        {{-200 - 30 + 0.5f, 300 + 20 - 0.5f}, {0 - 250 + 0.5f, -100 + 150 - 0.5f}},
        {{-200, 300}, {0, -100}},
        {{-200 - 30 + 1.5f, 300}, {-250 + 1.5f, -100}},
    };
    for (const auto& p : points)
    {
        Color a = pixel(p.small.x, p.small.y), b = pixel(p.large.x, p.large.y);
        EXPECT_TRUE(Near(a, b, 0.02f)) << a.r << "," << a.g << "," << a.b << " vs " << b.r << "," << b.g << "," << b.b;
    }
    // The border is half red over the blue clear colour, not darkened by blending twice.
    EXPECT_TRUE(Near(pixel(-250 + 0.5f, -100), {0.5f, 0, 0.5f, 1}, 0.03f));
}
}  // namespace uitest
