// Saving and loading the record: the full-record answer, the rebuild at sign-in, the cloud
// slot by login kind, receipts, settings and the playthrough reset.
#include <gtest/gtest.h>

#include "DataTestSupport.h"

namespace pj = platform::json;
using datatest::DataTest;
using datatest::Fixture;
using datatest::Json;
using datatest::ParseJson;
namespace sdk = platform::sdk;
using L = SettingData::kLOGIN_TYPE;

// Takes a player record through its whole cycle and checks both ends. Saved text lies in the
// preference store under "user"; GetSavedUserData turns it into a reply keyed by code, and
// SetUserData rebuilds the record in memory from that reply. Later saves write the record back to
// the store and, for some login kinds, to the cloud slot. Cloud work finishes only as frames run,
// so tests call Frames before they look at the slot or the callbacks. Store and games service keep
// their contents between loop cases, which is why loops clear them first.
class RecordStoreTest : public DataTest
{
protected:
    platform::PreferenceStore& prefs() { return platform::PreferenceStore::Get(); }
    // Reads a saved text into a record, so that checks can compare field values without regard to
    // spacing in the text.
    UserData ReadUser(const std::string& text) { return pj::ReadNew<UserData>(ParseJson(text)); }
};

TEST_F(RecordStoreTest, FullRecordAnswerForAnEmptyStore)
{
    // An empty text and the word "None" both stand for no saved record and must give the same
    // default answer.
    for (const char* stored : {"", "None"})
    {
        prefs().SetString("user", stored);
        const Json reply = ParseJson(dm().GetSavedUserData());
        EXPECT_EQ(reply["ITEM"], Json::object());
        // The four keys are present even with nothing in them, so a reader of the reply can look
        // each one up directly.
        EXPECT_EQ(reply["BULLYING_ITEM"], ParseJson(R"({"2": {}, "3": {}, "4": {}, "5": {}})"));
        EXPECT_EQ(reply["BEST_RECORD"], ParseJson(R"({"206": {"ITEM_CODE": 206, "TYPE": 2, "QTY": 0},
                                                      "205": {"ITEM_CODE": 205, "TYPE": 2, "QTY": 0},
                                                      "2": {"ITEM_CODE": 2, "TYPE": 1, "QTY": 0},
                                                      "3": {"ITEM_CODE": 3, "TYPE": 1, "QTY": 0},
                                                      "4": {"ITEM_CODE": 4, "TYPE": 1, "QTY": 0},
                                                      "5": {"ITEM_CODE": 5, "TYPE": 1, "QTY": 0},
                                                      "6": {"ITEM_CODE": 6, "TYPE": 1, "QTY": 0}})"));
        EXPECT_EQ(reply["DUTYMISSION"], ParseJson(R"({"1": {"INDEX": 1, "EDDT": 0, "AD_EDDT": 0, "OPEN": true},
                                                      "2": {"INDEX": 2, "EDDT": 0, "AD_EDDT": 0, "OPEN": false},
                                                      "3": {"INDEX": 3, "EDDT": 0, "AD_EDDT": 0, "OPEN": false}})"));
        EXPECT_EQ(reply["DAILY"], ParseJson(R"({"ATTENDANCE_DT": 0})"));
        // The tick is a string inside the reply; a plain number 0 would not compare equal here.
        EXPECT_EQ(reply["TICK"], ParseJson(R"({"LAST_TICK": "0"})"));
        EXPECT_FALSE(reply.contains("EQUIP"));
        EXPECT_FALSE(reply.contains("USED_GIFT"));
        EXPECT_FALSE(reply.contains("MISSION"));
        // The attendance time belongs only inside DAILY in this reply and must not appear at the
        // top level as well.
        EXPECT_FALSE(reply.contains("ATTENDANCE_DT"));
        EXPECT_TRUE(reply.contains("REMAIN_SEC"));
        std::vector<std::string> tail;
        for (auto it = reply.begin(); it != reply.end(); ++it) tail.push_back(it.key());
        // Keeps the last six keys in document order, which needs a reply of at least six.
        // REMAIN_SEC is present but not among them, so it has to come earlier.
        tail.erase(tail.begin(), tail.end() - 6);
        EXPECT_EQ(tail, (std::vector<std::string>{"DAILY", "TICK", "DUTYMISSION", "ITEM", "BULLYING_ITEM", "BEST_RECORD"}));
    }
}

