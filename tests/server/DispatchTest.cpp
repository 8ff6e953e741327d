/*
 * Checks the rules shared by the local server's endpoints: how an operation is chosen, how its
 * answer reaches the callback, when a charge is refused, and how chance and time are replaced.
 * Answer asks the server directly, while requests through Net() also update the record that Held
 * and Saved read. The replies come within the call itself, so the tests look at results at once
 * without running frames.
 */
#include "server/ServerFixture.h"

#include <deque>
#include <functional>

namespace servertest
{
namespace
{
class Dispatch : public ServerTest
{
};

TEST_F(Dispatch, EveryEndpointAnswersAnUnknownOperation)
{
    struct Case
    {
        const char* endpoint;
        const char* answer;
    };
    // Endpoints fall into groups by what they say to an unknown operation, mostly null or an empty
    // object. The difference matters to callers, because a null reply carries no sections to
    // apply.
    const Case cases[] = {
        {"user", "null"},        {"story", "null"},          {"Coupon", "null"},         {"strength", "null"},
        {"storyCheat", "null"},  {"mail", "null"},           {"LevelUp", "null"},        {"Story", "null"},
        {"nothing", "null"},     {"mission", "{}"},          {"shop", "{}"},             {"Purchase", "{}"},
        {"Visit", "{}"},         {"Interrogate", "{}"},      {"Daily", "{}"},            {"AD", "{}"},
        {"Memory", "{}"},        {"ProgressReward", "{}"},   {"Tutorial", "{}"},         {"LobbyCharacter", "{}"},
        {"Equip", "{}"},         {"Use", "{}"},              {"Training", "{}"},         {"Merchant", R"("")"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.endpoint);
        EXPECT_EQ(LocalServer::Answer(c.endpoint, J(R"({"UUID":"x"})")).dump(), c.answer) << "no API_TYPE: operation 0";
        EXPECT_EQ(LocalServer::Answer(c.endpoint, J(R"({"API_TYPE":99})")).dump(), c.answer);
    }
    // Gaps among the low numbers count as unknown too: operation 2 of these endpoints gets the
    // same reply as 99.
    EXPECT_TRUE(LocalServer::Answer("story", J(R"({"API_TYPE":2})")).is_null());
    EXPECT_EQ(LocalServer::Answer("mission", J(R"({"API_TYPE":2})")).dump(), "{}");
}

TEST_F(Dispatch, OperationNumberIsComparedAsText)
{
    const std::string fixed = R"({"STORY":{"TEMP_FAVOR":null,"TEMP_REWARD":null}})";
    EXPECT_EQ(LocalServer::Answer("story", J(R"({"API_TYPE":12})")).dump(), fixed);
    EXPECT_EQ(LocalServer::Answer("story", J(R"({"API_TYPE":"12"})")).dump(), fixed);
    // As a number this would equal 12, but the text differs, so nothing matches; likewise 12.5 is
    // not cut down to 12.
    EXPECT_TRUE(LocalServer::Answer("story", J(R"({"API_TYPE":"012"})")).is_null());
    EXPECT_TRUE(LocalServer::Answer("story", J(R"({"API_TYPE":12.5})")).is_null());
}

TEST_F(Dispatch, CallbackGetsItsOwnAnswerOnceBeforeRequestReturns)
{
    // Static, so the lambda can use it without a capture and it stays alive for as long as the
    // override is kept.
    static const Json kept = J(R"({"NAME":"kept","ITEM":{}})");
    LocalServer::OverrideEndpoint("Visit", [](const LocalRequest&) -> std::optional<Json> { return kept; });
    int calls = 0;
    Net()->Request("Visit", NetworkManager::GetDefaultNode(1), [&](Json reply, bool isError) {
        ++calls;
        EXPECT_FALSE(isError);
        // Removing a section alters just this callback's copy; the check after the request finds
        // NAME still present in the endpoint's answer.
        reply.erase("NAME");
    });
    // No frame has run since the request, so a count of 1 proves that the callback ran before
    // Request returned.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LocalServer::Answer("Visit", Json()).dump(), kept.dump()) << "taking a section changed nothing";

    // A null answer is not an error: the callback still runs, with the error flag false.
    Net()->Request("mail", NetworkManager::GetDefaultNode(1), [&](Json reply, bool isError) {
        ++calls;
        EXPECT_TRUE(reply.is_null());
        EXPECT_FALSE(isError);
    });
    EXPECT_EQ(calls, 2);
}

// A price a rule charges must be held: short of it, the request gets no answer and nothing
// changes. Rewards are not prices: one that lowers an amount below zero still applies.
TEST_F(Dispatch, OnlyAPriceIsHeldAgainstTheRecord)
{
    SignInGuest();
    using Send = std::function<void(NetworkManager*, NetworkManager::Action)>;
    struct Price
    {
        const char* name;
        int code;
        int price;
        Send send;
    };
    // Each price must equal what the rule charges. Some requests carry it, as the costume does
    // with 15, while others such as ReqBuySelect(5) do not and are charged 10 all the same.
    const Price prices[] = {
        {"paid choice", 200, 10, [](NetworkManager* n, auto done) { n->ReqBuySelect(5, done); }},
        {"story object", 200, 40, [](NetworkManager* n, auto done) { n->ReqBuyObject(500, done); }},
        {"hint", 201, 1, [](NetworkManager* n, auto done) { n->ReqUseHint(done); }},
        {"shop row paid in currency", 200, 25,
         [](NetworkManager* n, auto done) { n->ReqPurchaseByPin(500, "", 200, 25, done); }},
        {"costume", 200, 15, [](NetworkManager* n, auto done) { n->ReqPurchaseCostume(700, 200, 15, done); }},
        {"inventory level", 200, 12, [](NetworkManager* n, auto done) { n->ReqUpgradeInventoryLevel(200, 12, done); }},
        {"voice", 200, 8, [](NetworkManager* n, auto done) { n->ReqPurchaseVoice(3, 200, 8, done); }},
        {"gift", 700, 2, [](NetworkManager* n, auto done) { n->ReqUsingVisitGift(700, 2, done); }},
        {"interrogation item", 200, 6, [](NetworkManager* n, auto done) { n->ReqBuyBullyingItem(2, 1, 200, 6, done); }},
        {"training weapon", 212, 4, [](NetworkManager* n, auto done) { n->ReqSwordPurchase(212, 4, done); }},
        {"strength", 202, 3, [](NetworkManager* n, auto done) { n->ReqUseStrength(3, done); }},
    };
    for (const Price& c : prices)
    {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps an earlier refusal's message from satisfying this
        // one.
        testsupport::LogCapture log;
        int calls = 0;
        // Both sides of the limit are tried: a costume at 15 is refused with 14 held, leaving 14
        // and never calling back, then goes through with 15 held, leaving 0.
        SetItem(c.code, c.price - 1);
        c.send(Net(), [&] { ++calls; });
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Held(c.code), c.price - 1);
        EXPECT_TRUE(log.Contains("price of " + std::to_string(c.price) + " exceeds the held"));
        SetItem(c.code, c.price);
        c.send(Net(), [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Held(c.code), 0);
    }

    // Choice 7 takes 3 of item 205 and choice 8 takes 2 of item 206. Row 7 has DIRECTION_INDEX 10,
    // the same as the INDEX of the episode cleared below.
    SetTable("Scripts/SELECT", R"([
        {"GROUP_CODE": 1, "DIRECTION_INDEX": 10, "SELECT_INDEX": 7,
         "REWARD": [{"TYPE": 2, "ITEM_CODE": 205, "QTY": -3}]},
        {"GROUP_CODE": 2, "DIRECTION_INDEX": 30, "SELECT_INDEX": 8,
         "REWARD": [{"TYPE": 2, "ITEM_CODE": 206, "QTY": -2}]}])");
    struct Reward
    {
        const char* name;
        int code;
        int after;
        Send send;
    };
    const Reward rewards[] = {
        {"episode clear whose choice lowers the lawful points", 205, -3,
         [this](NetworkManager* n, auto done) {
             SetChoices({7});
             DirectionData episode;
             episode.INDEX = 10;
             episode.TYPE = DirectionData::kTYPE::Main_Normal;
             episode.SCENE_NUMBER.NEXT = 3;
             // The clear hands back a list of rewards, which is dropped here so that both cases
             // share one callback shape.
             n->ReqClearStory(episode, [done](std::deque<ItemQtyData>) { done(); });
         }},
        {"interrogation choice that lowers the chaotic points", 206, -2,
         [](NetworkManager* n, auto done) { n->ReqInterroSelectRewards(8, done); }},
    };
    for (const Reward& c : rewards)
    {
        SCOPED_TRACE(c.name);
        // Starting from nothing held, a price check would refuse both requests; as rewards they
        // apply, and 0 - 3 leaves -3.
        SetItem(c.code, 0);
        int calls = 0;
        c.send(Net(), [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Held(c.code), c.after);
        // The negative amount must also reach the saved record, not just the one in memory.
        EXPECT_EQ(SavedItem(Saved(), c.code), c.after);
    }
    const Json saved = Saved();
    ASSERT_TRUE(saved["STORY"]["CLEAR"].is_array());
    EXPECT_EQ(saved["STORY"]["CLEAR"].size(), 1u) << "the clear is kept";
}

TEST_F(Dispatch, ChanceAndClocksAreInjectable)
{
    LocalServer::SetRandom([] { return 0.5; });
    EXPECT_DOUBLE_EQ(LocalServer::Random01(), 0.5);
    // Both ends are included, so there are four values: 1 plus the whole part of 0.5 * 4 gives 3.
    EXPECT_EQ(LocalServer::RandomRange(1, 4), 3);
    LocalServer::SetRandom([] { return 1.0; });
    // A roll of exactly 1.0 would work out as 1 + 4 = 5, one past the end, so the result has to be
    // held at 4.
    EXPECT_EQ(LocalServer::RandomRange(1, 4), 4) << "the top of [0, 1] stays in range";
    // The two clocks are set apart with different values, so a mix-up between them would show.
    LocalServer::SetCalendarClock([] { return int64_t{42}; });
    LocalServer::SetGameClock([] { return int64_t{7}; });
    EXPECT_EQ(LocalServer::CalendarTicks(), 42);
    EXPECT_EQ(LocalServer::GameClockMs(), 7);
    LocalServer::ResetEnvironment();
    // After the reset the roll is no longer fixed, so the test can check just its bounds.
    const int roll = LocalServer::RandomRange(3, 5);
    EXPECT_GE(roll, 3);
    EXPECT_LE(roll, 5);
}
}  // namespace
}  // namespace servertest
