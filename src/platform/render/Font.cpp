/*
 * Finds, measures and rasterises glyphs for named fonts. Family turns a name into a regular and a
 * bold face, Chain opens the one that suits the style plus the fallbacks, and Entry takes the
 * first face that has the character and caches its metrics. Image goes further: on first use it
 * draws the glyph into a page texture and replaces the measured cell with the size of the real
 * image. Cached entries hold raw pointers to cached faces, so a face must not be dropped while an
 * entry still refers to it.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/Log.h"

namespace platform::render
{
const char* SystemFonts::kNotoSansCJKRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* SystemFonts::kNotoSansCJKBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
const char* SystemFonts::kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* SystemFonts::kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace
{
constexpr int kPageSize = 1024;
// Gap in pixels between images on a page, so that filtering at the edge of one glyph does not pick
// up the next.
constexpr int kPad = 1;
}  // namespace

struct FontLibrary::OpenFace
{
    TTF_Font* font = nullptr;
    int size = 0;
    ~OpenFace()
    {
        // A font must not be closed after SDL_ttf has shut down, so a face that outlives it is
        // just let go.
        if (font && TTF_WasInit()) TTF_CloseFont(font);
    }
};

// Images fill a page in rows: x and y are the next free spot, rowH is the tallest image of the
// current row, and format is the pixel layout uploads must have.
struct FontLibrary::Page
{
    TexturePtr texture;
    uint32_t format = 0;
    int x = 0, y = 0, rowH = 0;
};

// What is known of one glyph under one key. A null face means that no face of the chain has the
// character; that answer is cached too.
struct FontLibrary::GlyphEntry
{
    GlyphInfo info;
    OpenFace* face = nullptr;
    char32_t cp = 0;
    int outline = 0;
    bool rasterised = false;
    // Offset between an outlined image and the plain one, taken from the plain glyph.
    std::string plainKey;
};

FontLibrary& FontLibrary::Get()
{
    // Never deleted, so its fonts and textures are not destroyed at program exit, when SDL may
    // already be down.
    static FontLibrary* lib = new FontLibrary();
    return *lib;
}

FontLibrary::FontLibrary()
{
    FontFamily def{{SystemFonts::kDejaVuSans, 0}, {SystemFonts::kDejaVuSansBold, 0}};
    m_Families["Default"] = def;
    // The empty name is mapped as well, so asking for it logs no unknown-font warning.
    m_Families[""] = def;
    FontFamily jp{{SystemFonts::kNotoSansCJKRegular, SystemFonts::kFaceJP},
                  {SystemFonts::kNotoSansCJKBold, SystemFonts::kFaceJP}};
    m_Families["Font/IBMPlexSansJP"] = jp;
    FontFamily krLight{{SystemFonts::kNotoSansCJKRegular, SystemFonts::kFaceKR},
                       {SystemFonts::kNotoSansCJKBold, SystemFonts::kFaceKR}};
    // The bold file fills the regular slot too, so these names look heavy without the bold style,
    // and asking for bold gives the same face.
    FontFamily krHeavy{{SystemFonts::kNotoSansCJKBold, SystemFonts::kFaceKR},
                       {SystemFonts::kNotoSansCJKBold, SystemFonts::kFaceKR}};
    m_Families["Font/The Jamsil 1 Thin"] = krLight;
    m_Families["Font/The Jamsil 2 Light"] = krLight;
    m_Families["Font/The Jamsil 3 Regular"] = krLight;
    m_Families["Font/The Jamsil 4 Medium"] = krHeavy;
    m_Families["Font/The Jamsil 5 Bold"] = krHeavy;
    m_Families["Font/The Jamsil 6 ExtraBold"] = krHeavy;
    m_Fallbacks = {{SystemFonts::kDejaVuSans, 0}, {SystemFonts::kNotoSansCJKRegular, SystemFonts::kFaceKR}};
}

void FontLibrary::MapFont(const std::string& name, const FontFamily& family)
{
    auto it = m_Families.find(name);
    // Mapping a name to the faces it already has keeps its cached glyphs.
    if (it != m_Families.end() && it->second.regular == family.regular && it->second.bold == family.bold) return;
    m_Families[name] = family;
    // Glyphs measured for the name's old faces must not be reused.
    std::erase_if(m_Glyphs, [&](const auto& kv) { return kv.first.compare(0, name.size() + 1, name + "|") == 0; });
}

bool FontLibrary::HasFont(const std::string& name) const { return m_Families.count(name) > 0; }

const FontFamily& FontLibrary::Family(const std::string& name) const
{
    auto it = m_Families.find(name);
    if (it != m_Families.end()) return it->second;
    if (std::find(m_WarnedNames.begin(), m_WarnedNames.end(), name) == m_WarnedNames.end())
    {
        m_WarnedNames.push_back(name);
        Log::Warning("unknown font " + name + ": using the default font");
    }
    // The constructor adds "Default" and no method removes a family, so this lookup finds it.
    return m_Families.at("Default");
}

void FontLibrary::SetFallbacks(std::vector<FontFace> faces)
{
    m_Fallbacks = std::move(faces);
    // Any cached glyph, or cached miss, might resolve to another face now. Open faces can stay, as
    // their keys hold the file and not the font name.
    m_Glyphs.clear();
}

// Starts SDL_ttf on first need. A failed start is remembered, so it is logged once and not tried
// again.
bool FontLibrary::Available()
{
    if (m_InitFailed) return false;
    if (!m_Inited)
    {
        if (!TTF_WasInit() && TTF_Init() != 0)
        {
            m_InitFailed = true;
            Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
            return false;
        }
        m_Inited = true;
    }
    return true;
}

void FontLibrary::Clear()
{
    // Entries go before the faces they point to. References handed out by Glyph and Image end
    // here.
    m_Glyphs.clear();
    m_Faces.clear();
    m_Pages.clear();
}

FontLibrary::OpenFace* FontLibrary::Face(const FontFace& face, int size, int style, int outline)
{
    if (!Available() || face.file.empty() || size <= 0) return nullptr;
    // Style and outline are settings of the opened font itself, so each combination needs its own;
    // sharing one would change glyphs already measured with it.
    std::string key = face.file + "#" + std::to_string(face.index) + "#" + std::to_string(size) + "#" +
                      std::to_string(style) + "#" + std::to_string(outline);
    auto it = m_Faces.find(key);
    if (it != m_Faces.end()) return it->second.get();
    auto of = std::make_unique<OpenFace>();
    of->size = size;
    of->font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!of->font)
    {
        // The prefix keeps files apart from font names in the shared list. One missing file gives
        // one error, however many sizes ask for it.
        std::string fileKey = "file:" + face.file;
        if (std::find(m_WarnedNames.begin(), m_WarnedNames.end(), fileKey) == m_WarnedNames.end())
        {
            m_WarnedNames.push_back(fileKey);
            Log::Error("cannot open the font file " + face.file + ": " + TTF_GetError());
        }
    }
    else
    {
        int ttfStyle = TTF_STYLE_NORMAL;
        if (style & kFontBold) ttfStyle |= TTF_STYLE_BOLD;
        if (style & kFontItalic) ttfStyle |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(of->font, ttfStyle);
        if (outline > 0) TTF_SetFontOutline(of->font, outline);
        TTF_SetFontHinting(of->font, TTF_HINTING_LIGHT);
    }
    OpenFace* raw = of->font ? of.get() : nullptr;
    // A failure is stored as null, so the next request for this key does not go back to the disk.
    m_Faces[key] = raw ? std::move(of) : nullptr;
    return raw;
}

// Bold "Default" text, for example, opens the DejaVu bold file without synthetic bold, skips the
// DejaVu fallback because it equals the family's regular face, and adds Noto with synthetic bold,
// since fallbacks get the unchanged style.
std::vector<FontLibrary::OpenFace*> FontLibrary::Chain(const std::string& name, int size, int style, int outline)
{
    const FontFamily& fam = Family(name);
    std::vector<OpenFace*> out;
    bool boldFace = (style & kFontBold) && !fam.bold.file.empty();
    // A real bold face needs no synthetic bold on top.
    int mainStyle = boldFace ? (style & ~kFontBold) : style;
    if (OpenFace* f = Face(boldFace ? fam.bold : fam.regular, size, mainStyle, outline)) out.push_back(f);
    for (const FontFace& fb : m_Fallbacks)
    {
        if (fb == fam.regular) continue;
        if (OpenFace* f = Face(fb, size, style, outline)) out.push_back(f);
    }
    return out;
}

int FontLibrary::LineHeight(const std::string& name, int size, int style)
{
    auto chain = Chain(name, size, style, 0);
    // With no usable face the pixel size stands in, so layout still gets a sensible height.
    return chain.empty() ? size : TTF_FontLineSkip(chain.front()->font);
}

int FontLibrary::Ascent(const std::string& name, int size, int style)
{
    auto chain = Chain(name, size, style, 0);
    return chain.empty() ? size : TTF_FontAscent(chain.front()->font);
}

FontLibrary::GlyphEntry& FontLibrary::Entry(const std::string& name, int size, int style, char32_t cp, int outline)
{
    std::string key = name + "|" + std::to_string(size) + "|" + std::to_string(style) + "|" +
                      std::to_string(outline) + "|" + std::to_string(static_cast<uint32_t>(cp));
    auto it = m_Glyphs.find(key);
    if (it != m_Glyphs.end()) return *it->second;
    auto e = std::make_unique<GlyphEntry>();
    e->cp = cp;
    e->outline = outline;
    if (outline > 0)
        e->plainKey = name + "|" + std::to_string(size) + "|" + std::to_string(style) + "|0|" +
                      std::to_string(static_cast<uint32_t>(cp));
    auto chain = Chain(name, size, style, outline);
    for (OpenFace* f : chain)
    {
        // The first face that has the character and can measure it wins; otherwise the next one is
        // tried.
        if (!TTF_GlyphIsProvided32(f->font, cp)) continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) continue;
        e->face = f;
        e->info.found = true;
        e->info.advance = adv;
        // The cell starts left of the pen when the glyph does. With minx -2, maxx 11 and advance
        // 10, cellX is -2 and cellW is 11 + 2 = 13.
        e->info.cellX = std::min(0, minx);
        // A fallback face has its own ascent: line its baseline up with the label's own face.
        e->info.cellY = TTF_FontAscent(chain.front()->font) - TTF_FontAscent(f->font);
        e->info.cellW = std::max(adv, maxx) - e->info.cellX;
        e->info.cellH = TTF_FontHeight(f->font);
        break;
    }
    // The entry lives on the heap, so this reference stays good after the move and when the map
    // grows.
    auto& ref = *e;
    m_Glyphs[key] = std::move(e);
    return ref;
}

const GlyphInfo& FontLibrary::Glyph(const std::string& name, int size, int style, char32_t cp, int outline)
{
    return Entry(name, size, style, cp, outline).info;
}

const GlyphInfo& FontLibrary::Image(const std::string& name, int size, int style, char32_t cp, int outline)
{
    GlyphEntry& e = Entry(name, size, style, cp, outline);
    // Without a renderer nothing is marked, so the image is still made on a later call.
    if (!e.rasterised && e.info.found && Renderer::Get().IsReady())
    {
        // Set before the attempt, so a blank or failing glyph is not tried again at each draw.
        e.rasterised = true;
        Rasterise(e);
        if (outline > 0)
        {
            // Centre the grown outline image on the plain glyph's cell.
            const GlyphInfo& plain = Image(name, size, style, cp, 0);
            // With a plain cell 10 wide at 0 and an outlined image 14 wide, cellX becomes 0 - 4 /
            // 2 = -2, which leaves 2 pixels of outline on either side.
            e.info.cellX = plain.cellX - (e.info.cellW - plain.cellW) / 2;
            e.info.cellY = plain.cellY - (e.info.cellH - plain.cellH) / 2;
        }
    }
    return e.info;
}

bool FontLibrary::Rasterise(GlyphEntry& e)
{
    if (!e.face || e.cp == U' ' || e.cp == U'\n' || e.cp == U'\t') return false;
    // Drawn in white, so that multiplying by a quad's colour gives exactly that colour.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(e.face->font, e.cp, white);
    if (!s) return false;
    int w = s->w, h = s->h;
    if (w <= 0 || h <= 0 || w + 2 * kPad > kPageSize || h + 2 * kPad > kPageSize)
    {
        SDL_FreeSurface(s);
        return false;
    }
    // Only the newest page is tried; gaps left on earlier pages are not filled.
    Page* page = m_Pages.empty() ? nullptr : m_Pages.back().get();
    // Not a mere test: when the image is too wide for the rest of the row, it moves the page to a
    // new row. With x 1000 and w 30, 1031 passes 1024, so the row ends.
    auto fits = [&](Page* p) {
        if (p->x + w + kPad > kPageSize)
        {
            p->x = 0;
            p->y += p->rowH + kPad;
            p->rowH = 0;
        }
        return p->y + h + kPad <= kPageSize;
    };
    if (!page || !fits(page))
    {
        auto np = std::make_unique<Page>();
        // Starts the page fully transparent, so the gaps between glyphs draw nothing.
        std::vector<uint32_t> zero(static_cast<size_t>(kPageSize) * kPageSize, 0);
        np->texture = Renderer::Get().CreateTextureRGBA(kPageSize, kPageSize, zero.data(), "glyphs");
        if (!np->texture)
        {
            SDL_FreeSurface(s);
            return false;
        }
        // SDL_UpdateTexture does not convert pixels, so images must be brought to the layout the
        // texture really has.
        SDL_QueryTexture(np->texture->Raw(), &np->format, nullptr, nullptr, nullptr);
        np->x = kPad;
        np->y = kPad;
        m_Pages.push_back(std::move(np));
        page = m_Pages.back().get();
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, page->format, 0);
    SDL_FreeSurface(s);
    if (!conv) return false;
    SDL_Rect dst{page->x, page->y, w, h};
    SDL_UpdateTexture(page->texture->Raw(), &dst, conv->pixels, conv->pitch);
    SDL_FreeSurface(conv);
    e.info.page = page->texture;
    e.info.uv = {static_cast<float>(dst.x) / kPageSize, static_cast<float>(dst.y) / kPageSize,
                 static_cast<float>(w) / kPageSize, static_cast<float>(h) / kPageSize};
    // From here the cell is the size of the image, so it is drawn without scaling.
    e.info.cellW = w;
    e.info.cellH = h;
    page->x += w + kPad;
    page->rowH = std::max(page->rowH, h);
    return true;
}

int FontLibrary::Kerning(const std::string& name, int size, int style, char32_t a, char32_t b)
{
    GlyphEntry& ea = Entry(name, size, style, a, 0);
    GlyphEntry& eb = Entry(name, size, style, b, 0);
    // Kerning pairs exist only within one face; glyphs from two different faces get none.
    if (!ea.face || ea.face != eb.face) return 0;
    return TTF_GetFontKerningSizeGlyphs32(ea.face->font, a, b);
}
}  // namespace platform::render