TEST_F(RecordStoreTest, UnreadableSavedRecordAnswersADefaultRecordWithAnError)
{
    prefs().SetString("user", "{\"NAME\": ");
    // The capture has to be alive before the call below, since the error is logged while the saved
    // text is being read.
    testsupport::LogCapture log;
    const Json reply = ParseJson(dm().GetSavedUserData());
    EXPECT_EQ(reply["NAME"], "");
    EXPECT_TRUE(log.Contains("[ERROR!] saved record does not parse"));
}

TEST_F(RecordStoreTest, SavedItemsAnswerKeyedAndComeBack)
{
    prefs().SetString("user", R"({"ITEM": [{"ITEM_CODE": 200, "QTY": 50}, {"ITEM_CODE": 205, "QTY": 3}]})");
    const Json reply = ParseJson(dm().GetSavedUserData());
    // The saved list turns into an object keyed by item code, and DT appears as 0 because the
    // saved rows do not have it. The rebuild below turns it back into a list in the old order.
    EXPECT_EQ(reply["ITEM"], ParseJson(R"({"200": {"ITEM_CODE": 200, "QTY": 50, "DT": 0},
                                          "205": {"ITEM_CODE": 205, "QTY": 3, "DT": 0}})"));
    dm().SetUserData(reply, L::Guest);
    EXPECT_EQ(user().ITEM, (std::vector<ItemQtyData>{{200, 50}, {205, 3}}));
}

TEST_F(RecordStoreTest, SignInRebuildsAnEqualRecordFromTheFullRecordAnswer)
{
    LoadTables();
    const std::string saved = Fixture("rich_user.json");
    prefs().SetString("user", saved);
    const Json reply = ParseJson(dm().GetSavedUserData());
    // each duty mission keeps its own rewards, keyed by item code
    EXPECT_EQ(reply["DUTYMISSION"]["1"]["REWARD"].size(), 2u);
    EXPECT_EQ(reply["DUTYMISSION"]["2"]["REWARD"], ParseJson(R"({"202": {"ITEM_CODE": 202, "QTY": 4, "DT": 0, "UID": 0}})"));
    // A mission without rewards has no REWARD key at all, unlike ITEM, which stays as an empty
    // object in the answer for an empty store.
    EXPECT_FALSE(reply["DUTYMISSION"]["3"].contains("REWARD"));
    EXPECT_EQ(reply["EQUIP"], ParseJson(R"({"2": {"ITEM_CODE": 1001}, "3": {"ITEM_CODE": 0}})"));

    dm().SetUserData(reply, L::Google);
    const UserData expected = ReadUser(saved);
    // The indented texts are compared first because a mismatch then shows which lines differ; the
    // comparison below covers the records themselves.
    EXPECT_EQ(pj::Dump(pj::Write(user()), 1), pj::Dump(pj::Write(expected), 1));
    EXPECT_EQ(user(), expected);
    EXPECT_TRUE(AdsIgnored());  // the held ad-removal item
    EXPECT_EQ(dm().SettingData().LOGIN_TYPE, L::Google);
    // The login kind is written to its own settings entry at sign-in, as a number, even though the
    // record itself is not saved.
    EXPECT_EQ(ParseJson(prefs().GetString("SettingData"))["LOGIN_TYPE"], 1);
    EXPECT_EQ(prefs().GetString("user"), saved);  // not saved by the rebuild
}

TEST_F(RecordStoreTest, SignInClearsTheAdFlagWithoutAnAdRemovalItem)
{
    // The flag starts as true, so finding it false afterwards proves that sign-in wrote it and did
    // not just leave it alone.
    AdmobManager::Instance()->m_IsAdsIgnore = true;
    dm().SetUserData(ParseJson(dm().GetSavedUserData()), L::Guest);
    EXPECT_FALSE(AdsIgnored());
}

