#pragma once
// Text labels with inline markup, and the markup and UTF-8 helpers the typewriter needs.
//
// Markup (when SetSupportEncoding is on, the default): "[b]" "[/b]" bold, "[i]" "[/i]" italic,
// "[u]" "[/u]" underline, "[s]" "[/s]" strike-through, "[c]" "[/c]" ignore inline colours (the
// label's own colour only), "[rrggbb]" (six hex digits) a colour closed by "[-]". Anything else in
// brackets is text. Tags are not characters: "[ff0000]가[-]b" has 2 characters.
//
//   auto* l = go->AddComponent<UILabel>();
//   l->SetFont("Font/The Jamsil 3 Regular", 28, UILabel::FontStyle::Normal);
//   l->SetOverflow(UILabel::Overflow::ResizeHeight); l->SetWidth(600);
//   l->SetText("[b]Hi[/b] [ffcc00]there[-]");
//   l->SetVisibleCharacters(3);                 // typewriter: "Hi " so far; -1 shows everything
//   Vec2 printed = l->PrintedSize();            // UI units actually covered by the text
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIWidget.h"

namespace platform::ui
{
namespace utf8
{
// Number of code points (invalid bytes count as one each).
size_t Length(std::string_view s);
std::u32string Decode(std::string_view s);
std::string Encode(char32_t cp);
std::string Encode(const std::u32string& s);
// The first n code points.
std::string Left(std::string_view s, size_t n);
}  // namespace utf8

struct StyledChar
{
    char32_t cp = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    bool hasColor = false;  // an inline colour applies (and is not ignored by "[c]")
    Color color = Color::White();
};

// Text -> characters with their styles (no tags). `encoding` false: every byte sequence is text.
std::vector<StyledChar> ParseMarkup(std::string_view text, bool encoding = true);
// The text without its tags.
std::string StripMarkup(std::string_view text);
// Characters shown by the typewriter: code points outside tags.
int CountCharacters(std::string_view text, bool encoding = true);
// The text cut before its (n+1)-th character; every tag before that point is kept.
std::string TruncateCharacters(std::string_view text, int n, bool encoding = true);

class UILabel : public UIWidget
{
public:
    enum class FontStyle
    {
        Normal,
        Bold,
        Italic,
        BoldAndItalic,
    };
    enum class Alignment
    {
        Automatic,  // from the pivot's column
        Left,
        Center,
        Right,
    };
    enum class Overflow
    {
        ShrinkContent,  // wraps at the width, shrinks the font until it fits the height
        ClampContent,   // wraps at the width, drops lines below the height
        ResizeFreely,   // no wrapping (only "\n"); the widget takes the printed size
        ResizeHeight,   // wraps at the width; the height follows the text
    };
    enum class Effect
    {
        None,
        Shadow,
        Outline,
    };

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& utf8);

    const std::string& GetFontName() const { return m_FontName; }
    int GetFontSize() const { return m_FontSize; }
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFont(const std::string& name, int size, FontStyle style = FontStyle::Normal);
    void SetFontName(const std::string& name);
    void SetFontSize(int size);
    void SetFontStyle(FontStyle style);

    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment a);
    Overflow GetOverflow() const { return m_Overflow; }
    void SetOverflow(Overflow o);
    int GetSpacingX() const { return m_SpacingX; }
    int GetSpacingY() const { return m_SpacingY; }
    void SetSpacingX(int s);
    void SetSpacingY(int s);  // extra line spacing in UI units
    int GetMaxLineCount() const { return m_MaxLines; }
    void SetMaxLineCount(int n);  // 0: no limit
    bool GetSupportEncoding() const { return m_Encoding; }
    void SetSupportEncoding(bool on);

    Effect GetEffect() const { return m_Effect; }
    void SetEffect(Effect e);
    Color GetEffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color c);
    int GetEffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(int px);
    // Outline shortcut: effect Outline in `color` (distance 0 turns it off).
    void SetOutline(Color color, int distance = 2);

    // Typewriter: only the first n characters are drawn (-1: all). Layout and printed size stay
    // those of the whole text, so lines do not jump while typing.
    int GetVisibleCharacters() const { return m_Visible; }
    void SetVisibleCharacters(int n);
    // Characters in the text (tags excluded).
    int CharacterCount() const;

    // Size the text covers, in UI units (after wrapping, shrinking and clamping).
    Vec2 PrintedSize();
    // The font size actually used (ShrinkContent may lower it).
    int FinalFontSize();
    int LineCount();
    // The plain text of the drawn lines (wrapped lines joined by "\n"; clamped lines dropped).
    std::string ProcessedText();
    // The laid-out text fits the widget (false when ClampContent dropped lines).
    bool Fits();

protected:
    void OnFill(std::vector<UIQuad>& out) override;
    void OnEnable() override;

private:
    struct Glyph
    {
        char32_t cp;
        float x, y;    // pen position, top of the row, text space (y down, units)
        float advance;
        int style;
        Color color;
        bool hasColor, underline, strike;
        int index;     // character index in the text
        int line;
    };
    void Layout();
    // Returns whether a word longer than the line had to be cut between two of its letters.
    bool LayoutAt(int fontSize, float maxWidth, std::vector<Glyph>& out, std::vector<float>& lineWidths,
                  int& lines);
    int BaseStyle() const;
    std::string m_Text;
    std::string m_FontName = "Default";
    int m_FontSize = 24;
    FontStyle m_FontStyle = FontStyle::Normal;
    Alignment m_Alignment = Alignment::Automatic;
    Overflow m_Overflow = Overflow::ShrinkContent;
    int m_SpacingX = 0, m_SpacingY = 0;
    int m_MaxLines = 0;
    bool m_Encoding = true;
    Effect m_Effect = Effect::None;
    Color m_EffectColor = Color::Black();
    int m_EffectDistance = 1;
    int m_Visible = -1;

    bool m_LayoutDirty = true;
    int m_LayoutW = -1, m_LayoutH = -1;
    std::vector<Glyph> m_Glyphs;
    std::vector<float> m_LineWidths;
    int m_LineCount = 0;
    int m_FinalSize = 24;
    float m_LineHeight = 24;
    Vec2 m_Printed{};
    bool m_Fits = true;
    int m_CharCount = 0;
};
}  // namespace platform::ui
