#pragma once
// Decides the local notifications: the mission-end reminder scheduled on leaving the game, all
// cancelled on coming back, and the permission request whose answer is the push setting.
#include <cstdint>
#include <functional>

#include "frame/Enum.h"
#include "frame/Singleton.h"
#include "platform/runtime/Task.h"

class PushManager : public SingletonGameObject<PushManager>
{
public:
    GAME_NESTED_ENUM(kTYPE, Mission = 0, NotConnected3Hours = 1, NotConnected1Day = 2, NotConnected3Days = 3)

    static constexpr int kMISSION_TITLE = 7030;
    static constexpr int kMISSION_TEXT = 7031;

    void Initialization();
    void RegistAll();
    void UnregistAll();
    void AddPush(int titleId, int contentId, int64_t seconds);
    void AddPushWithLargeIcon(int titleId, int contentId, int64_t seconds);
    // Sets PUSH by the answer, saves the settings and calls back once it is decided.
    void RequestNotificationPermission(std::function<void()> callback = nullptr);
    // Leaving schedules the mission's end; coming back cancels everything.
    void OnApplicationFocus(bool hasFocus) override;

private:
    platform::Task PermissionTask(std::function<void()> callback);
};