TEST_F(RecordStoreTest, NothingIsSavedWhileTheRecordIsRebuilt)
{
    LoadTables();
    // The favour of 30 is above the best record of 10 for the same character, which makes the
    // rebuild send a best-record request of its own. The reply to that request is what could cause
    // an early save.
    prefs().SetString("user", R"({"STORY": {"FAVOR": [{"INDEX": 2, "QTY": 30}]},
                                  "BEST_RECORD": [{"TYPE": 1, "ITEM_CODE": 2, "QTY": 10}]})");
    const std::string before = prefs().GetString("user");
    // With a cloud login, a stray save would also show up as a commit; a guest login would hide
    // it.
    dm().SettingData().LOGIN_TYPE = L::Google;
    // the request side applies and saves every reply it answers, nested ones included
    dm().SetUserData(ParseJson(dm().GetSavedUserData()), L::Google);
    EXPECT_EQ(RequestsOf("user", Constants::kAPI_TYPE_USER_BEST_RECORD).size(), 1u);
    Frames(4);
    EXPECT_EQ(prefs().GetString("user"), before);
    EXPECT_EQ(CloudCommits(), 0u);
    EXPECT_FALSE(CloudSlot());
    // The nested reply was applied in memory, raising 10 to 30, while the stored text still holds
    // the old value. The mission rows below are also new, as the stored text has none.
    EXPECT_EQ(user().BEST_RECORD.front().QTY, 30);
    EXPECT_EQ(user().MISSION.size(), 3u);
    // the next applied reply saves the whole rebuilt record
    dm().SaveUserDataLocal();
    EXPECT_EQ(ReadUser(prefs().GetString("user")), user());
}

TEST_F(RecordStoreTest, SignInKeepsGiftsChanceResultsMailsAndShares)
{
    LoadTables();
    prefs().SetString("user", Fixture("rich_user.json"));
    dm().SetUserData(ParseJson(dm().GetSavedUserData()), L::Guest);
    EXPECT_EQ(user().STORY.GIFT.size(), 2u);
    // The row with QTY 0 has to survive too: it records a failed chance, which is not the same as
    // having no row.
    EXPECT_EQ(user().STORY.CRITICAL, (std::vector<IndexQtyData>{{7, 1}, {9, 0}}));
    ASSERT_EQ(user().MAIL.size(), 1u);
    // This id is above 4294967295, the largest unsigned 32-bit value, so it comes back intact only
    // if the whole path carries 64 bits.
    EXPECT_EQ(user().MAIL[0].MAIL_ID, 9000000001);
    EXPECT_EQ(user().SHARE.size(), 2u);
}

TEST_F(RecordStoreTest, CloudSaveOnlyForTheCloudLoginKinds)
{
    struct Case
    {
        L type;
        bool cloud;
    } cases[] = {{L::None, false},  {L::Google, true}, {L::Facebook, false}, {L::Twitter, false},
                 {L::Guest, false}, {L::Apple, true},  {L::GameCenter, true}};
    for (const Case& c : cases)
    {
        // Store, call log and slot are emptied for every case; otherwise a save made under one
        // login kind would count for the next.
        prefs().DeleteAll();
        games->ClearCalls();
        ClearCloudSlot();
        SignInWith(R"({"NAME": "Mira"})");
        dm().SettingData().LOGIN_TYPE = c.type;
        dm().SaveGPGS();
        Frames(4);
        // For the other login kinds SaveGPGS does nothing at all: not even the local copy is
        // written.
        EXPECT_EQ(prefs().HasKey("user"), c.cloud) << LoginTypeName(c.type);
        EXPECT_EQ(CloudCommits(), c.cloud ? 1u : 0u) << LoginTypeName(c.type);
        EXPECT_EQ(CloudSlot().has_value(), c.cloud) << LoginTypeName(c.type);
        if (c.cloud)
        {
            EXPECT_EQ(CloudSlot(), prefs().GetString("user"));
        }
    }
}

