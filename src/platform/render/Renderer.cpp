/*
 * Draws depth-sorted quads through SDL2 into a window or an off-screen surface. Submit and
 * SubmitRect collect items; EndFrame compares them with the last drawn frame and either keeps that
 * picture or redraws through DrawList. DrawList offers each visible quad to DrawAxisAligned and
 * gives what it declines to DrawTriangles. DrawIntoTarget draws a list into a texture at once and
 * makes the next EndFrame redraw. With a window, the frame is drawn into m_Target at game size and
 * then scaled to fit; off-screen it stays in m_Surface. Init must succeed before textures can be
 * made.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/runtime/Log.h"

namespace platform::render
{
// An SDL texture belongs to the renderer that made it, so the last reference has to be dropped
// while that renderer still exists.
Texture::~Texture()
{
    if (m_Texture) SDL_DestroyTexture(m_Texture);
}

Renderer& Renderer::Get()
{
    // Never deleted, so no SDL object is destroyed from a static destructor at program exit.
    static Renderer* r = new Renderer();
    return *r;
}

namespace
{
// True when trying to open a window is pointless: SDL is told to use a driver without a screen, or
// the environment names neither an X11 nor a Wayland display.
bool NoDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

SDL_Color ToSDL(Color c)
{
    // Clamps first, because converting a float outside the byte range is undefined, then rounds to
    // the nearest step: 0.5 gives 127.5 + 0.5, so 128.
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// The one colour of a small picture, if every pixel has it. Large pictures are never plain.
std::optional<SDL_Color> PlainColor(SDL_Surface* surface)
{
    constexpr int kMaxPixels = 64 * 64;
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w * surface->h > kMaxPixels) return std::nullopt;
    // All pixels are brought to one packed 32-bit layout, so that whole pixels can be compared
    // whatever format and row length the surface has.
    std::vector<uint32_t> px(static_cast<size_t>(surface->w) * surface->h);
    // Some surfaces, such as RLE-encoded ones, have readable pixels only while locked.
    if (SDL_LockSurface(surface) != 0) return std::nullopt;
    int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                               SDL_PIXELFORMAT_RGBA32, px.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    if (rc != 0) return std::nullopt;
    for (uint32_t v : px)
        if (v != px[0]) return std::nullopt;
    const auto* b = reinterpret_cast<const uint8_t*>(px.data());  // RGBA32 is byte order R, G, B, A
    return SDL_Color{b[0], b[1], b[2], b[3]};
}

// Texture colour modulation as the software blitter does it: (c * m) / 255, truncated.
Uint8 Modulate(Uint8 c, Uint8 m) { return static_cast<Uint8>((static_cast<unsigned>(c) * m) / 255); }
}  // namespace

bool Renderer::Init(const RenderConfig& config)
{
    // A second call keeps the running renderer and ignores the new config; call Shutdown first to
    // change it.
    if (m_Renderer) return true;
    m_Width = config.width;
    m_Height = config.height;
    m_Offscreen = config.offscreen;
    if (!m_Offscreen && NoDisplay())
    {
        Log::Notice("no display is available: drawing off-screen");
        m_Offscreen = true;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!m_Offscreen)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            Log::Notice(std::string("no window (") + SDL_GetError() + "): drawing off-screen");
            // A failed video start is no error here: with the flag set, the surface branch below
            // runs instead of the window branch.
            m_Offscreen = true;
        }
    }
    if (m_Offscreen)
    {
        // ARGB8888 is the layout SDL's software blitters have fast scaled and blended paths for.
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m_Surface)
        {
            Log::Error(std::string("cannot create the off-screen surface: ") + SDL_GetError());
            return false;
        }
        // Draws straight into the memory of m_Surface, where ReadPixels fetches the frame.
        // m_Target stays null in this mode, so setting it as the render target selects the
        // surface.
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        if (!m_Renderer)
        {
            Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
            return false;
        }
    }
    else
    {
        int ww = config.windowWidth, wh = config.windowHeight;
        if (ww <= 0 || wh <= 0)
        {
            SDL_Rect usable{0, 0, m_Width, m_Height};
            SDL_GetDisplayUsableBounds(0, &usable);
            // Shrinks the window to fit the screen with some room to spare, and never enlarges it.
            // A 1080 x 1920 game on a usable area of 1920 x 1040 gets min(1.69, 0.498), which
            // makes a window of 538 x 956.
            float scale = std::min(1.f, std::min(usable.w * 0.95f / m_Width, usable.h * 0.92f / m_Height));
            ww = static_cast<int>(m_Width * scale);
            wh = static_cast<int>(m_Height * scale);
        }
        m_Window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_Window)
        {
            Log::Error(std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (config.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        m_Renderer = SDL_CreateRenderer(m_Window, -1, flags);
        // Without an accelerated renderer the window still works, drawn by the software one.
        if (!m_Renderer) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_Renderer)
        {
            Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        // SDL reads this hint when a texture is created, so it must be set before m_Target and
        // before any picture is loaded.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_Target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, m_Width, m_Height);
        SDL_SetTextureBlendMode(m_Target, SDL_BLENDMODE_BLEND);
    }
    // Fills rely on blending as the standing mode; code that changes it for one fill has to put it
    // back.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Also true for a window that ended up with the software renderer, since the same rasteriser
    // limits and shortcuts apply there.
    m_Software = m_Offscreen || (SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    return true;
}

void Renderer::Shutdown()
{
    // The item lists hold textures, so they are emptied while the renderer is alive. Then the
    // target goes before its renderer, and the renderer before the surface or window it draws to.
    m_Items.clear();
    m_LastFrame.clear();
    m_FrameValid = false;
    if (m_Target) SDL_DestroyTexture(m_Target);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
    if (m_Window) SDL_DestroyWindow(m_Window);
    // Null pointers let Init run again and make later draw calls return early.
    m_Target = nullptr;
    m_Renderer = nullptr;
    m_Surface = nullptr;
    m_Window = nullptr;
    m_Software = false;
}

// The surface stays the caller's. SDL copies its pixels into the texture, so it may be freed as
// soon as this returns.
TexturePtr Renderer::CreateTextureFromSurface(SDL_Surface* surface, const std::string& name)
{
    if (!m_Renderer || !surface) return nullptr;
    // Off-screen, pictures in the target's own layout blend without a conversion per pixel.
    SDL_Surface* converted = nullptr;
    if (m_Offscreen && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // If the conversion failed, the original surface is used: the same picture, only slower to
    // draw.
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_Renderer, converted ? converted : surface);
    // Only the software path gains from knowing a plain colour, because DrawAxisAligned can then
    // fill instead of copy; otherwise the scan is saved.
    std::optional<SDL_Color> plain = m_Software ? PlainColor(converted ? converted : surface) : std::nullopt;
    if (converted) SDL_FreeSurface(converted);
    if (!t)
    {
        Log::Error("cannot make a texture of " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto tex = std::make_shared<Texture>();
    tex->m_Texture = t;
    tex->m_Width = surface->w;
    tex->m_Height = surface->h;
    tex->m_Name = name;
    if (plain) tex->m_Solid = Color::FromRGBA8(plain->r, plain->g, plain->b, plain->a);
    return tex;
}

TexturePtr Renderer::LoadTexture(const std::string& path)
{
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s)
    {
        Log::Error("cannot load the picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto tex = CreateTextureFromSurface(s, path);
    SDL_FreeSurface(s);
    return tex;
}

TexturePtr Renderer::LoadTextureFromMemory(const void* data, size_t size, const std::string& name)
{
    // The stream reads the caller's bytes in place, so they must last until decoding is done;
    // IMG_Load_RW closes the stream itself.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s)
    {
        Log::Error("cannot decode the picture " + name + ": " + IMG_GetError());
        return nullptr;
    }
    auto tex = CreateTextureFromSurface(s, name);
    SDL_FreeSurface(s);
    return tex;
}

TexturePtr Renderer::CreateTextureRGBA(int w, int h, const uint32_t* pixels, const std::string& name)
{
    // Wraps the caller's pixels without copying them, in rows of w values with no gap, so `pixels`
    // must hold w * h of them. They are only read, which is why the const_cast does no harm.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    auto tex = CreateTextureFromSurface(s, name);
    if (s) SDL_FreeSurface(s);
    return tex;
}

TexturePtr Renderer::CreateTarget(int w, int h, const std::string& name)
{
    if (!m_Renderer) return nullptr;
    // Off-screen, the target's layout is the surface's, which the software blitters copy fastest.
    Uint32 format = m_Offscreen ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* t = SDL_CreateTexture(m_Renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t)
    {
        Log::Error("cannot create the render target " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto tex = std::make_shared<Texture>();
    tex->m_Texture = t;
    tex->m_Width = w;
    tex->m_Height = h;
    // DrawIntoTarget refuses textures without this mark.
    tex->m_Target = true;
    tex->m_Name = name;
    return tex;
}

void Renderer::Submit(const DrawItem& item) { m_Items.push_back(item); }

void Renderer::SubmitRect(float depth, const TexturePtr& tex, Rect dst, Color color, std::optional<Rect> clip)
{
    DrawItem item;
    item.depth = depth;
    item.texture = tex;
    item.clip = clip;
    // Corners run clockwise from the top left. PlanAxisAligned and the triangle indices depend on
    // this order.
    item.quad[0] = {{dst.x, dst.y}, {0, 0}, color};
    item.quad[1] = {{dst.x + dst.w, dst.y}, {1, 0}, color};
    item.quad[2] = {{dst.x + dst.w, dst.y + dst.h}, {1, 1}, color};
    item.quad[3] = {{dst.x, dst.y + dst.h}, {0, 1}, color};
    m_Items.push_back(std::move(item));
}

namespace
{
void WarnOutside(const Texture& t, const std::string& what)
{
    if (!t.FirstOutsideDraw()) return;
    Log::Warning("the picture " + t.Name() + " (" + std::to_string(t.Width()) + "x" + std::to_string(t.Height()) +
                 ") is drawn from " + what + " outside it; clipped to the picture");
}

// How an unrotated, one-colour quad is drawn as a rectangle copy (or fill).
struct AxisCopy
{
    SDL_FRect dst{};
    SDL_Rect src{};  // unused for a fill
    int flip = SDL_FLIP_NONE;
    bool empty = false;    // nothing to draw
    bool outside = false;  // the source reached outside the picture and was clipped to it
};

// Works out the rectangle copy for a quad without drawing it, so that DrawsSame can use the same
// result. No value means that the quad is turned, skewed, mirrored or shaded and needs triangles.
std::optional<AxisCopy> PlanAxisAligned(const DrawItem& item)
{
    const Vertex* q = item.quad;
    // Transforms leave small float errors, so edges within a hundredth still count as straight.
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (!same(q[0].position.y, q[1].position.y) || !same(q[1].position.x, q[2].position.x) ||
        !same(q[2].position.y, q[3].position.y) || !same(q[3].position.x, q[0].position.x))
        return std::nullopt;
    // A rectangle copy has one colour for the whole quad; a gradient needs a colour per corner.
    if (!(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color)) return std::nullopt;
    if (!same(q[0].uv.y, q[1].uv.y) || !same(q[1].uv.x, q[2].uv.x) || !same(q[2].uv.y, q[3].uv.y) ||
        !same(q[3].uv.x, q[0].uv.x))
        return std::nullopt;
    float x0 = q[0].position.x, y0 = q[0].position.y, x1 = q[2].position.x, y1 = q[2].position.y;
    if (x1 < x0 || y1 < y0) return std::nullopt;  // mirrored by the transform: leave it to the triangles
    AxisCopy plan;
    plan.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    if (!item.texture) return plan;
    const Texture& t = *item.texture;
    float u0 = q[0].uv.x, v0 = q[0].uv.y, u1 = q[2].uv.x, v1 = q[2].uv.y;
    // A source rectangle cannot have a negative width, so a mirrored picture becomes an ordered
    // range plus a flip flag.
    if (u1 < u0)
    {
        std::swap(u0, u1);
        plan.flip |= SDL_FLIP_HORIZONTAL;
    }
    if (v1 < v0)
    {
        std::swap(v0, v1);
        plan.flip |= SDL_FLIP_VERTICAL;
    }
    // Rounds instead of truncating, as a product such as 49.9999 has to give texel 50. In a
    // picture 200 wide, u from 0.25 to 0.75 gives x 50 and width 100.
    plan.src = SDL_Rect{static_cast<int>(std::lround(u0 * t.Width())), static_cast<int>(std::lround(v0 * t.Height())),
                        static_cast<int>(std::lround((u1 - u0) * t.Width())),
                        static_cast<int>(std::lround((v1 - v0) * t.Height()))};
    plan.empty = plan.src.w <= 0 || plan.src.h <= 0;
    // A source outside the picture keeps only its part inside, drawn where that part belongs.
    if (!plan.empty && (plan.src.x < 0 || plan.src.y < 0 || plan.src.x + plan.src.w > t.Width() ||
                        plan.src.y + plan.src.h > t.Height()))
    {
        plan.outside = true;
        const SDL_Rect s = plan.src;
        int cx0 = std::max(s.x, 0), cy0 = std::max(s.y, 0);
        int cx1 = std::min(s.x + s.w, t.Width()), cy1 = std::min(s.y + s.h, t.Height());
        if (cx1 <= cx0 || cy1 <= cy0)
        {
            plan.empty = true;
            return plan;
        }
        // Shares of the source cut off on each side. In a picture 100 wide, a source from -20 to
        // 80 has cutL 20 / 100 = 0.2 and cutR 0, so a 200-wide destination at 0 becomes 160 wide
        // at 40.
        float cutL = static_cast<float>(cx0 - s.x) / s.w, cutR = static_cast<float>(s.x + s.w - cx1) / s.w;
        float cutT = static_cast<float>(cy0 - s.y) / s.h, cutB = static_cast<float>(s.y + s.h - cy1) / s.h;
        // In a flipped copy the left end of the source appears on the right, so the cuts change
        // sides: in the same example the destination stays at 0 and loses its right fifth.
        if (plan.flip & SDL_FLIP_HORIZONTAL) std::swap(cutL, cutR);
        if (plan.flip & SDL_FLIP_VERTICAL) std::swap(cutT, cutB);
        plan.dst = SDL_FRect{plan.dst.x + plan.dst.w * cutL, plan.dst.y + plan.dst.h * cutT,
                             plan.dst.w * (1 - cutL - cutR), plan.dst.h * (1 - cutT - cutB)};
        plan.src = SDL_Rect{cx0, cy0, cx1 - cx0, cy1 - cy0};
    }
    // A picture drawn at its own size: give the exact size so the copy needs no scaling, which the
    // software renderer does far faster (a float width just under it would scale by one pixel).
    if (same(plan.dst.w, static_cast<float>(plan.src.w)) && same(plan.dst.h, static_cast<float>(plan.src.h)))
    {
        plan.dst.w = static_cast<float>(plan.src.w);
        plan.dst.h = static_cast<float>(plan.src.h);
    }
    return plan;
}
}  // namespace

// Most UI quads are unrotated rectangles of one colour; the software rasteriser copies those far
// faster as rectangles than as triangles.
bool Renderer::DrawAxisAligned(const DrawItem& item)
{
    std::optional<AxisCopy> plan = PlanAxisAligned(item);
    // False means that nothing was drawn and the quad still has to go through DrawTriangles.
    if (!plan) return false;
    SDL_Color c = ToSDL(item.quad[0].color);
    if (!item.texture)
    {
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_Renderer, &plan->dst);
        return true;
    }
    const Texture& t = *item.texture;
    if (plan->outside) WarnOutside(t, "a rectangle");
    // Nothing is visible, but the quad is dealt with: returning false would have it drawn as
    // triangles.
    if (plan->empty) return true;
    if (t.SolidColor() && plan->flip == SDL_FLIP_NONE)
    {
        SDL_Color s = ToSDL(*t.SolidColor());
        // The fill colour has to match what the copy would give, so picture and quad colours are
        // multiplied the way the blitter does it: 200 with 128 gives 25600 / 255, cut to 100.
        SDL_Color f{Modulate(s.r, c.r), Modulate(s.g, c.g), Modulate(s.b, c.b), Modulate(s.a, c.a)};
        // Blending a fully transparent colour changes nothing. A replacing quad still has to write
        // its transparent pixels over what is there.
        if (f.a == 0 && !item.replace) return true;
        // Opaque, or a replacing copy: no blending to do at all.
        bool plainCopy = f.a == 255 || item.replace;
        if (plainCopy) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, f.r, f.g, f.b, f.a);
        SDL_RenderFillRectF(m_Renderer, &plan->dst);
        if (plainCopy) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    // These settings stay on the texture, which other quads share, so they are reset to neutral
    // after the copy.
    SDL_SetTextureColorMod(t.Raw(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.Raw(), c.a);
    if (item.replace) SDL_SetTextureBlendMode(t.Raw(), SDL_BLENDMODE_NONE);
    // The software renderer copies through temporary surfaces for the Ex form: use it only to flip.
    if (plan->flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_Renderer, t.Raw(), &plan->src, &plan->dst);
    else
        SDL_RenderCopyExF(m_Renderer, t.Raw(), &plan->src, &plan->dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(plan->flip));
    SDL_SetTextureColorMod(t.Raw(), 255, 255, 255);
    SDL_SetTextureAlphaMod(t.Raw(), 255);
    // Undoes the mode set for this copy, so that the next quad with this texture blends as usual.
    if (item.replace) SDL_SetTextureBlendMode(t.Raw(), SDL_BLENDMODE_BLEND);
    return true;
}

std::array<Vec2, 4> Renderer::GeometryTexCoords(const DrawItem& item) const
{
    std::array<Vec2, 4> uv;
    for (int i = 0; i < 4; ++i) uv[i] = item.quad[i].uv;
    if (!item.texture) return uv;
    const Texture& t = *item.texture;
    // The software rasteriser reads texel (uv * size) truncated, so uv 1 is one texel past the
    // picture's last row and column: keep the far edge half a texel inside.
    float maxU = m_Software && t.Width() > 0 ? (t.Width() - 0.5f) / t.Width() : 1.f;
    // For a height of 100 the limit is 99.5 / 100 = 0.995, which the rasteriser truncates to row
    // 99, the last one.
    float maxV = m_Software && t.Height() > 0 ? (t.Height() - 0.5f) / t.Height() : 1.f;
    bool outside = false;
    for (Vec2& p : uv)
    {
        // Tested before clamping and against the full 0 to 1 range, so the usual far edge at 1
        // brings no warning even though it is moved inward.
        if (p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1) outside = true;
        p.x = std::clamp(p.x, 0.f, maxU);
        p.y = std::clamp(p.y, 0.f, maxV);
    }
    if (outside) WarnOutside(t, "texture coordinates");
    return uv;
}

// Items are compared position by position, so both lists must already be in draw order.
bool Renderer::DrawsSame(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) const
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i] == b[i]) continue;
        // The software renderer places rectangle copies on whole pixels, so quads that differ
        // only below a pixel give the same pixels there; elsewhere every difference counts.
        if (!m_Offscreen) return false;
        const DrawItem &x = a[i], &y = b[i];
        // One corner's colour is enough, because both quads must pass PlanAxisAligned below, which
        // demands the same colour at all four corners.
        if (x.depth != y.depth || x.texture != y.texture || !(x.clip == y.clip) || !(x.quad[0].color == y.quad[0].color))
            return false;
        std::optional<AxisCopy> px = PlanAxisAligned(x), py = PlanAxisAligned(y);
        if (!px || !py || px->flip != py->flip || px->empty != py->empty) return false;
        if (x.texture && (px->src.x != py->src.x || px->src.y != py->src.y || px->src.w != py->src.w ||
                          px->src.h != py->src.h))
            return false;
        auto whole = [](const SDL_FRect& r) {
            // Positions 10.2 and 10.7 both become 10 and count as the same; 10.9 and 11.1 become
            // 10 and 11 and force a redraw.
            return std::array<int, 4>{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                                      static_cast<int>(r.h)};
        };
        if (whole(px->dst) != whole(py->dst)) return false;
    }
    return true;
}

void Renderer::DrawList(std::vector<DrawItem>& items)
{
    // Lower depths are drawn first and end up underneath. The stable sort keeps submission order
    // among equal depths, so overlapping quads do not swap places between frames.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    bool clipped = false;
    for (const DrawItem& item : items)
    {
        if (item.clip)
        {
            SDL_Rect r{static_cast<int>(item.clip->x), static_cast<int>(item.clip->y),
                       static_cast<int>(item.clip->w + 0.5f), static_cast<int>(item.clip->h + 0.5f)};
            // An empty clip hides the quad completely. The renderer's clip is left as it was, and
            // `clipped` still describes it.
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(m_Renderer, &r);
            clipped = true;
        }
        else if (clipped)
        {
            // The clip stays set in the renderer until removed, so the first unclipped quad after
            // a clipped one has to clear it.
            SDL_RenderSetClipRect(m_Renderer, nullptr);
            clipped = false;
        }
        if (DrawAxisAligned(item)) continue;
        DrawTriangles(item);
    }
    // Leaves no clip behind for whatever is drawn next, such as another target or the copy to the
    // window.
    if (clipped) SDL_RenderSetClipRect(m_Renderer, nullptr);
}

int Renderer::GeometryPieces(const DrawItem& item) const
{
    if (!m_Software || !item.texture) return 1;
    // The software rasteriser interpolates texture coordinates as (texel * doubled triangle area)
    // in 32 bits: a large triangle far into a large picture overflows and reads anywhere.
    // Pieces keep that product well inside the range.
    const Vertex* q = item.quad;
    // Twice the area of a triangle; for a rectangle this is its width times its height. The larger
    // of the quad's two triangles decides.
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)); };
    double area = std::max(cross(q[0].position, q[1].position, q[2].position), cross(q[0].position, q[2].position, q[3].position));
    double texel = static_cast<double>(std::max(item.texture->Width(), item.texture->Height()));
    double product = area * 4 * texel;  // the rasteriser's fixed-point area is 4x the doubled pixel area
    // An n x n grid divides the area by n squared, hence the square root. A 1000 x 1000 quad with
    // a 2048-texel picture gives 8.19e9 / 2^28 = 30.5, whose root 5.52 becomes 6 pieces a side.
    int pieces = static_cast<int>(std::ceil(std::sqrt(product / (1u << 28))));
    // A quad without area computes 0 pieces and still gets 1. The upper bound limits a huge quad
    // to 65 x 65 vertices.
    return std::clamp(pieces, 1, 64);
}

void Renderer::DrawTriangles(const DrawItem& item)
{
    // The two triangles share the diagonal from the top left to the bottom right corner.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Texture* raw = item.texture ? item.texture->Raw() : nullptr;
    std::array<Vec2, 4> uv = GeometryTexCoords(item);
    int n = GeometryPieces(item);
    if (item.replace && raw) SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_NONE);
    // Puts normal blending back at both exits of the function. It does nothing when `raw` is null,
    // as for quads that do not replace.
    struct Restore
    {
        SDL_Texture* raw;
        ~Restore()
        {
            if (raw) SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        }
    } restore{item.replace ? raw : nullptr};
    if (n == 1)
    {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {{item.quad[i].position.x, item.quad[i].position.y}, ToSDL(item.quad[i].color), {uv[i].x, uv[i].y}};
        SDL_RenderGeometry(m_Renderer, raw, v, 4, kIndices, 6);
        return;
    }
    // A grid of n x n cells over the quad, every value interpolated between its corners.
    const Vertex* q = item.quad;
    auto lerp = [](auto a, auto b, float t) { return a + (b - a) * t; };
    // Gives the vertex at s across and t down, both 0 to 1: it interpolates along the top and
    // bottom edges, then between the two results. The clamped texture coordinates are used, so
    // inner vertices stay within the picture too.
    auto at = [&](float s, float t) {
        Vec2 pos = lerp(lerp(q[0].position, q[1].position, s), lerp(q[3].position, q[2].position, s), t);
        Vec2 tex = lerp(lerp(uv[0], uv[1], s), lerp(uv[3], uv[2], s), t);
        Color c{lerp(lerp(q[0].color.r, q[1].color.r, s), lerp(q[3].color.r, q[2].color.r, s), t),
                lerp(lerp(q[0].color.g, q[1].color.g, s), lerp(q[3].color.g, q[2].color.g, s), t),
                lerp(lerp(q[0].color.b, q[1].color.b, s), lerp(q[3].color.b, q[2].color.b, s), t),
                lerp(lerp(q[0].color.a, q[1].color.a, s), lerp(q[3].color.a, q[2].color.a, s), t)};
        return SDL_Vertex{{pos.x, pos.y}, ToSDL(c), {tex.x, tex.y}};
    };
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<size_t>(n + 1) * (n + 1));
    // Vertices are stored row by row, n + 1 to a row; the index arithmetic below relies on this.
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) v.push_back(at(static_cast<float>(i) / n, static_cast<float>(j) / n));
    std::vector<int> idx;
    idx.reserve(static_cast<size_t>(n) * n * 6);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            // Corners of one cell, clockwise from its top left. With n = 2, the cell i = 1, j = 0
            // has a 1, b 2, c 5 and d 4, because the second row starts at vertex 3.
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    SDL_RenderGeometry(m_Renderer, raw, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Draws at once and not at EndFrame, so a target must be drawn before the frame that shows it
// ends. A texture not made by CreateTarget is ignored.
void Renderer::DrawIntoTarget(const TexturePtr& target, const std::vector<DrawItem>& items, Color clear)
{
    if (!m_Renderer || !target || !target->IsTarget()) return;
    // A copy, because the caller's list is const while sorting and remembering need one of our
    // own.
    std::vector<DrawItem> list = items;
    std::stable_sort(list.begin(), list.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    // One camera draws into a target: the same quads give the same pixels.
    if (target->m_HasDrawn && target->m_DrawnClear == clear && DrawsSame(list, target->m_DrawnItems)) return;
    // Remembered in sorted order, which is the order the next call compares against.
    target->m_DrawnItems = list;
    target->m_DrawnClear = clear;
    target->m_HasDrawn = true;
    // A quad that shows this target looks unchanged to DrawsSame, since it holds the same texture,
    // so EndFrame has to be told that the contents differ.
    m_TargetDrawn = true;
    SDL_SetRenderTarget(m_Renderer, target->Raw());
    SDL_Color c = ToSDL(clear);
    // Unlike the main frame, a target keeps the alpha of its clear colour, so it can be
    // see-through where nothing is drawn.
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer);
    DrawList(list);
    SDL_SetRenderTarget(m_Renderer, m_Target);
}

void Renderer::EndFrame()
{
    if (!m_Renderer)
    {
        m_Items.clear();
        return;
    }
    // Sorted before the comparison, because m_LastFrame is kept in sorted order.
    std::stable_sort(m_Items.begin(), m_Items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    int ow = 0, oh = 0;
    // The window's size takes part in the comparison below: after a resize the picture has to be
    // fitted again even if no quad changed. Off-screen both stay 0.
    if (!m_Offscreen) SDL_GetRendererOutputSize(m_Renderer, &ow, &oh);
    bool same = m_FrameValid && !m_TargetDrawn && m_LastClear == m_Clear && ow == m_LastOutputW &&
                oh == m_LastOutputH && DrawsSame(m_Items, m_LastFrame);
    // Reset only after `same` has used it; from here it gathers target draws for the next frame.
    m_TargetDrawn = false;
    m_LastCount = m_Items.size();
    if (same)
    {
        // Nothing on screen changed: the surface, and the window, keep the last picture.
        ++m_NotRedrawn;
        m_Items.clear();
        return;
    }
    SDL_SetRenderTarget(m_Renderer, m_Target);
    SDL_Color c = ToSDL(m_Clear);
    // The frame itself is always opaque, whatever alpha the clear colour has.
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_Renderer);
    DrawList(m_Items);
    m_LastFrame = std::move(m_Items);
    // A moved-from vector has no promised contents, so it is emptied explicitly before the next
    // frame collects into it.
    m_Items.clear();
    m_LastClear = m_Clear;
    m_LastOutputW = ow;
    m_LastOutputH = oh;
    m_FrameValid = true;
    if (m_Offscreen)
    {
        // SDL may hold draw commands back in a batch; flushing makes sure they have reached
        // m_Surface before ReadPixels looks at its memory.
        SDL_RenderFlush(m_Renderer);
        return;
    }
    // Letterbox the game's target into the window.
    SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    // The smaller ratio fits the whole frame in. For a 1080 x 1920 game in 1920 x 1080 output it
    // is 0.5625, so the picture is 607 wide at x 656, with black bars left and right.
    float scale = std::min(static_cast<float>(ow) / m_Width, static_cast<float>(oh) / m_Height);
    SDL_Rect dst{static_cast<int>((ow - m_Width * scale) / 2), static_cast<int>((oh - m_Height * scale) / 2),
                 static_cast<int>(m_Width * scale), static_cast<int>(m_Height * scale)};
    SDL_RenderCopy(m_Renderer, m_Target, nullptr, &dst);
    SDL_RenderPresent(m_Renderer);
}

// Reverses the letterboxing of EndFrame, so the two must use the same scale and offsets. Points
// over the bars give coordinates outside the target and are not clamped; off-screen the point
// comes back unchanged.
Vec2 Renderer::WindowToTarget(Vec2 p) const
{
    if (!m_Window || !m_Renderer) return p;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    SDL_GetRendererOutputSize(m_Renderer, &ow, &oh);
    // Window coordinates and output pixels differ on high-density displays: a 960-wide window with
    // 1920 output pixels gives 2, so x 480 is output pixel 960.
    float hidpi = ww > 0 ? static_cast<float>(ow) / ww : 1.f;
    float scale = std::min(static_cast<float>(ow) / m_Width, static_cast<float>(oh) / m_Height);
    float ox = (ow - m_Width * scale) / 2, oy = (oh - m_Height * scale) / 2;
    return {(p.x * hidpi - ox) / scale, (p.y * hidpi - oy) / scale};
}

std::vector<uint32_t> Renderer::ReadPixels() const
{
    // The pixels start as zero, so without a renderer the result is an all-transparent picture of
    // the set size.
    std::vector<uint32_t> px(static_cast<size_t>(m_Width) * m_Height);
    if (!m_Renderer) return px;
    if (m_Offscreen)
    {
        SDL_LockSurface(m_Surface);
        SDL_ConvertPixels(m_Width, m_Height, m_Surface->format->format, m_Surface->pixels, m_Surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, px.data(), m_Width * 4);
        SDL_UnlockSurface(m_Surface);
        return px;
    }
    // EndFrame leaves the window as the render target, so the game's own target has to be selected
    // again; otherwise the scaled picture with its bars would be read.
    SDL_SetRenderTarget(m_Renderer, m_Target);
    SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), m_Width * 4);
    return px;
}

Color Renderer::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return Color::Clear();
    // Fetches the whole frame for one pixel. To look at many pixels, call ReadPixels once and
    // index it as below.
    auto px = ReadPixels();
    uint32_t v = px[static_cast<size_t>(y) * m_Width + x];
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&v);  // RGBA32 is byte order R, G, B, A
    return Color::FromRGBA8(b[0], b[1], b[2], b[3]);
}

bool Renderer::SaveScreenshot(const std::string& path) const
{
    if (!m_Renderer) return false;
    auto px = ReadPixels();
    // The surface borrows the memory of `px` and does not own it, so `px` has to live until the
    // file is written.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), m_Width, m_Height, 32, m_Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The frame is opaque; drop the alpha so viewers do not show a checkerboard.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    // If dropping the alpha failed, the picture is written with it instead of being lost.
    int rc = IMG_SavePNG(rgb ? rgb : s, path.c_str());
    if (rgb) SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    if (rc != 0) Log::Error("cannot write the screenshot " + path + ": " + IMG_GetError());
    return rc == 0;
}
}  // namespace platform::render
