/*
 * Puts the real dialogue and choice layers on the shared story stage and takes them down again.
 * SetUp prepares the base stage, component types and player before LoadScreens, which builds the
 * layers through the story manager so that Script() and Select() can find them. StartRenderer is
 * optional and loads the layers a second time under a real UI root. TearDown shuts the renderer
 * down only if it was started.
 */
#include "story_screens/StoryScreensHarness.h"

// The shared story stage, built into this suite too.
#include "story/StoryHarness.cpp"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/ScreenOrientation.h"
#include "frame/Tags.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITemplate.h"
#include "story_screens/StoryScreenComponents.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UILog.h"

void StoryScreensHarness::SetUp()
{
    StoryHarness::SetUp();
    RegisterStoryScreenComponentTypes();
    // User() dereferences this value without a check, so it must be filled before the name is set
    // and stays usable only until TearDown resets it.
    DataManager::Instance()->m_UserData = ::UserData{};
    User().NAME = "Ari";
    UILog::Clear();
    LoadScreens();
}

void StoryScreensHarness::TearDown()
{
    UILog::Clear();
    if (DataManager::HasInstance()) DataManager::Instance()->m_UserData.reset();
    StoryHarness::TearDown();
    if (m_Renderer)
    {
        // The hooks go before the renderer, so no frame can call into one that is already shut
        // down.
        platform::render::RemoveFrameHooks();
        platform::render::Renderer::Get().Shutdown();
    }
}

void StoryScreensHarness::LoadScreens()
{
    GameManager* gm = GameManager::Instance();
    gm->Pop<UIBaseSelect>();
    gm->Pop<UIScript>();
    gm->Pop<UISelect>();
    // Pooled objects and templates are dropped together, so that the layers loaded below are not
    // served from what was there before.
    PoolManager::Instance()->Clear();
    frame_detail::ClearRegisteredTemplates();
    // The option bar has no template of its own: a bare one stands in, so taps reach the story
    // only under it.
    frame_detail::RegisterTemplate(Constants::kPREFAB_UI_STORY_OPTION, [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("UIStoryOption", parent);
        go->AddComponent<UIStoryOption>();
        return go;
    });
    Story()->OnScriptEvent<UIScript>(Constants::kPREFAB_UI_STORY_SCRIPT);
    Story()->OnSelectEvent<UISelect>(Constants::kPREFAB_UI_STORY_SELECT, {});
    // Both accessors use dynamic_cast, so they also give null when a layer of another class is in
    // place. The tests dereference them freely.
    ASSERT_NE(Script(), nullptr);
    ASSERT_NE(Select(), nullptr);
}

void StoryScreensHarness::StartRenderer()
{
    auto& renderer = platform::render::Renderer::Get();
    platform::render::RenderConfig rc;
    rc.offscreen = true;
    rc.width = 720;
    rc.height = 1280;
    ASSERT_TRUE(renderer.Init(rc));
    platform::render::InstallFrameHooks();
    // Set only after Init has succeeded, because a failed ASSERT leaves the function. TearDown
    // relies on it.
    m_Renderer = true;
    platform::GameObject* root = platform::ui::UIRoot::CreateDefault();
    // The tag must be on the root before Initialization, which is given that tag for the UI root.
    root->SetTag(EnumName(kTAG::UIRoot));
    GameManager::Instance()->Initialization(kTAG::UIRoot, 720, 1280, ScreenOrientation::Portrait);
    // The layers from SetUp were made before this root existed, so they are loaded anew.
    LoadScreens();
}

::UserData& StoryScreensHarness::User() { return *DataManager::Instance()->m_UserData; }

std::string StoryScreensHarness::LabelText(const std::string& path)
{
    platform::GameObject* root = Story()->m_Script ? Story()->m_Script->GetGameObject() : nullptr;
    auto* go = root ? platform::ui::FindOptional(root, path) : nullptr;
    auto* label = go ? go->GetComponent<platform::ui::UILabel>() : nullptr;
    return label ? platform::ui::StripMarkup(label->GetText()) : std::string("<none>");
}
