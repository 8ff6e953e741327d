// The navigation badges and the package rows' validity over tables of this test's own.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/FrameTestSupport.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyNav.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "server/LocalServer.h"
#include "services/ServiceManagers.h"
#include "support/ScriptBundle.h"

namespace
{
using Json = platform::json::Json;

// Main episodes of scenes 0 and 1; two interrogation episodes of character 2 opened by scene 1;
// a call of character 3 behind a tendency record and one behind a favour record.
constexpr const char* kDIRECTIONS = R"([
  {"INDEX": 100, "DIRECTION_FILE": "MAIN_EPISODE_100", "SCENE_NUMBER": {"CURRENT": 0, "NEXT": 1}, "TYPE": 0},
  {"INDEX": 101, "DIRECTION_FILE": "MAIN_EPISODE_101", "SCENE_NUMBER": {"CURRENT": 1, "NEXT": 2}, "TYPE": 1},
  {"INDEX": 301, "DIRECTION_FILE": "INTERRO_EPISODE_101", "SCENE_NUMBER": {"CURRENT": 0, "NEXT": 0}, "TYPE": 4,
   "IF": [{"NEED_TYPE": 3, "NEED_INDEX": 1, "NEED_QTY": 0}]},
  {"INDEX": 302, "DIRECTION_FILE": "INTERRO_EPISODE_102", "SCENE_NUMBER": {"CURRENT": 0, "NEXT": 0}, "TYPE": 4,
   "IF": [{"NEED_TYPE": 3, "NEED_INDEX": 1, "NEED_QTY": 0}]},
  {"INDEX": 401, "DIRECTION_FILE": "CALL_EPISODE_201", "SCENE_NUMBER": {"CURRENT": 0, "NEXT": 0}, "TYPE": 5,
   "IF": [{"NEED_TYPE": 2, "NEED_INDEX": 205, "NEED_QTY": 3}]},
  {"INDEX": 402, "DIRECTION_FILE": "CALL_EPISODE_202", "SCENE_NUMBER": {"CURRENT": 0, "NEXT": 0}, "TYPE": 5,
   "IF": [{"NEED_TYPE": 1, "NEED_INDEX": 3, "NEED_QTY": 5}]}
])";
// Character 2 is open from the start, and character 3 opens with scene 1, which is episode 101 in
// the table above.
constexpr const char* kCHARACTERS = R"([
  {"INDEX": 1, "CHARACTER": 2, "OPEN_NUMBER": 0}, {"INDEX": 2, "CHARACTER": 3, "OPEN_NUMBER": 1}
])";

// The cases change the live user data and call the static rules directly, without opening a lobby.
// The managers are singletons, so SetUp and TearDown both clear what they hold.
class LobbyBadges : public frametest::FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The fixture is created anew for each test, so the preferences start from a folder of
        // their own and not from an earlier test's save.
        platform::PreferenceStore::Configure(m_Dir.Path());
        LocalServer::ClearOverrides();
        m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/server/Scripts", "Scripts/");
        // Replaces two scripts of the fixture folder, so this has to follow AddFolder and come
        // before the tables are loaded. The other tables keep the folder's rows.
        m_Scripts.Replace("Scripts/DIRECTION_SEQ", kDIRECTIONS);
        m_Scripts.Replace("Scripts/CHARACTER_SETTING", kCHARACTERS);
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        Json saved;
        // Nothing has been saved in the new folder yet, so this is the record a player starts
        // with. If it does not parse, the assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(platform::json::Parse(DataManager::Instance()->GetSavedUserData(), saved));
        DataManager::Instance()->SetUserData(saved, SettingData::kLOGIN_TYPE::Guest);
        ASSERT_NE(DataManager::Instance()->UserData(), nullptr);
        IAPManager::Instance()->Clear();
    }
    void TearDown() override
    {
        IAPManager::Instance()->Clear();
        TableManager::Instance()->Clear();
        FrameTest::TearDown();
        // Shut down while m_Dir still exists, since the fixture's members are destroyed after
        // TearDown.
        platform::PreferenceStore::Shutdown();
    }
    // Dereferences without a check; SetUp has already asserted that the user data is there.
    UserData& User() { return *DataManager::Instance()->UserData(); }
    testsupport::TempDir m_Dir;
    testsupport::ScriptBundle m_Scripts;
};

RewardGetData Read(int index) { return RewardGetData{index, true}; }
IndexTimeData Entry(int index) { return IndexTimeData{index, 1}; }

TEST_F(LobbyBadges, BuyableInterrogationNeedsItsSceneTheEpisodeBeforeAndNoPurchase)
{
    struct Case
    {
        const char* what;
        std::vector<int> read, bought, cleared;
        bool on;
    };
    // Episodes 301 and 302 both ask for scene 1, so reading 101 opens both and their order decides
    // the rest. With 301 bought but not cleared, 301 is no longer for sale and 302 still waits, so
    // the badge is off.
    const Case cases[] = {
        {"scene 1 not read", {100}, {}, {}, false},
        {"scene 1 read: the first episode is buyable", {100, 101}, {}, {}, true},
        {"first bought, not cleared: the second is out of reach", {101}, {301}, {}, false},
        {"first cleared: the second is buyable", {101}, {301}, {301}, true},
        {"both bought", {101}, {301, 302}, {301}, false},
    };
    for (const Case& c : cases)
    {
        // The user data lasts through the whole loop, so the three lists are emptied before the
        // case fills them.
        StoryData& s = User().STORY;
        s.CHECKED_LIST.clear();
        s.PURCHASE_STORY.clear();
        s.CLEAR.clear();
        for (int i : c.read) s.CHECKED_LIST.push_back(Read(i));
        for (int i : c.bought) s.PURCHASE_STORY.push_back(Entry(i));
        for (int i : c.cleared) s.CLEAR.push_back(UserClearData{i, 1, 0, {}});
        EXPECT_EQ(UILobbyNav::HasBuyableInterrogation(User()), c.on) << c.what;
    }
}

