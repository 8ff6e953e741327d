/*
 * Writes preferences through one PreferenceStore and reads them back through another on the same
 * file, since what matters is what survives closing, a killed process or a damaged file. Tests
 * that look at the log start a LogCapture before opening the store, because recovery happens while
 * it opens. The last test covers the shared instance, which passes through Shutdown, Get and
 * Configure in that order.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "KilledWriter.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

using platform::PreferenceStore;
using testsupport::LogCapture;
using testsupport::TempDir;

TEST(PreferenceStore, ValuesSurviveReopening)
{
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    // Serves as key and as value; it must be stored as data, so the table and the other keys have
    // to outlive it.
    const std::string tricky = "'; DROP TABLE prefs; --";
    // The length is given because building a string from the literal alone would stop at the zero
    // byte and leave just "a".
    const std::string binary("a\0b", 3);
    {
        PreferenceStore store(path);
        store.SetString("user", R"({"NAME":"x"})");
        // Outside the range of 32 bits, so a narrower integer on the way would change it.
        store.SetInt("count", -9000000000LL);
        store.SetString(tricky, tricky);
        store.SetString("nul", binary);
        store.SetString("gone", "soon");
        store.DeleteKey("gone");
        store.SetString("user", R"({"NAME":"y"})");
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.GetString("user"), R"({"NAME":"y"})");
    EXPECT_EQ(store.GetInt("count"), -9000000000LL);
    EXPECT_EQ(store.GetString(tricky), tricky);
    EXPECT_EQ(store.GetString("nul"), binary);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetString("gone", "default"), "default");
    // A key keeps its kind: reading it as the other kind gives the default.
    EXPECT_EQ(store.GetInt("user", 5), 5);
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_TRUE(store.HasKey("count"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("user"));
    EXPECT_FALSE(store.HasKey(tricky));
}

// A child writes large values in a loop and is killed at a random moment; the key must hold a
// whole value afterwards (or nothing, when the kill came before the first commit).
TEST(PreferenceStore, KilledWriterLeavesWholeOldOrNewValue)
{
    constexpr size_t kSize = 512 * 1024;
    std::mt19937 rng(12345);
    int rounds_with_value = 0;
    for (int round = 0; round < 30; ++round)
    {
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        // The delay is 5 to 64 ms. The child repeats one letter per value and moves to the next
        // letter with each pass, so a mix of two writes can be recognised.
        ASSERT_TRUE(prefstest::KillWriterAfter(std::chrono::milliseconds(5 + rng() % 60), [&] {
            PreferenceStore store(path);
            for (int i = 0;; ++i)
            {
                store.SetString("user", std::string(kSize, static_cast<char>('a' + i % 26)));
                store.SetInt("counter", i);
            }
        }));

        LogCapture log;
        PreferenceStore store(path);
        EXPECT_TRUE(store.MovedAsidePath().empty()) << "round " << round;
        // The kill may come before the first commit; such a round has no value to check and is not
        // counted.
        if (!store.HasKey("user")) continue;
        ++rounds_with_value;
        std::string value = store.GetString("user");
        ASSERT_EQ(value.size(), kSize) << "round " << round;
        // Any character unlike the first would mean that parts of two writes ended up in one
        // value.
        EXPECT_EQ(value.find_first_not_of(value[0]), std::string::npos) << "round " << round;
        EXPECT_FALSE(log.Contains("[ERROR!]")) << "round " << round;
    }
    EXPECT_GT(rounds_with_value, 0) << "no kill landed after a commit";
}

TEST(PreferenceStore, GarbageDatabaseIsMovedAsideAndStoreWorks)
{
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
        std::ofstream out(path, std::ios::binary);
        // The bytes begin 3, 10, 17, which is not the header an SQLite file starts with, so the
        // file cannot be opened as a database.
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(i * 7 + 3));
    }
    LogCapture log;
    {
        PreferenceStore store(path);
        EXPECT_TRUE(log.Contains("[ERROR!]"));
        // Stops the test here if no path was given, as the next check needs one.
        ASSERT_FALSE(store.MovedAsidePath().empty());
        EXPECT_TRUE(std::filesystem::exists(store.MovedAsidePath()));
        EXPECT_FALSE(store.HasKey("user"));
        store.SetString("user", "{}");
    }
    // Drops the error logged by the first opening, so the last check speaks only for the second
    // one, which must find a healthy file.
    log.Clear();
    PreferenceStore again(path);
    EXPECT_EQ(again.GetString("user"), "{}");
    EXPECT_FALSE(log.Contains("[ERROR!]"));
}

TEST(PreferenceStore, SharedStoreIsInMemoryUntilConfigured)
{
    TempDir dir;
    // The shared store outlives a single test, so it is shut down first to begin without a
    // configured directory.
    PreferenceStore::Shutdown();
    PreferenceStore::Get().SetString("k", "memory");
    PreferenceStore::Configure(dir.Path());
    // Configuring switches to the file in that directory; the value held in memory is not carried
    // over.
    EXPECT_FALSE(PreferenceStore::Get().HasKey("k"));
    PreferenceStore::Get().SetString("k", "disk");
    // Closes the shared store before a separate one opens the same file, prefs.sqlite in the
    // configured directory.
    PreferenceStore::Shutdown();
    EXPECT_EQ(PreferenceStore(dir.File("prefs.sqlite")).GetString("k"), "disk");
}
