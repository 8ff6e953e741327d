#include "platform/sdk/Notifications.h"

#include <algorithm>
#include <chrono>

#include "platform/runtime/Log.h"

namespace platform::sdk
{
int64_t LocalNotifications::Now() const
{
    if (m_Now) return m_Now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel)
{
    Record("channel " + channel.id);
    m_Channels[channel.id] = channel;
}

std::optional<NotificationChannel> LocalNotifications::GetChannel(const std::string& id) const
{
    auto it = m_Channels.find(id);
    if (it == m_Channels.end()) return std::nullopt;
    return it->second;
}

int LocalNotifications::Schedule(const Notification& notification, const std::string& channelId)
{
    Record("schedule " + channelId);
    if (!m_Channels.count(channelId))
    {
        Log::Error("cannot schedule a notification on the unknown channel " + channelId);
        return -1;
    }
    int id = m_NextId++;
    m_Scheduled[id] = {id, channelId, notification};
    return id;
}

NotificationStatus LocalNotifications::CheckStatus(int id) const
{
    auto it = m_Scheduled.find(id);
    if (it == m_Scheduled.end()) return NotificationStatus::Unknown;
    return it->second.notification.fireTimeMs <= Now() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void LocalNotifications::CancelScheduled(int id)
{
    Record("cancel " + std::to_string(id));
    auto it = m_Scheduled.find(id);
    if (it != m_Scheduled.end() && it->second.notification.fireTimeMs > Now()) m_Scheduled.erase(it);
}

void LocalNotifications::CancelAllScheduled()
{
    Record("cancel all scheduled");
    int64_t now = Now();
    std::erase_if(m_Scheduled, [now](const auto& e) { return e.second.notification.fireTimeMs > now; });
}

void LocalNotifications::CancelAllDisplayed()
{
    Record("cancel all displayed");
    int64_t now = Now();
    std::erase_if(m_Scheduled, [now](const auto& e) { return e.second.notification.fireTimeMs <= now; });
}

std::vector<LocalNotifications::Scheduled> LocalNotifications::Pending() const
{
    std::vector<Scheduled> out;
    int64_t now = Now();
    for (auto& [id, s] : m_Scheduled)
        if (s.notification.fireTimeMs > now) out.push_back(s);
    return out;
}

size_t LocalNotifications::DisplayedCount() const
{
    int64_t now = Now();
    return static_cast<size_t>(std::count_if(m_Scheduled.begin(), m_Scheduled.end(), [now](const auto& e) {
        return e.second.notification.fireTimeMs <= now;
    }));
}

std::shared_ptr<PermissionRequest> LocalNotifications::RequestPermission()
{
    Record("permission");
    auto request = std::make_shared<PermissionRequest>();
    auto [answer, delay] = m_PermissionScript.Next(PermissionStatus::Allowed);
    std::weak_ptr<PermissionRequest> weak = request;
    Deliver(DelayOr(delay), [weak, answer = answer] {
        if (auto r = weak.lock()) r->SetStatus(answer);
    });
    return request;
}
}  // namespace platform::sdk
