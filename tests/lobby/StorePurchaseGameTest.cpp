// Store purchases in the running game: the local server grants, the record keeps RECEIPT and the
// transaction in the grant's own write, then the store hears the confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "data/TableManager.h"
#include "game/GameSession.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/Store.h"
#include "services/ServiceManagers.h"

namespace
{
using gametest::Json;
using platform::sdk::PurchaseOutcome;

// The extra text is pasted in between ITEM and LOBBYCHARACTER, so it must be empty or whole fields
// that end with a comma; otherwise the record is no valid JSON.
std::string Record(const std::string& extra = "")
{
    return R"({"NAME": "Mina", "CREATE_DT": 1, "TUTORIAL_CLEAR": {"LOBBY_DT": 1},
               "ITEM": [{"ITEM_CODE": 202, "QTY": 10}, {"ITEM_CODE": 200, "QTY": 7}],)" + extra +
           R"( "LOBBYCHARACTER": [{"INDEX": 1, "CHARACTER": 2, "IS_NOWON": true, "IS_CHECKED": true}],
               "STORY": {"SCENE_NUMBER": 2, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1}]}})";
}

// An item that isn't in the list counts as 0.
int Held(const Json& user, int code)
{
    for (const Json& i : user["ITEM"])
        if (i.value("ITEM_CODE", 0) == code) return i.value("QTY", 0);
    return 0;
}
// A missing field is simply false: the plain record has no RECEIPT until something is bought.
bool Lists(const Json& user, const char* field, const std::string& value)
{
    if (!user.contains(field)) return false;
    for (const Json& v : user[field])
        if (v.is_string() && v.get<std::string>() == value) return true;
    return false;
}

class StorePurchaseGame : public gametest::GameSession
{
protected:
    // The store and the record have to be in place before the lobby starts. Purchases need an
    // initialised IAPManager, hence the wait of up to 5 s.
    void Start(const std::string& record)
    {
        platform::sdk::SetStore(m_Store);
        SaveReturningGuest(record);
        StartIntoLobby();
        ASSERT_TRUE(RunUntil([] { return IAPManager::Instance()->IsInitialized(); }, 5));
    }
    // Declared before the store because members are built in this order and the store's path comes
    // from this folder.
    testsupport::TempDir m_Pending;
    std::shared_ptr<platform::sdk::LocalStore> m_Store =
        std::make_shared<platform::sdk::LocalStore>(m_Pending.Path() + "/pending.json");
};

TEST_F(StorePurchaseGame, PackageIsGrantedSavedThenConfirmedAndACancelChangesNothing)
{
    // Outcomes are used up in the order scripted: the package succeeds, the second purchase is
    // cancelled.
    m_Store->ScriptPurchase({PurchaseOutcome::Success});
    m_Store->ScriptPurchase({PurchaseOutcome::Cancel});
    Start(Record());
    const ShopData* package = TableManager::Instance()->GetShopData(250);
    ASSERT_NE(package, nullptr);
    ASSERT_TRUE(IAPManager::Instance()->Purchase(*package));
    // Confirmation is the last step, so once it is seen the saved record must already hold the
    // items, the receipt and the transaction.
    ASSERT_TRUE(RunUntil([&] { return !m_Store->Confirmed().empty(); }, 5));
    Json saved = SavedUser();
    EXPECT_EQ(Held(saved, 200), 7 + 100);
    EXPECT_TRUE(Lists(saved, "RECEIPT", package->AOS_ID));
    EXPECT_TRUE(Lists(saved, "GRANTED_TRANSACTION", m_Store->Confirmed().front()));
    EXPECT_TRUE(m_Store->Unconfirmed().empty());
    EXPECT_FALSE(IAPManager::Instance()->IsValidProduct(package->AOS_ID, package->MAX_PURCHASE, 0, 0));

    ASSERT_TRUE(IAPManager::Instance()->Purchase(*TableManager::Instance()->GetShopData(6100)));
    // A cancel gives no event to wait for, so a fixed number of frames passes before the record is
    // read again.
    Frames(30);
    saved = SavedUser();
    EXPECT_EQ(Held(saved, 200), 7 + 100) << "a cancelled purchase grants nothing";
    EXPECT_FALSE(Lists(saved, "RECEIPT", "demo.pin.60"));
    EXPECT_EQ(m_Store->Confirmed().size(), 1u);
}

TEST_F(StorePurchaseGame, AGrantedPurchaseDeliveredAgainIsOnlyConfirmed)
{
    // The game stopped after the grant was saved but before the store heard the confirmation.
    std::ofstream(m_Pending.Path() + "/pending.json")
        << R"([{"productId": "demo.package.starter", "transactionId": "LOCAL-1", "purchaseDateMs": 5}])";
    // LOCAL-1 stands both in the pending file and in GRANTED_TRANSACTION. That match is what keeps
    // item 200 at 7 while the store still gets its confirmation.
    Start(Record(R"( "RECEIPT": ["demo.package.starter"], "GRANTED_TRANSACTION": ["LOCAL-1"],)"));
    ASSERT_TRUE(RunUntil([&] { return !m_Store->Confirmed().empty(); }, 5));
    const Json saved = SavedUser();
    EXPECT_EQ(Held(saved, 200), 7) << "granted once only";
    EXPECT_TRUE(m_Store->Unconfirmed().empty());
}
}  // namespace
