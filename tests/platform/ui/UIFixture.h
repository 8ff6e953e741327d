/*
 * Gives each UI test a fresh root on an off-screen renderer and puts the global UI state back
 * afterwards. SetUp starts the engine fixture first, then the renderer, the resources and the
 * event system, and creates the root last. Px and PixelAtUI turn centred, y-up UI points into
 * screen pixels, for input and for reading colours.
 */
#pragma once
// A UI scene on the off-screen 720 x 1280 renderer, with the test fixtures as resources.
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

namespace uitest
{
using namespace platform;
using namespace platform::ui;

class UITest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        render::RenderConfig rc;
        rc.offscreen = true;
        rc.width = 720;
        rc.height = 1280;
        ASSERT_TRUE(render::Renderer::Get().Init(rc));
        render::InstallFrameHooks();
        UIResources::SetRoot(GAME_FIXTURES_DIR "/ui");
        UIEventSystem::Install();
        m_Root = UIRoot::CreateDefault();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        UIEventSystem::Get().Reset();
        // The event system outlives the test, so handlers left here would be called in the next
        // one with references to locals that are gone.
        UIEventSystem::Get().OnBack.Clear();
        UIEventSystem::Get().OnTouchBegin.Clear();
        UIEventSystem::Get().OnTouchEnd.Clear();
        UIEventSystem::Get().SetTouchEnabled(true);
        UIResources::Reset();
    }
    // Screen pixel of a UI point (720 x 1280: the UI origin is the screen centre).
    static Vec2 Px(float x, float y) { return {360 + x, 640 - y}; }
    static Color PixelAtUI(float x, float y)
    {
        Vec2 p = Px(x, y);
        return render::Renderer::Get().PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    GameObject* m_Root = nullptr;
};

// Leaves alpha out. The default tolerance is about 20 steps of an 8-bit channel.
inline bool Near(Color a, Color b, float tol = 0.08f)
{
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
}  // namespace uitest
