#pragma once
// A fresh player-data world per test: an empty preference store, the fixture "Scripts" folder
// as the tables' source, and recording fakes for the services of other subsystems.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataBridge.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace datatest
{
using Json = platform::json::Json;

inline std::string FixturePath(const std::string& name) { return std::string(GAME_FIXTURES_DIR) + "/data/" + name; }

inline std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string Fixture(const std::string& name)
{
    auto text = ReadFile(FixturePath(name));
    EXPECT_TRUE(text.has_value()) << "missing fixture " << name;
    return text.value_or("");
}

inline Json ParseJson(const std::string& text)
{
    Json j;
    std::string error;
    EXPECT_TRUE(platform::json::Parse(text, j, &error)) << error << "\n" << text;
    return j;
}

class DataTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::PreferenceStore::Get().DeleteAll();
        DataBridge::Reset();
        DataBridge& b = DataBridge::Get();
        b.LoadTableText = [this](const std::string& path) -> std::optional<std::string> {
            if (missingTables.count(path)) return std::nullopt;
            if (auto it = tableTexts.find(path); it != tableTexts.end()) return it->second;
            return ReadFile(FixturePath(path + ".json"));
        };
        b.GetText = [this](int id) {
            auto it = texts.find(id);
            return it == texts.end() ? std::string() : it->second;
        };
        b.CurrentLanguageName = [this] { return language; };
        b.SetAdsIgnore = [this](bool ignore) { adsIgnore = ignore; };
        b.NotifyTopBar = [this](bool sfx) { topBar.push_back(sfx); };
        b.ClearTick = [this] { ++clearTicks; };
        b.SaveGame = [this](const std::string& text, std::function<void(bool)> done) {
            cloudSaves.push_back(text);
            if (done) done(true);
        };
        b.LoadGame = [this](std::function<void(const std::string&)> done) { done(cloudText); };
        b.SendEvent = [this](const std::string& name, const EventParams& params) { events.push_back({name, params}); };
        TableManager::Instance()->Clear();
    }

    void TearDown() override
    {
        DataBridge::Reset();
        TableManager::Instance()->Clear();
        EngineTest::TearDown();
    }

    DataManager& dm() { return *DataManager::Instance(); }
    void LoadTables() { TableManager::Instance()->LoadDefaultBundles(); }

    // Gives the player a record read from `json` (defaults for what it leaves out).
    UserData& SignInWith(const std::string& json)
    {
        dm().m_UserData = platform::json::ReadNew<UserData>(ParseJson(json));
        return *dm().m_UserData;
    }
    UserData& user() { return *dm().m_UserData; }

    void Apply(const std::string& reply, bool isDirection = true)
    {
        Json node = ParseJson(reply);
        dm().ApplyReplySections(node, isDirection);
    }

    std::string SavedUser() { return platform::PreferenceStore::Get().GetString("user"); }

    std::map<std::string, bool> missingTables;
    std::map<std::string, std::string> tableTexts;  // replaces a fixture table's text
    std::map<int, std::string> texts;
    std::string language = "ENGLISH";
    bool adsIgnore = false;
    std::vector<bool> topBar;
    int clearTicks = 0;
    std::vector<std::string> cloudSaves;
    std::string cloudText;
    struct SentEvent
    {
        std::string name;
        EventParams params;
    };
    std::vector<SentEvent> events;
};
}  // namespace datatest
