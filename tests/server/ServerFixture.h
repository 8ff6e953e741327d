#pragma once
// A headless game with a fresh preference store, the fixture tables of tests/fixtures/server
// and a signed-in guest record, for driving requests end to end.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataBridge.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "server/ServerBridge.h"
#include "support/EngineFixture.h"

namespace servertest
{
using Json = platform::json::Json;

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

class ServerTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::PreferenceStore::Configure(m_Dir.Path());
        DataBridge::Reset();
        ServerBridge::Reset();
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        DataBridge::Get().LoadTableText = [this](const std::string& path) -> std::optional<std::string> {
            if (auto it = m_TableOverrides.find(path); it != m_TableOverrides.end()) return it->second;
            std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/server/" + path + ".json");
            if (!in) return std::string("[]");  // tables these tests do not need
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        NetworkManager::InstallDataLinks();
        LocalServer::SetObserver([this](const std::string& function, const Json& node) {
            m_Seen.push_back({function, node});
        });
        ServerBridge::Get().GetListOfSelectIndex = [this] { return m_Choices; };
    }

    void TearDown() override
    {
        LocalServer::SetObserver(nullptr);
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        ServerBridge::Reset();
        DataBridge::Reset();
        TableManager::Instance()->Clear();
        EngineTest::TearDown();
        platform::PreferenceStore::Shutdown();
    }

    NetworkManager* Net() { return NetworkManager::Instance(); }
    DataManager* Data() { return DataManager::Instance(); }
    UserData& User() { return *Data()->UserData(); }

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

    const SeenRequest& Last() const { return m_Seen.back(); }

    testsupport::TempDir m_Dir;
    std::map<std::string, std::optional<std::string>> m_TableOverrides;
    std::vector<SeenRequest> m_Seen;
    std::vector<int> m_Choices;
};
}  // namespace servertest
