/*
 * Schedules local reminders when the loaded game loses focus or the application quits, and cancels
 * them when focus returns. Reminder definitions become timestamped schedules, which are pushed
 * past a minimum delay and out of the disallowed hours before the Android manager hands them to
 * the service. The opposite path takes a received or opened notification, reads its JSON data and
 * sends a "notif" record to the server log. Push tokens take a separate route, from the messaging
 * service into the player's register data. Service callbacks hop to the main thread and test a
 * shared alive flag before touching their object.
 */
#include "game/store/mobile/MobileNotifications.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <span>

#include "foundation/fields/Json.h"
#include "foundation/reactive/FramePump.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/logs/ServerLogs.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserSettings.h"
#include "game/store/mobile/PlatformMobile.h"

namespace game {

namespace {

// While no localization exists the key itself is returned, so a caller gets visible text instead
// of an empty string.
std::string Localized(const std::string& key, std::span<const std::string> args = {}) {
    GameLocalization* texts = Game::Localization();
    return texts ? texts->Localize(std::string_view(key), args) : key;
}

// Converts to the device's own time zone, so the allowed hours are compared with the player's wall
// clock and not with UTC.
std::tm LocalTm(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

} // namespace

// Until the game and its settings exist, the defaults of NotifyHours apply.
NotifyHours NotifyHours::Current() {
    NotifyHours hours;
    const game::Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    if (!settings) return hours;
    hours.Start = settings->NotifyStart;
    hours.End = settings->NotifyEnd;
    hours.MinSeconds = settings->NotifyMinSeconds;
    hours.StartSeparate = settings->NotifyStartSeparate;
    return hours;
}

// A key that is missing, or present with an empty text, falls back to the game's name, so the
// reminder does not go out with a blank title on that account.
std::string MobileNotificationDataBase::Title() const {
    const std::string key = Key();
    GameLocalization* texts = Game::Localization();
    if (texts && texts->HasKey(key)) {
        std::string text = texts->Localize(std::string_view(key));
        if (!text.empty()) return text;
    }
    return Localized("game_name");
}

std::string MobileNotificationDataBase::Text() const { return Localized(Name() + "_desc_1"); }

MobileNotificationReturn::MobileNotificationReturn(int id, int days, std::int64_t now) : MobileNotificationDataBase(id), _days(days) {
    _name = TYPE;
    // The first reminder comes an hour after now; the others come days - 1 full days after it: 2
    // gives now + 86400 and 3 gives now + 172800.
    _time = days == 1 ? now + 3600 : now + static_cast<std::int64_t>(days) * 86400 - 86400;
}

// The key "{0}_desc_{1}" filled with the name and the days.
std::string MobileNotificationReturn::Text() const { return Localized(Name() + "_desc_" + std::to_string(_days)); }

MobileNotificationTest::MobileNotificationTest(int id, std::int64_t now, bool hasPlayer) : MobileNotificationDataBase(id) {
    _name = TYPE;
    _bigIcon = "test_big";
    // The time is set only for an existing player; GetSchedules produces nothing for data whose
    // time is 0.
    if (hasPlayer) _time = now + 10;
}

// Raises a time that is too near and leaves later ones alone: with now 1000 and MinSeconds 600, a
// timestamp of 1200 becomes 1600, while 2000 stays.
void MobileNotificationSchedule::AddMinTime(std::int64_t now, const NotifyHours& hours) {
    if (Timestamp < now + hours.MinSeconds) Timestamp = now + hours.MinSeconds;
}

void MobileNotificationSchedule::ClampNightTime(const NotifyHours& hours) {
    std::tm local = LocalTm(Timestamp);
    const int h = local.tm_hour, s = hours.Start, e = hours.End;
    // The start hour is included and the end hour is not. The second half covers a window across
    // midnight: with start 22 and end 6, hours 23 and 5 pass and 6 does not.
    const bool allowed = (s <= h && h < e) || (e < s && (h >= s || h < e));
    if (allowed) return;
    // Forward to the next start hour; with equal start and end hours the current hour is
    // never allowed, and moving to its own start would go back in time.
    int add = s - h;
    // With start 9 and end 21, hour 23 gives 9 - 23 + 24 = 10 hours forward, to 9 the next
    // morning, while hour 7 gives 2 hours on the same day.
    if (s <= h) add += 24;
    local.tm_hour += add;
    // The new time may lie across a daylight saving change, so mktime has to work out the offset
    // itself instead of reusing the one from the old time.
    local.tm_isdst = -1;
    // mktime normalises the overflow: hour 23 plus 10 is 33, which becomes hour 9 of the next day,
    // rolling over the month or year if needed.
    const std::int64_t moved = static_cast<std::int64_t>(std::mktime(&local));
    const std::tm movedLocal = LocalTm(moved);
    // Spread: minute/6 minutes back, i.e. ten seconds per minute.
    const std::int64_t back = hours.StartSeparate ? movedLocal.tm_min * 10 : movedLocal.tm_min * 60 + movedLocal.tm_sec;
    // Less than an hour is taken back, so the result stays within the start hour. For 9:30:00 the
    // spread form subtracts 300 seconds and gives 9:25:00; the other form subtracts 1800 and gives
    // 9:00:00.
    SetTimestamp(moved - back);
}

// These ids must be built by the same formula as in GetSchedules, or a cancel by definition would
// miss reminders already scheduled. RepeatCount has to stay below ID_MULTIPLIER, otherwise the ids
// run into those of the next Id.
std::vector<int> MobileNotification::GetIds() const {
    std::vector<int> ids;
    for (int k = 0; k <= RepeatCount; ++k) ids.push_back(Id * ID_MULTIPLIER + k);
    return ids;
}

std::vector<MobileNotificationSchedule> MobileNotification::GetSchedules(std::int64_t now) const {
    std::vector<MobileNotificationSchedule> out;
    if (!DataConstructor) return out;
    std::shared_ptr<MobileNotificationDataBase> data = DataConstructor(Id, now);
    // A time of 0 means that there is nothing to schedule, which is not an error.
    if (!data || data->Time() == 0) return out;
    // RepeatCount counts the extra repeats, so 0 still yields one schedule and 2 yields three,
    // each RepeatInterval seconds after the one before. They all share one data object.
    for (int k = 0; k <= RepeatCount; ++k)
        out.push_back({Id * ID_MULTIPLIER + k, data->Time() + static_cast<std::int64_t>(k) * RepeatInterval, data});
    return out;
}

std::int64_t MobileNotification::TimeNow() { return GameTime::Now(); }

sdk::notifications::LocalDateTime ToLocalDateTime(std::int64_t unixSeconds) {
    const std::tm tm = LocalTm(unixSeconds);
    // std::tm counts years from 1900 and months from 0, whereas the service's type takes calendar
    // values.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// --- Android manager -------------------------------------------------------------------------

MobileLocalNotificationsManagerAndroid::MobileLocalNotificationsManagerAndroid(sdk::notifications::ILocalNotifications& service)
    : _service(service) {
    AddListeners();
}

MobileLocalNotificationsManagerAndroid::~MobileLocalNotificationsManagerAndroid() {
    *_alive = false;
    // The flag is lowered first, so a callback already queued for the main thread finds it false
    // and does not run OnReceived on a destroyed manager.
    RemoveListeners();
}

void MobileLocalNotificationsManagerAndroid::AddNotificationToDeviceSchedule(const MobileNotificationSchedule& schedule) {
    // A time that has already come is skipped without an error.
    if (GameTime::Now() >= schedule.Timestamp) return;
    sdk::notifications::Notification notification;
    notification.Title = schedule.Title();
    notification.Text = schedule.Message();
    notification.FireTime = ToLocalDateTime(schedule.Timestamp);
    notification.SmallIcon = schedule.SmallIcon();
    notification.LargeIcon = schedule.BigIcon();
    notification.ShouldAutoCancel = true;
    // This data comes back with the intent, where ProcessNotification copies the same two keys
    // into the server record; the key names must match in both places.
    notification.IntentData = foundation::fields::Json{{"lang_key", schedule.Key()}, {"type", schedule.Type()}}.dump();
    const std::string channel = schedule.Channel();
    // Android needs the channel to exist before a notification is posted to it, so registration
    // precedes the send. The channel's name serves as its id, title and description alike.
    _service.RegisterChannel({channel, channel, channel, 4});
    // The explicit id is what lets a later run of the application address the same reminder, since
    // the ids are computed from the definitions and not stored.
    _service.SendNotificationWithExplicitID(notification, channel, schedule.NotificationId);
}

void MobileLocalNotificationsManagerAndroid::AskPermissions() { _service.RegisterChannel({"General", "General", "General", 4}); }

void MobileLocalNotificationsManagerAndroid::AddListeners() {
    // The weak pointer is held beside the raw this because the posted action may run after the
    // manager is gone; the check is made on the main thread, just before the call.
    std::weak_ptr<bool> alive = _alive;
    _service.SetNotificationReceived([this, alive](const sdk::notifications::NotificationIntent& intent) {
        Game::ExecuteOnMainThread([this, alive, intent] {
            if (auto a = alive.lock(); a && *a) OnReceived(intent);
        });
    });
}

void MobileLocalNotificationsManagerAndroid::RemoveListeners() { _service.SetNotificationReceived(nullptr); }

void MobileLocalNotificationsManagerAndroid::OnReceived(const sdk::notifications::NotificationIntent& intent) {
    const std::optional<sdk::notifications::NotificationIntent> last = _service.GetLastNotificationIntent();
    // The notification counts as opened when the service's last intent carries the same id;
    // otherwise it is recorded as merely received.
    ProcessNotification(intent, last && last->Id == intent.Id);
}

// Called once the game has loaded, to record the notification behind the last intent, if there is
// one, as opened.
void MobileLocalNotificationsManagerAndroid::CheckOpenedByNotification() {
    if (std::optional<sdk::notifications::NotificationIntent> last = _service.GetLastNotificationIntent())
        ProcessNotification(*last, true);
}

// Returns true once the record has gone to the server log. Data that does not parse, or parses to
// something other than an object, gives a warning and false, with no record sent.
bool MobileLocalNotificationsManagerAndroid::ProcessNotification(const sdk::notifications::NotificationIntent& intent, bool opened) {
    const std::string tag = TAG;
    GameLogger::debug(tag + " Received a new message");
    GameLogger::debug(tag + " channel_id: " + intent.Channel + ", title: " + intent.Data.Title + ", body: " + intent.Data.Text +
                      ", data: " + intent.Data.IntentData + ", opened: " + (opened ? "True" : "False"));
    std::string error;
    const std::optional<foundation::fields::Json> parsed = foundation::fields::ParseJson(intent.Data.IntentData, &error);
    if (!parsed || !parsed->is_object()) {
        GameLogger::warning(tag + " intent data is not a JSON object: " + (error.empty() ? std::string("not an object") : error));
        return false;
    }
    const foundation::fields::Json& data = *parsed;
    foundation::fields::Json record = foundation::fields::Json::object();
    // The record's notif_type holds the numeric notification id; the reminder's own type is copied
    // separately under "type".
    record["notif_type"] = intent.Id;
    record["channel_id"] = intent.Channel;
    record["opened"] = opened;
    // Only the reminder's own keys: others must not overwrite the record's.
    for (const char* key : {"lang_key", "type"})
        if (auto it = data.find(key); it != data.end()) record[key] = *it;
    ServerLogs::SendLog("notif", record);
    return true;
}

// --- MobileNotifications ---------------------------------------------------------------------

MobileNotifications::MobileNotifications(sdk::notifications::ILocalNotifications* service,
                                         sdk::messaging::IMessagingService* messaging, GameFirebase* firebase)
    : _service(service), _messaging(messaging), _firebase(firebase), _allNotifications(AllNotifications()) {}

MobileNotifications::~MobileNotifications() {
    *_alive = false;
    // The token callback is detached explicitly because the messaging service is not owned here
    // and may outlive this object.
    if (_messaging) _messaging->SetTokenReceived(nullptr);
    Free();
}

std::vector<MobileNotification> MobileNotifications::AllNotifications() {
    std::vector<MobileNotification> all;
    // Days 1 to 3 double as the definition ids. With a repeat count of 0 each yields a single
    // schedule, so the interval has no effect.
    for (int days = 1; days <= 3; ++days)
        all.push_back({days, 0, 86400, [days](int id, std::int64_t now) -> std::shared_ptr<MobileNotificationDataBase> {
                           return std::make_shared<MobileNotificationReturn>(id, days, now);
                       }});
    return all;
}

void MobileNotifications::Log(const std::string& text) const { GameLogger::debug(TAG + text); }

void MobileNotifications::Init() {
    std::weak_ptr<bool> alive = _alive;
    // Wraps an action so that an event delivered after destruction is ignored; the destructor
    // lowers the flag before it drops the subscriptions.
    auto guard = [alive](auto action) {
        return [alive, action](const foundation::Unit&) {
            if (auto a = alive.lock(); a && *a) action();
        };
    };
    if (GameReloader* reloader = GameReloader::Current()) {
        _subscriptions.Add(reloader->ApplicationFocus().Subscribe(guard([this] { OnApplicationFocus(); })));
        _subscriptions.Add(reloader->ApplicationUnFocus().Subscribe(guard([this] { OnApplicationUnFocus(); })));
    }
    _subscriptions.Add(Game::ApplicationQuit().Subscribe(guard([this] { OnQuit(); })));
    if (_service) {
        _manager = std::make_unique<MobileLocalNotificationsManagerAndroid>(*_service);
        _manager->AskPermissions();
    }
    // Messaging is hooked up once this start-up succeeds; when it fails, the rejection is
    // swallowed and local reminders go on working without push tokens.
    if (_firebase)
        _firebase->Init()
            .Then([this, alive] {
                if (auto a = alive.lock(); a && *a) OnInitializedFirebase();
            })
            .Catch([](const std::exception_ptr&) {});
    if (Game* game = Game::Instance()) {
        // The flag is shared with the callback so that the loading work is done once, even if
        // another true value arrives before the posted disposal has run.
        auto done = std::make_shared<bool>(false);
        _loadedSubscription = game->IsLoaded.Subscribe([this, alive, done](const bool& loaded) {
            if (!loaded || *done) return;
            auto a = alive.lock();
            if (!a || !*a) return;
            *done = true;
            // Not from inside the delivery: the subscription is disposed on the next frame.
            foundation::FramePump::Default().Post([this, alive] {
                if (auto a2 = alive.lock(); a2 && *a2) _loadedSubscription.Dispose();
            });
            // Focus events that came before loading were ignored, so the pending reminders are
            // cancelled here instead.
            OnApplicationFocus();
            if (_manager) _manager->CheckOpenedByNotification();
        });
    }
}

void MobileNotifications::OnInitializedFirebase() {
    if (!_messaging) return;
    std::weak_ptr<bool> alive = _alive;
    _messaging->SetTokenReceived([this, alive](const std::string& token) {
        // The SDK raises it on its own thread.
        Game::ExecuteOnMainThread([this, alive, token] {
            if (auto a = alive.lock(); a && *a) OnTokenReceived(token);
        });
    });
    Log("Firebase Messaging Initialized");
    // The answer is merely logged: the token is requested straight afterwards, whether or not
    // permission is granted.
    _messaging->RequestPermission([](const sdk::messaging::MessagingTask& task) {
        Game::ExecuteOnMainThread([task] { LogTaskCompletion(task, "RequestPermissionAsync"); });
    });
    _messaging->GetToken([this, alive](const sdk::messaging::MessagingTask& task) {
        Game::ExecuteOnMainThread([this, alive, task] {
            if (auto a = alive.lock(); a && *a) SetFirebaseToken(task.result);
        });
    });
}

// Asks for the token once more, without setting the listener or requesting permission again. This
// matters because SetFirebaseToken drops a token that arrives before the player's register data
// exists.
void MobileNotifications::ResendFirebaseToken() {
    if (!_firebase || !_messaging) return;
    std::weak_ptr<bool> alive = _alive;
    _firebase->Init()
        .Then([this, alive] {
            if (auto a = alive.lock(); !a || !*a) return;
            Log("Firebase Messaging Initialized only for token");
            _messaging->GetToken([this, alive](const sdk::messaging::MessagingTask& task) {
                Game::ExecuteOnMainThread([this, alive, task] {
                    if (auto a = alive.lock(); a && *a) SetFirebaseToken(task.result);
                });
            });
        })
        .Catch([](const std::exception_ptr&) {});
}

void MobileNotifications::OnTokenReceived(const std::string& token) { SetFirebaseToken(token); }

// Both the listener and the direct requests end here, so the checks for an empty token and a
// missing player apply to either source.
void MobileNotifications::SetFirebaseToken(const std::string& token) {
    Log("Received Registration Token");
    if (token.empty()) return;
    UserData* user = UserData::Current();
    if (!user || !user->RegisterData()) return;
    user->RegisterData()->SetPushToken(token);
}

// True is returned for a completed task alone. A faulted one is logged in two lines, the second
// prefixed with the error's name unless the error is None.
bool MobileNotifications::LogTaskCompletion(const sdk::messaging::MessagingTask& task, const std::string& operation) {
    const std::string tag = TAG;
    switch (task.status) {
    case sdk::TaskStatus::Canceled: GameLogger::debug(tag + operation + " canceled."); return false;
    case sdk::TaskStatus::Faulted: {
        GameLogger::debug(tag + operation + " encounted an error.");
        std::string prefix;
        if (task.error != sdk::messaging::MessagingError::None)
            prefix = std::string("Error.") + sdk::messaging::NameOf(task.error) + ": ";
        GameLogger::debug(tag + prefix + task.message);
        return false;
    }
    case sdk::TaskStatus::Completed: GameLogger::debug(tag + operation + " completed"); return true;
    }
    return false;
}

// After this _manager is null, so RegisterNotifications returns at once and nothing more is
// scheduled.
void MobileNotifications::Free() {
    if (_manager) _manager->Free();
    _manager.reset();
    _subscriptions.Clear();
    _loadedSubscription.Dispose();
}

void MobileNotifications::ClearNotifications() {
    if (_manager) _manager->CancelNotifications(_allNotifications);
    Log("Notifications Cleared");
}

void MobileNotifications::OnApplicationFocus() {
    Game* game = Game::Instance();
    // Before loading, a focus change leaves the scheduled reminders alone; the IsLoaded
    // subscription in Init catches up later.
    if (!game || !game->IsLoaded.Value()) return;
    ClearNotifications();
}

void MobileNotifications::OnApplicationUnFocus() {
    Game* game = Game::Instance();
    if (!game || !game->IsLoaded.Value()) return;
    RegisterNotifications();
}

// Unlike losing focus, quitting does not check IsLoaded.
void MobileNotifications::OnQuit() { RegisterNotifications(); }

// The list is ordered by planned time, and equal times keep their definition order. The adjustment
// comes after the sort, so the spread within the start hour can leave the final timestamps out of
// order.
std::vector<MobileNotificationSchedule> MobileNotifications::CreateConcreteSchedules(std::vector<MobileNotificationSchedule> list,
                                                                                     std::int64_t now, const NotifyHours& hours) {
    std::stable_sort(list.begin(), list.end(),
                     [](const MobileNotificationSchedule& a, const MobileNotificationSchedule& b) { return a.Timestamp < b.Timestamp; });
    for (MobileNotificationSchedule& schedule : list) {
        // The minimum delay goes first because it can push a time into the disallowed hours, which
        // the clamp then corrects by moving it further forward.
        schedule.AddMinTime(now, hours);
        schedule.ClampNightTime(hours);
    }
    return list;
}

void MobileNotifications::RegisterNotifications() {
    if (!_manager) return;
    // Clearing comes before the settings check, so a player who has switched notifications off
    // also loses the reminders scheduled earlier. It also keeps a quit after losing focus from
    // adding to the earlier set.
    ClearNotifications();
    // With no player or no settings there is no switch to consult, and the reminders are
    // scheduled.
    if (UserData* user = UserData::Current(); user && user->Settings() && !user->Settings()->IsNotificationsOn()) return;
    // A single reading of the clock serves the whole batch, so the offsets between reminders and
    // the minimum delay share one base.
    const std::int64_t now = MobileNotification::TimeNow();
    std::vector<MobileNotificationSchedule> schedules;
    for (const MobileNotification& notification : _allNotifications)
        for (MobileNotificationSchedule& schedule : notification.GetSchedules(now)) schedules.push_back(std::move(schedule));
    for (const MobileNotificationSchedule& schedule : CreateConcreteSchedules(std::move(schedules), now, NotifyHours::Current())) {
        _manager->AddNotificationToDeviceSchedule(schedule);
        Log("Notification registered: id " + std::to_string(schedule.NotificationId) + " " + schedule.data->Name() + " " +
            ToLocalDateTime(schedule.Timestamp).ToString());
        if (OnRegistered) OnRegistered(schedule);
    }
}

} // namespace game
