/*
 * Checks the server data, user and mission endpoints with a fixed time and scripted random draws.
 * Ask looks at single answers, and the Net() calls carry answers into the record, which is then
 * read through User(), Held and Mission. The mission tests follow a duty mission from opening over
 * start, shortening and completion to collection: completion only stores the rolled reward, and
 * collection grants it.
 */
#include "server/EndpointFixture.h"

namespace servertest
{
namespace
{
// Adds nothing to the base class and only gives these tests a suite of their own.
class UserEndpoint : public EndpointTest
{
};

TEST_F(UserEndpoint, ServerDataIsTheSameForEveryRequest)
{
    const Json expected = J(R"({"PLATFORM":{"AOS":{"VERSION":{"v1":{"VERSION_NAME":"editor only","STATE":1,)"
                            R"("SERVER_VERSION":0,"BUNDLE_VERSION":1,"VERSION_CODE":1}}}}})");
    // Even a null request gets the full answer, so the endpoint does not read its request.
    EXPECT_EQ(LocalServer::Answer("onGetServerData", Json()).dump(), expected.dump());
    EXPECT_EQ(Ask("onGetServerData", 7, R"({"X":1})").dump(), expected.dump());
}

TEST_F(UserEndpoint, FirstPlayFillsStrengthAndStampsTheRecord)
{
    SetItem(202, 0);
    Net()->ReqFirstPlay();
    EXPECT_EQ(Held(202), 5);
    EXPECT_EQ(User().CREATE_DT, kNowTicks);
    // The amount must be in the saved record too, not only in memory.
    EXPECT_EQ(SavedItem(Saved(), 202), 5);

    SetTable("Scripts/VALUE", "[]");
    TableManager::Instance()->LoadDefaultBundles();
    EXPECT_EQ(Ask("user", 15)["ITEM"]["202"]["QTY"], 0);
}

TEST_F(UserEndpoint, AttendanceGrantsTheFirstRewardOfItsRow)
{
    SetItem(200, 120);
    std::deque<ItemQtyData> queue;
    // The row gives 50 of item 200, doubled by the ad to 100, so 120 becomes 220. The queue handed
    // to the caller holds the doubled amount as well.
    Net()->ReqAttendanceV2(3, 1, [&](std::deque<ItemQtyData> items) { queue = std::move(items); });
    EXPECT_EQ(Held(200), 220) << "a claim after an ad pays twice";
    EXPECT_EQ(Held(201), 0) << "only the first reward entry counts";
    EXPECT_EQ(User().ATTENDANCE.COUNT, 1);
    EXPECT_EQ(User().ATTENDANCE.INDEX, 3);
    EXPECT_EQ(User().ATTENDANCE.DT, kNowTicks);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].ITEM_CODE, 200);
    EXPECT_EQ(queue[0].QTY, 100);

    // The index is accepted as text. Without an ad the plain 50 is paid.
    const Json a = Ask("user", 12, R"({"INDEX":"3"})");
    EXPECT_EQ(a["ITEM"].dump(), J(R"({"200":{"QTY":50,"ITEM_CODE":200,"DT":638400000000000000}})").dump());
    EXPECT_EQ(a["OBTAIN_ITEM"].dump(), J(R"({"200":{"ITEM_CODE":200,"QTY":50,"DT":638400000000000000}})").dump());

    // Without "INDEX" the row 0 is used; a missing row or one without rewards gives no answer.
    EXPECT_EQ(Ask("user", 12)["ITEM"]["201"]["QTY"], 1);
    EXPECT_TRUE(Ask("user", 12, R"({"INDEX":9})").is_null());
    EXPECT_TRUE(Ask("user", 12, R"({"INDEX":4})").is_null());
    SetTable("Scripts/ATTENDANCE", std::nullopt);
    EXPECT_TRUE(Ask("user", 12, R"({"INDEX":3})").is_null());
}

