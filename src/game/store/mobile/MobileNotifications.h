#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/Disposable.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/notifications/LocalNotifications.h"

namespace game {

class GameFirebase;

/// The allowed hours and the least delay of a reminder (the static-data settings).
struct NotifyHours {
    int Start = 8;
    int End = 22;
    int MinSeconds = 600;
    bool StartSeparate = false;
    /// The loaded settings, else the defaults.
    static NotifyHours Current();
};

/// The content of one reminder.
class MobileNotificationDataBase {
public:
    static constexpr const char* TYPE = "notification_default";
    explicit MobileNotificationDataBase(int id) : Id(id) {}
    virtual ~MobileNotificationDataBase() = default;

    virtual std::string Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    virtual std::string Key() const { return Name() + "_title_1"; }
    virtual std::string Channel() const { return "General"; }
    /// The localized key when the texts hold it with a text, else the game's name.
    virtual std::string Title() const;
    virtual std::string Text() const;
    /// Unix seconds of the first showing; 0: not scheduled.
    virtual std::int64_t Time() const { return _time; }
    virtual void SetTime(std::int64_t time) { _time = time; }
    virtual std::string SmallIcon() const { return _smallIcon; }
    virtual void SetSmallIcon(std::string icon) { _smallIcon = std::move(icon); }
    virtual std::string BigIcon() const { return _bigIcon; }
    virtual void SetBigIcon(std::string icon) { _bigIcon = std::move(icon); }

    int Id;

protected:
    std::string _name = TYPE;
    std::int64_t _time = 0;
    std::string _smallIcon = "general_small";
    std::string _bigIcon = "general";
};

/// Calls the player back after `days` (one: after an hour).
class MobileNotificationReturn : public MobileNotificationDataBase {
public:
    static constexpr const char* TYPE = "notification_return";
    MobileNotificationReturn(int id, int days, std::int64_t now);
    std::string Name() const override { return TYPE; }
    std::string Text() const override;
    int Days() const { return _days; }

private:
    int _days;
};

class MobileNotificationTest : public MobileNotificationDataBase {
public:
    static constexpr const char* TYPE = "notification_test";
    MobileNotificationTest(int id, std::int64_t now, bool hasPlayer);
    std::string Name() const override { return TYPE; }
    std::string BigIcon() const override { return "test_big"; }
};

/// One showing of a reminder.
struct MobileNotificationSchedule {
    int NotificationId = 0;
    std::int64_t Timestamp = 0;
    std::shared_ptr<MobileNotificationDataBase> data;

    std::string Type() const { return data->Name(); }
    std::string Title() const { return data->Title(); }
    std::string Key() const { return data->Key(); }
    std::string Message() const { return data->Text(); }
    std::string SmallIcon() const { return data->SmallIcon(); }
    std::string BigIcon() const { return data->BigIcon(); }
    std::string Channel() const { return data->Channel(); }

    void SetTimestamp(std::int64_t t) { Timestamp = t; }
    /// No earlier than `now` + the least delay.
    void AddMinTime(std::int64_t now, const NotifyHours& hours);
    /// Moves a showing outside the allowed local hours to the next start hour.
    void ClampNightTime(const NotifyHours& hours);
};

/// One kind of reminder with its repeats.
struct MobileNotification {
    static constexpr int ID_MULTIPLIER = 1000;
    using Constructor = std::function<std::shared_ptr<MobileNotificationDataBase>(int id, std::int64_t now)>;

    int Id = 0;
    int RepeatCount = 0;
    int RepeatInterval = 0;
    Constructor DataConstructor;

