// The shop's offered rule, the store's purchase limits, the ad buttons' state tables and the
// offerwall's payout, over tables of this test's own and the SDK stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/FrameTestSupport.h"
#include "frame/TimeExtension.h"
#include "frame/UINetworkLoading.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/Offerwall.h"
#include "platform/sdk/Services.h"
#include "server/LocalServer.h"
#include "services/ServiceManagers.h"
#include "services/UIAdButtons.h"
#include "shell/ShopOffer.h"
#include "shell/UIShop.h"
#include "shell/UIShopSlots.h"
#include "support/ScriptBundle.h"

namespace
{
using Json = platform::json::Json;

// Checks which products the shop offers, how purchases are counted, how long retries wait, what
// state the ad buttons show and what the offerwall pays. The rows here replace the SHOP script,
// each set up for a different limit, and the fixture loads them before it signs in a guest. A test
// then sets the purchase log in IAPManager and the user's RECEIPT and ITEM lists, and asks the
// shop rules for their verdict. The offerwall tests add a local wall and run frames between
// opening it and reading the payouts. The managers are singletons, so the purchase log and the
// tables are cleared both before and after each test.
constexpr const char* kSHOP = R"([
 {"INDEX": 250, "ACTIVE": true, "AOS_ID": "pack.first", "TAB": 1, "MAX_PURCHASE": 1},
 {"INDEX": 251, "ACTIVE": true, "AOS_ID": "pack.second", "TAB": 1, "IF_INDEX": 250},
 {"INDEX": 202, "ACTIVE": true, "AOS_ID": "pin.daily", "TAB": 2, "DAILY_MAX_PURCHASE": 2},
 {"INDEX": 203, "ACTIVE": true, "AOS_ID": "noads", "TAB": 2, "MAX_PURCHASE": 1},
 {"INDEX": 205, "ACTIVE": true, "AOS_ID": "held.limit", "TAB": 2, "MAX_PURCHASE": 2, "PAYMENT": {"ITEM_CODE": 200, "QTY": 5}},
 {"INDEX": 206, "ACTIVE": false, "AOS_ID": "off", "TAB": 2}
])";

// Builds the state the shop rules read: preferences in a temporary folder, tables from scripts and
// a guest user.
class ShopServices : public frametest::FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Preferences point to the temporary folder before the saved user data is read, so a test
        // neither sees nor changes data from elsewhere.
        platform::PreferenceStore::Configure(m_Dir.Path());
        LocalServer::ClearOverrides();
        m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/server/Scripts", "Scripts/");
        // The replacement has to be in place before LoadDefaultBundles reads the scripts, and
        // Clear drops the tables of an earlier test first.
        m_Scripts.Replace("Scripts/SHOP", kSHOP);
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        Json saved;
        // A fatal failure in SetUp makes the test framework skip the test body, so the bodies may
        // use the user data without checking it for null.
        ASSERT_TRUE(platform::json::Parse(DataManager::Instance()->GetSavedUserData(), saved));
        DataManager::Instance()->SetUserData(saved, SettingData::kLOGIN_TYPE::Guest);
        ASSERT_NE(DataManager::Instance()->UserData(), nullptr);
        IAPManager::Instance()->Clear();
    }
    void TearDown() override
    {
        IAPManager::Instance()->Clear();
        TableManager::Instance()->Clear();
        platform::sdk::ResetServices();
        FrameTest::TearDown();
        // The store closes last, so it is still open while the base fixture is torn down.
        platform::PreferenceStore::Shutdown();
    }
    UserData& User() { return *DataManager::Instance()->UserData(); }
    // Dereferences without a check, so the index must be one of the rows in kSHOP.
    const ShopData& Row(int index) { return *TableManager::Instance()->GetShopData(index); }
    // Builds the time from local clock values because the daily limit follows the local day. With
    // UTC values the cases around midnight would depend on the machine's time zone.
    static int64_t LocalMs(int y, int mo, int d, int h, int mi)
    {
        return TimeExtension::ParseToEpoch(DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local));
    }
    testsupport::TempDir m_Dir;
    testsupport::ScriptBundle m_Scripts;
};