TEST_F(RecordStoreTest, AccountLinkSaveForGoogleAndAppleOnly)
{
    // Game Center is left out here although SaveGPGS does save to the cloud for it, so the two
    // saves keep different lists of login kinds.
    struct Case
    {
        L type;
        bool cloud;
    } cases[] = {{L::Google, true}, {L::Apple, true}, {L::GameCenter, false}, {L::Guest, false}};
    for (const Case& c : cases)
    {
        // The cloud slot needs no clearing in this loop, because each commit made here is set to
        // fail and leaves it empty.
        prefs().DeleteAll();
        games->ClearCalls();
        SignInWith("{}");
        dm().SettingData().LOGIN_TYPE = c.type;
        // the callback runs whether the save worked or not: this one fails at the games service
        if (c.cloud) games->FailNextCommit(sdk::SavedGameRequestStatus::InternalError);
        int callbacks = 0;
        dm().SaveGPGSForAccountLink([&] { ++callbacks; });
        // without a cloud save the callback runs at once; with one, once the slot has answered
        EXPECT_EQ(callbacks, c.cloud ? 0 : 1) << LoginTypeName(c.type);
        Frames(4);
        EXPECT_EQ(callbacks, 1) << LoginTypeName(c.type);
        EXPECT_EQ(CloudCommits(), c.cloud ? 1u : 0u) << LoginTypeName(c.type);
        EXPECT_FALSE(CloudSlot()) << LoginTypeName(c.type);
        // The local copy is written even though the commit failed, so a failed cloud save does not
        // cost the local one.
        EXPECT_EQ(prefs().HasKey("user"), c.cloud);
    }
}

TEST_F(RecordStoreTest, CloudLoadReplacesTheRecordOnlyWithAReadableText)
{
    SignInWith(R"({"NAME": "local"})");
    // This text is not a record and differs from the one in memory, so any write to the store
    // during a failed load would be noticed.
    prefs().SetString("user", "local-save");
    // what the games service answers: nothing, a refusal while signed out, or a slot that is no record
    struct Case
    {
        const char* name;
        bool signedIn;
        // The signed-out case has a readable record in its slot, so its failure can only come from
        // the sign-in state and not from the text.
        std::optional<std::string> slot;
    } cases[] = {{"slot never written", true, std::nullopt},
                 {"signed out", false, std::string("{\"NAME\": \"cloud\"}")},
                 {"truncated", true, std::string("{\"NAME\": ")},
                 {"not a record", true, std::string("[1, 2]")}};
    for (const Case& c : cases)
    {
        ClearCloudSlot();
        if (c.slot) WriteCloudSlot(*c.slot);
        games->SetSignedIn(c.signedIn);
        // An optional tells a callback that never ran from one that reported false.
        std::optional<bool> result;
        dm().LoadGPGS([&](bool ok) { result = ok; });
        Frames(4);
        EXPECT_EQ(result, std::optional<bool>(false)) << c.name;
        EXPECT_EQ(user().NAME, "local");
        EXPECT_EQ(prefs().GetString("user"), "local-save");
    }
    games->SetSignedIn(true);
    const std::string cloudText = R"({"NAME": "cloud", "ITEM": [{"ITEM_CODE": 200, "QTY": 9}]})";
    WriteCloudSlot(cloudText);
    std::optional<bool> result;
    dm().LoadGPGS([&](bool ok) { result = ok; });
    Frames(4);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(user().NAME, "cloud");
    EXPECT_EQ(dm().GetItemQty(200), 9);
    // The store takes over the cloud text exactly as it was, and the record in memory is replaced
    // along with it.
    EXPECT_EQ(prefs().GetString("user"), cloudText);

    std::vector<bool> checks;
    for (const Case& c : {Case{"empty", true, std::nullopt}, Case{"signed out", false, std::string("{}")},
                          Case{"a record", true, std::string("{}")}})
    {
        ClearCloudSlot();
        if (c.slot) WriteCloudSlot(*c.slot);
        games->SetSignedIn(c.signedIn);
        dm().CheckGPGSData([&](bool ok) { checks.push_back(ok); });
        Frames(4);
    }
    // One entry per call, in order: no slot, a slot that cannot be reached while signed out, and a
    // slot with a text. Even "{}" counts as data.
    EXPECT_EQ(checks, (std::vector<bool>{false, false, true}));
}

