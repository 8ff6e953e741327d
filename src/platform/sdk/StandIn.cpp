#include "platform/sdk/StandIn.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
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
    std::vector<std::string> buttons;
    std::vector<render::TexturePtr> buttonLabels;
    std::function<void(int)> onButton;
};

struct PlaceholderState
{
    std::vector<Shown> shown;
    int next = 1;
    Engine::HookId hook = 0;
    Engine::HookId inputHook = 0;
    bool offscreen = false;
};

PlaceholderState& P()
{
    static auto* p = new PlaceholderState();
    return *p;
}

render::TexturePtr MakeLabel(const std::string& text, int size = 30)
{
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    static auto* fonts = new std::map<int, TTF_Font*>();  // open for the whole run
    TTF_Font*& font = (*fonts)[size];
    if (!font)
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
            if ((font = TTF_OpenFont(path, size))) break;
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{240, 240, 240, 255});
    if (!s) return nullptr;
    auto tex = render::Renderer::Get().CreateTextureFromSurface(s, "placeholder:" + text);
    SDL_FreeSurface(s);
    return tex;
}

Rect PanelRect(float w, float h, bool withButtons)
{
    return withButtons ? Rect{w * 0.1f, h * 0.35f, w * 0.8f, h * 0.3f} : Rect{w * 0.1f, h * 0.4f, w * 0.8f, h * 0.2f};
}

Rect ButtonRectOf(const Shown& s, int index, float w, float h)
{
    const Rect panel = PanelRect(w, h, true);
    const int n = static_cast<int>(s.buttons.size());
    const float gap = panel.w * 0.05f;
    const float bw = (panel.w - gap * static_cast<float>(n + 1)) / static_cast<float>(std::max(1, n));
    const float bh = panel.h * 0.3f;
    return {panel.x + gap + static_cast<float>(index) * (bw + gap), panel.y + panel.h - bh - panel.h * 0.12f, bw, bh};
}

void DrawLabel(float depth, const render::TexturePtr& label, const Rect& box)
{
    if (!label) return;
    auto& r = render::Renderer::Get();
    float lw = static_cast<float>(label->Width()), lh = static_cast<float>(label->Height());
    float fit = std::min(1.f, box.w * 0.9f / std::max(1.f, lw));
    lw *= fit;
    lh *= fit;
    r.SubmitRect(depth, label, {box.x + (box.w - lw) / 2, box.y + (box.h - lh) / 2, lw, lh});
}

void Draw()
{
    auto& r = render::Renderer::Get();
    if (P().shown.empty() || !r.IsReady()) return;
    const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
    const float depth = 1e9f;  // above every screen
    r.SubmitRect(depth, nullptr, {0, 0, w, h}, Color{0, 0, 0, 0.6f});
    const Shown& top = P().shown.back();
    const bool withButtons = !top.buttons.empty();
    Rect panel = PanelRect(w, h, withButtons);
    r.SubmitRect(depth, nullptr, panel, Color{0.18f, 0.2f, 0.26f, 1});
    DrawLabel(depth, top.label, withButtons ? Rect{panel.x, panel.y, panel.w, panel.h * 0.5f} : panel);
    for (size_t i = 0; i < top.buttons.size(); ++i)
    {
        Rect b = ButtonRectOf(top, static_cast<int>(i), w, h);
        r.SubmitRect(depth, nullptr, b, i == 0 ? Color{0.22f, 0.5f, 0.35f, 1} : Color{0.45f, 0.3f, 0.3f, 1});
        DrawLabel(depth, i < top.buttonLabels.size() ? top.buttonLabels[i] : nullptr, b);
    }
}

// Runs after the input of the frame is read and before the interface routes it.
void TakeInput()
{
    auto& p = P();
    if (p.shown.empty()) return;
    Input& in = Input::Get();
    std::vector<TouchEvent> touches = in.Touches();
    in.ConsumeFrame();
    auto& r = render::Renderer::Get();
    const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
    const Shown& top = p.shown.back();
    for (const TouchEvent& t : touches)
    {
        if (t.phase != TouchPhase::Ended) continue;
        for (size_t i = 0; i < top.buttons.size(); ++i)
        {
            Rect b = ButtonRectOf(top, static_cast<int>(i), w, h);
            if (t.position.x < b.x || t.position.x > b.x + b.w || t.position.y < b.y || t.position.y > b.y + b.h)
                continue;
            auto press = top.onButton;
            Placeholder::Hide(top.id);
            if (press) press(static_cast<int>(i));
            return;
        }
    }
}
}  // namespace

int Placeholder::Show(const std::string& title, std::vector<std::string> buttons, std::function<void(int)> onButton)
{
    auto& p = P();
    if (!StandIn::InWindow() && !(p.offscreen && render::Renderer::Get().IsReady())) return 0;
    if (!p.hook) p.hook = Engine::Get().AddFrameHook(FramePhase::Draw, Draw);
    if (p.shown.empty())
    {
        // Last in its phase, so the frame's input has been read when it runs.
        if (p.inputHook) Engine::Get().RemoveFrameHook(p.inputHook);
        p.inputHook = Engine::Get().AddFrameHook(FramePhase::PollInput, TakeInput);
    }
    int id = p.next++;
    std::vector<render::TexturePtr> labels;
    for (const std::string& b : buttons) labels.push_back(MakeLabel(b, 26));
    p.shown.push_back({id, title, MakeLabel(title), std::move(buttons), std::move(labels), std::move(onButton)});
    return id;
}

bool Placeholder::ButtonRect(int index, float& x, float& y, float& w, float& h)
{
    auto& p = P();
    if (p.shown.empty() || index < 0 || index >= static_cast<int>(p.shown.back().buttons.size())) return false;
    auto& r = render::Renderer::Get();
    Rect b = ButtonRectOf(p.shown.back(), index, static_cast<float>(r.Width()), static_cast<float>(r.Height()));
    x = b.x;
    y = b.y;
    w = b.w;
    h = b.h;
    return true;
}

void Placeholder::Hide(int id)
{
    if (id == 0) return;
    std::erase_if(P().shown, [id](const Shown& s) { return s.id == id; });
}

size_t Placeholder::VisibleCount() { return P().shown.size(); }

void Placeholder::SetDrawnOffscreen(bool drawn) { P().offscreen = drawn; }
}  // namespace platform::sdk
