#pragma once
// Local notifications: channels, scheduling under an id, status, cancelling, and the permission
// request whose status the game polls.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/StandIn.h"

namespace platform::sdk
{
struct NotificationChannel
{
    std::string id, name, description;
    int importance = 3;  // 4 = high
};

struct Notification
{
    std::string title, text;
    std::string smallIcon, largeIcon;
    int64_t fireTimeMs = 0;  // epoch milliseconds
};

enum class NotificationStatus
{
    Unavailable,
    Unknown,
    Scheduled,
    Delivered,
};

enum class PermissionStatus
{
    NotRequested,
    Allowed,
    Denied,
    DeniedDontAskAgain,
    RequestPending,
    NotificationsBlocked,
};

// Polled once per frame by the game until it is decided.
class PermissionRequest
{
public:
    PermissionStatus Status() const { return m_Status; }
    void SetStatus(PermissionStatus s) { m_Status = s; }

private:
    PermissionStatus m_Status = PermissionStatus::RequestPending;
};

class INotifications
{
public:
    virtual ~INotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::optional<NotificationChannel> GetChannel(const std::string& id) const = 0;
    // The new notification's id; -1 (logged) for an unknown channel.
    virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus CheckStatus(int id) const = 0;
    virtual void CancelScheduled(int id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual std::shared_ptr<PermissionRequest> RequestPermission() = 0;
};

class LocalNotifications : public INotifications, public StandIn
{
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    std::optional<NotificationChannel> GetChannel(const std::string& id) const override;
    int Schedule(const Notification& notification, const std::string& channelId) override;
    NotificationStatus CheckStatus(int id) const override;
    void CancelScheduled(int id) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    std::shared_ptr<PermissionRequest> RequestPermission() override;

    // Scripting: the answer the next permission request reaches (default Allowed).
    void SetPermissionAnswer(PermissionStatus status, double delay = kDefaultDelay)
    {
        m_PermissionScript.Push(status, delay);
    }
    // The time that decides whether a notification is due (default: the system clock).
    void SetNow(std::function<int64_t()> now) { m_Now = std::move(now); }

    struct Scheduled
    {
        int id;
        std::string channelId;
        Notification notification;
    };
    std::vector<Scheduled> Pending() const;  // scheduled and not yet due
    size_t DisplayedCount() const;

private:
    int64_t Now() const;
    std::map<std::string, NotificationChannel> m_Channels;
    std::map<int, Scheduled> m_Scheduled;
    int m_NextId = 1;
    std::function<int64_t()> m_Now;
    Script<PermissionStatus> m_PermissionScript;
};
}  // namespace platform::sdk
