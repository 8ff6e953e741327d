#pragma once
// Code-built layers and templates for the frame's tests.
#include <functional>
#include <string>
#include <vector>

#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/runtime/Input.h"
#include "platform/ui/UIWidget.h"
#include "support/EngineFixture.h"

namespace frametest
{
// A layer that records what the registry did to it.
class ProbeLayer : public SLayer
{
public:
    int initCount = 0, disposeCount = 0, escapeCount = 0;
    std::vector<std::string> notes;
    std::function<void()> onDispose;
    std::vector<std::string>* journal = nullptr;

    void Initialization() override
    {
        SLayer::Initialization();
        ++initCount;
    }
    void DisposeObject() override
    {
        ++disposeCount;
        if (journal) journal->push_back("dispose " + GetGameObject()->GetName());
        SLayer::DisposeObject();
        if (onDispose)
        {
            auto f = std::move(onDispose);
            onDispose = nullptr;
            f();
        }
    }
    void OnEscapeEvent() override
    {
        ++escapeCount;
        if (journal) journal->push_back("escape " + GetGameObject()->GetName());
    }
    void Notify(Enum code) override { notes.push_back(code.Name()); }
};

// Distinct layer types (the registry keys by type).
class LayerA : public ProbeLayer {};
class LayerB : public ProbeLayer {};
class LayerC : public ProbeLayer {};
class LayerD : public ProbeLayer {};
class LayerASub : public LayerA {};

// Registers a template at `path` that makes an object `name` carrying a T with a panel of `depth`
// (no panel when depth < 0).
template <class T>
void RegisterLayerTemplate(const std::string& path, const std::string& name, int depth = 0, bool active = true)
{
    frame_detail::RegisterTemplate(path, [name, depth, active](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create(name, parent);
        if (depth >= 0) go->AddComponent<platform::ui::UIPanel>()->SetDepth(depth);
        go->AddComponent<T>();
        go->SetActive(active);
        return go;
    });
}

class FrameTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        frame_detail::ClearRegisteredTemplates();
        // Injected input becomes the frame's input, as the window's event pump does.
        m_InputHook = engine().AddFrameHook(platform::FramePhase::PollInput, [] { platform::Input::Get().BeginFrame(); });
    }
    void TearDown() override
    {
        engine().RemoveFrameHook(m_InputHook);
        frame_detail::ClearRegisteredTemplates();
        EngineTest::TearDown();
    }
    GameManager* gm() { return GameManager::Instance(); }
    platform::Engine::HookId m_InputHook = 0;
};
}  // namespace frametest
