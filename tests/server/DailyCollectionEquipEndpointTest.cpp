/*
 * Checks the numbered operations of the local server's daily, ad, strength, memory, tutorial,
 * lobby, equipment, item, merchant and training endpoints. Ask returns the raw answer and leaves
 * the user's record as it was, while the Req calls on Net() go through the client, which applies
 * the answer to the record that User() and Held then show. Amounts in raw answers are mostly
 * changes to add, not new totals. Tests set the starting counts and items themselves, since
 * expected values depend on what is held.
 */
#include "server/EndpointFixture.h"

namespace servertest
{
namespace
{
class CounterEndpoint : public EndpointTest
{
};

TEST_F(CounterEndpoint, DailyResetAcrossADateBoundary)
{
    User().AD.SHOP_AD_COUNT = 0;
    User().AD.HINT_AD_COUNT = 0;
    User().AD.TRAINING_AD_COUNT = 2;
    // One day of 86400 seconds past the fixture's time, which moves the calendar clock over a date
    // boundary.
    const int64_t nextDay = kNowTicks + 86400 * kTicksPerSecond;
    LocalServer::SetCalendarClock([nextDay] { return nextDay; });
    const Json a = Ask("Daily", 1, R"({"ATTENDANCE_COUNT":4})");
    EXPECT_EQ(a["AD"].dump(), R"({"SHOP_AD_COUNT":5,"HINT_AD_COUNT":3})");
    // The time travels as text in the answer, yet the record below holds it as a number.
    EXPECT_EQ(a["DAILY"]["ATTENDANCE_DT"], std::to_string(nextDay));
    EXPECT_FALSE(a.contains("ATTENDANCE_COUNT"));

    Net()->ReqUpdateDaily();
    EXPECT_EQ(User().AD.SHOP_AD_COUNT, 5);
    EXPECT_EQ(User().AD.HINT_AD_COUNT, 3);
    // The training count is not part of this reset, so it keeps the 2 it started with.
    EXPECT_EQ(User().AD.TRAINING_AD_COUNT, 2);
    EXPECT_EQ(User().ATTENDANCE_DT, nextDay);
}

TEST_F(CounterEndpoint, ShopAndHintAdCounters)
{
    // With one view left the answer takes the count to 0, sets the next view 600 seconds ahead and
    // pays 20 of item 200.
    User().AD.SHOP_AD_COUNT = 1;
    const Json shop = Ask("Daily", 2);
    EXPECT_EQ(shop["AD"]["SHOP_AD_COUNT"], 0);
    EXPECT_EQ(shop["AD"]["SHOP_AD_EDDT"], kNowTicks + 600 * kTicksPerSecond);
    EXPECT_EQ(shop["ITEM"].dump(), R"({"200":{"ITEM_CODE":200,"QTY":20}})");
    User().AD.SHOP_AD_COUNT = 0;
    EXPECT_TRUE(Ask("Daily", 2).is_null()) << "no view is paid with none left";

    User().AD.HINT_AD_COUNT = 3;
    // Going from 1 to 3 held shows that a hint view pays 2, and the view count drops from 3 to 2.
    SetItem(201, 1);
    Net()->ReqShowHintAD(nullptr);
    EXPECT_EQ(User().AD.HINT_AD_COUNT, 2);
    EXPECT_EQ(Held(201), 3);

    // Operation 3 takes a positive quantity and answers it negated, so 4 sent becomes -4.
    SetItem(212, 4);
    EXPECT_EQ(Ask("Daily", 3, R"({"ITEM_CODE":212,"QTY":4})").dump(),
              R"({"DAILY":{},"ITEM":{"212":{"ITEM_CODE":212,"QTY":-4}}})");
    EXPECT_EQ(Ask("Daily", 9).dump(), "{}");
}

TEST_F(CounterEndpoint, EpisodeEndAdsAndPackageCooldown)
{
    // The tables give 999 for row 30030, but the rewards checked below are 10 and 5, so neither
    // follows this row.
    SetTable("Scripts/VALUE", R"([{"INDEX": 30030, "VALUE": 999}])");
    TableManager::Instance()->LoadDefaultBundles();
    User().STORY_REWARD_COUNT = 2;
    SetItem(200, 0);
    // The client request pays 10 and raises the count from 2 to 3; raw operation 1, asked after
    // that, answers 5.
    Net()->ReqADReward(nullptr);
    EXPECT_EQ(Held(200), 10);
    EXPECT_EQ(User().STORY_REWARD_COUNT, 3);
    EXPECT_EQ(Ask("AD", 1)["ITEM"]["200"]["QTY"], 5);

    Net()->ReqSetPackageCool(false, nullptr);
    EXPECT_EQ(User().AD.PACKAGE_POPUP_COOL_EDDT, kNowTicks + 86400 * kTicksPerSecond);
    // Operation 3 answers 0 for the end time that the client call above had set a day ahead.
    EXPECT_EQ(Ask("AD", 3).dump(), R"({"AD":{"PACKAGE_POPUP_COOL_EDDT":0}})");
    EXPECT_EQ(Ask("AD", 4).dump(), "{}");
}

TEST_F(CounterEndpoint, StrengthChargeAddsWhatIsSentEvenPastTheMaximum)
{
    // VALUE 30036 is 5 in the fixture tables; the refill timer, not the server, stops there.
    struct Case
    {
        int held;
        int charge;
        int after;
    };
    // The last three cases end past 5: 4 + 3 and 5 + 2 both give 7, and 8 + 1 gives 9.
    const Case cases[] = {{0, 3, 3}, {4, 3, 7}, {5, 2, 7}, {8, 1, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.held);
        SetItem(202, c.held);
        Net()->ReqChargeStrength(c.charge, nullptr);
        EXPECT_EQ(Held(202), c.after);
    }
    // The answer repeats the 3 that was sent, as text, and not a total, though 9 are held from the
    // last case.
    EXPECT_EQ(Ask("strength", 1, R"({"ITEM_CODE":202,"QTY":3})").dump(),
              R"({"ITEM":{"202":{"ITEM_CODE":"202","QTY":"3"}}})");

    SetItem(202, 4);
    Net()->ReqUseStrength(3, nullptr);
    EXPECT_EQ(Held(202), 1);
    // Spending is sent as a negative quantity here; 2 is more than the 1 left by the request
    // above, so there is no answer.
    EXPECT_TRUE(Ask("strength", 2, R"({"ITEM_CODE":202,"QTY":-2})").is_null()) << "more than held";
    EXPECT_EQ(Ask("strength", 3, R"({"LAST_TICK":123})").dump(), R"({"TICK":{"LAST_TICK":"123"}})");
    EXPECT_TRUE(Ask("strength", 4).is_null());
}

class CollectionEndpoint : public EndpointTest
{
};

TEST_F(CollectionEndpoint, MemoryMarksAndRewards)
{
    struct Case
    {
        int api;
        const char* request;
        const char* answer;
    };
    // Operations 1 to 3 mark an entry cleared with its reward untaken, and 4 to 6 also mark the
    // reward taken and pay the item. The two groups differ in order: illustration, ending,
    // achievement first, then illustration, achievement, ending. A request without an index gets
    // index 0, as the third row shows.
    const Case cases[] = {
        {1, R"({"INDEX":4})", R"({"MEMORY_ILLUST":{"INDEX":4,"ISCLEAR":true,"GETREWARD":false}})"},
        {2, R"({"INDEX":7})", R"({"MEMORY_ENDING":{"INDEX":7,"ISCLEAR":true,"GETREWARD":false}})"},
        {3, R"({})", R"({"MEMORY_ACHIEVE":{"INDEX":0,"ISCLEAR":true,"GETREWARD":false}})"},
        {4, R"({"MISSION_INDEX":2,"ITEM_CODE":201,"QTY":1})",
         R"({"MEMORY_ILLUST":{"INDEX":2,"ISCLEAR":true,"GETREWARD":true},"ITEM":{"201":{"ITEM_CODE":201,"QTY":1}}})"},
        {5, R"({"MISSION_INDEX":3,"ITEM_CODE":200,"QTY":50})",
         R"({"MEMORY_ACHIEVE":{"INDEX":3,"ISCLEAR":true,"GETREWARD":true},"ITEM":{"200":{"ITEM_CODE":200,"QTY":50}}})"},
        {6, R"({"MISSION_INDEX":1,"ITEM_CODE":200,"QTY":5})",
         R"({"MEMORY_ENDING":{"INDEX":1,"ISCLEAR":true,"GETREWARD":true},"ITEM":{"200":{"ITEM_CODE":200,"QTY":5}}})"},
        {7, R"({})", R"({})"},
    };
    // The expected text is parsed and dumped again, so its spacing cannot cause a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(Ask("Memory", c.api, c.request).dump(), J(c.answer).dump()) << c.api;

    SetItem(200, 0);
    Net()->ReqMemoryAchieveReward(3, 200, 50, nullptr);
    EXPECT_EQ(Held(200), 50);
}

TEST_F(CollectionEndpoint, ProgressRewardTutorialStampsAndLobbyCharacter)
{
    SetItem(200, 0);
    Net()->ReqProgressReward(2, 200, 10, nullptr);
    EXPECT_EQ(Held(200), 10);
    EXPECT_EQ(Ask("ProgressReward", 1, R"({"INDEX":2,"ITEM_CODE":200,"QTY":10})")["STORY"].dump(),
              R"({"PROGRESS_REWARD":2})");

    // Order matters: operation n answers the stamp at position n - 1, so operation 3 gives
    // INTERROGATE_SELECT_DT.
    const char* stamps[] = {"LOBBY_DT", "INTERROGATE_LOBBY_DT", "INTERROGATE_SELECT_DT", "STORYMODE_DT"};
    for (int api = 1; api <= 4; ++api)
    {
        Json clear = Json::object();
        clear[stamps[api - 1]] = kNowTicks;
        EXPECT_EQ(Ask("Tutorial", api)["TUTORIAL_CLEAR"].dump(), clear.dump()) << api;
    }
    // Just the requested stamp reaches the record. LOBBY_DT is still 0 although operation 1 was
    // asked in the loop, because Ask applies nothing.
    Net()->ReqTutorialClearInterrogateSelect(nullptr);
    EXPECT_EQ(User().TUTORIAL_CLEAR.INTERROGATE_SELECT_DT, kNowTicks);
    EXPECT_EQ(User().TUTORIAL_CLEAR.LOBBY_DT, 0);
    EXPECT_EQ(Ask("Tutorial", 5).dump(), "{}");

    EXPECT_EQ(Ask("LobbyCharacter", 2, R"({"INDEX":2,"CHARACTER":3})").dump(),
              R"({"LOBBYCHARACTER":{"INDEX":2,"CHARACTER":3,"IS_NOWON":true,"IS_CHECKED":true}})");
    EXPECT_EQ(Ask("LobbyCharacter", 1).dump(), "{}");
}

class EquipEndpoint : public EndpointTest
{
};

TEST_F(EquipEndpoint, EquipmentShapes)
{
    struct Case
    {
        int api;
        const char* request;
        const char* answer;
    };
    // Operation 5 stores the item directly under the character, while 1, 12 and 3 write to slots
    // 1, 2 and 3 of character 1. Operation 4 takes both from the request: SLOT_NUM 2 lands under
    // key 1, and SLOT_NUM 3 gives the character an empty entry. Item codes keep the type they were
    // sent with, so the text 9 stays text.
    const Case cases[] = {
        {5, R"({"ITEM_CODE":41,"CHARACTER_INDEX":3})", R"({"EQUIP":{"3":{"ITEM_CODE":41}}})"},
        {1, R"({"ITEM_CODE":9})", R"({"EQUIP":{"1":{"1":{"ITEM_CODE":9}}}})"},
        {12, R"({"ITEM_CODE":0})", R"({"EQUIP":{"1":{"2":{"ITEM_CODE":0}}}})"},
        {3, R"({"ITEM_CODE":"9"})", R"({"EQUIP":{"1":{"3":{"ITEM_CODE":"9"}}}})"},
        {4, R"({"ITEM_CODE":9,"CHARACTER_INDEX":2,"SLOT_NUM":2})", R"({"EQUIP":{"2":{"1":{"ITEM_CODE":9}}}})"},
        {4, R"({"ITEM_CODE":9,"CHARACTER_INDEX":2,"SLOT_NUM":3})", R"({"EQUIP":{"2":{}}})"},
        {6, R"({})", R"({})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ask("Equip", c.api, c.request).dump(), J(c.answer).dump()) << c.request;
}

TEST_F(EquipEndpoint, ItemUseMerchantAndTraining)
{
    SetItem(207, 2);
    SetItem(900, 1);
    // Operation 3 expects the quantity already negative and answers it unchanged. Item 207 has 2
    // held and is answered 3, which brings it to 5.
    const Json reset = Ask("Use", 3, R"({"ITEM_CODE":900,"QTY":-1})");
    EXPECT_EQ(reset["ITEM"]["900"]["QTY"], -1);
    EXPECT_EQ(reset["ITEM"]["207"]["QTY"], 3);
    for (int s = 208; s <= 211; ++s) EXPECT_EQ(reset["ITEM"][std::to_string(s)]["QTY"], 5) << s;
    EXPECT_EQ(reset["STATPOINT"], 0);

    // Operation 1 is sent a positive quantity instead: it is negated for the item and kept
    // positive in the used gifts.
    EXPECT_EQ(Ask("Use", 1, R"({"ITEM_CODE":900,"QTY":1})").dump(),
              R"({"ITEM":{"900":{"ITEM_CODE":900,"QTY":-1}},"USED_GIFT":{"900":{"ITEM_CODE":900,"QTY":1}}})");
    Net()->ReqUseCureItem(900, 1, nullptr);
    EXPECT_EQ(Held(900), 0);
    EXPECT_EQ(Held(205), 6);
    // Restoring the item that is spent adds the two.
    SetItem(205, 1);
    // Both changes fall under the same key 205, so they must be summed, -1 + 6 = 5; written one
    // after the other, the second would replace the first.
    EXPECT_EQ(Ask("Use", 2, R"({"ITEM_CODE":205,"QTY":1,"TARGET_CODE":205,"TARGET_QTY":6})")["ITEM"].dump(),
              R"({"205":{"ITEM_CODE":205,"QTY":5}})");

    // Item 202 is the currency here: buying costs 40 (50 to 10), and selling returns 15 (10 to
    // 25).
    SetItem(202, 50);
    Net()->ReqMerchantPurchase(730, nullptr);
    EXPECT_EQ(Held(730), 1);
    EXPECT_EQ(Held(202), 10);
    Net()->ReqMerchantSell(730, nullptr);
    EXPECT_EQ(Held(730), 0);
    EXPECT_EQ(Held(202), 25);
    EXPECT_TRUE(Ask("Merchant", 1, R"({"ITEM_CODE":999})").is_null());
    EXPECT_EQ(Ask("Merchant", 3), Json(""));

    // Counters in this answer are changes, so -1 means one training used, and the item's code also
    // stands beside its keyed row.
    EXPECT_EQ(Ask("Training", 1, R"({"ITEM_CODE":212,"QTY":12})").dump(),
              R"({"ITEM":{"ITEM_CODE":212,"212":{"ITEM_CODE":212,"QTY":12,"DT":0}},"TRAINING":{"SWORD_TRAINING_COUNT":-1}})");
    EXPECT_EQ(Ask("Training", 3, R"({"ITEM_CODE":212,"QTY":5})")["TRAINING"].dump(), R"({"BOW_TRAINING_COUNT":-1})");
    EXPECT_EQ(Ask("Training", 2).dump(), R"({"TRAINING":{"SWORD_TRAINING_COUNT":-1}})");
    // Operation 4 is the exception that gives the counters as full values, 3 and 1, rather than
    // changes.
    const Json counts = Ask("Training", 4)["TRAINING"];
    EXPECT_EQ(counts["SWORD_TRAINING_COUNT"], 3);
    EXPECT_EQ(counts["BOW_TRAINING_COUNT"], 1);
    EXPECT_TRUE(counts["ATTENDANCE_DT"].is_number_float());
    EXPECT_EQ(Ask("Training", 5).dump(), "{}");
    SetItem(212, 0);
    Net()->ReqClickerFinish(12, nullptr);
    EXPECT_EQ(Held(212), 12);
}
}  // namespace
}  // namespace servertest