TEST_F(RecordStoreTest, ReceiptsAreStoredOnce)
{
    SignInWith("{}");
    dm().SettingData().LOGIN_TYPE = L::Google;
    dm().AddReceipt("pkg.starter");
    EXPECT_TRUE(dm().CheckReceipt("pkg.starter"));
    Frames(4);
    EXPECT_EQ(CloudCommits(), 1u);
    EXPECT_EQ(CloudSlot(), prefs().GetString("user"));
    // The marker replaces the saved record, so a second save would overwrite it and be seen.
    prefs().SetString("user", "marker");
    dm().AddReceipt("pkg.starter");
    Frames(4);
    // Adding a known receipt changes nothing: one entry in the list, no second commit and no local
    // write.
    EXPECT_EQ(user().RECEIPT.size(), 1u);
    EXPECT_EQ(CloudCommits(), 1u);
    EXPECT_EQ(prefs().GetString("user"), "marker");
    EXPECT_FALSE(dm().CheckReceipt("pkg.other"));
}

TEST_F(RecordStoreTest, SettingsLoadDefaultsWhenAbsentEmptyOrBroken)
{
    for (const char* stored : {"", "{\"VIB\": "})
    {
        prefs().SetString("SettingData", stored);
        dm().LoadSettingData();
        // Unreadable settings fall back to a complete default object, with no error reaching the
        // caller.
        EXPECT_EQ(dm().SettingData(), SettingData{}) << stored;
    }
    prefs().SetString("SettingData", R"({"LOGIN_TYPE": 5, "BGM_VOLUME": 0.25})");
    dm().LoadSettingData();
    EXPECT_EQ(dm().SettingData().LOGIN_TYPE, L::Apple);
    EXPECT_FLOAT_EQ(dm().SettingData().BGM_VOLUME, 0.25f);
    // The stored text does not mention this field, so it keeps its default of true while the two
    // named fields are taken over.
    EXPECT_TRUE(dm().SettingData().NEED_SERVER_DATA);
    dm().SettingData().AGE = 3;
    dm().SaveSettingData();
    EXPECT_EQ(ParseJson(prefs().GetString("SettingData"))["AGE"], 3);
}

TEST_F(RecordStoreTest, FirstPlayRequestOnlyForAFreshRecord)
{
    LoadTables();
    auto firstPlays = [&] { return RequestsOf("user", Constants::kAPI_TYPE_USER_FIRSTPLAY).size(); };
    // Three situations must send nothing: no record, a record with a creation time, and a record
    // that already holds an item. The count is checked once, after all of them.
    dm().CheckFirstPlaying();  // no record
    SignInWith(R"({"CREATE_DT": 5})");
    dm().CheckFirstPlaying();
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 202, "QTY": 1}]})");
    dm().CheckFirstPlaying();
    EXPECT_EQ(firstPlays(), 0u);
    SignInWith("{}");
    dm().CheckFirstPlaying();
    EXPECT_EQ(firstPlays(), 1u);
    // the answer starts the record: its creation time and the first strength, saved
    EXPECT_NE(user().CREATE_DT, 0);
    // The first strength comes from a table value, which is why the tables are loaded at the
    // start.
    EXPECT_EQ(dm().GetItemQty(static_cast<int>(kITEM::STRENGTH)), TableManager::Instance()->GetValue(30036));
    EXPECT_EQ(ReadUser(SavedUser()), user());
    dm().CheckFirstPlaying();  // now created: no second request
    EXPECT_EQ(firstPlays(), 1u);
}

