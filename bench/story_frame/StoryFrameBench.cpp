// A story frame off-screen at 720 x 1280 on the software renderer: background, a character,
// a line of dialogue being typed and the option bar, against the background alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UI.h"

using namespace platform;
using namespace platform::ui;

namespace
{
// Types one more character each frame and starts over at the end, as the dialogue box does.
class Typer : public Component
{
public:
    UILabel* label = nullptr;
    int shown = 0;
    void Update() override
    {
        shown = shown >= 60 ? 0 : shown + 1;
        label->SetVisibleCharacters(shown);
    }
};

GameObject* g_Extras = nullptr;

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

    auto* bg = GameObject::Create("BG", root)->AddComponent<UITexture>();
    bg->LoadFile(GAME_FIXTURES_DIR "/story_layers/bg_room.png");
    bg->SetDimensions(720, 1280);
    bg->SetDepth(0);

    g_Extras = GameObject::Create("Extras", root);
    auto* chr = GameObject::Create("Character", g_Extras)->AddComponent<UITexture>();
    chr->LoadFile(GAME_FIXTURES_DIR "/story_layers/char_1_body.png");
    chr->SetDimensions(430, 1016);
    chr->SetDepth(10);
    chr->GetTransform().SetLocalPosition(0, -130);

    auto atlas = UIResources::LoadAtlas("Gallery");
    auto* box = GameObject::Create("TalkBox", g_Extras)->AddComponent<UISprite>();
    box->SetAtlas(atlas);
    box->SetSpriteName("frame");
    box->SetType(UISprite::Type::Sliced);
    box->SetDimensions(680, 260);
    box->SetDepth(20);
    box->GetTransform().SetLocalPosition(0, -480);

    auto* line = GameObject::Create("Dialogue", g_Extras)->AddComponent<UILabel>();
    line->SetFont("Font/The Jamsil 3 Regular", 30);
    line->SetOverflow(UILabel::Overflow::ResizeHeight);
    line->SetDimensions(620, 40);
    line->SetDepth(21);
    line->SetText("폭풍 속에서 [ffcc00]애슈퍼드 저택[-]이 모습을 드러냈다. 창문 하나를 빼고는 모두 어두웠다.");
    line->GetTransform().SetLocalPosition(0, -470);
    auto* typer = line->GetGameObject()->AddComponent<Typer>();
    typer->label = line;

    // The option bar: three buttons along the top.
    const char* options[] = {"Auto", "Skip", "Log"};
    for (int i = 0; i < 3; ++i)
    {
        auto* b = GameObject::Create(std::string("Option") + options[i], g_Extras)->AddComponent<UISprite>();
        b->SetAtlas(atlas);
        b->SetSpriteName("button");
        b->SetType(UISprite::Type::Sliced);
        b->SetDimensions(120, 56);
        b->SetDepth(30 + i);
        b->GetTransform().SetLocalPosition(120.f + i * 130.f - 130.f, 590);
        auto* l = GameObject::Create("Label", b->GetGameObject())->AddComponent<UILabel>();
        l->SetFont("Default", 24);
        l->SetDimensions(110, 30);
        l->SetDepth(40 + i);
        l->SetText(options[i]);
    }
    Engine::Get().RunFrames(2);  // pictures uploaded, glyphs rasterised
}
}  // namespace

static void BM_BackgroundOnly(benchmark::State& state)
{
    Setup();
    g_Extras->SetActive(false);
    Engine::Get().RunFrames(2);
    // Drawn in full every time: an unchanged frame would not be drawn at all.
    for (auto _ : state)
    {
        render::Renderer::Get().Invalidate();
        Engine::Get().RunFrame();
    }
    state.counters["items"] = static_cast<double>(render::Renderer::Get().LastFrameItemCount());
    g_Extras->SetActive(true);
    Engine::Get().RunFrames(2);
}
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMicrosecond);

static void BM_StoryFrame(benchmark::State& state)
{
    Setup();
    for (auto _ : state) Engine::Get().RunFrame();
    state.counters["items"] = static_cast<double>(render::Renderer::Get().LastFrameItemCount());
}
BENCHMARK(BM_StoryFrame)->Unit(benchmark::kMicrosecond);

// The same screen once the line has typed out: nothing on it changes, so it is not drawn again.
static void BM_StillFrame(benchmark::State& state)
{
    Setup();
    auto* typer = g_Extras->FindChild("Dialogue")->GetComponent<Typer>();
    typer->SetEnabled(false);
    Engine::Get().RunFrames(2);
    for (auto _ : state) Engine::Get().RunFrame();
    typer->SetEnabled(true);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMicrosecond);

// Background plus one part only (0 character, 1 talk box and line, 2 option bar): where the
// frame's time goes.
static void BM_StoryFramePart(benchmark::State& state)
{
    Setup();
    const std::vector<std::vector<std::string>> parts = {
        {"Character"}, {"TalkBox", "Dialogue"}, {"OptionAuto", "OptionSkip", "OptionLog"}};
    const auto& keep = parts[static_cast<size_t>(state.range(0))];
    for (size_t i = 0; i < g_Extras->ChildCount(); ++i)
    {
        GameObject* child = g_Extras->GetChild(i);
        child->SetActive(std::find(keep.begin(), keep.end(), child->GetName()) != keep.end());
    }
    Engine::Get().RunFrames(2);
    for (auto _ : state)
    {
        render::Renderer::Get().Invalidate();
        Engine::Get().RunFrame();
    }
    for (size_t i = 0; i < g_Extras->ChildCount(); ++i) g_Extras->GetChild(i)->SetActive(true);
    Engine::Get().RunFrames(2);
}
BENCHMARK(BM_StoryFramePart)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same frame with nothing collected or drawn: input, clock, updates, tasks.
static void BM_StoryUpdate(benchmark::State& state)
{
    Setup();
    UIEventSystem::Uninstall();
    render::RemoveFrameHooks();
    for (auto _ : state) Engine::Get().RunFrame();
    UIEventSystem::Install();
    render::InstallFrameHooks();
}
BENCHMARK(BM_StoryUpdate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
