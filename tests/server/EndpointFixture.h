#pragma once
// A signed-in guest with fixed clocks and a scripted random source, for the endpoint rules.
#include <deque>

#include "server/ServerFixture.h"

namespace servertest
{
constexpr int64_t kNowTicks = 638400000000000000;
constexpr int64_t kTicksPerSecond = 10'000'000;

class EndpointTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        LocalServer::SetCalendarClock([] { return kNowTicks; });
        LocalServer::SetGameClock([] { return 4242; });
        LocalServer::SetRandom([this] {
            if (m_Draws.empty()) return 0.0;
            double d = m_Draws.front();
            m_Draws.pop_front();
            return d;
        });
        SignInGuest();
    }

    // The answer to one request with the given keys after its envelope.
    Json Ask(const std::string& function, int api, const std::string& keys = "{}")
    {
        Json node = NetworkManager::GetDefaultNode(api);
        const Json extra = J(keys);
        for (auto it = extra.begin(); it != extra.end(); ++it) node[it.key()] = it.value();
        return LocalServer::Answer(function, node);
    }

    UserMissionData* Mission(int index)
    {
        for (UserMissionData& m : User().MISSION)
            if (m.INDEX == index) return &m;
        return nullptr;
    }

    std::deque<double> m_Draws;
};
}  // namespace servertest