TEST_F(RecordStoreTest, ServerDataTakesTheVersionOfThisAppAndTheNoticesOfTheLanguage)
{
    dm().SetServerData(ParseJson(R"({"DT": 5, "OPEN_POPUP_BANNER": "b",
        "PLATFORM": {"AOS": {"ESSENTIAL_VERSION": 2, "URL": "https://example.invalid/app",
                             "VERSION": [{"VERSION_CODE": 2, "SERVER_VERSION": 20}, {"VERSION_CODE": 1, "SERVER_VERSION": 10, "BUNDLE_VERSION": 3},
                                         {"VERSION_CODE": 1, "SERVER_VERSION": 11}]}},
        "NOTICE": {"Korean": [{"APP_EVENT": "k"}], "English": {"a": {"APP_EVENT": "e1"}, "b": {"APP_EVENT": "e2", "STDT": 4}}}})"));
    const ServerData& s = dm().ServerData();
    EXPECT_EQ(s.DT, 5);
    EXPECT_EQ(s.OPEN_POPUP_BANNER, "b");
    EXPECT_EQ(s.ESSENTIAL_VERSION, 2);
    EXPECT_EQ(s.URL, "https://example.invalid/app");
    // Two rows carry version code 1 and the first one wins: server version 10 with bundle 3, not
    // 11. The row for code 2 comes earlier in the list but is passed over.
    EXPECT_EQ(s.VERSION.SERVER_VERSION, 10);
    EXPECT_EQ(s.VERSION.BUNDLE_VERSION, 3);
    // The English notices are an object with keys where the Korean ones are a list; both shapes
    // are accepted, and here the values become a list in order. Two entries show that the Korean
    // list of one was not used.
    ASSERT_EQ(s.NOTICE.size(), 2u);
    EXPECT_EQ(s.NOTICE[1].STDT, 4);

    dm().SetServerData(ParseJson(R"({"REVIEW_VERSION": 1})"));  // no PLATFORM: only the top level
    EXPECT_EQ(dm().ServerData().REVIEW_VERSION, 1);
    // New server data replaces the old as a whole. The version and notices from the first call are
    // gone, not merged with the new answer.
    EXPECT_EQ(dm().ServerData().VERSION.SERVER_VERSION, 0);
    EXPECT_TRUE(dm().ServerData().NOTICE.empty());
}

// ---- new playthrough ----

TEST_F(RecordStoreTest, TendencyRecountFromCostumesGiftsAndInterrogationChoices)
{
    LoadTables();
    // Both tendencies start at 40 to show that they are counted anew and not added to. Codes 7777
    // and 8888, choice 999 and the choice made in episode 10 contribute nothing.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 205, "QTY": 40}, {"ITEM_CODE": 206, "QTY": 40}, {"ITEM_CODE": 1001, "QTY": 2},
                            {"ITEM_CODE": 1002, "QTY": 1}, {"ITEM_CODE": 7777, "QTY": 1}],
                   "USED_GIFT": [{"ITEM_CODE": 2001, "QTY": 3}, {"ITEM_CODE": 2003, "QTY": 2}, {"ITEM_CODE": 8888, "QTY": 5}],
                   "STORY": {"CLEAR": [{"INDEX": 40, "SELECT": [501, 502, 999]}, {"INDEX": 10, "SELECT": [10]}]}})");
    testsupport::LogCapture log;
    dm().ClearGame();
    // 205: costume 1001 once (5) + gift 2001 x3 (2 each) + choice 501 (4)
    EXPECT_EQ(dm().GetItemQty(205), 5 + 6 + 4);
    // 206: costume 1002 once (3) + gift 2003 x2 (4 each); choice 502's first reward is a favour
    EXPECT_EQ(dm().GetItemQty(206), 3 + 8);
    EXPECT_TRUE(log.Contains("[WARN] MORE THAN ONR REWARD DATA"));
    EXPECT_EQ(ReadUser(SavedUser()), user());
}

