// A damaged "user" at start-up: reported, the previous generation is used, the bad text kept.
#include <gtest/gtest.h>

#include "ReliabilitySupport.h"

using namespace reliability;
using platform::PreferenceStore;

// Damages the stored "user" text and restarts the game to see which record it comes up with. Each
// save moves the record before it to a second key, and sign-in falls back to that one when the
// current text cannot be read. The unreadable text is kept under a third key. The tests write to
// PreferenceStore directly to do the damage, then play on through ClearEpisode to check that
// saving still works.
class CorruptSave : public ::testing::Test
{
protected:
    void SetUp() override { StartGame(m_Dir.Path()); }
    void TearDown() override { StopGame(); }
    // A restart: every manager made anew over the same file.
    void Restart()
    {
        StopGame();
        StartGame(m_Dir.Path());
    }
    testsupport::TempDir m_Dir;
};

TEST_F(CorruptSave, DamagedUserFallsBackToThePreviousGeneration)
{
    SignInGuest();
    ASSERT_TRUE(ClearEpisode());
    const std::string first = RecordText();
    // The second clear makes the first record the previous generation. The two must differ, or the
    // fallback could not be told from the current record.
    ASSERT_TRUE(ClearEpisode());
    ASSERT_NE(RecordText(), first);
    ASSERT_EQ(PreferenceStore::Get().GetString(DataManager::kPREF_USER_PREVIOUS), first);

    struct Case
    {
        const char* name;
        std::string text;
    };
    const std::string whole = PreferenceStore::Get().GetString("user");
    for (const Case& c : {Case{"truncated", whole.substr(0, whole.size() / 2)},
                          Case{"garbage", std::string("\x01\xff\xfe garbage \x7f", 14)},
                          Case{"not a record", "[1, 2, 3]"}})
    {
        SCOPED_TRACE(c.name);
        // The case before has played on and shifted the generations, so both keys are set back
        // before the damage is done.
        PreferenceStore::Get().SetString("user", whole);
        PreferenceStore::Get().SetString(DataManager::kPREF_USER_PREVIOUS, first);
        PreferenceStore::Get().SetString("user", c.text);
        // The running game holds its record in memory; a restart makes it read the damaged text.
        Restart();
        testsupport::LogCapture log;
        SignInGuest();
        EXPECT_TRUE(log.Contains("[ERROR!] the saved record is unreadable; the previous one is used"));
        // Compared as parsed JSON, so differences in formatting do not matter.
        EXPECT_EQ(J(RecordText()), J(first));
        EXPECT_EQ(PreferenceStore::Get().GetString(DataManager::kPREF_USER_UNREADABLE), c.text);
        // The good generation is back in place, and play goes on from it.
        EXPECT_EQ(J(PreferenceStore::Get().GetString("user")), J(first));
        EXPECT_TRUE(ClearEpisode());
        EXPECT_EQ(J(PreferenceStore::Get().GetString("user")), J(RecordText()));
    }
}

TEST_F(CorruptSave, DamagedUserWithoutAPreviousGenerationStartsANewRecordAndKeepsTheText)
{
    PreferenceStore::Get().SetString("user", "{\"NAME\": \"Ada\", \"ITEM\": [");
    testsupport::LogCapture log;
    SignInGuest();
    EXPECT_TRUE(log.Contains("[ERROR!] the saved record is unreadable and no previous one is usable"));
    // Nothing is salvaged from the broken text: its name does not appear in the new record.
    EXPECT_EQ(DataManager::Instance()->UserData()->NAME, "");
    EXPECT_EQ(PreferenceStore::Get().GetString(DataManager::kPREF_USER_UNREADABLE), "{\"NAME\": \"Ada\", \"ITEM\": [");
}

TEST_F(CorruptSave, EverySaveKeepsTheGenerationBeforeIt)
{
    SignInGuest();
    ASSERT_TRUE(ClearEpisode());
    std::string before = RecordText();
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(ClearEpisode());
        EXPECT_EQ(J(PreferenceStore::Get().GetString(DataManager::kPREF_USER_PREVIOUS)), J(before));
        EXPECT_EQ(J(PreferenceStore::Get().GetString("user")), J(RecordText()));
        // This record is what the next clear must move to the previous key.
        before = RecordText();
    }
}
