#pragma once
// The local-notification service: the game's one channel and the notifications it schedules.
#include <cstdint>
#include <string>

#include "frame/Singleton.h"
#include "platform/sdk/Notifications.h"

class LocalPushManager : public SingletonGameObject<LocalPushManager>
{
public:
    static constexpr const char* push_Id = "Corvinth_LocalPush";
    static constexpr const char* push_Name = "Corvinth_IngamePush";
    static constexpr const char* kSMALL_ICON = "small_icon";

    // Registers the channel once, then clears what is shown and scheduled.
    void Initialization(const std::string& applicationId);
    void CancelAllLocalPush();
    // Schedules in `seconds`, replacing the notification this slot scheduled before.
    void LocalPushSettingWithLargeIcon(const std::string& title, const std::string& text, int64_t seconds);
    void LocalPushSetting(const std::string& title, const std::string& text, int64_t seconds);
    void DisposeObject() override {}

    int notificationId = -1;
    int LargenotificationId = -1;
    platform::sdk::NotificationChannel channel;

private:
    int Schedule(int& slot, const std::string& title, const std::string& text, int64_t seconds, bool smallIcon,
                 const char* logName);
};
