/*
 * Counts real time frame by frame and, about once a second, checks whether the last accepted
 * activity report is old enough for a new one. A check that passes sends one cloud call and starts
 * a coroutine that waits for its answer. The two share a small Answer object. The in-flight flag
 * and the remaining back-off hold further reports back, and the user record changes only after an
 * accepted report.
 */
#include "services/ActiveUserTracker.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "frame/TimeExtension.h"
#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"

// Owned jointly by the cloud callback and the waiting coroutine, so an answer that comes after the
// timeout still has a place to write.
struct ActiveUserTracker::Answer
{
    bool done = false;
    bool error = false;
};

int64_t ActiveUserTracker::NowMs()
{
    return (WallClock::UtcTicks() - DateTime::kEpochTicks) / DateTime::kTicksPerMillisecond;
}

void ActiveUserTracker::Update()
{
    const double dt = platform::Clock::Get().UnscaledDeltaTime();
    if (m_WaitSeconds > 0) m_WaitSeconds = std::max(0.0, m_WaitSeconds - dt);
    m_Tick += static_cast<float>(dt);
    if (m_Tick < 1.0f) return;
    // Taking off one second instead of setting zero keeps the remainder: 1.25 leaves 0.25 towards
    // the next check.
    m_Tick -= 1.0f;
    CheckActiveTime();
}

void ActiveUserTracker::CheckActiveTime()
{
    if (m_IsNetworkConnect || m_WaitSeconds > 0) return;
    ::UserData* user = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
    if (!user) return;
    const int64_t now = NowMs();
    // An ACTIVE_DT of 0 is due at once; one that lies ahead of the clock gives a negative age and
    // holds reports back.
    if (now - user->ACTIVE_DT < kINTERVAL_MS) return;
    ReqUpdateUserData(now);
}

void ActiveUserTracker::ReqUpdateUserData(int64_t time)
{
    m_IsNetworkConnect = true;
    platform::json::Json argument = platform::json::Json::object();
    argument["UUID"] = platform::device::DeviceUniqueIdentifier();
    argument["PACKET"] = std::to_string(time);
    auto answer = std::make_shared<Answer>();
    // The client answers on the main thread; the task only reads what it stored.
    platform::sdk::Cloud().CallFunction(kFUNCTION, platform::json::Dump(argument),
                                        [answer](const platform::sdk::FunctionResult& r) {
                                            if (r.error || r.cancelled) answer->error = true;
                                            else if (r.data.empty()) return;  // still pending
                                            answer->done = true;
                                        });
    StartCoroutine(Report(time, answer));
}

platform::Task ActiveUserTracker::Report(int64_t time, std::shared_ptr<Answer> answer)
{
    double waited = 0;
    while (!answer->done && waited < kTIMEOUT_SECONDS)
    {
        co_await platform::NextFrame{};
        waited += platform::Clock::Get().UnscaledDeltaTime();
    }
    m_IsNetworkConnect = false;
    const bool ok = answer->done && !answer->error;
    if (!ok)
    {
        ++m_Failures;
        // The count is raised first, so the fifth failure in a row waits 32 s and the sixth 60,
        // cut down from 64.
        m_WaitSeconds = std::min(kMAX_BACKOFF_SECONDS, std::pow(2.0, m_Failures));
        platform::Log::Warning(std::string("activity report ") + (answer->done ? "failed" : "timed out") +
                               "; next try in " + std::to_string(static_cast<int>(m_WaitSeconds)) + " s");
        co_return;
    }
    m_Failures = 0;
    // Looked up again because frames have passed since the request. The time stored is that of the
    // request, not of the answer.
    if (::UserData* user = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr)
        user->ACTIVE_DT = time;
}
