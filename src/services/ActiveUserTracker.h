#pragma once
// Tells the cloud back end, once a minute at most, that the player is active, and keeps the time
// of the last accepted report in the record (ACTIVE_DT, UTC epoch milliseconds).
#include <cstdint>
#include <memory>

#include "frame/Singleton.h"
#include "platform/runtime/Task.h"

class ActiveUserTracker : public SingletonGameObject<ActiveUserTracker>
{
public:
    static constexpr const char* kFUNCTION = "onUpdateActiveDT";
    static constexpr int64_t kINTERVAL_MS = 60'000;
    // A report that has not answered by then counts as failed.
    static constexpr double kTIMEOUT_SECONDS = 30.0;
    // Failed reports wait 2, 4, 8 ... seconds before the next, at most this long.
    static constexpr double kMAX_BACKOFF_SECONDS = 60.0;

    // Reports when the last accepted one is a minute old; nothing while one is under way.
    void CheckActiveTime();
    bool IsNetworkConnect() const { return m_IsNetworkConnect; }
    int Failures() const { return m_Failures; }
    // The real clock now, UTC epoch milliseconds.
    static int64_t NowMs();

protected:
    void Update() override;

private:
    struct Answer;
    void ReqUpdateUserData(int64_t time);
    platform::Task Report(int64_t time, std::shared_ptr<Answer> answer);

    float m_Tick = 0;
    bool m_IsNetworkConnect = false;
    int m_Failures = 0;
    double m_WaitSeconds = 0;  // back-off left after a failure
};
