#pragma once
// A headless game with a fresh preference store, the fixture tables of tests/fixtures/server as
// the loaded "Scripts" bundle, local SDK stand-ins and a signed-in guest record, for driving
// requests end to end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/SLayer.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/Services.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "services/ServiceManagers.h"
#include "story/StoryManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptBundle.h"

namespace servertest
{
using Json = platform::json::Json;
namespace sdk = platform::sdk;

inline Json J(const std::string& text)
{
    Json j;
    EXPECT_TRUE(platform::json::Parse(text, j)) << text;
    return j;
}

// One request as the local server saw it.
struct SeenRequest
{
    std::string function;
    Json node;
};

// Stands in the registry for a real screen (under the screen's own key), so the game's own
// Show / Hide / Notify / Pop calls reach it; it writes each of them as "<label> <what>".
class ScreenProbe : public SLayer
{
public:
    std::string m_Label;
    std::function<void(const std::string&)> m_Write;

    void Show() override
    {
        SLayer::Show();
        Write("show");
    }
    void Hide() override
    {
        SLayer::Hide();
        Write("hide");
    }
    void Notify(Enum code) override { Write(code.Name()); }
    void DisposeObject() override
    {
        Write("pop");
        SLayer::DisposeObject();
    }

private:
    void Write(const std::string& what)
    {
        if (m_Write) m_Write(m_Label + " " + what);
    }
};

class ServerTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        frame_detail::ClearRegisteredTemplates();
        platform::PreferenceStore::Configure(m_Dir.Path());
        sdk::ResetServices();
        m_Games = std::make_shared<sdk::LocalGamesService>(m_Dir.Path() + "/saves");
        sdk::SetGamesService(m_Games);
        m_Cloud = std::make_shared<sdk::LocalCloud>();
        sdk::SetCloud(m_Cloud);
        m_Attribution = std::make_shared<sdk::LocalAttribution>();
        sdk::SetAttribution(m_Attribution);
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/server/Scripts", "Scripts/");
        m_Scripts.Install();
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        LocalServer::SetObserver([this](const std::string& function, const Json& node) {
            m_Seen.push_back({function, node});
        });
    }

    void TearDown() override
    {
        LocalServer::SetObserver(nullptr);
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        TableManager::Instance()->Clear();
        EngineTest::TearDown();
        frame_detail::ClearRegisteredTemplates();
        sdk::ResetServices();
        platform::PreferenceStore::Shutdown();
    }

    NetworkManager* Net() { return NetworkManager::Instance(); }
    DataManager* Data() { return DataManager::Instance(); }
    UserData& User() { return *Data()->UserData(); }

    // Replaces a table of the Scripts bundle (none: the table is missing) for what reads it from
    // now on; the tables loaded at set-up stay as they were.
    void SetTable(const std::string& path, std::optional<std::string> text) { m_Scripts.Replace(path, std::move(text)); }

    // The choices the story manager holds for the running episode, as a played one leaves them.
    static void SetChoices(std::vector<int> choices)
    {
        StoryManager::Instance()->m_ListOfSelectIndex = std::move(choices);
    }

    // Registers a probe under the key of the screen T; what reaches it goes to m_Screens.
    template <class T>
    ScreenProbe* PushProbe(const std::string& label)
    {
        const std::string path = "Probe/" + label;
        frame_detail::RegisterTemplate(path, [label](platform::GameObject* parent) {
            auto* go = platform::GameObject::Create(label, parent);
            go->AddComponent<ScreenProbe>();
            return go;
        });
        GameManager::Instance()->Push<T>(path);
        auto* probe = dynamic_cast<ScreenProbe*>(GameManager::Instance()->Find(typeid(T)));
        EXPECT_NE(probe, nullptr) << label;
        if (!probe) return nullptr;
        probe->m_Label = label;
        probe->m_Write = [this](const std::string& line) {
            BeforeScreenEntry();
            m_Screens.push_back(line);
        };
        return probe;
    }
    // Tests that interleave other observations with the screens' add them here.
    virtual void BeforeScreenEntry() {}
    const std::vector<std::string>& Screens()
    {
        BeforeScreenEntry();
        return m_Screens;
    }

    // A record rebuilt from the saved one (or a new one), as a guest sign-in leaves it.
    void SignInGuest()
    {
        Data()->SetUserData(J(Data()->GetSavedUserData()), SettingData::kLOGIN_TYPE::Guest);
        ASSERT_NE(Data()->UserData(), nullptr);
    }

    void SetItem(int code, int qty)
    {
        for (ItemQtyData& i : User().ITEM)
            if (i.ITEM_CODE == code)
            {
                i.QTY = qty;
                return;
            }
        User().ITEM.push_back(ItemQtyData(code, qty));
    }

    int Held(int code) { return Data()->GetItemQty(code); }

    // The record as it is saved under "user" right now.
    Json Saved() { return J(platform::PreferenceStore::Get().GetString("user", "{}")); }

    static int SavedItem(const Json& saved, int code)
    {
        for (const Json& i : saved["ITEM"])
            if (i["ITEM_CODE"] == code) return i["QTY"].get<int>();
        return 0;
    }

    // How often the games service was asked to open the cloud slot so far: once per cloud save
    // (and per load), at the moment of the call; the write itself lands a frame later.
    size_t CloudSlotOpens() const
    {
        size_t n = 0;
        for (const std::string& call : m_Games->Calls()) n += call == "open save_data";
        return n;
    }
    // What the cloud slot holds now ("" when empty or unreadable).
    std::string CloudSlot()
    {
        const bool signedIn = m_Games->IsAuthenticated();
        m_Games->SetSignedIn(true);
        std::string text;
        GPGSManager::Instance()->LoadGame([&text](const std::string& t) { text = t; });
        Frames(4);
        m_Games->SetSignedIn(signedIn);
        return text;
    }

    const SeenRequest& Last() const { return m_Seen.back(); }

    testsupport::TempDir m_Dir;
    testsupport::ScriptBundle m_Scripts;
    std::shared_ptr<sdk::LocalGamesService> m_Games;
    std::shared_ptr<sdk::LocalCloud> m_Cloud;
    std::shared_ptr<sdk::LocalAttribution> m_Attribution;
    std::vector<SeenRequest> m_Seen;
    std::vector<std::string> m_Screens;
};
}  // namespace servertest