TEST_F(UserEndpoint, TimerSaveBestRecordAndTutorialStamp)
{
    // The tick is passed on as text. At 18 digits it is beyond what a double holds exactly, so a
    // detour through a number with a fraction could change the last digits.
    const Json tick = Ask("user", 13, R"({"LAST_TICK":"638400000000000123","REMAIN_SEC":"12.5"})");
    EXPECT_EQ(tick.dump(), J(R"({"TICK":{"LAST_TICK":"638400000000000123","REMAIN_SEC":"12.5"}})").dump());
    // Digits followed by letters are refused and not cut down to 12.
    EXPECT_TRUE(Ask("user", 13, R"({"LAST_TICK":"12ab","REMAIN_SEC":"1"})").is_null());

    EXPECT_EQ(Ask("user", 14, R"({"TYPE":2,"ITEM_CODE":205,"QTY":40})").dump(),
              J(R"({"BEST_RECORD":{"205":{"TYPE":2,"ITEM_CODE":205,"QTY":40}}})").dump());
    EXPECT_EQ(Ask("user", 8).dump(), R"({"TUTORIAL":1683106677324})");
    // These numbers give null, whereas the unused mission numbers at the end give "{}".
    for (int api : {0, 2, 7, 16}) EXPECT_TRUE(Ask("user", api).is_null()) << api;
}

class MissionEndpoint : public EndpointTest
{
protected:
    void SetUp() override
    {
        EndpointTest::SetUp();
        // The tests use these pointers without checking them. A failed assertion in SetUp keeps
        // the test body from running.
        ASSERT_NE(Mission(1), nullptr);
        ASSERT_NE(Mission(2), nullptr);
    }
};

// One mission goes through its whole life, each step building on the record the step before left.
TEST_F(MissionEndpoint, OpenStartShortenCompleteCollect)
{
    const double finish = static_cast<double>(kNowTicks + 3600 * kTicksPerSecond);
    Net()->ReqOpenMission(1, nullptr);
    EXPECT_TRUE(Mission(1)->OPEN);
    // Opening does not start the timer: EDDT 0 means no end time is set.
    EXPECT_EQ(Mission(1)->EDDT, 0);

    Net()->ReqStartDutyMission(1, finish, nullptr);
    EXPECT_EQ(Mission(1)->EDDT, finish);

    // By an ad: 30006 = 1800 seconds, the ad time moves to five minutes from now.
    Net()->ReqReductionMission(1, nullptr);
    EXPECT_EQ(Mission(1)->EDDT, finish - 1800.0 * kTicksPerSecond);
    EXPECT_EQ(Mission(1)->AD_EDDT, static_cast<double>(kNowTicks + 300 * kTicksPerSecond));

    // Completion: entry 1 wins (0.5 <= 0.5) with the top of 2..4, entry 2 (probability 0)
    // only on an exact 0, entry 3 replaces entry 1's amount for the same item.
    m_Draws = {0.5, 0.99, 0.0, 0.1, 0.0};
    Net()->ReqFinishMission(1, nullptr);
    EXPECT_EQ(Mission(1)->EDDT, 0);
    ASSERT_EQ(Mission(1)->REWARD.size(), 2u);
    EXPECT_EQ(Held(200), 0) << "the roll is stored, not granted";

    SetItem(200, 0);
    SetItem(201, 0);
    // The second argument claims after an ad and doubles the stored roll: 9 becomes 18 and 7
    // becomes 14.
    Net()->ReqGetMissionReward(1, true, nullptr);
    EXPECT_EQ(Held(201), 18);
    EXPECT_EQ(Held(200), 14);
    EXPECT_TRUE(Mission(1)->REWARD.empty());
    EXPECT_EQ(Mission(1)->AD_EDDT, 0);
    EXPECT_TRUE(Mission(1)->OPEN);
}

