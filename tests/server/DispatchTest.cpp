#include "server/ServerFixture.h"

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
    EXPECT_TRUE(LocalServer::Answer("story", J(R"({"API_TYPE":2})")).is_null());
    EXPECT_EQ(LocalServer::Answer("mission", J(R"({"API_TYPE":2})")).dump(), "{}");
}

TEST_F(Dispatch, OperationNumberIsComparedAsText)
{
    const std::string fixed = R"({"STORY":{"TEMP_FAVOR":null,"TEMP_REWARD":null}})";
    EXPECT_EQ(LocalServer::Answer("story", J(R"({"API_TYPE":12})")).dump(), fixed);
    EXPECT_EQ(LocalServer::Answer("story", J(R"({"API_TYPE":"12"})")).dump(), fixed);
    EXPECT_TRUE(LocalServer::Answer("story", J(R"({"API_TYPE":"012"})")).is_null());
    EXPECT_TRUE(LocalServer::Answer("story", J(R"({"API_TYPE":12.5})")).is_null());
}

TEST_F(Dispatch, CallbackGetsItsOwnAnswerOnceBeforeRequestReturns)
{
    static const Json kept = J(R"({"NAME":"kept","ITEM":{}})");
    LocalServer::OverrideEndpoint("Visit", [](const LocalRequest&) -> std::optional<Json> { return kept; });
    int calls = 0;
    Net()->Request("Visit", NetworkManager::GetDefaultNode(1), [&](Json reply, bool isError) {
        ++calls;
        EXPECT_FALSE(isError);
        reply.erase("NAME");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LocalServer::Answer("Visit", Json()).dump(), kept.dump()) << "taking a section changed nothing";

    Net()->Request("mail", NetworkManager::GetDefaultNode(1), [&](Json reply, bool isError) {
        ++calls;
        EXPECT_TRUE(reply.is_null());
        EXPECT_FALSE(isError);
    });
    EXPECT_EQ(calls, 2);
}

TEST_F(Dispatch, NoAnswerForAnyEndpointThatSpendsMoreThanHeld)
{
    SignInGuest();
    SetItem(200, 30);
    LocalServer::OverrideEndpoint("Visit", [](const LocalRequest& r) -> std::optional<Json> {
        Json items = Json::object();
        LocalServer::AccumulateItem(items, 200, -r.Int("QTY"));
        LocalServer::AccumulateItem(items, 201, 1);
        return Json{{"ITEM", items}};
    });
    int calls = 0;
    Net()->ReqUsingVisitGift(200, 31, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Held(200), 30);
    EXPECT_EQ(Held(201), 0);
    Net()->ReqUsingVisitGift(200, 30, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Held(200), 0);
    EXPECT_EQ(Held(201), 1);
}

TEST_F(Dispatch, ChanceAndClocksAreInjectable)
{
    LocalServer::SetRandom([] { return 0.5; });
    EXPECT_DOUBLE_EQ(LocalServer::Random01(), 0.5);
    EXPECT_EQ(LocalServer::RandomRange(1, 4), 3);
    LocalServer::SetRandom([] { return 1.0; });
    EXPECT_EQ(LocalServer::RandomRange(1, 4), 4) << "the top of [0, 1] stays in range";
    LocalServer::SetCalendarClock([] { return int64_t{42}; });
    LocalServer::SetGameClock([] { return int64_t{7}; });
    EXPECT_EQ(LocalServer::CalendarTicks(), 42);
    EXPECT_EQ(LocalServer::GameClockMs(), 7);
    LocalServer::ResetEnvironment();
    const int roll = LocalServer::RandomRange(3, 5);
    EXPECT_GE(roll, 3);
    EXPECT_LE(roll, 5);
}
}  // namespace
}  // namespace servertest
