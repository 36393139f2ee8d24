#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk::notifications {

/// A local date and time as the device's notification service takes it.
struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    /// "YYYY-MM-DDTHH:MM:SS".
    std::string ToString() const;
    bool operator==(const LocalDateTime&) const = default;
};

struct Notification {
    std::string Title;
    std::string Text;
    LocalDateTime FireTime;
    std::string SmallIcon;
    std::string LargeIcon;
    bool ShouldAutoCancel = false;
    /// Handed back with the intent when the notification opens the application.
    std::string IntentData;
};

struct NotificationChannel {
    std::string Id, Name, Description;
    int Importance = 0;
};

/// A notification the device shows (received) or opened the application with (intent).
struct NotificationIntent {
    int Id = 0;
    std::string Channel;
    Notification Data;
};

/// The phone's local notification service.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void CancelNotification(int id) = 0;
    /// Every notification of the application, scheduled or shown.
    virtual void CancelAllNotifications() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void SendNotificationWithExplicitID(const Notification& notification, const std::string& channel, int id) = 0;
    /// One handler (null removes it); it may be called on any thread.
    virtual void SetNotificationReceived(std::function<void(const NotificationIntent&)> handler) = 0;
    /// The notification that last opened the application, if any.
    virtual std::optional<NotificationIntent> GetLastNotificationIntent() const = 0;
};

/// The service without a phone: keeps what is scheduled; a test or the runner taps or
/// delivers one. Thread-safe.
class LocalNotificationsStandIn : public ILocalNotifications {
public:
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void SendNotificationWithExplicitID(const Notification& notification, const std::string& channel, int id) override;
    void SetNotificationReceived(std::function<void(const NotificationIntent&)> handler) override;
    std::optional<NotificationIntent> GetLastNotificationIntent() const override;

    /// Scheduled notifications by id.
    std::map<int, NotificationIntent> Scheduled() const;
    std::vector<NotificationChannel> Channels() const;
    int CancelAllCount() const;
    /// The application opened from this intent.
    void SetLastIntent(std::optional<NotificationIntent> intent);
    /// Raises the received handler with `intent`, from a worker thread when asked (joined).
    void Deliver(const NotificationIntent& intent, bool onWorker);
    /// Called (under no lock) after each send.
    std::function<void(const NotificationIntent&)> OnSent;

private:
    mutable std::mutex _mutex;
    std::map<int, NotificationIntent> _scheduled;
    std::vector<NotificationChannel> _channels;
    int _cancelAll = 0;
    std::optional<NotificationIntent> _lastIntent;
    std::function<void(const NotificationIntent&)> _received;
};

} // namespace sdk::notifications
