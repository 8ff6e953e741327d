/*
 * Schedules local notifications on one channel, with a new one replacing a waiting one of the same
 * kind. Initialization also cancels what is displayed or scheduled, so reminders have to be set
 * again after it. Both setters go through Schedule, each with its own slot for the last id.
 */
#include "services/LocalPushManager.h"

#include "frame/TimeExtension.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"

void LocalPushManager::Initialization(const std::string& /*applicationId*/)
{
    auto& sdk = platform::sdk::Notifications();
    // An empty id marks the channel as not registered yet; filling it keeps later calls from
    // registering it again.
    if (channel.id.empty())
    {
        channel = {push_Id, push_Name, "Generic notifications", 4};
        sdk.RegisterChannel(channel);
    }
    sdk.CancelAllDisplayed();
    CancelAllLocalPush();
}

void LocalPushManager::CancelAllLocalPush()
{
    platform::Log::Attention("(CancelAllLocalPush) APP HAS BEEN ON, UNREGIST ALL.");
    platform::sdk::Notifications().CancelAllScheduled();
}

int LocalPushManager::Schedule(int& slot, const std::string& title, const std::string& text, int64_t seconds,
                               bool smallIcon, const char* logName)
{
    auto& sdk = platform::sdk::Notifications();
    // A slot of -1 means nothing was scheduled. One that has already fired is not Scheduled any
    // more, so its id is simply overwritten below.
    if (slot != -1 && sdk.CheckStatus(slot) == platform::sdk::NotificationStatus::Scheduled)
    {
        platform::Log::Attention(std::string("(") + logName +
                                 ") NOTIFICATION WITH SAME ID HAS BEN SCHEDULED, CANCEL PREVIOUS ONE.");
        sdk.CancelScheduled(slot);
        slot = -1;
    }
    platform::sdk::Notification n;
    n.title = title;
    n.text = text;
    if (smallIcon) n.smallIcon = kSMALL_ICON;
    // Converts ticks to milliseconds since the epoch, the unit of fireTimeMs; 90 seconds then adds
    // 90000.
    const int64_t nowMs = (WallClock::UtcTicks() - DateTime::kEpochTicks) / DateTime::kTicksPerMillisecond;
    n.fireTimeMs = nowMs + seconds * 1000;
    slot = sdk.Schedule(n, push_Id);
    platform::Log::Info(std::string("(") + logName + ") scheduled in " + std::to_string(seconds) + " s");
    return slot;
}

void LocalPushManager::LocalPushSettingWithLargeIcon(const std::string& title, const std::string& text,
                                                     int64_t seconds)
{
    Schedule(LargenotificationId, title, text, seconds, true, "LocalPushSettingWithLargeIcon");
}

void LocalPushManager::LocalPushSetting(const std::string& title, const std::string& text, int64_t seconds)
{
    platform::Log::Attention("(LocalPushSetting) ERROR ERROR THIS METHOD SHOULD NOT BE CALLED.");
    Schedule(notificationId, title, text, seconds, false, "LocalPushSetting");
}
