// One frame of 300 sprites and 20 labels drawn off-screen at 720 x 1280.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UI.h"

using namespace platform;
using namespace platform::ui;

namespace
{
// Times whole engine frames over one fixed UI scene, first with full text and then with a changing
// limit on visible characters. Setup builds the scene once per process, and each benchmark calls
// it before its timed loop, so the build cost stays out of the measurement. Both share the engine
// and the labels, so a character limit set by one stays in place for whatever runs next.
void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    render::RenderConfig rc;
    rc.offscreen = true;
    render::Renderer::Get().Init(rc);
    render::InstallFrameHooks();
    Clock::Get().SetStepped(1.0 / 60.0);
    UIResources::SetRoot(GAME_FIXTURES_DIR "/ui");
    GameObject* root = UIRoot::CreateDefault();
    auto atlas = UIResources::LoadAtlas("Gallery");
    const char* names[] = {"icon", "button", "frame", "disc", "bar"};
    for (int i = 0; i < 300; ++i)
    {
        auto* s = GameObject::Create("S" + std::to_string(i), root)->AddComponent<UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName(names[i % 5]);
        // Indices 1 and 2 of each five, button and frame, are sliced, which mixes both types
        // through the depth order.
        s->SetType(i % 5 == 1 || i % 5 == 2 ? UISprite::Type::Sliced : UISprite::Type::Simple);
        s->SetDimensions(64, 64);
        s->SetDepth(i);
        // Integer division gives 15 columns and 20 rows: sprite 299 lands in column 14, row 19, at
        // x 310, y 540.
        s->GetTransform().SetLocalPosition(-320 + (i % 15) * 45.f, -600 + (i / 15) * 60.f);
    }
    for (int i = 0; i < 20; ++i)
    {
        auto* l = GameObject::Create("L" + std::to_string(i), root)->AddComponent<UILabel>();
        l->SetFont(i % 2 ? "Font/The Jamsil 3 Regular" : "Default", 26);
        l->SetOverflow(UILabel::Overflow::ResizeHeight);
        l->SetDimensions(600, 30);
        // Depths 400 to 419 stay clear of the sprites' 0 to 299.
        l->SetDepth(400 + i);
        l->SetText(i % 2 ? "[ffcc00]안녕하세요[-], 이야기의 한 줄입니다" : "A [b]line[/b] of the story, typed out");
        l->GetTransform().SetLocalPosition(0, -600 + i * 60.f);
    }
    Engine::Get().RunFrames(2);  // glyphs rasterised, geometry built
}
}  // namespace

static void BM_DrawFrame(benchmark::State& state)
{
    Setup();
    for (auto _ : state) Engine::Get().RunFrame();
    // Read once after the loop, so this is the last frame's count and not a sum over iterations.
    state.counters["items"] = static_cast<double>(render::Renderer::Get().LastFrameItemCount());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// The typewriter re-lays out nothing and only changes how many glyphs draw.
static void BM_DrawFrameTyping(benchmark::State& state)
{
    Setup();
    auto labels = GameObject::FindObjectsOfType<UILabel>();
    int n = 0;
    for (auto _ : state)
    {
        // The limit runs from 0 to 29 and wraps to 0 at n = 30.
        for (UILabel* l : labels) l->SetVisibleCharacters(n % 30);
        ++n;
        Engine::Get().RunFrame();
    }
}
BENCHMARK(BM_DrawFrameTyping)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