    std::vector<int> GetIds() const;
    std::vector<MobileNotificationSchedule> GetSchedules(std::int64_t now) const;
    static std::int64_t TimeNow();
};

/// The local date and time of Unix seconds, in the device's time zone.
sdk::notifications::LocalDateTime ToLocalDateTime(std::int64_t unixSeconds);

/// The device scheduler; the base does nothing.
class MobileLocalNotificationsManager {
public:
    static constexpr const char* TAG = "[LocalNotifications]";
    virtual ~MobileLocalNotificationsManager() = default;
    virtual void CancelNotification(int) {}
    virtual void CancelNotifications(const std::vector<MobileNotification>&) {}
    virtual void AddNotificationToDeviceSchedule(const MobileNotificationSchedule&) {}
    virtual void CheckOpenedByNotification() {}
    virtual void AskPermissions() {}
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    virtual void Free() { RemoveListeners(); }
};

/// Over the phone's local notification service. The service's received handler may come
/// on any thread: it is processed on the main thread.
class MobileLocalNotificationsManagerAndroid : public MobileLocalNotificationsManager {
public:
    explicit MobileLocalNotificationsManagerAndroid(sdk::notifications::ILocalNotifications& service);
    ~MobileLocalNotificationsManagerAndroid() override;
    void CancelNotification(int id) override { _service.CancelNotification(id); }
    void CancelNotifications(const std::vector<MobileNotification>&) override { _service.CancelAllNotifications(); }
    void AddNotificationToDeviceSchedule(const MobileNotificationSchedule& schedule) override;
    void CheckOpenedByNotification() override;
    void AskPermissions() override;
    void AddListeners() override;
    void RemoveListeners() override;

    /// Reports a received or opening notification: one "notif" server log with its id,
    /// channel, opened flag and the reminder's "lang_key" and "type". Intent data that is
    /// not a JSON object is logged and reported nowhere. Returns whether a log was sent.
    static bool ProcessNotification(const sdk::notifications::NotificationIntent& intent, bool opened);

private:
    void OnReceived(const sdk::notifications::NotificationIntent& intent);
    sdk::notifications::ILocalNotifications& _service;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Local return reminders and the push-messaging SDK's permission and token.
class MobileNotifications {
public:
    static constexpr const char* TAG = "[MobileNotifications] ";

    /// `service`, `messaging`, `firebase` (each may be null) must outlive this object.
    MobileNotifications(sdk::notifications::ILocalNotifications* service, sdk::messaging::IMessagingService* messaging,
                        GameFirebase* firebase);
    virtual ~MobileNotifications();
    MobileNotifications(const MobileNotifications&) = delete;
    MobileNotifications& operator=(const MobileNotifications&) = delete;

    /// The three return reminders: after an hour, a day and two days.
    static std::vector<MobileNotification> AllNotifications();

    void Init();
    void ResendFirebaseToken();
    void Free();
    void ClearNotifications();
    void RegisterNotifications();
    void Test() { RegisterNotifications(); }
    /// Sorted by time, each moved past the least delay and into the allowed hours.
    static std::vector<MobileNotificationSchedule> CreateConcreteSchedules(std::vector<MobileNotificationSchedule> list,
                                                                           std::int64_t now, const NotifyHours& hours);
    /// Logs how an SDK task ended; true when it completed.
    static bool LogTaskCompletion(const sdk::messaging::MessagingTask& task, const std::string& operation);
    void SetFirebaseToken(const std::string& token);

    virtual void OnTokenReceived(const std::string& token);

    MobileLocalNotificationsManager* Manager() const { return _manager.get(); }
    /// Told of each schedule handed to the device (the runner prints them).
    std::function<void(const MobileNotificationSchedule&)> OnRegistered;

private:
    void Log(const std::string& text) const;
    void OnApplicationFocus();
    void OnApplicationUnFocus();
    void OnQuit();
    void OnInitializedFirebase();

    sdk::notifications::ILocalNotifications* _service;
    sdk::messaging::IMessagingService* _messaging;
    GameFirebase* _firebase;
    std::unique_ptr<MobileLocalNotificationsManager> _manager;
    std::vector<MobileNotification> _allNotifications;
    foundation::CompositeDisposable _subscriptions;
    foundation::Disposable _loadedSubscription;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
