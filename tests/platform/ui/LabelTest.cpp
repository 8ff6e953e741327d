// Markup, the typewriter count and label measurement.
#include "platform/ui/UIFixture.h"

#include "platform/render/Font.h"

#include <cmath>

namespace uitest
{
struct MarkupCase
{
    const char* text;
    const char* plain;  // text without tags
    int characters;
    const char* firstThree;  // TruncateCharacters(text, 3)
};

class MarkupTable : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(MarkupTable, StripsTagsAndCountsCodePoints)
{
    const MarkupCase& c = GetParam();
    EXPECT_EQ(StripMarkup(c.text), c.plain);
    EXPECT_EQ(CountCharacters(c.text), c.characters);
    EXPECT_EQ(utf8::Length(StripMarkup(c.text)), static_cast<size_t>(c.characters));
    EXPECT_EQ(TruncateCharacters(c.text, 3), c.firstThree);
}

INSTANTIATE_TEST_SUITE_P(
    Mixed, MarkupTable,
    ::testing::Values(MarkupCase{"plain", "plain", 5, "pla"},
                      MarkupCase{"[ff0000]가[-]b", "가b", 2, "[ff0000]가[-]b"},
                      MarkupCase{"[b]안녕[/b]하세요", "안녕하세요", 5, "[b]안녕[/b]하"},
                      MarkupCase{"[ffcc00]こん[-]にちは", "こんにちは", 5, "[ffcc00]こん[-]に"},
                      MarkupCase{"[u][s]ab[/s][/u][c]c[/c]", "abc", 3, "[u][s]ab[/s][/u][c]c[/c]"},
                      MarkupCase{"[x]ok[/x]", "[x]ok[/x]", 9, "[x]"},      // unknown tags are text
                      MarkupCase{"[12345]z", "[12345]z", 8, "[12"},        // five digits: no colour
                      MarkupCase{"a[ff00ff80]b", "ab", 2, "a[ff00ff80]b"}, // eight digits: with alpha
                      MarkupCase{"😀[-]x\n", "😀x\n", 3, "😀[-]x\n"}));

TEST(Markup, StylesAndColoursPerCharacter)
{
    auto chars = ParseMarkup("[b]a[i]b[/b][ff0000]c[00ff00]d[-]e[-][c][0000ff]f[-][/c]");
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_TRUE(chars[0].bold && !chars[0].italic);
    EXPECT_TRUE(chars[1].bold && chars[1].italic);
    EXPECT_TRUE(!chars[2].bold && chars[2].italic && chars[2].hasColor);
    EXPECT_EQ(chars[2].color, Color::FromRGBA8(255, 0, 0));
    EXPECT_EQ(chars[3].color, Color::FromRGBA8(0, 255, 0));
    EXPECT_EQ(chars[4].color, Color::FromRGBA8(255, 0, 0));  // "[-]" pops back to red
    EXPECT_FALSE(chars[5].hasColor);                          // "[c]" ignores inline colours
    // Without encoding every bracket is text.
    EXPECT_EQ(ParseMarkup("[b]x", false).size(), 4u);
}

TEST(Markup, MalformedUtf8CountsEachBadByteOnce)
{
    std::string bad = "a\xff\xfe" "b\xe3\x81";  // two stray bytes, then a cut-off sequence of two
    EXPECT_EQ(CountCharacters(bad), 6);
    EXPECT_EQ(utf8::Left("가나다", 2), "가나");
}

class LabelTest : public UITest
{
protected:
    UILabel* Make(const std::string& text, UILabel::Overflow o, int width)
    {
        auto* go = GameObject::Create("Label", m_Root);
        auto* l = go->AddComponent<UILabel>();
        l->SetFont("Default", 24);
        l->SetOverflow(o);
        l->SetDimensions(width, 30);
        l->SetText(text);
        return l;
    }
};

TEST_F(LabelTest, PrintedSizeGrowsWithTextAndWrapWidth)
{
    auto* shortL = Make("Hello", UILabel::Overflow::ResizeFreely, 100);
    auto* longL = Make("Hello there, world", UILabel::Overflow::ResizeFreely, 100);
    EXPECT_GT(shortL->PrintedSize().x, 20);
    EXPECT_GT(longL->PrintedSize().x, shortL->PrintedSize().x);
    EXPECT_EQ(longL->Width(), static_cast<int>(std::ceil(longL->PrintedSize().x)));
    EXPECT_EQ(longL->LineCount(), 1);

    std::string text = "one two three four five six seven eight nine ten";
    auto* narrow = Make(text, UILabel::Overflow::ResizeHeight, 120);
    auto* wide = Make(text, UILabel::Overflow::ResizeHeight, 400);
    EXPECT_GT(narrow->LineCount(), wide->LineCount());
    EXPECT_GT(narrow->PrintedSize().y, wide->PrintedSize().y);
    EXPECT_LE(narrow->PrintedSize().x, 120.5f);
    EXPECT_EQ(narrow->Height(), static_cast<int>(std::ceil(narrow->PrintedSize().y)));
    // Wrapping breaks at spaces: no word is cut.
    for (const char* word : {"three", "seven"})
        EXPECT_NE(narrow->ProcessedText().find(word), std::string::npos);

    // Extra line spacing adds to the height of every line break.
    float before = narrow->PrintedSize().y;
    narrow->SetSpacingY(10);
    EXPECT_NEAR(narrow->PrintedSize().y, before + 10 * (narrow->LineCount() - 1), 0.01f);
}

TEST_F(LabelTest, KoreanWrapsAndShrinkAndClampFit)
{
    auto* ko = Make("가나다라마바사아자차카타파하", UILabel::Overflow::ResizeHeight, 100);
    ko->SetFontName("Font/The Jamsil 3 Regular");
    EXPECT_GT(ko->LineCount(), 1);  // no spaces: it still breaks

    std::string text = "one two three four five six seven eight nine ten";
    auto* shrink = Make(text, UILabel::Overflow::ShrinkContent, 200);
    shrink->SetHeight(40);
    EXPECT_LT(shrink->FinalFontSize(), 24);
    EXPECT_LE(shrink->PrintedSize().y, 40.01f);

    auto* clamp = Make(text, UILabel::Overflow::ClampContent, 200);
    clamp->SetHeight(40);
    EXPECT_EQ(clamp->FinalFontSize(), 24);
    EXPECT_FALSE(clamp->Fits());
    EXPECT_LE(clamp->PrintedSize().y, 40.01f);
}

// A tab label two lines high printed "Achievement" over "s": a word longer than the line shrinks the font
// instead, but never below half the size, so a long code still wraps readably.
TEST_F(LabelTest, ShrinkContentShrinksRatherThanCutAWord)
{
    auto* tab = Make("Achievements", UILabel::Overflow::ShrinkContent, 150);
    tab->SetHeight(74);
    EXPECT_LT(tab->FinalFontSize(), 24);
    EXPECT_EQ(tab->LineCount(), 1);
    EXPECT_LE(tab->PrintedSize().x, 150.5f);

    auto* code = Make("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGH", UILabel::Overflow::ShrinkContent, 100);
    code->SetHeight(400);
    EXPECT_EQ(code->FinalFontSize(), 12);
    EXPECT_GT(code->LineCount(), 1);

    auto* grows = Make("Achievements", UILabel::Overflow::ResizeHeight, 150);  // only shrinking labels shrink
    EXPECT_EQ(grows->FinalFontSize(), 24);
    EXPECT_EQ(grows->LineCount(), 2);
}

TEST_F(LabelTest, TypewriterShowsOnlyTheFirstCharactersWithoutMovingTheLayout)
{
    auto* l = Make("[ff0000]안녕[-] hi", UILabel::Overflow::ResizeFreely, 100);
    EXPECT_EQ(l->CharacterCount(), 5);
    Vec2 full = l->PrintedSize();
    l->SetVisibleCharacters(0);
    Frames(1);
    EXPECT_EQ(l->Geometry().size(), 0u);
    l->SetVisibleCharacters(2);
    EXPECT_EQ(l->Geometry().size(), 2u);  // two Hangul glyphs, tags and all
    l->SetVisibleCharacters(4);           // the space draws no quad
    EXPECT_EQ(l->Geometry().size(), 3u);
    EXPECT_EQ(l->PrintedSize(), full);
    l->SetVisibleCharacters(-1);
    EXPECT_EQ(l->Geometry().size(), 4u);
}

TEST_F(LabelTest, UnknownFontFallsBackWithOneWarning)
{
    testsupport::LogCapture log;
    auto* l = Make("abc", UILabel::Overflow::ResizeFreely, 100);
    l->SetFontName("Font/Nowhere");
    EXPECT_GT(l->PrintedSize().x, 10);
    auto* l2 = Make("abcd", UILabel::Overflow::ResizeFreely, 100);
    l2->SetFontName("Font/Nowhere");
    EXPECT_GT(l2->PrintedSize().x, 10);
    EXPECT_EQ(log.Count("unknown font Font/Nowhere"), 1u);
}

// Hangul in a Latin face comes from the CJK fallback face, whose ascent is larger: both must sit
// on the label's baseline, or the punctuation of a Korean line floats above the text. The same
// line drawn wholly in the CJK face is the reference.
TEST_F(LabelTest, FallbackGlyphsShareTheBaseline)
{
    auto& fonts = render::FontLibrary::Get();
    render::Renderer::Get().SetClearColor(Color::Black());
    // How far the bottom of "가" lies below the bottom of "." in a label of the font.
    auto drop = [&](const std::string& font) {
        auto* l = Make("\xEA\xB0\x80.", UILabel::Overflow::ResizeFreely, 100);  // "가."
        l->SetFont(font, 48);
        l->SetPivot(Pivot::Left);
        l->SetAlignment(UILabel::Alignment::Left);
        l->GetTransform().SetLocalPosition(-200, 0);
        Frames(1);
        auto px = render::Renderer::Get().ReadPixels();
        GameObject::DestroyImmediate(l->GetGameObject());
        auto bottom = [&](int x0, int x1) {
            int last = -1;
            for (int y = 0; y < 1280; ++y)
                for (int x = x0; x < x1; ++x)
                    if (reinterpret_cast<const uint8_t*>(&px[static_cast<size_t>(y) * 720 + x])[0] > 128) last = y;
            return last;
        };
        int hangul = fonts.Glyph(font, 48, render::kFontNormal, U'\uAC00').advance;
        int dot = fonts.Glyph(font, 48, render::kFontNormal, U'.').advance;
        return bottom(160 + 4, 160 + hangul - 4) - bottom(160 + hangul, 160 + hangul + dot);
    };
    EXPECT_NEAR(drop("Default"), drop("Font/The Jamsil 3 Regular"), 1);
}
}  // namespace uitest
