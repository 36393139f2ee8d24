#include "sdk/notifications/LocalNotifications.h"

#include <cstdio>
#include <thread>

namespace sdk::notifications {

std::string LocalDateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

void LocalNotificationsStandIn::CancelNotification(int id) {
    std::lock_guard lock(_mutex);
    _scheduled.erase(id);
}

void LocalNotificationsStandIn::CancelAllNotifications() {
    std::lock_guard lock(_mutex);
    _scheduled.clear();
    ++_cancelAll;
}

void LocalNotificationsStandIn::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(_mutex);
    for (NotificationChannel& known : _channels)
        if (known.Id == channel.Id) {
            known = channel;
            return;
        }
    _channels.push_back(channel);
}

void LocalNotificationsStandIn::SendNotificationWithExplicitID(const Notification& notification, const std::string& channel, int id) {
    NotificationIntent sent{id, channel, notification};
    {
        std::lock_guard lock(_mutex);
        _scheduled[id] = sent;
    }
    if (OnSent) OnSent(sent);
}

void LocalNotificationsStandIn::SetNotificationReceived(std::function<void(const NotificationIntent&)> handler) {
    std::lock_guard lock(_mutex);
    _received = std::move(handler);
}

std::optional<NotificationIntent> LocalNotificationsStandIn::GetLastNotificationIntent() const {
    std::lock_guard lock(_mutex);
    return _lastIntent;
}

std::map<int, NotificationIntent> LocalNotificationsStandIn::Scheduled() const {
    std::lock_guard lock(_mutex);
    return _scheduled;
}

std::vector<NotificationChannel> LocalNotificationsStandIn::Channels() const {
    std::lock_guard lock(_mutex);
    return _channels;
}

int LocalNotificationsStandIn::CancelAllCount() const {
    std::lock_guard lock(_mutex);
    return _cancelAll;
}

void LocalNotificationsStandIn::SetLastIntent(std::optional<NotificationIntent> intent) {
    std::lock_guard lock(_mutex);
    _lastIntent = std::move(intent);
}

void LocalNotificationsStandIn::Deliver(const NotificationIntent& intent, bool onWorker) {
    std::function<void(const NotificationIntent&)> handler;
    {
        std::lock_guard lock(_mutex);
        handler = _received;
    }
    if (!handler) return;
    if (!onWorker) {
        handler(intent);
        return;
    }
    std::thread worker([&] { handler(intent); });
    worker.join();
}

} // namespace sdk::notifications
