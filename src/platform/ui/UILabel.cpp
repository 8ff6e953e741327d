/*
 * Turns UTF-8 text with bracket tags into positioned glyphs and then into textured quads. Walk
 * does the scan that parsing, stripping, counting and truncating share, so character numbers agree
 * between them. The setters store a value and raise dirty flags; the work waits until Layout runs
 * from a size or text query or from OnFill. Layout calls LayoutAt, repeatedly when the font has to
 * shrink, caches the glyphs and line widths, and may resize the widget. OnFill reads that cache,
 * so it must call Layout before it asks for the rectangle.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UITemplateReader.h"

namespace platform::ui
{
namespace
{
// Decodes one code point at s[i]; advances i. Malformed bytes give U+FFFD, one byte each.
char32_t Next(std::string_view s, size_t& i)
{
    // The cast matters: a plain char may be signed, and a negative value would sign-extend in the
    // shifts and comparisons below. The caller guarantees i < s.size().
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the sequence length: 110 means 2 bytes, 1110 means 3,
    // 11110 means 4. A stray continuation byte or other pattern gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A sequence that would run past the end is treated like a bad lead byte, so the loop below
    // can read s[i + k] without a further bounds check.
    if (len == 0 || i + len > s.size())
    {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte; six more are shifted in per continuation byte. EA
    // B0 80 starts as 0xA, becomes 0x2B0 and ends as 0xAC00.
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k)
    {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
        {
            // Steps over the lead byte alone, so the byte that broke the sequence is decoded again
            // by the next call and a valid character there is not lost.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}
}  // namespace

namespace utf8
{

size_t Length(std::string_view s)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

// Malformed bytes become U+FFFD here, so encoding the result again does not give back the original
// bytes for such input.
std::u32string Decode(std::string_view s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

// Picks the shortest form by range and spreads the bits six at a time from the right. 0xAC00 is
// below 0x10000, so it takes three bytes: EA B0 80.
std::string Encode(char32_t cp)
{
    std::string out;
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Encode(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) out += Encode(c);
    return out;
}

// Cuts on a code point boundary, never inside a sequence. Tags count as ordinary text here, unlike
// in TruncateCharacters; an n beyond the end returns the whole string.
std::string Left(std::string_view s, size_t n)
{
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k) Next(s, i);
    return std::string(s.substr(0, i));
}
}  // namespace utf8

namespace
{
// None means that the bracket is ordinary text. Each other kind is removed from the characters and
// changes the style state in ParseMarkup.
enum class TagKind
{
    None,
    Bold,
    BoldEnd,
    Italic,
    ItalicEnd,
    Underline,
    UnderlineEnd,
    Strike,
    StrikeEnd,
    IgnoreColor,
    IgnoreColorEnd,
    ColorPop,
    Color,
};

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A tag at text[i] ('['): its kind and length, or None.
TagKind ReadTag(std::string_view text, size_t i, size_t& len, Color& color)
{
    size_t close = text.find(']', i + 1);
    // The longest tag has eight hex digits, which puts ']' nine bytes after '['. Anything longer
    // is text.
    if (close == std::string_view::npos || close - i > 9) return TagKind::None;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    // Written before the tag is recognised, so len has no meaning for a caller that gets None
    // back.
    len = close - i + 1;
    static const std::pair<const char*, TagKind> kTags[] = {
        {"b", TagKind::Bold},         {"/b", TagKind::BoldEnd},         {"i", TagKind::Italic},
        {"/i", TagKind::ItalicEnd},   {"u", TagKind::Underline},        {"/u", TagKind::UnderlineEnd},
        {"s", TagKind::Strike},       {"/s", TagKind::StrikeEnd},       {"c", TagKind::IgnoreColor},
        {"/c", TagKind::IgnoreColorEnd}, {"-", TagKind::ColorPop},
    };
    // Names match exactly, including case: "[B]" is text. They have one or two characters, so they
    // cannot collide with the six or eight digit colours below.
    for (auto& [name, kind] : kTags)
        if (tag == name) return kind;
    if (tag.size() == 6 || tag.size() == 8)
    {
        // The fill value is overwritten for the digits present. "ff8000" gives 255, 128, 0 with
        // alpha 255, and "ff800080" gives the same colour with alpha 128.
        int v[8] = {15, 15, 15, 15, 15, 15, 15, 15};
        // One non-hex character makes the whole bracket text, and color is left untouched because
        // it is assigned after this loop.
        for (size_t k = 0; k < tag.size(); ++k)
            if ((v[k] = Hex(tag[k])) < 0) return TagKind::None;
        color = Color::FromRGBA8(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                                 static_cast<uint8_t>(v[4] * 16 + v[5]),
                                 tag.size() == 8 ? static_cast<uint8_t>(v[6] * 16 + v[7]) : 255);
        return TagKind::Color;
    }
    return TagKind::None;
}

// Calls onTag for recognised tags and onChar for other code points, in text order, passing the
// byte offset and byte length of each piece so callers can copy the source bytes. An unrecognised
// '[' is reported as one character and scanning resumes just after it: "[zz]" yields four
// characters, and "[b[i]" yields "[b" followed by an italic tag.
template <class OnChar, class OnTag>
void Walk(std::string_view text, bool encoding, OnChar onChar, OnTag onTag)
{
    for (size_t i = 0; i < text.size();)
    {
        if (encoding && text[i] == '[')
        {
            size_t len = 0;
            Color c;
            TagKind k = ReadTag(text, i, len, c);
            if (k != TagKind::None)
            {
                onTag(k, c, i, len);
                i += len;
                continue;
            }
        }
        size_t start = i;
        char32_t cp = Next(text, i);
        size_t adv = i - start;
        i = start;
        onChar(cp, start, adv);
        i += adv;
    }
}
}  // namespace

// Keeps one counter per style rather than a flag, so nested tags need as many closings: in
// "[b][b]x[/b]y" the y is still bold. Newlines come out as characters too, which LayoutAt relies
// on for its breaks and indices.
std::vector<StyledChar> ParseMarkup(std::string_view text, bool encoding)
{
    std::vector<StyledChar> out;
    int bold = 0, italic = 0, underline = 0, strike = 0, ignore = 0;
    std::vector<Color> colors;
    Walk(
        text, encoding,
        [&](char32_t cp, size_t, size_t) {
            StyledChar c;
            c.cp = cp;
            c.bold = bold > 0;
            c.italic = italic > 0;
            c.underline = underline > 0;
            c.strike = strike > 0;
            // Colours are still pushed and popped while ignored, so the stack is right once "[/c]"
            // arrives. In "[ff0000]a[c]b[/c]d[-]e", a and d are red while b and e have no inline
            // colour.
            c.hasColor = !colors.empty() && ignore == 0;
            if (c.hasColor) c.color = colors.back();
            out.push_back(c);
        },
        [&](TagKind k, Color col, size_t, size_t) {
            switch (k)
            {
                case TagKind::Bold: ++bold; break;
                // Clamped at zero so that a stray closing tag cannot cancel a later opening one.
                case TagKind::BoldEnd: bold = std::max(0, bold - 1); break;
                case TagKind::Italic: ++italic; break;
                case TagKind::ItalicEnd: italic = std::max(0, italic - 1); break;
                case TagKind::Underline: ++underline; break;
                case TagKind::UnderlineEnd: underline = std::max(0, underline - 1); break;
                case TagKind::Strike: ++strike; break;
                case TagKind::StrikeEnd: strike = std::max(0, strike - 1); break;
                case TagKind::IgnoreColor: ++ignore; break;
                case TagKind::IgnoreColorEnd: ignore = std::max(0, ignore - 1); break;
                case TagKind::ColorPop:
                    if (!colors.empty()) colors.pop_back();
                    break;
                case TagKind::Color: colors.push_back(col); break;
                case TagKind::None: break;
            }
        });
    return out;
}

// Copies the source bytes instead of re-encoding code points, so malformed bytes pass through
// unchanged.
std::string StripMarkup(std::string_view text)
{
    std::string out;
    Walk(
        text, true, [&](char32_t, size_t start, size_t len) { out.append(text.substr(start, len)); },
        [](TagKind, Color, size_t, size_t) {});
    return out;
}

// Newlines count as characters. This must agree with the indices LayoutAt hands out, since OnFill
// compares the two.
int CountCharacters(std::string_view text, bool encoding)
{
    int n = 0;
    Walk(text, encoding, [&](char32_t, size_t, size_t) { ++n; }, [](TagKind, Color, size_t, size_t) {});
    return n;
}

// A negative n means no cut. The result may leave tags open: "[b]abc[/b]" with n = 2 gives
// "[b]ab".
std::string TruncateCharacters(std::string_view text, int n, bool encoding)
{
    if (n < 0) return std::string(text);
    std::string out;
    int count = 0;
    bool done = false;
    Walk(
        text, encoding,
        [&](char32_t, size_t start, size_t len) {
            if (done) return;
            // The cut falls at the next character, not right after the n-th, so tags between them
            // are kept: "[b]ab[/b]c" with n = 2 gives "[b]ab[/b]".
            if (count >= n)
            {
                done = true;
                return;
            }
            out.append(text.substr(start, len));
            ++count;
        },
        [&](TagKind, Color, size_t start, size_t len) {
            if (!done) out.append(text.substr(start, len));
        });
    return out;
}

// ---- UILabel ----

namespace
{
// The wide space 0x3000 also lies inside the first range of BreaksAnywhere, so LayoutAt must test
// for spaces first in order to swallow it at a break. A no-break space (U+00A0) is not listed and
// does not allow a wrap.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces break between any two characters.
bool BreaksAnywhere(char32_t c)
{
    // Hangul syllables (0xAC00 and up) are outside these ranges, so Korean text wraps at its
    // spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3040 && c <= 0x30FF);
}
}  // namespace

void UILabel::SetText(const std::string& utf8)
{
    if (utf8 == m_Text) return;
    m_Text = utf8;
    m_LayoutDirty = true;
    m_Changed = true;
}

void UILabel::SetFont(const std::string& name, int size, FontStyle style)
{
    m_FontName = name;
    // A size of zero or less becomes 1, the same lower limit at which the shrink loop in Layout
    // stops.
    m_FontSize = std::max(1, size);
    m_FontStyle = style;
    m_LayoutDirty = true;
    m_Changed = true;
}

void UILabel::SetFontName(const std::string& name) { SetFont(name, m_FontSize, m_FontStyle); }
void UILabel::SetFontSize(int size) { SetFont(m_FontName, size, m_FontStyle); }
void UILabel::SetFontStyle(FontStyle style) { SetFont(m_FontName, m_FontSize, style); }

// Setting the value already held leaves both flags alone, so code may call these setters each
// frame without forcing a new layout.
#define LABEL_SETTER(Name, member, type) \
    void UILabel::Name(type v)           \
    {                                    \
        if (member == v) return;         \
        member = v;                      \
        m_LayoutDirty = true;            \
        m_Changed = true;                \
    }
LABEL_SETTER(SetAlignment, m_Alignment, Alignment)
LABEL_SETTER(SetOverflow, m_Overflow, Overflow)
LABEL_SETTER(SetSpacingX, m_SpacingX, int)
LABEL_SETTER(SetSpacingY, m_SpacingY, int)
LABEL_SETTER(SetMaxLineCount, m_MaxLines, int)
LABEL_SETTER(SetSupportEncoding, m_Encoding, bool)
LABEL_SETTER(SetEffect, m_Effect, Effect)
LABEL_SETTER(SetEffectColor, m_EffectColor, Color)
LABEL_SETTER(SetEffectDistance, m_EffectDistance, int)
#undef LABEL_SETTER

void UILabel::SetOutline(Color color, int distance)
{
    // OnFill also requires a positive distance, so the stored 0 keeps effects off until a new
    // distance is set.
    SetEffect(distance > 0 ? Effect::Outline : Effect::None);
    SetEffectColor(color);
    SetEffectDistance(distance);
}

void UILabel::SetVisibleCharacters(int n)
{
    // Every negative value means "show everything", and folding them to -1 lets the comparison
    // below recognise them as equal.
    if (n < -1) n = -1;
    if (n == m_Visible) return;
    m_Visible = n;
    m_Changed = true;  // same layout, fewer glyphs
}

int UILabel::CharacterCount() const { return CountCharacters(m_Text, m_Encoding); }

// These bits are ORed with the inline styles in LayoutAt, so "[/b]" cannot take away the boldness
// of a label whose own style is bold.
int UILabel::BaseStyle() const
{
    switch (m_FontStyle)
    {
        case FontStyle::Bold: return render::kFontBold;
        case FontStyle::Italic: return render::kFontItalic;
        case FontStyle::BoldAndItalic: return render::kFontBold | render::kFontItalic;
        default: return render::kFontNormal;
    }
}

// Lays out the whole text at one font size in three passes: measure the characters, choose line
// ranges, then place glyphs. A maxWidth of 0 turns wrapping off. It replaces the contents of the
// three outputs and leaves clamping and the line limit to Layout, which may call it many times.
bool UILabel::LayoutAt(int size, float maxWidth, std::vector<Glyph>& out, std::vector<float>& lineWidths, int& lines)
{
    auto& fonts = render::FontLibrary::Get();
    auto chars = ParseMarkup(m_Text, m_Encoding);
    int base = BaseStyle();
    struct Item
    {
        StyledChar c;
        int style;
        float adv;
    };
    std::vector<Item> items;
    items.reserve(chars.size());
    for (auto& c : chars)
    {
        int st = base | (c.bold ? render::kFontBold : 0) | (c.italic ? render::kFontItalic : 0);
        float adv = 0;
        // A newline keeps its item, so later indices stay correct, but it has no width and no font
        // lookup.
        if (c.cp != U'\n')
        {
            const auto& g = fonts.Glyph(m_FontName, size, st, c.cp);
            adv = static_cast<float>(g.advance) + m_SpacingX;
        }
        items.push_back({c, st, adv});
    }

    // Line breaks: [start, end) ranges of item indices.
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t lineStart = 0;
    float width = 0;
    // The last place the line may break: it would end before breakEnd and the next would start at
    // breakNext. After a space these differ by one, which drops the space from both lines. -1
    // means no such place yet.
    long breakEnd = -1, breakNext = -1;
    bool cutWord = false;
    for (size_t i = 0; i < items.size(); ++i)
    {
        char32_t cp = items[i].c.cp;
        if (cp == U'\n')
        {
            ranges.emplace_back(lineStart, i);
            lineStart = i + 1;
            width = 0;
            breakEnd = breakNext = -1;
            continue;
        }
        // Spaces never trigger a wrap; they hang past the edge. The first character of a line is
        // accepted even if it is too wide, which ensures progress. The small tolerance absorbs
        // float rounding.
        if (maxWidth > 0 && !IsSpace(cp) && i > lineStart && width + items[i].adv > maxWidth + 0.01f)
        {
            // With advances of 10 and a width of 40, "ab cd" overflows at d. The space at 2 set
            // breakEnd to 2 and breakNext to 3, so the line is [0, 2) and the next begins at c.
            if (breakEnd >= static_cast<long>(lineStart) && breakNext > static_cast<long>(lineStart))
            {
                ranges.emplace_back(lineStart, static_cast<size_t>(breakEnd));
                lineStart = static_cast<size_t>(breakNext);
            }
            else
            {
                ranges.emplace_back(lineStart, i);
                lineStart = i;
                // No break place on this line, so the word is split here. Layout uses this result
                // to try a smaller font.
                cutWord = true;
            }
            width = 0;
            // Characters already passed may have moved to the new line, so their width is added up
            // again; in "ab cd" that is c, giving 10 before d is added.
            for (size_t k = lineStart; k < i; ++k) width += items[k].adv;
            breakEnd = breakNext = -1;
        }
        if (IsSpace(cp))
        {
            breakEnd = static_cast<long>(i);
            breakNext = static_cast<long>(i + 1);
        }
        else if (BreaksAnywhere(cp) && i > lineStart)
        {
            breakEnd = breakNext = static_cast<long>(i);
        }
        width += items[i].adv;
    }
    // The last line is added even when empty: empty text has one line, and text ending in a
    // newline has an empty line after it.
    ranges.emplace_back(lineStart, items.size());

    // Uses the label's base style for every row, so inline bold or italic does not change the row
    // spacing.
    float lineH = static_cast<float>(fonts.LineHeight(m_FontName, size, base)) + m_SpacingY;
    out.clear();
    lineWidths.clear();
    int index = 0;
    // Characters before each line keep their index even when a break swallowed a space.
    std::vector<int> charIndex(items.size());
    for (size_t k = 0; k < items.size(); ++k) charIndex[k] = index++;
    for (size_t li = 0; li < ranges.size(); ++li)
    {
        auto [s, e] = ranges[li];
        float x = 0, lastVisible = 0;
        for (size_t k = s; k < e; ++k)
        {
            const Item& it = items[k];
            Glyph g{it.c.cp, x, li * lineH, it.adv, it.style, it.c.color, it.c.hasColor, it.c.underline,
                    it.c.strike, charIndex[k], static_cast<int>(li)};
            out.push_back(g);
            x += it.adv;
            // Trailing spaces and the spacing after the last letter are left out of the width, so
            // centred and right-aligned lines are placed by their visible text.
            if (!IsSpace(it.c.cp)) lastVisible = x - m_SpacingX;
        }
        lineWidths.push_back(std::max(0.f, lastVisible));
    }
    lines = static_cast<int>(ranges.size());
    return cutWord;
}

// Does nothing while the text settings and widget size match the last run. Otherwise it lays out
// at the requested size, shrinks if that mode is on, drops surplus lines, measures the result and
// resizes the widget in the two resize modes.
void UILabel::Layout()
{
    if (!m_LayoutDirty && m_LayoutW == m_Width && m_LayoutH == m_Height) return;
    auto& fonts = render::FontLibrary::Get();
    bool wraps = m_Overflow != Overflow::ResizeFreely;
    float maxWidth = wraps ? static_cast<float>(m_Width) : 0;
    int size = m_FontSize;
    bool cutWord = LayoutAt(size, maxWidth, m_Glyphs, m_LineWidths, m_LineCount);
    auto lineHeight = [&](int sz) { return static_cast<float>(fonts.LineHeight(m_FontName, sz, BaseStyle())); };
    auto blockHeight = [&](int lines, int sz) {
        // Spacing goes between lines, not after the last: three lines of 30 with spacing 4 take
        // 98.
        return lines > 0 ? lines * lineHeight(sz) + (lines - 1) * static_cast<float>(m_SpacingY) : 0.f;
    };
    if (m_Overflow == Overflow::ShrinkContent)
    {
        // A word cut in two ("Achievement" / "s") reads as broken: shrink for it too, down to half the size
        // (a long code or address still wraps rather than turning unreadable).
        const int wordFloor = std::max(1, m_FontSize / 2);
        // Height and line count may push the size down to 1, but a cut word stops mattering at the
        // floor: from size 24, it can cause shrinking to 12 at most. Each step needs a full new
        // layout because the line breaks move.
        while (size > 1 && (blockHeight(m_LineCount, size) > m_Height + 0.01f ||
                            (m_MaxLines > 0 && m_LineCount > m_MaxLines) || (cutWord && size > wordFloor)))
        {
            --size;
            cutWord = LayoutAt(size, maxWidth, m_Glyphs, m_LineWidths, m_LineCount);
        }
    }
    m_Fits = true;
    int keep = m_LineCount;
    if (m_MaxLines > 0 && keep > m_MaxLines) keep = m_MaxLines;
    // May go down to zero lines when not even the first fits the height.
    if (m_Overflow == Overflow::ClampContent)
        while (keep > 0 && blockHeight(keep, size) > m_Height + 0.01f) --keep;
    if (keep < m_LineCount)
    {
        m_Fits = false;
        // Glyphs, widths and line count must be cut together, because OnFill and ProcessedText
        // look lines up across them.
        std::erase_if(m_Glyphs, [keep](const Glyph& g) { return g.line >= keep; });
        m_LineWidths.resize(keep);
        m_LineCount = keep;
    }
    m_FinalSize = size;
    m_LineHeight = lineHeight(size) + m_SpacingY;
    float w = 0;
    for (float lw : m_LineWidths) w = std::max(w, lw);
    m_Printed = {w, blockHeight(m_LineCount, size)};
    // Counts the whole text, including characters on dropped lines, to match the glyph indices.
    m_CharCount = CountCharacters(m_Text, m_Encoding);
    if (m_Overflow == Overflow::ResizeFreely)
        SetDimensionsRaw(static_cast<int>(std::ceil(m_Printed.x)), static_cast<int>(std::ceil(m_Printed.y)));
    else if (m_Overflow == Overflow::ResizeHeight)
        SetDimensionsRaw(m_Width, static_cast<int>(std::ceil(m_Printed.y)));
    m_LayoutDirty = false;
    // Recorded after the resize above, so that a size change made by this method does not itself
    // look like a reason to lay out again.
    m_LayoutW = m_Width;
    m_LayoutH = m_Height;
}

Vec2 UILabel::PrintedSize()
{
    Layout();
    return m_Printed;
}

int UILabel::FinalFontSize()
{
    Layout();
    return m_FinalSize;
}

int UILabel::LineCount()
{
    Layout();
    return m_LineCount;
}

bool UILabel::Fits()
{
    Layout();
    return m_Fits;
}

std::string UILabel::ProcessedText()
{
    Layout();
    std::string out;
    int line = 0;
    for (const Glyph& g : m_Glyphs)
    {
        while (g.line > line)
        {
            out += '\n';
            ++line;
        }
        out += utf8::Encode(g.cp);
    }
    // Covers empty lines at the end, which no glyph follows.
    while (line + 1 < m_LineCount)
    {
        out += '\n';
        ++line;
    }
    return out;
}

void UILabel::OnEnable() { m_Changed = true; }

void UILabel::OnFill(std::vector<UIQuad>& out)
{
    Layout();
    if (m_Glyphs.empty()) return;
    auto& fonts = render::FontLibrary::Get();
    Rect r = LocalRect();
    Vec2 po = PivotOffset(m_Pivot);
    // Vertical placement follows the pivot's row.
    float top = r.y + r.h;
    if (po.y == 0.5f) top = r.y + r.h / 2 + m_Printed.y / 2;
    if (po.y == 0.f) top = r.y + m_Printed.y;
    float align = m_Alignment == Alignment::Left     ? 0.f
                  : m_Alignment == Alignment::Center ? 0.5f
                  : m_Alignment == Alignment::Right  ? 1.f
                                                     : po.x;
    top = std::round(top);
    int size = m_FinalSize;
    int ascent = fonts.Ascent(m_FontName, size, BaseStyle());
    float thick = std::max(1.f, std::round(size / 14.f));
    // Glyph indices are compared with this limit. Both count newlines and swallowed spaces, so in
    // "ab cd" wrapped at the space, c still has index 3 and appears when the limit reaches 4.
    int visible = m_Visible < 0 ? m_CharCount : m_Visible;

    // Uses the full line width even when some characters are hidden, so a centred line does not
    // slide while text is being revealed.
    auto lineX = [&](int line) {
        float lw = line < static_cast<int>(m_LineWidths.size()) ? m_LineWidths[line] : 0;
        return std::round(r.x + (r.w - lw) * align);
    };
    // Corners run top left, top right, bottom right, bottom left. Positions grow upwards, while
    // uv.y belongs to the top edge and uv.y + uv.h to the bottom.
    auto glyphQuad = [&](const render::GlyphInfo& gi, float x, float y, Color c, bool tinted) {
        UIQuad q;
        float l = x + gi.cellX, t = y - gi.cellY, rt = l + gi.cellW, b = t - gi.cellH;
        q.pos[0] = {l, t};
        q.pos[1] = {rt, t};
        q.pos[2] = {rt, b};
        q.pos[3] = {l, b};
        q.uv[0] = {gi.uv.x, gi.uv.y};
        q.uv[1] = {gi.uv.x + gi.uv.w, gi.uv.y};
        q.uv[2] = {gi.uv.x + gi.uv.w, gi.uv.y + gi.uv.h};
        q.uv[3] = {gi.uv.x, gi.uv.y + gi.uv.h};
        q.color = c;
        q.texture = gi.page;
        q.tinted = tinted;
        out.push_back(q);
    };

    // Effects first, so the text draws over them.
    if (m_Effect != Effect::None && m_EffectDistance > 0)
    {
        for (const Glyph& g : m_Glyphs)
        {
            if (g.index >= visible || IsSpace(g.cp)) continue;
            float x = lineX(g.line) + g.x, y = top - g.y;
            if (m_Effect == Effect::Outline)
            {
                // An outline is a separate glyph image requested with the effect distance, drawn
                // at the letter's own pen position. A shadow reuses the plain image, moved right
                // and down.
                const auto& gi = fonts.Image(m_FontName, size, g.style, g.cp, m_EffectDistance);
                if (gi.page) glyphQuad(gi, x, y, m_EffectColor, false);
            }
            else
            {
                const auto& gi = fonts.Image(m_FontName, size, g.style, g.cp, 0);
                if (gi.page) glyphQuad(gi, x + m_EffectDistance, y - m_EffectDistance, m_EffectColor, false);
            }
        }
    }
    for (const Glyph& g : m_Glyphs)
    {
        if (g.index >= visible) continue;
        float x = lineX(g.line) + g.x, y = top - g.y;
        Color c = g.hasColor ? g.color : Color::White();
        if (!IsSpace(g.cp))
        {
            const auto& gi = fonts.Image(m_FontName, size, g.style, g.cp, 0);
            if (gi.page) glyphQuad(gi, x, y, c, true);
        }
        // Outside the space test, so lines also run under and through spaces. Each bar spans the
        // full advance, letter spacing included, and therefore meets its neighbour.
        if (g.underline || g.strike)
        {
            // y is the top of the row, so the baseline lies one ascent below it. At size 24 the
            // underline is centred 2.4 units under that baseline and is 2 units thick.
            float baseY = y - ascent;
            auto bar = [&](float yc) {
                UIQuad q;
                float l = x, rt = x + g.advance, t = yc + thick / 2, b = yc - thick / 2;
                q.pos[0] = {l, t};
                q.pos[1] = {rt, t};
                q.pos[2] = {rt, b};
                q.pos[3] = {l, b};
                q.color = c;
                out.push_back(q);
            };
            if (g.underline) bar(baseY - std::max(2.f, size / 10.f));
            if (g.strike) bar(baseY + ascent * 0.33f);
        }
    }
}

// ---- template readers

void RegisterLabelReader()
{
    using namespace tpl;
    UITemplate::RegisterComponentType("Label", [](UITemplateReader& r, GameObject* go, const Json& p) {
        std::string where = r.Where(go);
        auto* l = go->AddComponent<UILabel>();
        // A label the template gives no width sizes itself to its text instead of wrapping.
        auto fit = p.contains("width") ? UILabel::Overflow::ShrinkContent : UILabel::Overflow::ResizeFreely;
        l->SetOverflow(Enum(p, "overflow", fit,
                            {{"ShrinkContent", UILabel::Overflow::ShrinkContent},
                             {"ClampContent", UILabel::Overflow::ClampContent},
                             {"ResizeFreely", UILabel::Overflow::ResizeFreely},
                             {"ResizeHeight", UILabel::Overflow::ResizeHeight}},
                            where));
        ReadWidget(r, l, p);
        l->SetFont(S(p, "font", "Default"), I(p, "fontSize", 24),
                   Enum(p, "fontStyle", UILabel::FontStyle::Normal,
                        {{"Normal", UILabel::FontStyle::Normal},
                         {"Bold", UILabel::FontStyle::Bold},
                         {"Italic", UILabel::FontStyle::Italic},
                         {"BoldAndItalic", UILabel::FontStyle::BoldAndItalic}},
                        where));
        l->SetAlignment(Enum(p, "alignment", UILabel::Alignment::Automatic,
                             {{"Automatic", UILabel::Alignment::Automatic},
                              {"Left", UILabel::Alignment::Left},
                              {"Center", UILabel::Alignment::Center},
                              {"Right", UILabel::Alignment::Right}},
                             where));
        l->SetSpacingX(I(p, "spacingX", 0));
        l->SetSpacingY(I(p, "spacingY", 0));
        l->SetMaxLineCount(I(p, "maxLines", 0));
        l->SetSupportEncoding(B(p, "encoding", true));
        l->SetEffect(Enum(p, "effect", UILabel::Effect::None,
                          {{"None", UILabel::Effect::None},
                           {"Shadow", UILabel::Effect::Shadow},
                           {"Outline", UILabel::Effect::Outline}},
                          where));
        // A missing or unparsable colour leaves the label's current effect colour in place.
        if (p.contains("effectColor"))
            if (auto c = ParseColor(p["effectColor"])) l->SetEffectColor(*c);
        l->SetEffectDistance(I(p, "effectDistance", 1));
        l->SetText(S(p, "text"));
    });
}
}  // namespace platform::ui
