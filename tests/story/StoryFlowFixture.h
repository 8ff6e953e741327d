#pragma once
// The story stage of StoryHarness with the rest of the game around it: the tables and scripts of
// tests/fixtures/story_e2e in the scripts bundle, the local server, a real preference store in a
// temporary folder, a signed-in guest, the game's own fade, title card, lobby and call screen from their templates,
// and code-built stand-ins for the screens that have none.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/ComponentTypes.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/UINetworkLoading.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UILobby.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "shell/ShellComponents.h"
#include "shell/UIFade.h"
#include "shell/UIInputName.h"
#include "story/StoryHarness.h"
#include "story_screens/StoryScreenComponents.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UIEndingIllust.h"
#include "story_screens/UIPhoneCallPlay.h"
#include "story_screens/UIStoryLogo.h"

namespace flowtest
{
using Json = platform::json::Json;

inline std::optional<std::string> ReadText(const std::string& file)
{
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

template <class L>
void StandIn(const std::string& path)
{
    frame_detail::RegisterTemplate(path, [path](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create(path.substr(path.rfind('/') + 1), parent);
        go->AddComponent<L>();
        return go;
    });
}

class StoryFlowTest : public StoryHarness
{
protected:
    void SetUp() override
    {
        StoryHarness::SetUp();
        RegisterFrameComponentTypes();
        RegisterShellComponentTypes();
        RegisterStoryScreenComponentTypes();
        m_Root = platform::ui::UIRoot::CreateDefault();
        m_Camera = platform::ui::UICamera::FindWithTag("MainCamera");

        // "Scripts/..." from the flow fixtures over the server fixtures.
        const std::string dir = GAME_FIXTURES_DIR;
        m_Scripts.AddFolder(dir + "/server/Scripts", "Scripts/");
        m_Scripts.AddFolder(dir + "/story_e2e/Scripts", "Scripts/");
        m_Scripts.Install();
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        LocalServer::SetObserver([this](const std::string&, const Json& node) {
            if (node.contains("API_TYPE") && node["API_TYPE"].is_number_integer())
                m_ApiTypes.push_back(node["API_TYPE"].get<int>());
        });

        // Screens without a template of their own. The option bar sits above the call screen
        // and below the fade, as the game draws it.
        frame_detail::RegisterTemplate(Constants::kPREFAB_UI_STORY_OPTION, [](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create("UIStoryOption", parent);
            go->AddComponent<platform::ui::UIPanel>()->SetDepth(500);
            go->AddComponent<UIStoryOption>();
            return go;
        });
        StandIn<UIInputName>(Constants::kPREFAB_UI_POPUP_INPUT_NAME);
        StandIn<UIStoryMode>(Constants::kPREFAB_UI_STORYMODE);
        StandIn<UIEndingMode>(Constants::kPREFAB_UI_ENDINGMODE);
        StandIn<UIPhoneCallHistory>(Constants::kPREFAB_UI_PHONE_CALL_HISTORY);
        StandIn<UINoteBook>(Constants::kPREFAB_UI_NOTEBOOK_LOBBY);

        auto choices = StoryManager::LoadSelectTableText("Scripts/SELECT");
        ASSERT_TRUE(choices.has_value());
        Story()->SetSelectData(*choices);

        Data()->SetUserData(ParseJson(Data()->GetSavedUserData()), SettingData::kLOGIN_TYPE::Guest);
        ASSERT_NE(Data()->UserData(), nullptr);
    }

    void TearDown() override
    {
        LocalServer::SetObserver(nullptr);
        StoryHarness::TearDown();
    }

    static Json ParseJson(const std::string& text)
    {
        Json j;
        EXPECT_TRUE(platform::json::Parse(text, j)) << text;
        return j;
    }

    DataManager* Data() { return DataManager::Instance(); }
    UserData& User() { return *Data()->UserData(); }
    GameManager* GM() { return GameManager::Instance(); }

    // The record as it is saved under "user" right now.
    std::string SavedText() { return platform::PreferenceStore::Get().GetString("user", "{}"); }
    Json Saved() { return ParseJson(SavedText()); }
    // A record the player already has, saved as such.
    void SaveRecord() { Data()->SaveUserDataLocal(); }

    static const Json* SavedClear(const Json& saved, int index)
    {
        for (const Json& c : saved["STORY"]["CLEAR"])
            if (c["INDEX"] == index) return &c;
        return nullptr;
    }
    static int SavedItem(const Json& saved, int code)
    {
        for (const Json& i : saved["ITEM"])
            if (i["ITEM_CODE"] == code) return i["QTY"].get<int>();
        return 0;
    }
    static int SavedFavor(const Json& saved, int character)
    {
        for (const Json& f : saved["STORY"]["FAVOR"])
            if (f["INDEX"] == character) return f["QTY"].get<int>();
        return 0;
    }
    int Requests(int apiType) const { return static_cast<int>(std::count(m_ApiTypes.begin(), m_ApiTypes.end(), apiType)); }

    // Runs frames until the title card has handed over to the episode (at most `limit` s).
    bool WaitForPlay(double limit = 10)
    {
        for (double t = 0; t < limit; t += testsupport::kStep)
        {
            if (Story()->IsPlay() && GM()->IsTop<UIStoryOption>()) return true;
            Frames(1);
        }
        return false;
    }
    platform::GameObject* m_Root = nullptr;
    platform::ui::UICamera* m_Camera = nullptr;
    std::vector<int> m_ApiTypes;
};
}  // namespace flowtest
