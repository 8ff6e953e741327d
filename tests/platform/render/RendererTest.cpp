// Drawing pictures: source rectangles and texture coordinates stay inside the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

namespace
{
using platform::Color;
using platform::Vec2;
using namespace platform::render;

class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RenderConfig rc;
        rc.offscreen = true;
        rc.width = 64;
        rc.height = 64;
        ASSERT_TRUE(Renderer::Get().Init(rc));
        Renderer::Get().SetClearColor(Color::Black());
    }
    void TearDown() override { Renderer::Get().Shutdown(); }
    // A picture of w x h whose left half is red and right half green.
    static TexturePtr Halves(int w, int h)
    {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                uint8_t* b = reinterpret_cast<uint8_t*>(&px[static_cast<size_t>(y) * w + x]);
                b[0] = x < w / 2 ? 255 : 0;  // RGBA32: bytes R, G, B, A
                b[1] = x < w / 2 ? 0 : 255;
                b[2] = 0;
                b[3] = 255;
            }
        return Renderer::Get().CreateTextureRGBA(w, h, px.data(), "halves");
    }
    static DrawItem Quad(const TexturePtr& t, Vec2 p0, Vec2 p2, Vec2 uv0, Vec2 uv2)
    {
        DrawItem d;
        d.texture = t;
        d.quad[0] = {{p0.x, p0.y}, {uv0.x, uv0.y}, Color::White()};
        d.quad[1] = {{p2.x, p0.y}, {uv2.x, uv0.y}, Color::White()};
        d.quad[2] = {{p2.x, p2.y}, {uv2.x, uv2.y}, Color::White()};
        d.quad[3] = {{p0.x, p2.y}, {uv0.x, uv2.y}, Color::White()};
        return d;
    }
    static bool Is(Color c, float r, float g) { return std::abs(c.r - r) < 0.1f && std::abs(c.g - g) < 0.1f; }
};

TEST_F(RendererTest, TriangleTextureCoordinatesStayInsideThePicture)
{
    testsupport::LogCapture log;
    TexturePtr t = Halves(8, 4);
    const struct
    {
        Vec2 uv, expected;
        bool warns;
    } cases[] = {
        {{0, 0}, {0, 0}, false},
        {{0.5f, 0.25f}, {0.5f, 0.25f}, false},
        // The far corner: the software rasteriser would read texel (8, 4), past the last row.
        {{1, 1}, {7.5f / 8, 3.5f / 4}, false},
        {{1.25f, -0.5f}, {7.5f / 8, 0}, true},
    };
    for (const auto& c : cases)
    {
        log.Clear();
        std::array<Vec2, 4> uv = Renderer::Get().GeometryTexCoords(Quad(t, {0, 0}, {8, 8}, c.uv, c.uv));
        EXPECT_NEAR(uv[0].x, c.expected.x, 1e-6f) << c.uv.x << "," << c.uv.y;
        EXPECT_NEAR(uv[0].y, c.expected.y, 1e-6f) << c.uv.x << "," << c.uv.y;
        EXPECT_EQ(log.Count("is drawn from texture coordinates outside it"), c.warns ? 1u : 0u);
    }
    // One line per picture, however often it is drawn so.
    log.Clear();
    Renderer::Get().GeometryTexCoords(Quad(t, {0, 0}, {8, 8}, {2, 2}, {3, 3}));
    EXPECT_EQ(log.Count("outside it"), 0u);
}

TEST_F(RendererTest, SourceRectangleOutsideThePictureIsClippedToIt)
{
    testsupport::LogCapture log;
    TexturePtr t = Halves(8, 8);
    // The right half of the picture and as much again beyond it, over 40 pixels: only the left
    // 20 pixels show the picture (green), the rest stays clear.
    for (int frame = 0; frame < 2; ++frame)
    {
        Renderer::Get().Submit(Quad(t, {10, 10}, {50, 50}, {0.5f, 0}, {1.5f, 1}));
        Renderer::Get().EndFrame();
    }
    EXPECT_TRUE(Is(Renderer::Get().PixelAt(15, 30), 0, 1));
    EXPECT_TRUE(Is(Renderer::Get().PixelAt(28, 30), 0, 1));
    EXPECT_TRUE(Is(Renderer::Get().PixelAt(33, 30), 0, 0));
    EXPECT_TRUE(Is(Renderer::Get().PixelAt(45, 30), 0, 0));
    EXPECT_EQ(log.Count("is drawn from a rectangle outside it; clipped to the picture"), 1u);
    // Mirrored: the part inside lands on the mirrored side.
    Renderer::Get().Submit(Quad(t, {10, 10}, {50, 50}, {1.5f, 0}, {0.5f, 1}));
    Renderer::Get().EndFrame();
    EXPECT_TRUE(Is(Renderer::Get().PixelAt(15, 30), 0, 0));
    EXPECT_TRUE(Is(Renderer::Get().PixelAt(45, 30), 0, 1));
    // Wholly outside: nothing.
    Renderer::Get().Submit(Quad(t, {10, 10}, {50, 50}, {2, 0}, {3, 1}));
    Renderer::Get().EndFrame();
    EXPECT_TRUE(Is(Renderer::Get().PixelAt(30, 30), 0, 0));
}
}  // namespace
namespace
{
// A background larger than the screen turning and growing (a screen effect): drawn as triangles,
// whose texture coordinates the software rasteriser would overflow on a picture this large.
TEST_F(RendererTest, LargeTurningPictureDrawsInsideItself)
{
    Renderer::Get().Shutdown();
    RenderConfig rc;
    rc.offscreen = true;
    ASSERT_TRUE(Renderer::Get().Init(rc));
    Renderer::Get().SetClearColor(Color::Black());
    std::vector<uint32_t> px(720u * 1560u, 0xff0000ffu);  // RGBA32 red
    TexturePtr t = Renderer::Get().CreateTextureRGBA(720, 1560, px.data(), "BG");
    for (int step = 1; step <= 12; ++step)
    {
        float a = step * 0.05f, s = 1.0f + step * 0.05f;
        float c = std::cos(a), sn = std::sin(a);
        auto at = [&](float x, float y) { return Vec2{360 + (x * c - y * sn) * s, 640 + (x * sn + y * c) * s}; };
        DrawItem d;
        d.texture = t;
        d.quad[0] = {at(-360, -780), {0, 0}, Color::White()};
        d.quad[1] = {at(360, -780), {1, 0}, Color::White()};
        d.quad[2] = {at(360, 780), {1, 1}, Color::White()};
        d.quad[3] = {at(-360, 780), {0, 1}, Color::White()};
        Renderer::Get().Submit(d);
        Renderer::Get().EndFrame();
        EXPECT_TRUE(Is(Renderer::Get().PixelAt(360, 640), 1, 0)) << step;
        EXPECT_TRUE(Is(Renderer::Get().PixelAt(400, 200), 1, 0)) << step;
    }
}
}  // namespace