TEST_F(ShopServices, OneOfferedRuleForListsBuysPopupsAndTheIcon)
{
    // Noon is the moment of asking. 23:30 the day before is just 12.5 hours earlier, so a limit
    // over the last 24 hours would count it while the local calendar day does not.
    const int64_t noon = LocalMs(2027, 3, 5, 12, 0);
    const int64_t lateYesterday = LocalMs(2027, 3, 4, 23, 30);
    const int64_t earlyToday = LocalMs(2027, 3, 5, 0, 10);
    struct Case
    {
        const char* what;
        int index;
        std::vector<std::pair<std::string, int64_t>> logged;  // product id, purchase time
        std::vector<std::string> receipt;
        int heldOfIndex, held203;
        bool offered;
    };
    // Row 202 allows two a day: 00:10 and 12:00 today use both, while 23:30 yesterday and 12:00
    // today use one and leave it offered. Row 251 needs row 250 to be bought, and either the log
    // or RECEIPT proves that. Row 205 allows two held, so it is gone at 2 and offered at 1.
    const Case cases[] = {
        {"unbought, once-only", 250, {}, {}, 0, 0, true},
        {"once-only in RECEIPT (an earlier run)", 250, {}, {"pack.first"}, 0, 0, false},
        {"once-only logged this run", 250, {{"pack.first", noon}}, {}, 0, 0, false},
        {"prerequisite not bought", 251, {}, {}, 0, 0, false},
        {"prerequisite logged under its product id", 251, {{"pack.first", noon}}, {}, 0, 0, true},
        {"prerequisite kept in RECEIPT", 251, {}, {"pack.first"}, 0, 0, true},
        {"daily limit: two today", 202, {{"pin.daily", earlyToday}, {"pin.daily", noon}}, {}, 0, 0, false},
        {"daily limit: one before local midnight", 202, {{"pin.daily", lateYesterday}, {"pin.daily", noon}}, {}, 0, 0, true},
        {"ad removal held", 203, {}, {}, 0, 1, false},
        {"ad removal not held", 203, {}, {}, 0, 0, true},
        {"held up to the limit", 205, {}, {}, 2, 0, false},
        {"held below the limit", 205, {}, {}, 1, 0, true},
        {"inactive", 206, {}, {}, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        IAPManager::Instance()->Clear();
        int n = 0;
        // Each entry gets its own transaction id, t1, t2 and so on. A repeated id counts once, and
        // the two daily purchases would then look like one.
        for (const auto& [id, at] : c.logged) IAPManager::Instance()->AddReceipt(id, "t" + std::to_string(++n), at);
        User().RECEIPT = c.receipt;
        User().ITEM.clear();
        // The held count goes under the product's own index, not under the ITEM_CODE 200 that row
        // 205 names in PAYMENT. A count of zero adds no entry.
        if (c.heldOfIndex) User().ITEM.push_back(ItemQtyData{c.index, c.heldOfIndex});
        if (c.held203) User().ITEM.push_back(ItemQtyData{203, c.held203});
        EXPECT_EQ(ShopOffer::IsOffered(Row(c.index), noon), c.offered) << c.what;
    }
}

TEST_F(ShopServices, PurchaseLogCountsOnceAndGivesWayToReceipt)
{
    IAPManager* iap = IAPManager::Instance();
    iap->AddReceipt("pack.first", "tx", 10);
    // The same transaction id with a later time is one purchase, so the count stays at 1.
    iap->AddReceipt("pack.first", "tx", 20);  // delivered again
    iap->AddReceipt("", "ty", 30);             // no product: not logged
    EXPECT_EQ(iap->GetPurchasedCount("pack.first"), 1);
    EXPECT_EQ(iap->GetPurchasedCount(), 1);
    User().RECEIPT = {"pack.first"};
    // Once RECEIPT lists the product, its log entry no longer counts, so the same purchase is not
    // added up twice.
    EXPECT_EQ(iap->GetPurchasedCount("pack.first"), 0);
    EXPECT_FALSE(iap->IsValidProduct("pack.first", 1, 0, 0));
    // RECEIPT gives one purchase, which uses up a limit of 1 but not a limit of 2. Counting the
    // log entry as well would make two and fail this line.
    EXPECT_TRUE(iap->IsValidProduct("pack.first", 2, 0, 0));
    EXPECT_TRUE(iap->IsValidProduct("", 1, 1, 0));
}

TEST_F(ShopServices, FailedStartsAndLoadsWaitLongerUpToACap)
{
    struct Case
    {
        int failures;
        double store, ads;
    };
    // The wait is 2^(failures - 1) seconds: 3 failures give 4 and 6 give 32. At 7 the ads reach
    // their cap of 64 while the store stops at 60. The entry for 40 shows that the cap holds where
    // plain doubling would give 2^39.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 4, 4}, {6, 32, 32}, {7, 60, 64}, {40, 60, 64}};
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(IAPManager::StartBackoff(c.failures), c.store) << c.failures;
        EXPECT_DOUBLE_EQ(AdmobManager::LoadBackoff(c.failures), c.ads) << c.failures;
    }
}

