/*
 * Follows purchases through a LocalStore: a catalogue is loaded, Initialize takes the wanted
 * products and a listener, and InitiatePurchase leads on a later frame to processing, a failure or
 * a deferral. The result of processing decides what follows: Complete ends the purchase, while
 * Pending keeps it on disk until ConfirmPendingPurchase, and a newly started store delivers it
 * again. Creating a second store in the same test therefore plays the next start of the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SdkFixture.h"

using namespace platform::sdk;

namespace
{
// The first product gives its price as a string along with a ready price text; the second gives a
// number and no text, so both ways of writing a price are covered.
const char* kCatalogue = R"([
  {"id": "pkg_starter", "title": "Starter pack", "price": "4.99", "currency": "USD", "priceText": "$4.99"},
  {"id": "pin_100", "title": "100 pins", "price": 0.99, "currency": "EUR"}
])";

class StoreTest : public SdkTest
{
protected:
    // A store start as the purchase wrapper does it; `answer` decides what processing returns.
    std::shared_ptr<LocalStore> Start(PurchaseProcessingResult answer = PurchaseProcessingResult::Pending)
    {
        auto store = std::make_shared<LocalStore>();
        EXPECT_TRUE(store->LoadCatalogueText(kCatalogue));
        StoreListener l;
        l.onInitialized = [this] { initialized = true; };
        l.onInitializeFailed = [this](InitializationFailureReason r, const std::string&) { initFailure = r; };
        // The event is recorded before the answer is given, so a test sees the delivery whichever
        // result it chose. The answer is captured by value because purchases are also processed
        // after Start has returned.
        l.processPurchase = [this, answer](const PurchaseEvent& e) {
            delivered.push_back(e);
            return answer;
        };
        l.onPurchaseFailed = [this](const Product&, const PurchaseFailureDescription& d) { failures.push_back(d); };
        l.onDeferred = [this](const Product& p) { deferred.push_back(p.definition.id); };
        // The last product is missing from the catalogue on purpose: it stays known to the store
        // but cannot be bought.
        store->Initialize({{"pkg_starter", "", ProductType::Consumable},
                           {"pin_100", "", ProductType::Consumable},
                           {"not_in_store", "", ProductType::Consumable}},
                          l);
        // Runs the start to its end, including the delivery of purchases left by an earlier store.
        // The restart tests rely on both having happened on return.
        Frames(2);
        return store;
    }
    // These records belong to the fixture, not to a store, and carry over from one Start to the
    // next. That is why tests clear the deliveries before starting a second store.
    bool initialized = false;
    std::optional<InitializationFailureReason> initFailure;
    std::vector<PurchaseEvent> delivered;
    std::vector<PurchaseFailureDescription> failures;
    std::vector<std::string> deferred;
};
}  // namespace

TEST_F(StoreTest, ProductsCarryTheCataloguePrices)
{
    auto store = Start();
    ASSERT_TRUE(initialized);
    auto starter = store->WithId("pkg_starter");
    ASSERT_TRUE(starter);
    EXPECT_TRUE(starter->availableToPurchase);
    EXPECT_EQ(starter->metadata.localizedPriceString, "$4.99");
    EXPECT_EQ(starter->metadata.localizedPriceDecimal, "4.99");
    EXPECT_DOUBLE_EQ(starter->metadata.localizedPrice, 4.99);
    EXPECT_EQ(starter->metadata.isoCurrencyCode, "USD");
    // With no priceText in the catalogue, the text is made from the currency and the amount: EUR
    // and 0.99 give "EUR 0.99".
    EXPECT_EQ(store->WithId("pin_100")->metadata.localizedPriceString, "EUR 0.99");
    EXPECT_FALSE(store->WithId("not_in_store")->availableToPurchase);

    std::string why;
    // A price that is a string but not a number makes the load fail, and the reason is written to
    // the optional second argument.
    EXPECT_FALSE(store->LoadCatalogueText(R"([{"id": "x", "price": "free"}])", &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(StoreTest, AnUnconfirmedPurchaseComesAgainAfterARestartUntilConfirmed)
{
    auto store = Start();
    ASSERT_TRUE(store->InitiatePurchase("pkg_starter", "payload"));
    // Nothing is delivered from inside InitiatePurchase; the event waits for the next frame.
    EXPECT_TRUE(delivered.empty());
    Frames(1);
    ASSERT_EQ(delivered.size(), 1u);
    std::string transaction = delivered[0].transactionId;
    EXPECT_FALSE(transaction.empty());
    EXPECT_GT(delivered[0].purchaseDateMs, 0);

    // The game quit before it confirmed.
    delivered.clear();
    // The new store starts while the old one still exists, since the assignment releases the old
    // one last. The purchase must therefore be on disk already and cannot depend on the old store
    // being destroyed.
    store = Start();
    ASSERT_EQ(delivered.size(), 1u);
    // The transaction id is the same as before, so the game can tell a repeated delivery from a
    // new purchase.
    EXPECT_EQ(delivered[0].transactionId, transaction);
    EXPECT_EQ(delivered[0].product.definition.id, "pkg_starter");

    // Confirming takes the product as well as the transaction, because one transaction id can
    // cover several products.
    store->ConfirmPendingPurchase("pkg_starter", transaction);
    EXPECT_TRUE(store->Unconfirmed().empty());
    delivered.clear();
    store = Start();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(StoreTest, APurchaseProcessedAsCompleteIsNotDeliveredAgain)
{
    auto store = Start(PurchaseProcessingResult::Complete);
    ASSERT_TRUE(store->InitiatePurchase("pin_100", ""));
    Frames(1);
    ASSERT_EQ(delivered.size(), 1u);
    // Returning Complete confirms the purchase by itself, with no call to ConfirmPendingPurchase.
    EXPECT_EQ(store->Confirmed(), std::vector<std::string>{delivered[0].transactionId});
    delivered.clear();
    store = Start();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(StoreTest, CancelFailureAndDeferredPurchasesReachTheirHandlers)
{
    auto store = Start();
    // Scripted outcomes are used up one per purchase, in this order.
    store->ScriptPurchase({PurchaseOutcome::Cancel});
    store->ScriptPurchase({PurchaseOutcome::Failure, PurchaseFailureReason::PaymentDeclined, "card declined"});
    store->ScriptPurchase({PurchaseOutcome::Deferred});
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(store->InitiatePurchase("pkg_starter", ""));
        // The frame finishes one purchase before the next begins; without it, the next would be
        // refused because one is already open.
        Frames(1);
    }
    // The cancel and the decline both count as failures; the deferral goes to its own handler and
    // adds none.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].reason, PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(failures[1].reason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(failures[1].message, "card declined");
    EXPECT_EQ(deferred, std::vector<std::string>{"pkg_starter"});
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(store->Unconfirmed().empty());

    // A product the store does not sell, and a second purchase while one is open.
    ASSERT_TRUE(store->InitiatePurchase("not_in_store", ""));
    // All three calls return true, and the refusals arrive through onPurchaseFailed on the next
    // frame. The unavailable product does not block pkg_starter, which is then still open when
    // pin_100 is asked for, so pin_100 is the one refused.
    ASSERT_TRUE(store->InitiatePurchase("pkg_starter", ""));
    ASSERT_TRUE(store->InitiatePurchase("pin_100", ""));
    Frames(1);
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[2].reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(failures[3].reason, PurchaseFailureReason::ExistingPurchasePending);
}

// Two products under one transaction id, one of them listed twice: each purchase comes once, and
// the one confirmed first does not come again while the other is still open. A date that is no
// whole number reads as none, and its purchase still comes.
TEST_F(StoreTest, EachUnconfirmedPurchaseComesOnceAndAConfirmedOneNotAgain)
{
    // The file has to be in place before the store starts. The third row repeats the first, and
    // 7.7e27 lies beyond a 64-bit integer, so that date is expected as 0.
    std::ofstream(dir.File("store_pending.json")) << R"([
        {"productId": "pkg_starter", "transactionId": "T1", "purchaseDateMs": 1767225600000},
        {"productId": "pin_100", "transactionId": "T1", "purchaseDateMs": 1767225700000},
        {"productId": "pkg_starter", "transactionId": "T1", "purchaseDateMs": 1767225600000},
        {"productId": "pin_100", "transactionId": "T2", "purchaseDateMs": 7.7e27}])";
    auto store = std::make_shared<LocalStore>();
    ASSERT_TRUE(store->LoadCatalogueText(kCatalogue));
    std::vector<std::string> seen;
    StoreListener l;
    l.processPurchase = [&](const PurchaseEvent& e) {
        seen.push_back(e.product.definition.id + " " + e.transactionId + " " + std::to_string(e.purchaseDateMs));
        // Only the first delivery is completed. Of the three distinct purchases, pin_100 under T1
        // and under T2 stay pending, which makes the two unconfirmed ones checked at the end.
        return seen.size() == 1 ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
    };
    store->Initialize({{"pkg_starter", "", ProductType::Consumable}, {"pin_100", "", ProductType::Consumable}}, l);
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"pkg_starter T1 1767225600000", "pin_100 T1 1767225700000",
                                              "pin_100 T2 0"}));
    EXPECT_EQ(store->Unconfirmed().size(), 2u);
}

TEST_F(StoreTest, StartFailuresAndADamagedPendingListAreReported)
{
    auto store = std::make_shared<LocalStore>();
    EXPECT_FALSE(store->InitiatePurchase("pkg_starter", ""));  // not started
    store->SetCatalogue({});
    StoreListener l;
    l.onInitializeFailed = [this](InitializationFailureReason r, const std::string&) { initFailure = r; };
    // With an empty catalogue none of the wanted products can be sold, so the start reports a
    // failure instead of success.
    store->Initialize({{"pkg_starter", "", ProductType::Consumable}}, l);
    Frames(1);
    EXPECT_EQ(initFailure, InitializationFailureReason::NoProductsAvailable);

    std::string path = dir.File("store_pending.json");
    // The array is left unclosed, so the text is not valid JSON. The temporary stream closes at
    // the end of the statement, which puts the whole text on disk before Start reads it.
    std::ofstream(path) << "[{\"productId\": 3}";
    testsupport::LogCapture log;
    store = Start();
    // A damaged list does not stop the start: the store initializes, delivers nothing and logs an
    // error.
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(log.Contains("[ERROR!]"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));  // kept, not overwritten
}
