/*
 * Turns game state into local notifications and turns the permission answer into the saved push
 * setting. Losing focus schedules the mission-end reminder through LocalPushManager; gaining focus
 * cancels whatever is scheduled, so a reminder doesn't arrive while the player is in the game. The
 * permission request runs as a coroutine that polls the SDK and then writes to DataManager, whose
 * PUSH flag is read again the next time the game loses focus.
 */
#include "services/PushManager.h"

#include "data/DataManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"
#include "services/LocalPushManager.h"

namespace
{
constexpr const char* kAPPLICATION_ID = "story-game";
}  // namespace

void PushManager::Initialization()
{
    LocalPushManager::Instance()->Initialization(kAPPLICATION_ID);
    UnregistAll();
}

void PushManager::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus) UnregistAll();
    else RegistAll();
}

void PushManager::UnregistAll() { LocalPushManager::Instance()->CancelAllLocalPush(); }

// Works from the data as it stands when focus is lost: with no data manager, user record, current
// mission or time left, or with PUSH off, nothing is scheduled. With 5400 seconds remaining, the
// reminder is set 5400 seconds ahead.
void PushManager::RegistAll()
{
    if (!DataManager::HasInstance()) return;
    DataManager* data = DataManager::Instance();
    if (!data->UserData()) return;
    if (!data->SettingData().PUSH)
    {
        platform::Log::Attention("(RegistAll) PUSH NOTIFICATION SETTING OFF.");
        return;
    }
    if (!data->GetCurrentUserMissionData()) return;
    const int remain = data->GetRemainMissionSeconds();
    if (remain <= 0)
    {
        platform::Log::Attention("(RegistAll) MISSION HAS BEEN FINISHED, NO NEED FOR ALRAM.");
        return;
    }
    AddPushWithLargeIcon(kMISSION_TITLE, kMISSION_TEXT, remain);
}

void PushManager::AddPush(int titleId, int contentId, int64_t seconds)
{
    if (seconds <= 0) return;
    TextManager* texts = TextManager::Instance();
    LocalPushManager::Instance()->LocalPushSetting(texts->GetBundleText(titleId), texts->GetBundleText(contentId), seconds);
}

void PushManager::AddPushWithLargeIcon(int titleId, int contentId, int64_t seconds)
{
    if (seconds <= 0) return;
    TextManager* texts = TextManager::Instance();
    LocalPushManager::Instance()->LocalPushSettingWithLargeIcon(texts->GetBundleText(titleId),
                                                                texts->GetBundleText(contentId), seconds);
}

void PushManager::RequestNotificationPermission(std::function<void()> callback)
{
    // The coroutine takes the callback by value, so it stays alive across the frames spent
    // waiting.
    StartCoroutine(PermissionTask(std::move(callback)));
}

platform::Task PushManager::PermissionTask(std::function<void()> callback)
{
    using platform::sdk::PermissionStatus;
    auto request = platform::sdk::Notifications().RequestPermission();
    bool allowed = false;
    for (;;)
    {
        // A missing request object counts as blocked, so the loop still ends and PUSH is saved as
        // false.
        const PermissionStatus status = request ? request->Status() : PermissionStatus::NotificationsBlocked;
        if (status == PermissionStatus::RequestPending)
        {
            co_await platform::NextFrame{};
            continue;
        }
        // A plain refusal is an answer too: the setting follows it.
        allowed = status == PermissionStatus::Allowed;
        break;
    }
    if (DataManager::HasInstance())
    {
        DataManager::Instance()->SettingData().PUSH = allowed;
        DataManager::Instance()->SaveSettingData();
    }
    if (callback) callback();
}