TEST_F(LobbyBadges, UncheckedCallNeedsItsBestRecord)
{
    struct Case
    {
        const char* what;
        std::vector<BestQtyData> best;
        std::vector<int> checked;
        bool on;
    };
    // A best record is {kind, index, quantity} and must match a call's need in all three: {2, 205,
    // 3} just meets call 401, while {2, 3, 9} has the index of call 402 but the wrong kind. Once
    // 401 is checked the badge goes off, as 402 has no record of its own.
    const Case cases[] = {
        {"no best record at all", {}, {}, false},
        {"lawful best below the need", {{2, 205, 2}}, {}, false},
        {"lawful best reached", {{2, 205, 3}}, {}, true},
        {"reached but already checked", {{2, 205, 3}}, {401}, false},
        {"a favour record of the wrong kind does not count", {{2, 3, 9}}, {}, false},
        {"favour of character 3 reached", {{1, 3, 5}}, {}, true},
    };
    for (const Case& c : cases)
    {
        User().BEST_RECORD = c.best;
        User().STORY.CHECKED_CALL.clear();
        for (int i : c.checked) User().STORY.CHECKED_CALL.push_back(Entry(i));
        EXPECT_EQ(UILobbyNav::HasUncheckedCall(User()), c.on) << c.what;
    }
}

TEST_F(LobbyBadges, NewCharacterTreatsOpenNumberZeroAsUnlocked)
{
    auto listed = [](std::vector<int> codes) {
        std::vector<CharacterSettingData> out;
        // The first value follows the table above, where character 2 has INDEX 1 and character 3
        // has INDEX 2. The first code listed is the one that is on.
        for (int c : codes) out.push_back(CharacterSettingData{c - 1, c, 0, c == codes.front(), true});
        return out;
    };
    struct Case
    {
        const char* what;
        std::vector<int> list, read;
        bool on;
    };
    // The badge is on when a character is open but not yet listed. In the second case 2 is listed
    // and 3 still waits for episode 101, so nothing is new; reading 101 turns it on.
    const Case cases[] = {
        {"empty list, nothing read: character 2 needs no episode", {}, {}, true},
        {"character 2 listed, scene 1 not read", {2}, {100}, false},
        {"scene 1 read: character 3 is new", {2}, {100, 101}, true},
        {"both listed", {2, 3}, {101}, false},
    };
    for (const Case& c : cases)
    {
        User().LOBBYCHARACTER = c.list.empty() ? std::vector<CharacterSettingData>{} : listed(c.list);
        User().STORY.CHECKED_LIST.clear();
        for (int i : c.read) User().STORY.CHECKED_LIST.push_back(Read(i));
        EXPECT_EQ(UILobbyNav::HasNewCharacter(User()), c.on) << c.what;
    }
}

TEST_F(LobbyBadges, PackageRowValidityInItsOrder)
{
    // `max` of 0 means no purchase limit and `ifIndex` of 0 means no prerequisite, so row(0, 0) is
    // valid whatever was bought.
    auto row = [](int max, int ifIndex) {
        ShopData r;
        r.INDEX = 259;
        r.ACTIVE = true;
        r.AOS_ID = "demo.ap.300";
        r.MAX_PURCHASE = max;
        r.IF_INDEX = ifIndex;
        return r;
    };
    struct Case
    {
        const char* what;
        ShopData row;
        int held;
        bool receipt;
        std::vector<std::string> purchased;
        bool valid;
    };
    // With a limit of 1, any one of three sources closes the row: the quantity held, a receipt in
    // the user data, or a purchase known to the store manager. The prerequisite is given as shop
    // row 600 but matched by that row's product id, so "pin_pack_300" opens the row and "600" does
    // not.
    const Case cases[] = {
        {"no limit, no prerequisite", row(0, 0), 0, false, {}, true},
        {"no limit: a receipt does not matter", row(0, 0), 0, true, {}, true},
        {"held up to the limit", row(1, 0), 1, false, {}, false},
        {"bought before (receipt)", row(1, 0), 0, true, {}, false},
        {"the store's own limit", row(1, 0), 0, false, {"demo.ap.300"}, false},
        {"prerequisite not bought", row(0, 600), 0, false, {}, false},
        {"prerequisite bought (its product id)", row(0, 600), 0, false, {"pin_pack_300"}, true},
        {"a decimal index is no product id", row(0, 600), 0, false, {"600"}, false},
    };
    for (const Case& c : cases)
    {
        User().ITEM.clear();
        // Purchases of the row are counted as an item whose code is the row's INDEX, 259.
        if (c.held) User().ITEM.push_back(ItemQtyData{259, c.held});
        User().RECEIPT.clear();
        if (c.receipt) User().RECEIPT.push_back("demo.ap.300");
        IAPManager::Instance()->Clear();
        // These go to the store manager, apart from the user's own RECEIPT list above, so a case
        // can set either one alone.
        for (const std::string& id : c.purchased) IAPManager::Instance()->AddReceipt(id, "t", 1);
        EXPECT_EQ(UILobby::IsValidProduct(c.row), c.valid) << c.what;
    }
}
}  // namespace
