/*
 * Prepares a lobby test without going through the title: fixture tables, a UI root with one pooled
 * toast, and a guest record parsed from the saved user data. Tests push lobby screens straight
 * onto that root and touch them. The results are then read back from the user record and from the
 * list of server functions that the observer fills. The server, tables and preferences are
 * process-wide, so SetUp puts them into a known state and TearDown clears them again.
 */
#pragma once
// The lobby screens over their built-in templates, with the local server, the server fixture
// tables and a signed-in guest record.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/MemoryManager.h"
#include "data/TableManager.h"
#include "frame/FrameBridge.h"
#include "frame/FrameTestSupport.h"
#include "frame/Initialization.h"
#include "frame/PoolManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIAchivementPopUp.h"
#include "lobby/UIAttendance.h"
#include "lobby/UINoteBookEndingSlot.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITemplate.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "shell/UIToast.h"
#include "story/StoryManager.h"
#include "support/ScriptBundle.h"

namespace lobbytest
{
using namespace frametest;
using Json = platform::json::Json;

class Lobby : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Preferences go to this test's own temporary folder, so nothing stored by one test is
        // read by the next.
        platform::PreferenceStore::Configure(m_Dir.Path());
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/server/Scripts", "Scripts/");
        m_Scripts.Install();
        // Emptied and loaded only after the bundle is installed, so the rows come from the fixture
        // folder and not from an earlier test.
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        LocalServer::SetObserver([this](const std::string& function, const Json&) { m_Seen.push_back(function); });
        Initialization::RegisterComponentTypes();
        auto* root = platform::ui::UIRoot::CreateDefault();
        root->SetTag(EnumName(kTAG::UIRoot));
        gm()->InitUIRootTag(kTAG::UIRoot);
        PoolManager::Instance()->Initialization(kTAG::UIRoot);
        PoolManager::Instance()->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);
        // These counters are static and would otherwise carry over from the previous test's
        // toasts.
        UIToast::m_Depth = UIToast::m_Count = UIToast::m_DisposeCount = 0;
        Json saved;
        // A fatal failure here makes googletest skip the test body, which is why User() can
        // dereference without a check.
        ASSERT_TRUE(platform::json::Parse(DataManager::Instance()->GetSavedUserData(), saved));
        DataManager::Instance()->SetUserData(saved, SettingData::kLOGIN_TYPE::Guest);
        ASSERT_NE(DataManager::Instance()->UserData(), nullptr);
    }
    void TearDown() override
    {
        // Dropped first: the observer captured this fixture and must not outlive it.
        LocalServer::SetObserver(nullptr);
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        TableManager::Instance()->Clear();
        FrameTest::TearDown();
        platform::PreferenceStore::Shutdown();
    }
    UserData& User() { return *DataManager::Instance()->UserData(); }
    // Gives each text the same wording in both languages, so expectations hold whichever one is
    // set. For example {500, "Welcome"} becomes a row with INDEX 500 and "Welcome" under ENGLISH
    // and KOREAN.
    static void Texts(const std::map<int, std::string>& texts)
    {
        Json rows = Json::array();
        for (const auto& [id, text] : texts) rows.push_back(Json{{"INDEX", id}, {"SCRIPT", Json{{"ENGLISH", text}, {"KOREAN", text}}}});
        TextManager::Instance()->LoadJson(rows.dump(), false, true);
    }
    // Replaces a table of the Scripts bundle (none: missing) for what reads it from now on.
    void SetTable(const std::string& path, std::optional<std::string> text) { m_Scripts.Replace(path, std::move(text)); }
    testsupport::TempDir m_Dir;
    testsupport::ScriptBundle m_Scripts;
    // Server function names in call order. The list is not emptied during a test, so sizes checked
    // against it are running totals.
    std::vector<std::string> m_Seen;
};
}  // namespace lobbytest
