// A data folder saved before the record's generations had slots of their own (one plain row
// each for "user" and "user.previous"): the game signs in from it, falls back on it, and the
// next save moves it on.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ReliabilitySupport.h"

using namespace reliability;
using platform::PreferenceStore;

namespace
{
// The file as the earlier layout left it.
void WritePlainLayout(const std::string& path, const std::string& user, const std::string& previous)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2)", -1, &s, nullptr), SQLITE_OK);
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"user", user}, {"user.previous", previous}})
    {
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}
}  // namespace

TEST(OldLayout, SavedFolderOpensFallsBackAndMovesOn)
{
    const std::string older = R"({"NAME": "Ada", "ITEM": [{"ITEM_CODE": 200, "QTY": 5}]})";
    const std::string newer = R"({"NAME": "Ada", "ITEM": [{"ITEM_CODE": 200, "QTY": 9}]})";
    struct Case
    {
        const char* name;
        std::string user;
        int pins;
        bool fallback;
    } cases[] = {{"readable record", newer, 9, false}, {"damaged record", "{\"NAME\": \"Ada\", \"IT", 5, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        WritePlainLayout(dir.File("prefs.sqlite"), c.user, older);
        StartGame(dir.Path());
        testsupport::LogCapture log;
        SignInGuest();
        EXPECT_EQ(log.Contains("[ERROR!] the saved record is unreadable; the previous one is used"), c.fallback);
        EXPECT_EQ(DataManager::Instance()->UserData()->NAME, "Ada");
        EXPECT_EQ(DataManager::Instance()->GetItemQty(200), c.pins);
        const std::string signedIn = PreferenceStore::Get().GetString("user");

        // The first save keeps what the folder held as its previous generation.
        ASSERT_TRUE(ClearEpisode());
        EXPECT_EQ(J(PreferenceStore::Get().GetString("user")), J(RecordText()));
        EXPECT_EQ(J(PreferenceStore::Get().GetString(DataManager::kPREF_USER_PREVIOUS)), J(signedIn));
        const std::string first = RecordText();
        ASSERT_TRUE(ClearEpisode());
        const std::string last = RecordText();
        StopGame();

        // Reopened, the moved-on folder holds the last two saves.
        PreferenceStore store(dir.File("prefs.sqlite"));
        EXPECT_EQ(J(store.GetString("user")), J(last));
        EXPECT_EQ(J(store.GetString(DataManager::kPREF_USER_PREVIOUS)), J(first));
    }
}
