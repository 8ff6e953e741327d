/*
 * Tests saved games that a LocalGamesService keeps as files: sign in, open a slot by name, then
 * read or commit with the metadata the open returned. The fixture's helpers turn each callback
 * request into a plain return value by running one frame and handing back what arrived. Files live
 * in the test's own data folder, so a second service object sees what the first one committed.
 * Other cases cover refused requests, damaged files and the rules that pick a side when two
 * versions of a slot conflict.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SdkFixture.h"

using namespace platform::sdk;

namespace
{
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class GamesServiceTest : public SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        games = std::make_shared<LocalGamesService>();
        SetGamesService(games);
    }
    void SignIn(IGamesService& g)
    {
        bool ok = false;
        g.Authenticate([&](bool success, const std::string&) { ok = success; });
        Frames(1);
        // A failed ASSERT returns from this helper only; the calling test records the failure but
        // goes on.
        ASSERT_TRUE(ok);
    }
    // Runs one frame so that the callback can fill the optional. If no answer comes, the EXPECT
    // fails and the caller still gets a value, a TimeoutError with default metadata.
    std::pair<SavedGameRequestStatus, SnapshotMetadata> Open(IGamesService& g, const std::string& name,
                                                             ConflictStrategy s = ConflictStrategy::UseLongestPlaytime)
    {
        std::optional<std::pair<SavedGameRequestStatus, SnapshotMetadata>> got;
        g.OpenWithAutomaticConflictResolution(name, DataSource::ReadCacheOrNetwork, s,
                                              [&](SavedGameRequestStatus st, const SnapshotMetadata& m) {
                                                  got = {st, m};
                                              });
        Frames(1);
        EXPECT_TRUE(got);
        return got.value_or(std::pair{SavedGameRequestStatus::TimeoutError, SnapshotMetadata{}});
    }
    std::pair<SavedGameRequestStatus, std::vector<uint8_t>> Read(IGamesService& g, const SnapshotMetadata& m)
    {
        std::optional<std::pair<SavedGameRequestStatus, std::vector<uint8_t>>> got;
        // The callback receives the bytes by reference, so they are copied into the optional to
        // outlast the call.
        g.ReadBinaryData(m, [&](SavedGameRequestStatus st, const std::vector<uint8_t>& d) { got = {st, d}; });
        Frames(1);
        EXPECT_TRUE(got);
        return got.value_or(std::pair{SavedGameRequestStatus::TimeoutError, std::vector<uint8_t>{}});
    }
    SavedGameRequestStatus Commit(IGamesService& g, const SnapshotMetadata& m, const std::string& data,
                                  int64_t played = 0)
    {
        std::optional<SavedGameRequestStatus> got;
        g.CommitUpdate(m, {std::string("Saved game at noon"), played}, Bytes(data),
                       [&](SavedGameRequestStatus st, const SnapshotMetadata&) { got = st; });
        Frames(1);
        // A missing answer comes back as TimeoutError, a status none of the tests expects from a
        // commit, so their comparison fails.
        return got.value_or(SavedGameRequestStatus::TimeoutError);
    }
    std::shared_ptr<LocalGamesService> games;
};
}  // namespace

TEST_F(GamesServiceTest, ACommitSurvivesARestart)
{
    SignIn(*games);
    auto [status, meta] = Open(*games, "save_data");
    ASSERT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(Read(*games, meta).second.size(), 0u);  // never written: empty, and a success
    ASSERT_EQ(Commit(*games, meta, "{\"NAME\":\"Mina\"}", 4000), SavedGameRequestStatus::Success);

    auto again = std::make_shared<LocalGamesService>();  // the next start of the app
    SignIn(*again);
    auto [status2, meta2] = Open(*again, "save_data");
    ASSERT_EQ(status2, SavedGameRequestStatus::Success);
    EXPECT_EQ(meta2.description, "Saved game at noon");
    EXPECT_EQ(meta2.playedTimeMs, 4000);
    auto [readStatus, data] = Read(*again, meta2);
    EXPECT_EQ(readStatus, SavedGameRequestStatus::Success);
    EXPECT_EQ(data, Bytes("{\"NAME\":\"Mina\"}"));
}

TEST_F(GamesServiceTest, AFailedReadIsNotAnEmptySlot)
{
    SignIn(*games);
    auto [status, meta] = Open(*games, "save_data");
    ASSERT_EQ(Commit(*games, meta, "record"), SavedGameRequestStatus::Success);
    meta = Open(*games, "save_data").second;

    // The forced failure is used up by one read: the next read below fails with InternalError, for
    // a different cause.
    games->FailNextRead(SavedGameRequestStatus::TimeoutError);
    EXPECT_EQ(Read(*games, meta).first, SavedGameRequestStatus::TimeoutError);

    // A stored game cut short by a crash of some other writer reads as a failure, not as empty.
    std::string path = games->Folder() + "/save_data.save";
    // Dropping the last three bytes leaves "rec" of the six-byte "record", less data than the
    // metadata line announces.
    std::string file = EncodeSavedGame({"save_data", "d", 1, 1, false}, Bytes("record"));
    std::ofstream(path, std::ios::binary) << file.substr(0, file.size() - 3);
    testsupport::LogCapture log;
    // Reading and opening both have to report the damage. Taken for an empty slot, it would invite
    // the caller to commit a new record over the player's stored one.
    EXPECT_EQ(Read(*games, meta).first, SavedGameRequestStatus::InternalError);
    EXPECT_EQ(Open(*games, "save_data").first, SavedGameRequestStatus::InternalError);
    EXPECT_TRUE(log.Contains("[ERROR!]"));
}

// The slot's metadata line as another writer may have left it: each field of the wrong kind makes
// the slot unreadable, never a number converted out of range.
TEST(SavedGameFile, MetadataOfTheWrongKindIsRefused)
{
    const std::string data = "record";
    // The layout is a marker line, one line of JSON metadata, then the raw data. The size of 6 in
    // the good line is the length of "record".
    auto file = [&](const std::string& meta) { return "SAVEDGAME 1\n" + meta + "\n" + data; };
    const std::string good = R"({"filename": "save_data", "description": "d", "playedTimeMs": 5, "lastModifiedMs": 1, "size": 6})";
    SnapshotMetadata meta;
    std::vector<uint8_t> bytes;
    // The good line is decoded first to prove the layout; otherwise the bad lines could be refused
    // for a reason that has nothing to do with their changed field.
    ASSERT_TRUE(DecodeSavedGame(file(good), &meta, &bytes));
    EXPECT_EQ(meta.playedTimeMs, 5);
    // Each line departs from the good one in a single field. 7.7e27 and 18446744073709551615 do
    // not fit a signed 64-bit integer, which ends at 9223372036854775807. After them come a
    // negative size, a size written as a fraction, a filename that is a number and a missing
    // description.
    for (const char* bad : {
             R"({"filename": "save_data", "description": "d", "playedTimeMs": 7.7e27, "lastModifiedMs": 1, "size": 6})",
             R"({"filename": "save_data", "description": "d", "playedTimeMs": 5, "lastModifiedMs": 18446744073709551615, "size": 6})",
             R"({"filename": "save_data", "description": "d", "playedTimeMs": 5, "lastModifiedMs": 1, "size": -6})",
             R"({"filename": "save_data", "description": "d", "playedTimeMs": 5, "lastModifiedMs": 1, "size": 6.0})",
             R"({"filename": 3, "description": "d", "playedTimeMs": 5, "lastModifiedMs": 1, "size": 6})",
             R"({"filename": "save_data", "playedTimeMs": 5, "lastModifiedMs": 1, "size": 6})",
         })
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DecodeSavedGame(file(bad), &meta, &bytes));
    }
}

TEST_F(GamesServiceTest, RequestsCheckSignInNamesAndOpenSnapshots)
{
    // The slot name is a valid one, so the missing sign-in alone causes this error.
    EXPECT_EQ(Open(*games, "save_data").first, SavedGameRequestStatus::AuthenticationError);
    games->SetAuthenticateResult(false, "cancelled");
    bool ok = true;
    std::string message;
    games->Authenticate([&](bool success, const std::string& m) {
        ok = success;
        message = m;
    });
    Frames(1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "cancelled");
    EXPECT_FALSE(games->IsAuthenticated());
    EXPECT_EQ(games->UserId(), "");

    // This sign-in succeeds without a new setting, so the refusal set above served for one attempt
    // only.
    SignIn(*games);
    EXPECT_FALSE(games->UserId().empty());
    // The slot name becomes part of a file name, as save_data does in save_data.save, so
    // separators and parent steps could otherwise lead out of the save folder. Empty names, a
    // leading dot and spaces are refused as well.
    for (const char* bad : {"", "../save", "a/b", ".hidden", "name with space"})
        EXPECT_EQ(Open(*games, bad).first, SavedGameRequestStatus::BadInputError) << bad;
    SnapshotMetadata notOpen{"save_data", "", 0, 0, false};
    // The name is fine, but this metadata was made by hand instead of coming from an open, which a
    // commit requires.
    EXPECT_EQ(Commit(*games, notOpen, "x"), SavedGameRequestStatus::BadInputError);
    games->FailNextOpen(SavedGameRequestStatus::TimeoutError);
    EXPECT_EQ(Open(*games, "save_data").first, SavedGameRequestStatus::TimeoutError);
    auto meta = Open(*games, "save_data").second;
    games->FailNextCommit(SavedGameRequestStatus::InternalError);
    EXPECT_EQ(Commit(*games, meta, "x"), SavedGameRequestStatus::InternalError);
    games->SignOut();
    // The sign-in check comes before the snapshot check: metadata from the earlier open now gives
    // AuthenticationError, not BadInputError.
    EXPECT_EQ(Commit(*games, meta, "x"), SavedGameRequestStatus::AuthenticationError);
}

TEST_F(GamesServiceTest, ConflictsAreResolvedByTheChosenRule)
{
    SignIn(*games);
    auto meta = Open(*games, "save_data").second;
    ASSERT_EQ(Commit(*games, meta, "here", 5000), SavedGameRequestStatus::Success);

    // The stored side has 5000 ms played in each case, so 9000 makes "there" the longer one and
    // 100 leaves "here" in front. UseOriginal keeps "here" even against 9000, and UseUnmerged
    // takes "there" even with 1.
    struct Case
    {
        ConflictStrategy strategy;
        int64_t otherPlayed;
        std::string kept;
    } cases[] = {
        {ConflictStrategy::UseLongestPlaytime, 9000, "there"},
        {ConflictStrategy::UseLongestPlaytime, 100, "here"},
        {ConflictStrategy::UseOriginal, 9000, "here"},
        {ConflictStrategy::UseUnmerged, 1, "there"},
    };
    for (auto& c : cases)
    {
        // Puts "here" back as the stored version, since the case before may have left "there" in
        // the slot.
        meta = Open(*games, "save_data").second;
        ASSERT_EQ(Commit(*games, meta, "here", 5000), SavedGameRequestStatus::Success);
        ASSERT_TRUE(games->InjectConflict("save_data", Bytes("there"), {"save_data", "other", c.otherPlayed, 1, false}));
        // The injected conflict waits for this open, which settles it by the given strategy; the
        // read then shows which side was kept.
        auto [status, opened] = Open(*games, "save_data", c.strategy);
        ASSERT_EQ(status, SavedGameRequestStatus::Success);
        EXPECT_EQ(Read(*games, opened).second, Bytes(c.kept)) << c.otherPlayed;
    }

    // The hook sees both versions and picks one.
    ASSERT_TRUE(games->InjectConflict("save_data", Bytes("theirs"), {"save_data", "other", 1, 1, false}));
    std::optional<SnapshotMetadata> opened;
    // The hook returns true to keep the first version and false to take the other. The last case
    // left "there" in the slot, 5 bytes against the 6 of "theirs", so 5 > 6 is false and "theirs"
    // is kept.
    games->OpenWithManualConflictResolution(
        "save_data", DataSource::ReadCacheOrNetwork,
        [](const SnapshotMetadata&, const std::vector<uint8_t>& mine, const SnapshotMetadata&,
           const std::vector<uint8_t>& theirs) { return mine.size() > theirs.size(); },
        [&](SavedGameRequestStatus, const SnapshotMetadata& m) { opened = m; });
    Frames(1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Read(*games, *opened).second, Bytes("theirs"));
}
