// Durable save and the request round trip against their floors, for records of 1x, 10x and
// 100x the demo's size. Every figure is read as a ratio to a baseline of the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "DemoRecord.h"
#include "GameTables.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/AssetBundleSetting.h"
#include "frame/BundleManager.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/json/Record.h"
#include "platform/json/RecordTextCache.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "server/LocalServer.h"
#include "server/NetworkManager.h"
#include "story/StoryManager.h"

namespace fs = std::filesystem;

namespace
{
std::string TempFolder(const char* tag)
{
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / (std::string("game-bench-") + tag + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir.string();
}

// The game over a real preference file, fixed clock, fixture tables, and a signed-in record
// grown to `scale` times the demo's size.
class Game
{
public:
    explicit Game(int scale) : m_Folder(TempFolder("save"))
    {
        platform::Log::SetConsoleLevel(platform::LogLevel::Error);
        platform::Engine::Get().DestroyAll();
        platform::Clock::Get().SetStepped(1.0 / 64.0);
        platform::PreferenceStore::Configure(m_Folder);
        LocalServer::ResetEnvironment();
        LocalServer::SetGameClock([] { return int64_t{777000}; });
        LocalServer::SetRandom([] { return 0.25; });
        InstallFixtureTables();
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        StoryManager::Instance()->m_ListOfSelectIndex = {5, 7};
        DataManager* dm = DataManager::Instance();
        dm->SetUserData(Json::parse(dm->GetSavedUserData()), SettingData::kLOGIN_TYPE::Guest);
        Grow(*dm->UserData(), scale);
        dm->SaveUserDataLocal();
    }
    ~Game()
    {
        LocalServer::ResetEnvironment();
        TableManager::Instance()->Clear();
        platform::Engine::Get().DestroyAll();
        platform::PreferenceStore::Shutdown();
        std::error_code ec;
        fs::remove_all(m_Folder, ec);
    }
    using Json = platform::json::Json;

    static void Grow(UserData& user, int scale) { GrowDemoRecord(user, scale); }

    std::string Text() const { return platform::json::WriteText(*DataManager::Instance()->UserData()); }
    const std::string& Folder() const { return m_Folder; }

private:
    // The server fixture tables as the loaded scripts bundle, as a download leaves them.
    void InstallFixtureTables()
    {
        const std::string prefix = AssetBundleSetting::Instance()->GetBundleResourcePath();
        const fs::path tables = fs::path(GAME_FIXTURES_DIR) / "server" / "Scripts";
        // a table the fixture leaves out is empty
        std::map<std::string, std::string> texts;
        for (const char* table : kGAME_TABLES)
            texts[std::string(table) + ".json"] = "[]";
        for (const auto& entry : fs::directory_iterator(tables))
        {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            texts["Scripts/" + entry.path().filename().string()] = ss.str();
        }
        platform::bundles::BundleWriter writer;
        for (const auto& [name, text] : texts) writer.Add(prefix + name, std::string_view(text));
        const std::string file = m_Folder + "/scripts.bundle";
        std::string error;
        if (!writer.Write(file, &error)) platform::Log::Error("bench: " + error);
        BundleManager::Instance()->AddBundle("scripts", platform::bundles::AssetBundle::Open(file, "scripts", &error));
    }

    std::string m_Folder;
};

void Label(benchmark::State& state, size_t bytes)
{
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The durable save: serialise the record and commit it under "user".
void BM_DurableSave(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)));
    DataManager* dm = DataManager::Instance();
    // SQLite skips a write of identical bytes, so every save carries a changed record: three
    // in turn, so that no save finds its own bytes in the row it overwrites (the record's
    // generations take turns in two rows).
    ItemQtyData& changing = dm->UserData()->ITEM.front();
    for (auto _ : state)
    {
        changing.QTY = changing.QTY % 3 + 1;
        dm->SaveUserDataLocal();
    }
    Label(state, game.Text().size());
}

// The floor inside SQLite: one prepared single-row upsert of the same bytes, same settings.
void BM_SqliteCommit(benchmark::State& state)
{
    std::string text;
    {
        Game game(static_cast<int>(state.range(0)));
        text = game.Text();
    }
    const std::string folder = TempFolder("sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/bare.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, value) VALUES('user', ?1) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &s, nullptr);
    // Two texts of the same size in turn: identical bytes would not be written at all.
    std::string other = text;
    other[other.size() / 2] ^= 0x01;
    bool flip = false;
    for (auto _ : state)
    {
        const std::string& bytes = (flip = !flip) ? other : text;
        sqlite3_bind_text64(s, 1, bytes.data(), bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError("sqlite step failed");
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    fs::remove_all(folder);
    Label(state, text.size());
}

// The floor of any durable write: the same bytes written to a file and synced.
void BM_WriteFsync(benchmark::State& state)
{
    std::string text;
    {
        Game game(static_cast<int>(state.range(0)));
        text = game.Text();
    }
    const std::string folder = TempFolder("fsync");
    const std::string path = folder + "/user.json";
    for (auto _ : state)
    {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || fsync(fd) != 0)
            state.SkipWithError("write failed");
        if (fd >= 0) close(fd);
    }
    fs::remove_all(folder);
    Label(state, text.size());
}

// The request round trip: build, local server, merges, save, callback.
void BM_RoundTrip(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)));
    DirectionData episode;
    episode.INDEX = 10;
    episode.TYPE = DirectionData::kTYPE::Main_Normal;
    int calls = 0;
    for (auto _ : state) NetworkManager::Instance()->ReqClearStory(episode, [&](std::deque<ItemQtyData>) { ++calls; });
    if (calls != state.iterations()) state.SkipWithError("the callback did not run for every request");
    Label(state, game.Text().size());
}

// Serialising alone, to tell the record's own cost from the disk's: the whole record, as the
// first save of a run writes it.
void BM_Serialise(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)));
    std::string room;
    for (auto _ : state) benchmark::DoNotOptimize(platform::json::WriteTextInto(room, *DataManager::Instance()->UserData()));
    Label(state, game.Text().size());
}

// The text of each save after the first: the record's text kept, with one item changed.
void BM_SaveText(benchmark::State& state)
{
    Game game(static_cast<int>(state.range(0)));
    UserData& user = *DataManager::Instance()->UserData();
    platform::json::RecordTextCache<UserData> cache;
    for (auto _ : state)
    {
        user.ITEM.front().QTY = user.ITEM.front().QTY % 3 + 1;
        benchmark::DoNotOptimize(cache.Write(user));
    }
    Label(state, game.Text().size());
}
}  // namespace

BENCHMARK(BM_DurableSave)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteCommit)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFsync)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTrip)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Serialise)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveText)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
