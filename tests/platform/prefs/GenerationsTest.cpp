// A value kept with its previous generation: two slots written in turn, read by name, and
// files of the layout before the slots (one plain row per key) read and moved on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "KilledWriter.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

using platform::PreferenceStore;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace
{
// The pair of names handed to SetStringKeepingPrevious: a save puts the new value under kKey, and
// what kKey held before is then read under kPrevious.
constexpr const char* kKey = "user";
constexpr const char* kPrevious = "user.previous";

// Runs SQL on the file with a connection of its own, as another program would.
void RawExec(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every row of `select key, value from <from>` as another program reads it.
std::multimap<std::string, std::string> RawRows(const std::string& path, const std::string& from)
{
    // A multimap keeps two rows of the same key apart, so a name that turns up twice is counted as
    // 2 where a map would hide it.
    std::multimap<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Read-only, so looking at the file can neither create nor change it.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Captures nothing, so it converts to the plain function pointer sqlite3_exec takes; the map
    // travels through the void pointer. An SQL NULL becomes an empty string, and returning 0 lets
    // the query go on to the next row.
    auto onRow = [](void* out, int, char** values, char**) {
        static_cast<std::multimap<std::string, std::string>*>(out)->emplace(values[0], values[1] ? values[1] : "");
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, ("SELECT key, value FROM " + from).c_str(), onRow, &rows, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
}

std::optional<std::string> Read(PreferenceStore& store, const char* key)
{
    // GetString gives a default for a missing key, so HasKey is asked first to keep "absent" apart
    // from "stored but empty".
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key);
}
}  // namespace

TEST(PreferenceGenerations, EachSaveKeepsTheOneBeforeAndNamesReachOneGeneration)
{
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    using Value = std::optional<std::string>;
    // The steps share one file and each builds on the state the one before left, so their order
    // matters. A save moves the generations on, a plain write does not: from v3/v2, SetString on
    // the newest gives w3/v2, and the next save then gives v4 with w3 behind it.
    struct Step
    {
        const char* what;
        void (*act)(PreferenceStore&);
        Value newest, previous;
        // Only the step that deletes everything overrides this.
        Value other = "kept";  // a plain key beside them
    } steps[] = {
        {"first save", [](PreferenceStore& s) { s.SetStringKeepingPrevious(kKey, kPrevious, "v1"); }, "v1", {}},
        {"second save", [](PreferenceStore& s) { s.SetStringKeepingPrevious(kKey, kPrevious, "v2"); }, "v2", "v1"},
        {"third save", [](PreferenceStore& s) { s.SetStringKeepingPrevious(kKey, kPrevious, "v3"); }, "v3", "v2"},
        {"plain write of the newest", [](PreferenceStore& s) { s.SetString(kKey, "w3"); }, "w3", "v2"},
        {"plain write of the older", [](PreferenceStore& s) { s.SetString(kPrevious, "w2"); }, "w3", "w2"},
        {"save after plain writes", [](PreferenceStore& s) { s.SetStringKeepingPrevious(kKey, kPrevious, "v4"); },
         "v4", "w3"},
        {"newest deleted", [](PreferenceStore& s) { s.DeleteKey(kKey); }, {}, "w3"},
        // The deleted state is the generation before this save.
        {"save after a delete", [](PreferenceStore& s) { s.SetStringKeepingPrevious(kKey, kPrevious, "v5"); }, "v5",
         {}},
        {"save again", [](PreferenceStore& s) { s.SetStringKeepingPrevious(kKey, kPrevious, "v6"); }, "v6", "v5"},
        {"older deleted", [](PreferenceStore& s) { s.DeleteKey(kPrevious); }, "v6", {}},
        {"all deleted", [](PreferenceStore& s) { s.DeleteAll(); }, {}, {}, {}},
        {"save into an emptied store", [](PreferenceStore& s) { s.SetStringKeepingPrevious(kKey, kPrevious, "v7"); },
         "v7", {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        {
            // The inner scope closes this store before the file is opened again below, so the
            // second look depends on what reached the file.
            PreferenceStore store(path);
            // Written before the step acts, so that DeleteAll has to remove it too.
            store.SetString("other", "kept");
            step.act(store);
            EXPECT_EQ(Read(store, kKey), step.newest);
            EXPECT_EQ(Read(store, kPrevious), step.previous);
        }
        // The same after reopening, and for another program reading the view: one row a name.
        PreferenceStore again(path);
        EXPECT_EQ(Read(again, kKey), step.newest);
        EXPECT_EQ(Read(again, kPrevious), step.previous);
        EXPECT_EQ(Read(again, "other"), step.other);
        const auto rows = RawRows(path, "all_prefs");
        // The view must show a name once when it has a value and not at all when it was deleted,
        // whichever slot holds it.
        EXPECT_EQ(rows.count(kKey), step.newest ? 1u : 0u);
        EXPECT_EQ(rows.count(kPrevious), step.previous ? 1u : 0u);
    }
    // An integer written by name goes to the generation too.
    PreferenceStore store(path);
    // The last step left the text "v7" here, so the integer read gives the default.
    EXPECT_EQ(store.GetInt(kKey, -1), -1) << "a text read as an integer";
    store.SetInt(kKey, 7);
    EXPECT_EQ(store.GetInt(kKey), 7);
    EXPECT_EQ(RawRows(path, "all_prefs").count(kKey), 1u);
}

TEST(PreferenceGenerations, FileOfThePlainLayoutIsReadAndMovedOnByTheFirstSave)
{
    // The rows are inserted as they stand into a table of the plain layout. SettingData is in all
    // three cases, to show that the move leaves other keys alone.
    struct Case
    {
        const char* name;
        const char* rows;
        std::optional<std::string> newest, previous;
    } cases[] = {
        {"both generations", "('user', 'A'), ('user.previous', 'B'), ('SettingData', 'S')", "A", "B"},
        {"one generation", "('user', 'A'), ('SettingData', 'S')", "A", {}},
        {"no record", "('SettingData', 'S')", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        RawExec(path, ("PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
                       "INSERT INTO prefs(key, value) VALUES " + std::string(c.rows) + ";")
                          .c_str());
        // Set up before the store opens, so errors logged while opening are caught as well.
        LogCapture log;
        PreferenceStore store(path);
        // The plain layout must be accepted as a valid file, not put aside as a damaged one.
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_EQ(Read(store, kKey), c.newest);
        EXPECT_EQ(Read(store, kPrevious), c.previous);
        EXPECT_EQ(store.GetString("SettingData"), "S");

        // The plain newest becomes the previous generation and the plain previous is dropped: A/B
        // becomes C/A. With no record at first, C stands alone.
        store.SetStringKeepingPrevious(kKey, kPrevious, "C");
        EXPECT_EQ(Read(store, kKey), "C");
        EXPECT_EQ(Read(store, kPrevious), c.newest);
        // With two slots written in turn, a second save is needed before both have been written by
        // the new layout.
        store.SetStringKeepingPrevious(kKey, kPrevious, "D");
        EXPECT_EQ(Read(store, kKey), "D");
        EXPECT_EQ(Read(store, kPrevious), "C");
        // No plain row is left to shadow the generations.
        const auto plain = RawRows(path, "prefs");
        EXPECT_EQ(plain.count(kKey) + plain.count(kPrevious), 0u);
        EXPECT_EQ(plain.count("SettingData"), 1u);
        EXPECT_FALSE(log.Contains("[ERROR!]"));
    }
}

// A child saves large values in a loop and is killed at a random moment: both names must hold
// whole values, two saves in a row (or nothing yet, when the kill came before the commits).
TEST(PreferenceGenerations, KilledSaverLeavesTwoWholeConsecutiveGenerations)
{
    // Large enough to spread over many database pages, so a save that was only partly applied
    // would show as a mixed or short value.
    constexpr size_t kSize = 256 * 1024;
    // The fixed seed repeats the same delays in each run; where in a save the kill lands still
    // depends on the machine.
    std::mt19937 rng(777);
    int roundsWithBoth = 0;
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        // Waits 5 to 64 ms. The store is opened inside the child because an SQLite connection must
        // not be carried across a fork.
        ASSERT_TRUE(prefstest::KillWriterAfter(std::chrono::milliseconds(5 + rng() % 60), [&] {
            PreferenceStore store(path);
            // The letter tells which save a value came from: save 0 is all 'a', save 25 all 'z',
            // and save 26 starts again at 'a'.
            for (int i = 0;; ++i)
                store.SetStringKeepingPrevious(kKey, kPrevious, std::string(kSize, static_cast<char>('a' + i % 26)));
        }));

        LogCapture log;
        PreferenceStore store(path);
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_FALSE(log.Contains("[ERROR!]"));
        if (!store.HasKey(kKey))
        {
            // An older generation without a newest one would mean that a save had been split.
            EXPECT_FALSE(store.HasKey(kPrevious));
            continue;
        }
        const std::string newest = store.GetString(kKey);
        ASSERT_EQ(newest.size(), kSize);
        // A whole value is one letter repeated, so any other character in it means that two saves
        // were mixed.
        EXPECT_EQ(newest.find_first_not_of(newest[0]), std::string::npos);
        if (!store.HasKey(kPrevious))
        {
            EXPECT_EQ(newest[0], 'a') << "only the first save may stand alone";
            continue;
        }
        ++roundsWithBoth;
        const std::string previous = store.GetString(kPrevious);
        ASSERT_EQ(previous.size(), kSize);
        EXPECT_EQ(previous.find_first_not_of(previous[0]), std::string::npos);
        // The remainder covers the wrap: with 'z' as the older value, (25 + 1) % 26 is 0, so the
        // newest must be 'a'.
        EXPECT_EQ((previous[0] - 'a' + 1) % 26, newest[0] - 'a') << "the older value is not the save before";
    }
    // Without this the test would pass even if the kill came too early in all rounds and nothing
    // had been compared.
    EXPECT_GT(roundsWithBoth, 0) << "no kill landed after a second save";
}
