/*
 * Checks the client's two clocks around a server-data request: current time starts again at 0 on
 * each request and advances with frames and with time away, while local time stays nine hours
 * ahead. The fixture fixes the zone to Seoul and creates the GameManager, so running frames moves
 * the clock.
 */
#include "frame/TzScope.h"
#include "server/ServerFixture.h"

namespace servertest
{
namespace
{
constexpr int64_t kNineHoursMs = 9LL * 3600 * 1000;

class GameClock : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        GameManager::Instance();  // the tick runs with the frames
    }
    frametest::TzScope m_Zone{frametest::kSeoul};
};

TEST_F(GameClock, StartsAtTheEpochWhenServerDataIsRequested)
{
    // These 64 frames are one second that must not show in the time read after the request.
    Frames(64);
    bool error = true;
    Net()->ReqGetServerData([&](bool isError) { error = isError; });
    EXPECT_FALSE(error);
    EXPECT_EQ(NetworkManager::GetCurrentTime(), 0);
    EXPECT_EQ(NetworkManager::GetLocalCurrentTime(), kNineHoursMs);
    EXPECT_EQ(Data()->ServerData().VERSION.VERSION_NAME, "editor only");
}

TEST_F(GameClock, RunsWithTheTickAndTheTimeAway)
{
    Net()->ReqGetServerData(nullptr);
    // At 64 frames a second, 5792 / 64 = 90.5 s, so the clock must read 90500 ms.
    Frames(5792);  // 90.5 s
    EXPECT_EQ(NetworkManager::GetCurrentTime(), 90500);
    EXPECT_EQ(NetworkManager::GetLocalCurrentTime() - NetworkManager::GetCurrentTime(), kNineHoursMs);

    const int64_t before = NetworkManager::GetCurrentTime();
    engine().SimulateAway(30);
    Frames(1);
    // The 30 s away count in full, plus one frame of 15.625 ms; the margin of 2 ms leaves room for
    // rounding to whole milliseconds.
    EXPECT_NEAR(static_cast<double>(NetworkManager::GetCurrentTime() - before), 30000.0 + 1000.0 / 64, 2.0);
    EXPECT_EQ(NetworkManager::GetLocalCurrentTime() - NetworkManager::GetCurrentTime(), kNineHoursMs);

    Net()->ReqGetServerData(nullptr);
    EXPECT_EQ(NetworkManager::GetCurrentTime(), 0) << "a second request starts the clock again";
    EXPECT_EQ(NetworkManager::GetLocalCurrentTime(), kNineHoursMs);
}

TEST_F(GameClock, ServerConfigurationIsFixed)
{
    const Json expected = J(R"({"PLATFORM":{"AOS":{"VERSION":{"v1":{"VERSION_NAME":"editor only","STATE":1,
        "SERVER_VERSION":0,"BUNDLE_VERSION":1,"VERSION_CODE":1}}}}})");
    EXPECT_EQ(LocalServer::Answer("onGetServerData", Json()).dump(), expected.dump());
    EXPECT_EQ(LocalServer::Answer("onGetServerData", J(R"({"API_TYPE":5})")).dump(), expected.dump());
}
}  // namespace
}  // namespace servertest
