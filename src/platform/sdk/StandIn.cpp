#include "platform/sdk/StandIn.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace platform::sdk
{
bool StandIn::InWindow()
{
    auto& r = render::Renderer::Get();
    return r.IsReady() && !r.IsOffscreen();
}

double StandIn::DelayOr(double scripted) const
{
    if (scripted >= 0) return scripted;
    if (m_DelayOverride) return *m_DelayOverride;
    return InWindow() ? 0.8 : 0;
}

void StandIn::Deliver(double delay, std::function<void()> fn) { Dispatcher::Get().Post(m_Life, delay, std::move(fn)); }

namespace
{
struct Shown
{
    int id;
    std::string title;
    render::TexturePtr label;
};

struct PlaceholderState
{
    std::vector<Shown> shown;
    int next = 1;
    Engine::HookId hook = 0;
    bool offscreen = false;
};

PlaceholderState& P()
{
    static auto* p = new PlaceholderState();
    return *p;
}

render::TexturePtr MakeLabel(const std::string& text)
{
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    static TTF_Font* font = nullptr;
    static bool tried = false;
    if (!tried)
    {
        tried = true;
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
            if ((font = TTF_OpenFont(path, 30))) break;
    }
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{240, 240, 240, 255});
    if (!s) return nullptr;
    auto tex = render::Renderer::Get().CreateTextureFromSurface(s, "placeholder:" + text);
    SDL_FreeSurface(s);
    return tex;
}

void Draw()
{
    auto& r = render::Renderer::Get();
    if (P().shown.empty() || !r.IsReady()) return;
    const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
    const float depth = 1e9f;  // above every screen
    r.SubmitRect(depth, nullptr, {0, 0, w, h}, Color{0, 0, 0, 0.6f});
    const Shown& top = P().shown.back();
    Rect panel{w * 0.1f, h * 0.4f, w * 0.8f, h * 0.2f};
    r.SubmitRect(depth, nullptr, panel, Color{0.18f, 0.2f, 0.26f, 1});
    if (top.label)
    {
        float lw = static_cast<float>(top.label->Width()), lh = static_cast<float>(top.label->Height());
        float fit = std::min(1.f, panel.w * 0.9f / std::max(1.f, lw));
        lw *= fit;
        lh *= fit;
        r.SubmitRect(depth, top.label, {panel.x + (panel.w - lw) / 2, panel.y + (panel.h - lh) / 2, lw, lh});
    }
}
}  // namespace

int Placeholder::Show(const std::string& title)
{
    auto& p = P();
    if (!StandIn::InWindow() && !(p.offscreen && render::Renderer::Get().IsReady())) return 0;
    if (!p.hook) p.hook = Engine::Get().AddFrameHook(FramePhase::Draw, Draw);
    int id = p.next++;
    p.shown.push_back({id, title, MakeLabel(title)});
    return id;
}

void Placeholder::Hide(int id)
{
    if (id == 0) return;
    std::erase_if(P().shown, [id](const Shown& s) { return s.id == id; });
}

size_t Placeholder::VisibleCount() { return P().shown.size(); }

void Placeholder::SetDrawnOffscreen(bool drawn) { P().offscreen = drawn; }
}  // namespace platform::sdk
