#pragma once
// A headless game on a real preference file in a temporary folder, with the server fixture
// tables and a fixed clock and dice, so a run of requests gives the same record every time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../../bench/save/GameTables.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Clock.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "story/StoryManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptBundle.h"

namespace reliability
{
using Json = platform::json::Json;

// The server fixture tables as the scripts bundle; a table the fixture leaves out is empty.
inline testsupport::ScriptBundle& ServerScripts()
{
    static testsupport::ScriptBundle bundle;
    static const bool filled = [] {
        for (const char* table : kGAME_TABLES)
            bundle.Set(table, "[]");
        bundle.AddFolder(std::string(GAME_FIXTURES_DIR) + "/server/Scripts", "Scripts/");
        return true;
    }();
    (void)filled;
    return bundle;
}

inline Json J(const std::string& text)
{
    Json j;
    if (!platform::json::Parse(text, j)) return Json();
    return j;
}

// Sets up the game's services over the store in `folder`, or an in-memory store for "" (nothing
// is opened before this, so a forked child can call it on its own).
inline void StartGame(const std::string& folder)
{
    platform::Engine::Get().DestroyAll();
    platform::Clock::Get().SetStepped(testsupport::kStep);
    platform::Clock::Get().Reset();
    if (folder.empty())
        platform::PreferenceStore::Shutdown();
    else
        platform::PreferenceStore::Configure(folder);
    LocalServer::ClearOverrides();
    LocalServer::ResetEnvironment();
    LocalServer::SetGameClock([] { return int64_t{777000}; });
    LocalServer::SetCalendarClock([] { return int64_t{638000000000000000}; });
    LocalServer::SetRandom([] { return 0.25; });
    ServerScripts().Install();
    TableManager::Instance()->Clear();
    TableManager::Instance()->LoadDefaultBundles();
    // The choices taken in the episode the loop clears.
    StoryManager::Instance()->m_ListOfSelectIndex = {5, 7};
}

inline void StopGame()
{
    LocalServer::ResetEnvironment();
    TableManager::Instance()->Clear();
    platform::Engine::Get().DestroyAll();
    platform::PreferenceStore::Shutdown();
}

inline void SignInGuest()
{
    DataManager::Instance()->SetUserData(J(DataManager::Instance()->GetSavedUserData()),
                                         SettingData::kLOGIN_TYPE::Guest);
}

// One request of the loop: the end of a main episode. True once its callback ran.
inline bool ClearEpisode()
{
    DirectionData episode;
    episode.INDEX = 10;
    episode.TYPE = DirectionData::kTYPE::Main_Normal;
    bool done = false;
    NetworkManager::Instance()->ReqClearStory(episode, [&](std::deque<ItemQtyData>) { done = true; });
    return done;
}

inline std::string RecordText() { return platform::json::WriteText(*DataManager::Instance()->UserData()); }
}  // namespace reliability
