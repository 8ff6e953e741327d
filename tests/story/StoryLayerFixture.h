#pragma once
// Story layers on the off-screen 720 x 1280 renderer, with pictures from
// tests/fixtures/story_layers/ standing in for the bundles.
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "frame/FrameBridge.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

namespace layertest
{
inline const float kSkip = std::numeric_limits<float>::quiet_NaN();

// A fixture picture by the last part of its asset path ("Textures/ILLUST/illust_cafe").
inline platform::render::TexturePtr FixturePicture(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::string file = GAME_FIXTURES_DIR "/story_layers/" + name + ".png";
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    std::fclose(f);
    return platform::render::Renderer::Get().LoadTexture(file);
}

// Counts the loads a layer asks for.
inline std::map<std::string, int>& Loads()
{
    static std::map<std::string, int> loads;
    return loads;
}

class StoryLayerTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::render::RenderConfig rc;
        rc.offscreen = true;
        rc.width = 720;
        rc.height = 1280;
        ASSERT_TRUE(platform::render::Renderer::Get().Init(rc));
        // Frames are drawn only where a test looks at them.
        if (m_Draw) platform::render::InstallFrameHooks();
        m_Root = platform::ui::UIRoot::CreateDefault();
        m_Camera = platform::ui::UICamera::FindWithTag("MainCamera");
        ASSERT_NE(m_Camera, nullptr);
        Loads().clear();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        if (m_Draw) platform::render::RemoveFrameHooks();
        frame_detail::ClearRegisteredTemplates();
    }
    // A child texture widget named "Texture" under `parent`.
    static platform::ui::UITexture* AddTexture(platform::GameObject* parent, const std::string& name = "Texture",
                                               int depth = 0)
    {
        auto* go = platform::GameObject::Create(name, parent);
        auto* t = go->AddComponent<platform::ui::UITexture>();
        t->SetDepth(depth);
        return t;
    }
    static void ExpectNear(float expected, float actual, float tol, const std::string& what)
    {
        if (std::isnan(expected)) return;
        EXPECT_NEAR(expected, actual, tol) << what;
    }
    int FramesFor(double seconds) const { return static_cast<int>(std::lround(seconds / testsupport::kStep)); }

    bool m_Draw = false;
    platform::GameObject* m_Root = nullptr;
    platform::ui::UICamera* m_Camera = nullptr;
};
}  // namespace layertest
