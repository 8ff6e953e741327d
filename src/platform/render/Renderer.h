#pragma once
// The SDL2 renderer: a window (the game's render target scaled to fit) or an off-screen software
// surface that draws the same frames. Drawing goes through a draw list of textured quads sorted by
// depth (stable: equal depths keep submission order) and flushed once per frame.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;

namespace platform::render
{
struct DrawItem;

class Texture
{
public:
    ~Texture();
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool IsTarget() const { return m_Target; }
    SDL_Texture* Raw() const { return m_Texture; }
    const std::string& Name() const { return m_Name; }
    // A small picture of one colour everywhere (a plain panel or dimmer) is drawn as a filled
    // rectangle: stretching it through the software blitter is far slower.
    const std::optional<Color>& SolidColor() const { return m_Solid; }
    // True the first time only: a picture drawn from outside itself is logged once.
    bool FirstOutsideDraw() const
    {
        bool first = !m_WarnedOutside;
        m_WarnedOutside = true;
        return first;
    }

private:
    friend class Renderer;
    SDL_Texture* m_Texture = nullptr;
    int m_Width = 0, m_Height = 0;
    bool m_Target = false;
    std::string m_Name;
    std::optional<Color> m_Solid;
    mutable bool m_WarnedOutside = false;
    // A render target: what was last drawn into it, so an unchanged list is not drawn again.
    std::vector<DrawItem> m_DrawnItems;
    Color m_DrawnClear;
    bool m_HasDrawn = false;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Vertex
{
    Vec2 position;  // target pixels, origin top left, y down
    Vec2 uv;        // 0..1 over the texture
    Color color;
    bool operator==(const Vertex&) const = default;
};

struct DrawItem
{
    float depth = 0;                 // smaller draws first
    TexturePtr texture;              // null: a flat coloured quad
    Vertex quad[4];                  // top-left, top-right, bottom-right, bottom-left
    std::optional<Rect> clip;        // target pixels, x/y = top-left corner
    bool replace = false;            // copy the picture's pixels, alpha too, instead of blending
    bool operator==(const DrawItem&) const = default;
};

struct RenderConfig
{
    bool offscreen = false;
    int width = 720;      // the game's render target
    int height = 1280;
    int windowWidth = 0;  // 0: fit the display
    int windowHeight = 0;
    std::string title = "Story";
    bool vsync = true;
};

class Renderer
{
public:
    static Renderer& Get();

    // Opens the window, or the off-screen surface when asked or when no display is available.
    bool Init(const RenderConfig& config);
    void Shutdown();
    bool IsReady() const { return m_Renderer != nullptr; }
    bool IsOffscreen() const { return m_Offscreen; }
    // SDL's software rasteriser draws this frame (off-screen, or no accelerated renderer).
    bool IsSoftware() const { return m_Software; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    TexturePtr LoadTexture(const std::string& path);
    TexturePtr LoadTextureFromMemory(const void* data, size_t size, const std::string& name);
    TexturePtr CreateTextureFromSurface(SDL_Surface* surface, const std::string& name);
    TexturePtr CreateTextureRGBA(int w, int h, const uint32_t* pixels, const std::string& name);
    TexturePtr CreateTarget(int w, int h, const std::string& name);

    void SetClearColor(Color c) { m_Clear = c; }
    Color ClearColor() const { return m_Clear; }

    // Adds to the draw list of the current target.
    void Submit(const DrawItem& item);
    // Convenience: an axis-aligned quad.
    void SubmitRect(float depth, const TexturePtr& tex, Rect dst, Color color = Color::White(),
                    std::optional<Rect> clip = std::nullopt);

    // Draws the pending list into `target` at once (cleared first to `clear`), for cameras that
    // render into textures. The screen's list is kept aside meanwhile.
    void DrawIntoTarget(const TexturePtr& target, const std::vector<DrawItem>& items, Color clear);

    // Draws the frame's list into the game target and shows it. A frame whose list (and every
    // target it shows) is the same as the last one is not drawn again: the last picture stays.
    void EndFrame();
    size_t LastFrameItemCount() const { return m_LastCount; }
    int64_t FramesNotRedrawn() const { return m_NotRedrawn; }
    // The next frame is drawn in full (the window was exposed or resized).
    void Invalidate() { m_FrameValid = false; }

    // Pixels of the last drawn frame (RGBA8, row major), and a PNG of it.
    std::vector<uint32_t> ReadPixels() const;
    Color PixelAt(int x, int y) const;
    bool SaveScreenshot(const std::string& path) const;

    // Window-pixel position to render-target pixels (mouse events).
    Vec2 WindowToTarget(Vec2 windowPoint) const;

    SDL_Renderer* Raw() const { return m_Renderer; }

    // Texture coordinates for a triangle draw of `item` (0..1 over its picture): outside the
    // picture they are clipped to it (logged once per picture), and on the software renderer the
    // far edge stays on the last texel, which is where it reads the far edge from.
    std::array<Vec2, 4> GeometryTexCoords(const DrawItem& item) const;

    // Whether two draw lists give the same pixels on this renderer (a redraw can be skipped).
    bool DrawsSame(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) const;

private:
    void DrawList(std::vector<DrawItem>& items);
    void DrawTriangles(const DrawItem& item);
    int GeometryPieces(const DrawItem& item) const;
    bool DrawAxisAligned(const DrawItem& item);
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;   // off-screen
    SDL_Texture* m_Target = nullptr;    // window: the game's render target
    bool m_Offscreen = false;
    bool m_Software = false;            // SDL's software rasteriser (off-screen, or no accelerated one)
    int m_Width = 0, m_Height = 0;
    Color m_Clear{0.08f, 0.08f, 0.1f, 1};
    std::vector<DrawItem> m_Items;
    size_t m_LastCount = 0;
    std::vector<DrawItem> m_LastFrame;
    Color m_LastClear;
    bool m_FrameValid = false;
    bool m_TargetDrawn = false;  // a texture target changed this frame
    int m_LastOutputW = 0, m_LastOutputH = 0;
    int64_t m_NotRedrawn = 0;
};
}  // namespace platform::render
