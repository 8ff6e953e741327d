#pragma once
// The whole game in this process, the way main() starts it: a fresh data folder, the built-in
// resources and settings, the download from the packed asset-server folder, the local server and
// the SDK stand-ins. Tests start from a saved record of their own, sign in as the saved guest and
// touch to start, then drive the game's real screens and read back the saved record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/Initialization.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyNav.h"
#include "platform/bundles/BundleCache.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/sdk/Services.h"
#include "platform/ui/UIEventSystem.h"
#include "shell/UITitle.h"
#include "story/StoryManager.h"
#include "story_screens/UIMemberSlot.h"
#include "story_screens/UISelect.h"
#include "story_screens/UIStoryMode.h"
#include "support/EngineFixture.h"

namespace gametest
{
using Json = platform::json::Json;

// Past the prologue and both tutorials, strength for episode 101, no pins.
constexpr const char* kPAST_THE_PROLOGUE = R"({
    "NAME": "Mina", "CREATE_DT": 1,
    "TUTORIAL_CLEAR": {"LOBBY_DT": 1, "STORYMODE_DT": 1},
    "ITEM": [{"ITEM_CODE": 202, "QTY": 10}],
    "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}
})";

class GameSession : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_InputHook = engine().AddFrameHook(platform::FramePhase::PollInput, [] { platform::Input::Get().BeginFrame(); });
        platform::device::SetDataFolder(m_Data.Path());
        platform::device::SetInternetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::PreferenceStore::Configure(m_Data.Path());
        platform::bundles::BundleCache::Configure(m_Data.Path());
        platform::http::HttpClient::Get().ConfigureFromSettings();
        platform::sdk::ResetServices();
        cloud = std::make_shared<platform::sdk::LocalCloud>();
        platform::sdk::SetCloud(cloud);
    }
    void TearDown() override
    {
        if (m_Present)
        {
            engine().RemoveFrameHook(m_Present);
            platform::render::Renderer::Get().Shutdown();
            // Glyph pages belong to the renderer that made them.
            platform::render::FontLibrary::Get().Clear();
            m_Present = 0;
        }
        EngineTest::TearDown();
        engine().RemoveFrameHook(m_InputHook);
        platform::sdk::ResetServices();
        platform::PreferenceStore::Shutdown();
        platform::device::ResetForTests();
    }

    // A returning guest whose record is `user` (fields left out keep their defaults).
    void SaveReturningGuest(const std::string& user)
    {
        auto& prefs = platform::PreferenceStore::Get();
        prefs.SetString("SettingData", R"({"LOGIN_TYPE": 4, "IS_FIRST_CONNECTION": false})");
        prefs.SetString("user", user);
    }

    // Start-up, download, automatic sign-in, touch to start: the lobby.
    void StartIntoLobby()
    {
        Initialization::CreateFirstScene();
        auto* gm = GameManager::Instance();
        ASSERT_TRUE(RunUntil([&] {
            UITitle* title = gm->GetObject<UITitle>();
            return title && title->TouchToStartShown();
        }, 120)) << "the title never offered touch to start";
        gm->GetObject<UITitle>()->OnTouchStart();
        ASSERT_TRUE(RunUntil([&] { return gm->HasKey<UILobby>() && !gm->HasKey<UITitle>(); }, 30))
            << "touch to start did not reach the lobby";
    }

    // Runs frames of 1/64 s until `done` holds; false after `seconds` of game time.
    template <class F>
    bool RunUntil(F done, double seconds)
    {
        for (double t = 0; t < seconds; t += testsupport::kStep)
        {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // A touch and its release at a point of the 720 x 1280 screen.
    void TapScreen(float x, float y)
    {
        platform::Input::Get().PushTouch(platform::TouchPhase::Began, {x, y});
        Frames(1);
        platform::Input::Get().PushTouch(platform::TouchPhase::Ended, {x, y});
        Frames(1);
    }

    // An off-screen 720 x 1280 renderer that draws at the end of each frame (the injected touches
    // stay the frame's input); the tear-down shuts it.
    void StartOffscreenRenderer()
    {
        platform::render::RenderConfig rc;
        rc.offscreen = true;
        rc.width = 720;
        rc.height = 1280;
        ASSERT_TRUE(platform::render::Renderer::Get().Init(rc));
        m_Present = engine().AddFrameHook(platform::FramePhase::Present, [] { platform::render::Renderer::Get().EndFrame(); });
    }

    // From the lobby's story button onto the map and into `episode`; false when it did not start.
    bool EnterEpisodeFromMap(int episode)
    {
        auto* gm = GameManager::Instance();
        platform::GameObject::FindObjectOfType<UILobbyNav>()->OnTouchEnterStory();
        if (!RunUntil([&] { return gm->IsActive<UIStoryMode>(); }, 5)) return false;
        for (auto* slot : platform::GameObject::FindObjectsOfType<UIMemberSlot>())
            if (slot->m_MyData && slot->m_MyData->INDEX == episode) platform::ui::TapObject(slot->GetGameObject());
        return RunUntil([] { return StoryManager::Instance()->IsPlay(); }, 10);
    }

    // Taps the first shown choice that needs neither an ad nor a purchase; its caption, or "".
    static std::string TapFirstFreeChoice(UISelect& select)
    {
        for (UISelectSlot* slot : select.Slots())
            if (slot->GetGameObject()->IsActiveInHierarchy() && slot->GetState() == UISelectSlot::kSTATE::Normal)
            {
                platform::ui::TapObject(slot->GetGameObject());
                return slot->CaptionText();
            }
        return "";
    }

    Json SavedUser()
    {
        Json j;
        platform::json::Parse(platform::PreferenceStore::Get().GetString("user"), j);
        return j;
    }

    testsupport::TempDir m_Data;
    std::shared_ptr<platform::sdk::LocalCloud> cloud;
    platform::Engine::HookId m_InputHook = 0;
    platform::Engine::HookId m_Present = 0;
};
}  // namespace gametest