TEST_F(RecordStoreTest, TendencyRecountCreatesNoTendencyRows)
{
    LoadTables();
    // The costume and gifts would add to a tendency, but the record has no row for one, so the
    // recount has nowhere to write and ITEM keeps its single row.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 1001, "QTY": 1}], "USED_GIFT": [{"ITEM_CODE": 2001, "QTY": 3}]})");
    dm().ResetGame();
    EXPECT_EQ(user().ITEM.size(), 1u);
    EXPECT_FALSE(platform::PreferenceStore::Get().HasKey("user"));  // reset alone does not save
}

TEST_F(RecordStoreTest, NewPlaythroughKeepsInterrogationAndPhoneProgressAndRecountsFavour)
{
    LoadTables();
    // The favours of 99 are meant to vanish: they must be replaced by what can be counted again
    // from costumes, gifts and the choices that remain.
    SignInWith(R"({"ITEM": [{"ITEM_CODE": 1001, "QTY": 2}], "USED_GIFT": [{"ITEM_CODE": 2001, "QTY": 3}],
                   "STORY": {"ROUND": 1, "SCENE_NUMBER": 24, "needSubEvent": true,
                             "CLEAR": [{"INDEX": 10}, {"INDEX": 40, "SELECT": [502]}, {"INDEX": 12}, {"INDEX": 50}, {"INDEX": 41, "SELECT": [504]}],
                             "PURCHASE_STORY": [{"INDEX": 11}, {"INDEX": 40}],
                             "FAVOR": [{"INDEX": 2, "QTY": 99}, {"INDEX": 3, "QTY": 99}, {"INDEX": 6, "QTY": 99}],
                             "CHECKED_LIST": [{"INDEX": 10, "TORF": true}], "PURCHASE_SELECT": [{"INDEX": 8}]}})");
    dm().ClearGame();
    const StoryData& story = user().STORY;
    std::vector<int> clears;
    for (const auto& c : story.CLEAR) clears.push_back(c.INDEX);
    // Episodes 10 and 12 are dropped and the rest keep their order. Purchased stories follow the
    // same split below: 40 stays and 11 goes.
    EXPECT_EQ(clears, (std::vector<int>{40, 50, 41}));
    EXPECT_EQ(story.PURCHASE_STORY, (std::vector<IndexTimeData>{{40, 0}}));
    // character 2: costume 1001 once (7) + gift 2001 x3 (3 each) + choice 502 (6) + choice 504 for all four (2)
    EXPECT_EQ(dm().GetFavor(2), 7 + 9 + 6 + 2);
    EXPECT_EQ(dm().GetFavor(3), 2);
    EXPECT_EQ(dm().GetFavor(6), 0);  // not a main character: no share of the all-four reward
    EXPECT_EQ(story.SCENE_NUMBER, 0);
    EXPECT_FALSE(story.needSubEvent);
    // Clearing the game does not advance the round. The checked list and bought choices stay as
    // well, unlike the scene number and the pending sub-event flag.
    EXPECT_EQ(story.ROUND, 1);
    EXPECT_EQ(story.CHECKED_LIST.size(), 1u);
    EXPECT_EQ(story.PURCHASE_SELECT.size(), 1u);
}

TEST_F(RecordStoreTest, DataResetEmptiesTheNameAndSaves)
{
    LoadTables();
    SignInWith(R"({"NAME": "Mira", "STORY": {"SCENE_NUMBER": 4, "CLEAR": [{"INDEX": 10}]}})");
    dm().ResetData();
    EXPECT_EQ(user().NAME, "");
    EXPECT_TRUE(user().STORY.CLEAR.empty());
    // The emptied record has to be in the store as well, or the old name and progress would return
    // at the next load.
    EXPECT_EQ(ReadUser(SavedUser()), user());
}

TEST_F(RecordStoreTest, ResetsWithoutARecordDoNothing)
{
    // None of these calls may create a record when there is none; otherwise an empty one could end
    // up in the store.
    dm().ClearGame();
    dm().ResetData();
    dm().AddReceipt("x");
    EXPECT_FALSE(dm().UserData());
    EXPECT_FALSE(platform::PreferenceStore::Get().HasKey("user"));
}
