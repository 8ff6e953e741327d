// The gallery template: every widget on one screen, rendered off-screen.
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/ui/UIFixture.h"

namespace uitest
{
namespace
{
const Color kBackground = Color::FromRGBA8(0x1e, 0x23, 0x30);

// Pixels in a UI rectangle that differ clearly from the background.
int InkPixels(float cx, float cy, float w, float h)
{
    auto px = render::Renderer::Get().ReadPixels();
    int n = 0;
    for (int y = static_cast<int>(640 - cy - h / 2); y < static_cast<int>(640 - cy + h / 2); ++y)
        for (int x = static_cast<int>(360 + cx - w / 2); x < static_cast<int>(360 + cx + w / 2); ++x)
        {
            const auto* b = reinterpret_cast<const uint8_t*>(&px[static_cast<size_t>(y) * 720 + x]);
            Color c = Color::FromRGBA8(b[0], b[1], b[2]);
            if (!Near(c, kBackground, 0.25f)) ++n;
        }
    return n;
}
}  // namespace

class GalleryTest : public UITest
{
protected:
    GameObject* Load()
    {
        GameObject* g = UITemplate::Instantiate("Prefabs/UI/Test/UIGallery", m_Root);
        EXPECT_NE(g, nullptr);
        return g;
    }
};

TEST_F(GalleryTest, RendersEveryWidgetToAScreenshot)
{
    testsupport::LogCapture log;
    GameObject* g = Load();
    ASSERT_NE(g, nullptr);
    Frames(20);
    std::string shot = GAME_TEST_BINARY_DIR "/ui_gallery.png";
    ASSERT_TRUE(render::Renderer::Get().SaveScreenshot(shot));
    for (auto& l : log.Lines()) EXPECT_EQ(l.find("[ERROR!]"), std::string::npos) << l;

    // The clipping panel (centre (200, 60), window 200 x 100): the wide bar shows inside the
    // window and is cut outside it; the square above the window does not show at all.
    EXPECT_TRUE(Near(PixelAtUI(200, 60), Color::FromRGBA8(0x30, 0xe0, 0x60)));
    EXPECT_TRUE(Near(PixelAtUI(200 + 130, 60), kBackground));
    EXPECT_TRUE(Near(PixelAtUI(200, 60 + 110), kBackground));

    // The radial fill (62.5 %, clockwise from the top) covers the upper right and leaves the
    // upper left empty.
    Color red = Color::FromRGBA8(0xff, 0x40, 0x40);
    EXPECT_TRUE(Near(PixelAtUI(150 + 20, 180 + 20), red));
    EXPECT_TRUE(Near(PixelAtUI(150 - 6, 180 + 30), kBackground));
    // The half-filled bar: its left half only.
    Color bar = PixelAtUI(285 - 40, 180);
    EXPECT_GT(bar.g, bar.r + 0.2f);
    EXPECT_TRUE(Near(PixelAtUI(285 + 40, 180), kBackground));

    // English and Korean labels draw glyphs.
    EXPECT_GT(InkPixels(0, 530, 300, 30), 300);
    EXPECT_GT(InkPixels(0, 480, 260, 34), 300);
    auto* korean = FindWidget<UILabel>(g, "Korean");
    ASSERT_NE(korean, nullptr);
    EXPECT_GT(korean->PrintedSize().x, 150);
}

TEST_F(GalleryTest, TemplateValuesAndAppearEvent)
{
    GameObject* g = Load();
    ASSERT_NE(g, nullptr);
    auto* values = g->GetComponent<UITemplateValues>();
    ASSERT_NE(values, nullptr);
    EXPECT_FLOAT_EQ(values->GetFloat("kDURATION"), 0.25f);
    EXPECT_EQ(values->GetStringList("m_ListOfNames"), (std::vector<std::string>{"bg_01", "bg_02"}));
    EXPECT_EQ(values->GetVec2("m_Position"), (Vec2{12, -34}));
    EXPECT_TRUE(Near(values->GetColor("m_Color"), Color::FromRGBA8(0xff, 0x88, 0x00)));
    EXPECT_FLOAT_EQ(values->GetFloat("missing", 7), 7);

    auto* panel = g->GetComponent<UIPanel>();
    int ends = 0;
    RegisterHandler(panel, "__END_ANIMATION__", [&] { ++ends; });
    auto* anim = g->GetComponent<UIAnimation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying("Appear"));
    Frames(15);  // 0.234 s
    EXPECT_EQ(ends, 0);
    Frames(1);  // 0.25 s
    EXPECT_EQ(ends, 1);
    Frames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(FindWidget<UILabel>(g, "Title")->GetAlpha(), 1.f);
}

TEST_F(GalleryTest, InstancesAreIndependent)
{
    GameObject* a = Load();
    GameObject* b = Load();
    ASSERT_TRUE(a && b);
    FindWidget<UILabel>(a, "English")->SetText("changed");
    EXPECT_EQ(FindWidget<UILabel>(b, "English")->GetText(), "The quick brown fox jumps");
    EXPECT_EQ(UITemplate::Load("Prefabs/UI/Test/UIGallery"), UITemplate::Load("Prefabs/UI/Test/UIGallery"));
}
}  // namespace uitest