TEST_F(MissionEndpoint, CompletionRollsWithinBounds)
{
    struct Case
    {
        std::deque<double> draws;
        const char* reward;
    };
    // In the second case 0.2 wins entry 1, 0.0 picks its amount, 0.7 misses entry 2 and 0.3 wins
    // entry 3, whose 9 replaces entry 1's amount. If entry 1 took no amount draw, 0.0 would reach
    // entry 2 and item 200 would appear.
    const Case cases[] = {
        {{0.51, 0.5, 0.0}, R"({"201":{"ITEM_CODE":201,"QTY":9}})"},  // entries 1 and 2 fail
        {{0.2, 0.0, 0.7, 0.3}, R"({"201":{"ITEM_CODE":201,"QTY":9}})"},
        {{1.0, 0.0, 0.0, 0.2, 0.9}, R"({"200":{"ITEM_CODE":200,"QTY":7},"201":{"ITEM_CODE":201,"QTY":9}})"},
    };
    for (const Case& c : cases)
    {
        m_Draws = c.draws;
        const Json a = Ask("mission", 4, R"({"INDEX":1})");
        EXPECT_EQ(a["DUTYMISSION"]["1"]["REWARD"].dump(), J(c.reward).dump());
    }
    // The amount stays inside QTY_MIN..QTY_MAX at both ends of the draw.
    SetTable("Scripts/MISSION",
             R"([{"INDEX": 1, "REWARD": [{"ITEM_CODE": 201, "PROB_NUM": 1, "QTY_MIN": 2, "QTY_MAX": 4}]}])");
    // The mission table is held by the table manager, so the changed text counts only after a
    // reload.
    TableManager::Instance()->LoadDefaultBundles();
    // Three amounts, 2 to 4, are spread over the draw. A draw of exactly 1.0 is the edge: it must
    // still give 4 and not 5.
    for (auto [draw, qty] : {std::pair{0.0, 2}, std::pair{0.5, 3}, std::pair{1.0, 4}})
    {
        m_Draws = {1.0, draw};
        EXPECT_EQ(Ask("mission", 4, R"({"INDEX":1})")["DUTYMISSION"]["1"]["REWARD"]["201"]["QTY"], qty) << draw;
    }
    EXPECT_TRUE(Ask("mission", 4, R"({"INDEX":9})").is_null());
}

TEST_F(MissionEndpoint, ShorteningByItemClampsAtZeroAndChecksTheIndex)
{
    SetItem(202, 3);
    Mission(2)->EDDT = 300.0 * kTicksPerSecond;
    // One of item 202 shortens by more than the 300 seconds left. The end time stops at 0, which
    // reads as finished, and the item is still spent: 3 - 1 = 2.
    Net()->ReqReductionMission(2, 202, 1, nullptr);
    EXPECT_EQ(Mission(2)->EDDT, 0);
    EXPECT_EQ(Held(202), 2);

    EXPECT_TRUE(Ask("mission", 3, R"({"INDEX":4,"ITEM_CODE":202,"QTY":1})").is_null());
    EXPECT_TRUE(Ask("mission", 3, R"({"INDEX":0})").is_null());
    EXPECT_EQ(Held(202), 2);
    // A spend beyond the held amount is refused as a whole.
    EXPECT_TRUE(Ask("mission", 3, R"({"INDEX":2,"ITEM_CODE":202,"QTY":5})").is_null());
}

TEST_F(MissionEndpoint, CollectionOfAnEmptyRewardAndTheFormerKind)
{
    Mission(2)->REWARD.clear();
    const Json a = Ask("mission", 8, R"({"INDEX":2})");
    EXPECT_EQ(a["ITEM"].dump(), "{}");
    // The reset fields are sent as the text "0", even REWARD, which is otherwise an object.
    EXPECT_EQ(a["DUTYMISSION"]["2"].dump(),
              J(R"({"INDEX":2,"EDDT":"0","AD_EDDT":"0","OPEN":true,"REWARD":"0"})").dump());
    EXPECT_TRUE(Ask("mission", 8, R"({"INDEX":7})").is_null());

    // Request 1 answers under MISSION, unlike the DUTYMISSION of the others, and uses FINISH_TICKS
    // as the end time.
    EXPECT_EQ(Ask("mission", 1, R"({"INDEX":2,"FINISH_TICKS":5.0})").dump(),
              J(R"({"MISSION":{"2":{"INDEX":2,"EDDT":5.0,"OPEN":true}}})").dump());
    EXPECT_EQ(Ask("mission", 6, R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":3}}})").dump(),
              J(R"({"ITEM":{"200":{"ITEM_CODE":200,"QTY":3}}})").dump());
    EXPECT_EQ(Ask("mission", 10, R"({"INDEX":2,"MIN":1})")["DUTYMISSION"]["2"]["EDDT"], 0);
    for (int api : {0, 2, 5}) EXPECT_EQ(Ask("mission", api).dump(), "{}") << api;
}
}  // namespace
}  // namespace servertest
