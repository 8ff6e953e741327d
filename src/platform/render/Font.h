#pragma once
// Fonts through SDL2_ttf. A font is known by a name ("Font/The Jamsil 3 Regular", "Default", ...);
// the library maps each name to a font file (a face of a collection) with an optional bold face,
// and looks a glyph the face lacks up in a fallback chain (Latin in DejaVu, Hangul and kana in
// Noto CJK). Measuring needs no renderer; glyph images are rasterised on first use into shared
// 1024 x 1024 page textures once the renderer is up.
//
//   auto& fonts = platform::render::FontLibrary::Get();
//   fonts.MapFont("Font/MyFont", {{"/usr/share/fonts/.../NotoSansCJK-Regular.ttc", 1}, {...Bold..., 1}});
//   const auto* g = fonts.Glyph("Font/MyFont", 28, platform::render::kFontBold, U'한');
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

struct _TTF_Font;

namespace platform::render
{
// Style bits; any combination.
enum FontStyleBits : int
{
    kFontNormal = 0,
    kFontBold = 1,
    kFontItalic = 2,
};

struct FontFace
{
    std::string file;
    int index = 0;  // face inside a collection (.ttc)
    bool operator==(const FontFace&) const = default;
};

struct FontFamily
{
    FontFace regular;
    FontFace bold;  // empty file: the regular face made bold by the rasteriser
};

// One glyph of one font at one size, in pixels of that size. `cellX`/`cellY` place the glyph's
// image relative to the pen position on the top line of the text row (y down).
struct GlyphInfo
{
    bool found = false;      // false: no face of the chain has it (drawn as nothing)
    int advance = 0;
    int cellX = 0, cellY = 0;
    int cellW = 0, cellH = 0;
    // Filled once rasterised (Image()).
    TexturePtr page;
    Rect uv{};  // 0..1 over the page
};

// Where the Debian font packages put their files.
struct SystemFonts
{
    static const char* kNotoSansCJKRegular;
    static const char* kNotoSansCJKBold;
    static const char* kDejaVuSans;
    static const char* kDejaVuSansBold;
    static constexpr int kFaceJP = 0;
    static constexpr int kFaceKR = 1;
};

class FontLibrary
{
public:
    static FontLibrary& Get();

    // The default table maps the game's font names (Korean family by weight, the Japanese and
    // English family) to Noto Sans CJK, and "Default" to DejaVu Sans; unknown names fall back to
    // "Default" with one warning per name.
    void MapFont(const std::string& name, const FontFamily& family);
    bool HasFont(const std::string& name) const;
    const FontFamily& Family(const std::string& name) const;
    // Faces tried, in order, for a glyph the label's own face lacks.
    void SetFallbacks(std::vector<FontFace> faces);

    // Metrics of a font at a pixel size and style.
    int LineHeight(const std::string& name, int size, int style);
    int Ascent(const std::string& name, int size, int style);
    // A glyph's metrics (measuring only; no image).
    const GlyphInfo& Glyph(const std::string& name, int size, int style, char32_t cp, int outline = 0);
    // The same, with its image rasterised into a page (needs the renderer; `page` stays null without).
    const GlyphInfo& Image(const std::string& name, int size, int style, char32_t cp, int outline = 0);
    int Kerning(const std::string& name, int size, int style, char32_t a, char32_t b);

    // False when SDL_ttf could not start or no font file opened (labels then draw nothing).
    bool Available();
    // Drops every open face and glyph page (renderer shutdown, tests).
    void Clear();
    size_t PageCount() const { return m_Pages.size(); }

private:
    FontLibrary();
    struct OpenFace;
    struct Page;
    struct GlyphEntry;
    OpenFace* Face(const FontFace& face, int size, int style, int outline);
    std::vector<OpenFace*> Chain(const std::string& name, int size, int style, int outline);
    GlyphEntry& Entry(const std::string& name, int size, int style, char32_t cp, int outline);
    bool Rasterise(GlyphEntry& e);

    bool m_Inited = false, m_InitFailed = false;
    std::unordered_map<std::string, FontFamily> m_Families;
    std::vector<FontFace> m_Fallbacks;
    std::unordered_map<std::string, std::unique_ptr<OpenFace>> m_Faces;
    std::unordered_map<std::string, std::unique_ptr<GlyphEntry>> m_Glyphs;
    std::vector<std::unique_ptr<Page>> m_Pages;
    mutable std::vector<std::string> m_WarnedNames;
};
}  // namespace platform::render