namespace
{
// A w x h picture of one colour, or with its top-left pixel different.
TexturePtr Plain(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool spoilCorner, int w = 4, int h = 4)
{
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (auto& p : px)
    {
        auto* c = reinterpret_cast<uint8_t*>(&p);
        c[0] = r, c[1] = g, c[2] = b, c[3] = a;
    }
    if (spoilCorner) px[0] = 0xff00ff00u;
    return Renderer::Get().CreateTextureRGBA(w, h, px.data(), spoilCorner ? "spoilt" : "plain");
}

uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y) * 64 + x]; }
}  // namespace

// A picture of one colour is filled as a rectangle: it must give exactly the pixels the stretched
// copy of the same colour gives, tinted, translucent and opaque.
TEST_F(RendererTest, PlainPictureFillsExactlyAsItsStretchedCopy)
{
    const struct
    {
        uint8_t r, g, b, a;
        Color tint;
    } cases[] = {
        {200, 40, 90, 255, Color::White()},
        {200, 40, 90, 255, Color{0.5f, 1, 0.25f, 1}},
        {200, 40, 90, 128, Color::White()},
        {10, 250, 120, 255, Color{1, 1, 1, 0.3f}},
        {10, 250, 120, 60, Color{0.7f, 0.2f, 1, 0.8f}},
    };
    auto& r = Renderer::Get();
    r.SetClearColor(Color{0.2f, 0.4f, 0.6f, 1});
    for (const auto& c : cases)
    {
        TexturePtr plain = Plain(c.r, c.g, c.b, c.a, false), spoilt = Plain(c.r, c.g, c.b, c.a, true);
        ASSERT_TRUE(plain->SolidColor().has_value());
        ASSERT_FALSE(spoilt->SolidColor().has_value());
        // Both stretched 4 x 4 -> 32 x 32; only the spoilt one's first texel differs.
        DrawItem a = Quad(plain, {0, 0}, {32, 32}, {0, 0}, {1, 1});
        DrawItem b = Quad(spoilt, {32, 32}, {64, 64}, {0, 0}, {1, 1});
        for (auto& v : a.quad) v.color = c.tint;
        for (auto& v : b.quad) v.color = c.tint;
        r.Submit(a);
        r.Submit(b);
        r.EndFrame();
        std::vector<uint32_t> px = r.ReadPixels();
        for (int y = 12; y < 32; y += 5)
            for (int x = 12; x < 32; x += 5)
                ASSERT_EQ(At(px, x, y), At(px, x + 32, y + 32)) << int(c.a) << " at " << x << "," << y;
    }
}

// A frame that draws what the last one drew is not drawn again, and its picture stays; any
// change, also inside a texture target on screen, draws again.
TEST_F(RendererTest, UnchangedFrameIsNotDrawnAgain)
{
    auto& r = Renderer::Get();
    TexturePtr red = Plain(255, 0, 0, 255, true);
    TexturePtr target = r.CreateTarget(16, 16, "target");
    ASSERT_TRUE(target);
    auto frame = [&](Vec2 at, Color targetClear) {
        r.DrawIntoTarget(target, {Quad(red, {0, 0}, {8, 8}, {0, 0}, {1, 1})}, targetClear);
        r.Submit(Quad(red, at, {at.x + 8, at.y + 8}, {0.5f, 0.5f}, {1, 1}));
        r.Submit(Quad(target, {32, 32}, {48, 48}, {0, 0}, {1, 1}));
        r.EndFrame();
        return r.FramesNotRedrawn();
    };
    int64_t n = frame({0, 0}, Color::Black());
    std::vector<uint32_t> first = r.ReadPixels();
    EXPECT_EQ(frame({0, 0}, Color::Black()), n + 1);
    EXPECT_EQ(r.ReadPixels(), first);
    EXPECT_EQ(frame({8, 0}, Color::Black()), n + 1) << "a moved quad draws again";
    EXPECT_EQ(At(r.ReadPixels(), 10, 2), 0xff0000ffu) << "the moved quad is on screen";
    EXPECT_EQ(frame({8, 0}, Color{0, 0, 1, 1}), n + 1) << "a changed target draws again";
    EXPECT_EQ(At(r.ReadPixels(), 47, 47), 0xffff0000u) << "the target's new clear colour is on screen";
    r.Invalidate();
    EXPECT_EQ(frame({8, 0}, Color{0, 0, 1, 1}), n + 1) << "an invalidated frame draws again";
    EXPECT_EQ(frame({8, 0}, Color{0, 0, 1, 1}), n + 2);
}