TEST_F(ShopServices, AdButtonsStateTables)
{
    // One second in ticks of 100 nanoseconds. The end times are in ticks and the remaining time
    // comes back in seconds.
    constexpr int64_t s = 10000000;
    const int64_t now = 1000 * s;
    using L = UILobbyAD::AdBtnState;
    using R = UIRewardedAd::AD_State;
    struct Case
    {
        const char* what;
        int count;
        int64_t eddt;
        L lobby;
        R shop;
        int64_t remain;
    };
    // An end time of 0 means no cool-down was started, so the remaining time is 0 and not the
    // -1000 that subtracting now would give. After the end the value turns negative: one second
    // past gives -1. With no views left, both buttons are unavailable.
    const Case cases[] = {
        {"never watched", 5, 0, L::Default, R::AVAILABLE, 0},
        {"never watched, none left", 0, 0, L::Unable, R::NONAVAILABLE, 0},
        {"cooling down", 3, now + 90 * s, L::Counting, R::ONGOING, 90},
        {"the boundary tick: the lobby still counts, the shop is over", 3, now, L::Counting, R::AVAILABLE, 0},
        {"cool-down over", 3, now - s, L::Default, R::AVAILABLE, -1},
        {"cool-down over, none left", 0, now - s, L::Unable, R::NONAVAILABLE, -1},
    };
    for (const Case& c : cases)
    {
        // No case expects -99, so a StateFor that left its output unset would fail the checks.
        int64_t lobbyRemain = -99, shopRemain = -99;
        EXPECT_EQ(UILobbyAD::StateFor(c.count, c.eddt, now, &lobbyRemain), c.lobby) << c.what;
        EXPECT_EQ(UIRewardedAd::StateFor(c.count, c.eddt, now, &shopRemain), c.shop) << c.what;
        EXPECT_EQ(lobbyRemain, c.remain) << c.what;
        EXPECT_EQ(shopRemain, c.remain) << c.what;
    }
}

TEST_F(ShopServices, SlotLayoutAndBonusText)
{
    // The bonus is a share of the base amount, cut to a whole percent: 15 of 60 is 25, and 1 of 3
    // is 33.3 and becomes 33.
    EXPECT_EQ(UIShopItemSlot::BonusPercent("60 + 15"), 25);
    EXPECT_EQ(UIShopItemSlot::BonusPercent("3 + 1"), 33);
    // The text must have a space on both sides of the plus and a number in both places. A base of
    // 0 is turned down as well, since the share would divide by it.
    for (const char* bad : {"", "60+15", "0 + 5", "x + 5", "60 + ", "Patrol Calder Street"})
        EXPECT_EQ(UIShopItemSlot::BonusPercent(bad), std::nullopt) << bad;
    // Heights 256, 256, 200: centred on the previous slot, 20 apart.
    EXPECT_EQ(UIShop::PackagePositions({256, 256, 200}), (std::vector<float>{0, -276, -524}));
}

// Adds a connected offerwall to the shop fixture. The local wall is installed before the manager
// is initialized, so that the manager binds to it, and the three frames let the connection finish.
class Offerwall : public ShopServices
{
protected:
    void SetUp() override
    {
        ShopServices::SetUp();
        m_Wall = std::make_shared<platform::sdk::LocalOfferwall>();
        platform::sdk::SetOfferwall(m_Wall);
        TapjoyManager::Instance()->initialization("Offerwall_Android");
        Frames(3);
    }
    // Opens the wall; what the stand-in's next show earns is `earn`.
    void Open(int earn, std::vector<int>& paid)
    {
        m_Wall->EarnOnNextShow(earn);
        // The callback keeps a reference to paid, so the vector must outlive the frames in which
        // the payout can arrive.
        TapjoyManager::Instance()->ShowOfferwall([&paid](int amount) { paid.push_back(amount); });
    }
    std::shared_ptr<platform::sdk::LocalOfferwall> m_Wall;
};

TEST_F(Offerwall, PaysWhatWasSpentOnceAndNothingElse)
{
    std::vector<int> paid;
    Open(0, paid);
    Frames(10);
    EXPECT_TRUE(paid.empty()) << "closed without earning";

    // The wall earns 30, the manager spends the balance and the callback gets the amount spent. A
    // balance of 0 shows that the same 30 cannot be paid again.
    Open(30, paid);
    Frames(10);
    EXPECT_EQ(paid, (std::vector<int>{30}));
    EXPECT_EQ(m_Wall->Balance(), 0);

    paid.clear();
    // The 12 are earned but the spend fails: the caller gets nothing and the balance keeps the 12.
    m_Wall->FailNextSpend("the offerwall refused");
    Open(12, paid);
    Frames(10);
    EXPECT_TRUE(paid.empty()) << "a failed spend pays nothing";
    EXPECT_EQ(m_Wall->Balance(), 12);
    // The loading overlay must be gone after a failure too, or it would stay over the screen.
    EXPECT_FALSE(GameManager::Instance()->IsActive<UINetworkLoading>());
}

TEST_F(Offerwall, TwoOpensPayTheLatestCallerAndARestartBindsOnce)
{
    std::vector<int> first, second;
    m_Wall->SetContentAvailable(true);
    // No frame runs between the two calls, so the second opens while the first is unfinished and
    // its callback takes the first one's place.
    Open(0, first);
    Open(30, second);
    Frames(20);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<int>{30}));

    // A restart sets the manager up again on the same SDK: still one payout per balance.
    TapjoyManager::Instance()->initialization("Offerwall_Android");
    Frames(3);
    second.clear();
    // If the second initialization had added another set of handlers, this one balance of 30 could
    // be paid twice, and the vector would hold two entries.
    Open(30, second);
    Frames(20);
    EXPECT_EQ(second, (std::vector<int>{30}));
}
}  // namespace
