/*
 * Sends requests to the local server's shop, Purchase, Coupon, Visit and Interrogate endpoints and
 * checks both the raw answer and its effect on the player's record. Ask returns the answer as JSON
 * for comparison, while the Net() calls send a request whose answer is applied, so their results
 * are read back with Held and Favor. A null answer means the request is refused as a whole, and
 * "{}" means there is nothing to change. Held amounts carry over from one step of a test to the
 * next, so the order of SetItem and the requests matters.
 */
#include "server/EndpointFixture.h"

namespace servertest
{
namespace
{
class ShopEndpoint : public EndpointTest
{
protected:
    // Scans the record's favour list. A character without an entry gives 0, so "no entry" and
    // "amount 0" look the same to the tests.
    int Favor(int character)
    {
        for (const auto& f : Data()->UserStoryData()->FAVOR)
            if (f.INDEX == character) return f.QTY;
        return 0;
    }
};

// Row 610 gives 300 of item 200 plus costumes 710 and 711, and each costume brings its own links.
// With 711 held, only 710 comes, with its 5 of item 206 and favour 10 for character 3. With both
// held, their links go too and only item 200 is left.
TEST_F(ShopEndpoint, StorePurchasePassesOverHeldCostumes)
{
    struct Case
    {
        const char* name;
        std::vector<int> held;
        const char* answer;
    };
    const Case cases[] = {
        {"one costume held", {711},
         R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":300},"710":{"ITEM_CODE":710,"QTY":1},"206":{"ITEM_CODE":206,"QTY":5}},)"
         R"("STORY":{"FAVOR":{"3":{"QTY":10,"INDEX":3}}}})"},
        {"both held", {710, 711}, R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":300}}})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Nothing takes the costumes away again between cases, so the list has to go from fewer to
        // more held. In the other order 710 would still be held in the single-costume case.
        for (int code : c.held) SetItem(code, 1);
        EXPECT_EQ(Ask("shop", 1, R"({"INDEX":610})").dump(), J(c.answer).dump());
    }
    // Both costumes are still held here, which does not touch row 611: it has its full 150.
    EXPECT_EQ(Ask("shop", 1, R"({"INDEX":611})").dump(), J(R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":150}}})").dump());
    EXPECT_TRUE(Ask("shop", 1, R"({"INDEX":999})").is_null());
    EXPECT_TRUE(Ask("shop", 1, R"({"INDEX":613})").is_null()) << "a reward without an item row";
}

TEST_F(ShopEndpoint, StorePurchaseThroughTheBuilderGrantsLinks)
{
    // Starting from 0 makes Held(200) the granted amount itself.
    SetItem(200, 0);
    Net()->ReqPurchase(610, "tx-1", nullptr);
    EXPECT_EQ(Held(200), 300);
    EXPECT_EQ(Held(710), 1);
    EXPECT_EQ(Held(711), 1);
    EXPECT_EQ(Held(206), 5);
    EXPECT_EQ(Favor(3), 10);
    // This favour comes with costume 711, which is why the first test, holding 711, has no entry
    // for character 2.
    EXPECT_EQ(Favor(2), 5);
}

TEST_F(ShopEndpoint, CurrencyPurchaseAddsThePaymentToTheReward)
{
    SetItem(200, 20);
    Net()->ReqPurchaseByPin(612, "", 200, 5, nullptr);
    EXPECT_EQ(Held(200), 25) << "10 granted, 5 paid";
    // Grant and payment of the same item merge into one entry: 10 - 5 = 5. USE_QTY is positive in
    // the request and subtracted by the endpoint.
    EXPECT_EQ(Ask("shop", 6, R"({"INDEX":612,"USE_IDX":200,"USE_QTY":5})").dump(),
              J(R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":5}}})").dump());
    // Paying more than is held changes nothing.
    SetItem(201, 1);
    EXPECT_TRUE(Ask("shop", 6, R"({"INDEX":612,"USE_IDX":201,"USE_QTY":3})").is_null());
    EXPECT_TRUE(Ask("shop", 6, R"({"INDEX":1})").is_null());
}

TEST_F(ShopEndpoint, OfferwallRestoreAndOtherNumbers)
{
    EXPECT_EQ(Ask("shop", 4, R"({"NAME":"wall","REWARD":30})").dump(),
              J(R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":30}}})").dump());
    // Without a REWARD the answer still has the item entry, with amount 0, and is not null.
    EXPECT_EQ(Ask("shop", 4)["ITEM"]["200"]["QTY"], 0);

    SetItem(200, 0);
    // Each key is a shop row. Row 611 gives 150 as above, so row 600 accounts for the other 300 of
    // the 450.
    Net()->ReqRestore(J(R"({"600":1,"611":1})"), nullptr);
    EXPECT_EQ(Held(200), 450);
    EXPECT_TRUE(Data()->CheckReceipt("pin_pack_300"));
    EXPECT_TRUE(Data()->CheckReceipt("pkg_611"));

    // A restore naming an unknown row answers nothing and records no receipt.
    EXPECT_TRUE(Ask("shop", 5, R"({"RESTORE":"{\"610\":1,\"999\":1}"})").is_null());
    EXPECT_FALSE(Data()->CheckReceipt("pkg_610"));
    for (int api : {0, 2, 3}) EXPECT_EQ(Ask("shop", api).dump(), "{}") << api;
}

TEST_F(ShopEndpoint, CostumeVoiceAndInventoryPurchases)
{
    SetItem(200, 100);
    // 100 - 40 leaves 60. Costume 713 also brings 2 of item 205 and favour 3 for character 2.
    Net()->ReqPurchaseCostume(713, 200, 40, nullptr);
    EXPECT_EQ(Held(200), 60);
    EXPECT_EQ(Held(713), 1);
    EXPECT_EQ(Held(205), 2);
    EXPECT_EQ(Favor(2), 3);
    // A costume row without favour gives no "STORY"; paying with the costume itself is added.
    SetItem(714, 2);
    // Payment and grant share one entry: -2 + 1 = -1.
    EXPECT_EQ(Ask("Purchase", 1, R"({"USED_INDEX":714,"USED_QTY":2,"PURCHASE_INDEX":714})").dump(),
              J(R"({"ITEM":{"714":{"ITEM_CODE":714,"QTY":-1}}})").dump());
    EXPECT_TRUE(Ask("Purchase", 1, R"({"USED_INDEX":200,"USED_QTY":1,"PURCHASE_INDEX":999})").is_null());

    Net()->ReqPurchaseVoice(3, 200, 15, nullptr);
    EXPECT_EQ(Held(200), 45);
    EXPECT_EQ(Ask("Purchase", 3, R"({"INDEX":3,"ITEM_CODE":200,"QTY":15})")["PURCHASE_VOICE"].dump(), R"({"INDEX":3})");
    EXPECT_EQ(Ask("Purchase", 2, R"({"USED_INDEX":200,"USED_QTY":10})").dump(),
              J(R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":-10}}})").dump());
    EXPECT_EQ(Ask("Purchase", 9).dump(), "{}");
}

// itemList and itemCount are read in parallel, by position. An entry that cannot be granted is
// passed over without spoiling the rest, and an empty or incomplete request gives an empty ITEM
// and not null.
TEST_F(ShopEndpoint, CouponGrantsOnlyKnownItemsInSaneAmounts)
{
    struct Case
    {
        const char* name;
        const char* request;
        const char* answer;
    };
    // Costumes 711 and 713 both favour character 2, and 5 + 3 gives the 8. Items work differently:
    // when a code is listed twice, the later amount replaces the first, so 5 and 7 give 7 and not
    // 12.
    const Case cases[] = {
        {"empty", R"({"itemList":[],"itemCount":[]})", R"({"ITEM":{}})"},
        {"costume favour adds up per character",
         R"({"itemList":[711,712,713],"itemCount":[1,1,1]})",
         R"({"ITEM":{"711":{"ITEM_CODE":711,"QTY":1},"712":{"ITEM_CODE":712,"QTY":1},"713":{"ITEM_CODE":713,"QTY":1},)"
         R"("205":{"ITEM_CODE":205,"QTY":2}},"STORY":{"FAVOR":{"2":{"QTY":8,"INDEX":2},"4":{"QTY":5,"INDEX":4}}}})"},
        {"unknown code, zero, negative and huge amounts skipped",
         R"({"itemList":[999,200,201,202,"abc",203],"itemCount":[5,0,-4,100000000,1,1]})",
         R"({"ITEM":{"203":{"ITEM_CODE":203,"QTY":1}}})"},
        {"missing count", R"({"itemList":[200]})", R"({"ITEM":{}})"},
        {"later amount of a listed code", R"({"itemList":[200,200],"itemCount":[5,7]})",
         R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":7}}})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ask("Coupon", 1, c.request).dump(), J(c.answer).dump());
    }
    // Once 203 and 711 are held, a coupon naming them passes them over, and 711's favour goes with
    // it.
    SetItem(203, 1);
    SetItem(711, 1);
    EXPECT_EQ(Ask("Coupon", 1, R"({"itemList":[203,711,200],"itemCount":[1,1,5]})").dump(),
              J(R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":5}}})").dump());
    EXPECT_TRUE(Ask("Coupon", 2).is_null());

    SetItem(200, 0);
    Net()->ReqUseCoupon({999, 200}, {3, 25}, nullptr);
    EXPECT_EQ(Held(200), 25) << "the known item is still granted";
}

TEST_F(ShopEndpoint, GiftsSpendAndBringTheirLinksOnce)
{
    SetItem(720, 3);
    Net()->ReqUsingVisitGift(720, 2, nullptr);
    EXPECT_EQ(Held(720), 1);
    EXPECT_EQ(Held(205), 2) << "once per request, whatever the amount";
    EXPECT_EQ(Favor(3), 4);

    SetItem(721, 1);
    // Gift 721 has no links. The amount is positive under USED_GIFT and negative under ITEM, where
    // it is the spend.
    EXPECT_EQ(Ask("Visit", 1, R"({"ITEM_CODE":721,"QTY":1})").dump(),
              J(R"({"USED_GIFT":{"721":{"ITEM_CODE":721,"QTY":1}},"ITEM":{"721":{"ITEM_CODE":721,"QTY":-1}}})").dump());
    EXPECT_TRUE(Ask("Visit", 1, R"({"ITEM_CODE":999,"QTY":1})").is_null());
    EXPECT_EQ(Ask("Visit", 2).dump(), "{}");
}

TEST_F(ShopEndpoint, InterrogationActionsAndChoices)
{
    SetItem(200, 20);
    Net()->ReqBuyBullyingItem(2, 3, 200, 15, nullptr);
    EXPECT_EQ(Held(200), 5);
    EXPECT_EQ(Ask("Interrogate", 1, R"({"CHAR_IDX":2,"PART_IDX":3,"ITEM_CODE":200,"QTY":1})")["BULLYING_ITEM"].dump(),
              R"({"2":{"3":{"PART_IDX":3}}})");

    // The same three rewards of choice 9 that the story endpoint's preview lists. Here FAVOR
    // stands at the top level and not under STORY.
    EXPECT_EQ(Ask("Interrogate", 2, R"({"SELECT_INDEX":9})").dump(),
              J(R"({"ITEM":{"204":{"ITEM_CODE":204,"QTY":2},"206":{"ITEM_CODE":206,"QTY":1}},)"
                R"("FAVOR":{"3":{"QTY":5,"INDEX":3}}})").dump());
    // Choice 12 exists but rewards nothing, so it gives "{}", while the unknown choice 77 gives
    // null.
    EXPECT_EQ(Ask("Interrogate", 2, R"({"SELECT_INDEX":12})").dump(), "{}");
    EXPECT_TRUE(Ask("Interrogate", 2, R"({"SELECT_INDEX":77})").is_null());
    // Taking the table away has to come after the other choice requests, which need it.
    SetTable("Scripts/SELECT", std::nullopt);
    EXPECT_TRUE(Ask("Interrogate", 2, R"({"SELECT_INDEX":9})").is_null());
    EXPECT_EQ(Ask("Interrogate", 3).dump(), "{}");
}
}  // namespace
}  // namespace servertest
