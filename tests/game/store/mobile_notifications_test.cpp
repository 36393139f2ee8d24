#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameTestServer.h"
#include "foundation/fields/Json.h"
#include "game/core/GameReloader.h"
#include "game/data/localization/GameLocalization.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserSettings.h"
#include "game/services/MobileServiceProvider.h"
#include "game/store/mobile/MobileNotifications.h"
#include "game/store/mobile/PlatformMobile.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/notifications/LocalNotifications.h"
#include "support/game/GameFakes.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using sdk::notifications::NotificationIntent;

/// The process's time zone for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied into a string because the setenv call below may invalidate the buffer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again instead of being given a value. tzset is
    // needed after either change for the C library to take up the new zone.
    ~ScopedTimeZone() {
        if (_old) ::setenv("TZ", _old->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> _old;
};

/// Unix seconds of a local time in the current zone.
std::int64_t Local(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2027 becomes 127 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out from the zone whether summer time applies; 0 would
    // shift summer times by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// Joins the schedules of all notifications into one list in their declared order. The table test
// depends on that order when it expects id 1000 first and 3000 last.
std::vector<MobileNotificationSchedule> AllSchedules(std::int64_t now) {
    std::vector<MobileNotificationSchedule> all;
    for (const MobileNotification& notification : MobileNotifications::AllNotifications())
        for (MobileNotificationSchedule& s : notification.GetSchedules(now)) all.push_back(s);
    return all;
}

struct ScheduleCase {
    const char* name;
    const char* zone;
    int nowDay, nowHour, nowMinute;  // local time on 2027-03-{day}
    NotifyHours hours;
    std::vector<std::string> expected;  // local times of the three reminders, in order
};

class ReminderSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ReminderSchedule, MovesEachShowingIntoTheAllowedLocalHours) {
    const ScheduleCase& c = GetParam();
    // Must come before the first use of Local(), and must live until the end of the test, because
    // ToLocalDateTime reads the process's zone too.
    ScopedTimeZone zone(c.zone);
    const std::int64_t now = Local(2027, 3, c.nowDay, c.nowHour, c.nowMinute);
    // Works in two steps: each notification proposes its times from `now`, then those times are
    // moved into the allowed hours and kept at least MinSeconds away.
    const auto schedules = MobileNotifications::CreateConcreteSchedules(AllSchedules(now), now, c.hours);
    // Fatal, because the loop indexes `expected` by the position in `schedules`.
    ASSERT_EQ(schedules.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < schedules.size(); ++i) {
        EXPECT_EQ(ToLocalDateTime(schedules[i].Timestamp).ToString(), c.expected[i]) << c.name << " #" << i;
        EXPECT_GE(schedules[i].Timestamp, now + c.hours.MinSeconds) << c.name << " #" << i << " before the least delay";
    }
    // Moving a time must not change which reminder it belongs to, even where two reminders end up
    // at the same moment.
    EXPECT_EQ(schedules[0].NotificationId, 1000) << c.name;
    EXPECT_EQ(schedules[2].NotificationId, 3000) << c.name;
}

// By default the least delay is 600 seconds, shorter than the first reminder's hour, so it changes
// a result only where a case raises it.
NotifyHours Hours(int start, int end, int minSeconds = 600, bool separate = false) { return {start, end, minSeconds, separate}; }

// Before any move the reminders are due one hour, one day and two days after now. With a least
// delay of 7200 seconds, 12:00 plus one hour is too early and becomes 14:00. With start and end
// both 10 and now 09:30, the first is due at 10:30 and goes to 10:00 the next day; the second, due
// at 09:30 that day, also moves to 10:00, so the two coincide. For the window from 20 to 2, 13:00
// lies outside and waits for 20:00 the same day.
INSTANTIATE_TEST_SUITE_P(
    Table, ReminderSchedule,
    ::testing::Values(
        // 22:30 is outside 8..22: the next morning; the day reminders keep 21:30.
        ScheduleCase{"background at 21:30", "UTC", 10, 21, 30, Hours(8, 22),
                     {"2027-03-11T08:00:00", "2027-03-11T21:30:00", "2027-03-12T21:30:00"}},
        ScheduleCase{"background at 21:30 in New York", "America/New_York", 10, 21, 30, Hours(8, 22),
                     {"2027-03-11T08:00:00", "2027-03-11T21:30:00", "2027-03-12T21:30:00"}},
        // Due 02:42 with the separate start: 08:42 less 42/6 minutes.
        ScheduleCase{"separate start", "Asia/Tokyo", 10, 1, 42, Hours(8, 22, 600, true),
                     {"2027-03-10T08:35:00", "2027-03-11T08:35:00", "2027-03-12T08:35:00"}},
        ScheduleCase{"least delay above an hour", "UTC", 10, 12, 0, Hours(8, 22, 7200),
                     {"2027-03-10T14:00:00", "2027-03-11T12:00:00", "2027-03-12T12:00:00"}},
        // No hour is allowed: the next start hour, never back into the past.
        ScheduleCase{"start equal to end", "UTC", 10, 12, 0, Hours(10, 10),
                     {"2027-03-11T10:00:00", "2027-03-12T10:00:00", "2027-03-13T10:00:00"}},
        ScheduleCase{"start equal to end, due in the start hour", "UTC", 10, 9, 30, Hours(10, 10),
                     {"2027-03-11T10:00:00", "2027-03-11T10:00:00", "2027-03-12T10:00:00"}},
        ScheduleCase{"window across midnight", "UTC", 10, 12, 0, Hours(20, 2),
                     {"2027-03-10T20:00:00", "2027-03-11T20:00:00", "2027-03-12T20:00:00"}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) {
        std::string name = info.param.name;
        // googletest accepts only letters, digits and underscores in these names, so "background
        // at 21:30" becomes background_at_21_30. Case names must still differ after the
        // replacement. The cast matters because isalnum is undefined for negative values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(NotificationReport, OneLogWithTheReminderKeysAndNoneForDataThatIsNotJson) {
    // Without a provider the log goes nowhere; the report's outcome is what counts here.
    NotificationIntent good{2000, "General", {}};
    good.Data.IntentData = R"({"lang_key":"notification_return_title_1","type":"notification_return"})";
    EXPECT_TRUE(MobileLocalNotificationsManagerAndroid::ProcessNotification(good, true));
    // The array is valid JSON but is refused too: the report needs an object with keys. The last
    // entry is an object cut off after its key.
    for (const char* bad : {"not json", "", "[1,2]", "{\"lang_key\":"}) {
        NotificationIntent intent{2000, "General", {}};
        intent.Data.IntentData = bad;
        // Starts as true so that a call that throws, and so assigns nothing, also fails the check
        // below.
        bool sent = true;
        EXPECT_NO_THROW(sent = MobileLocalNotificationsManagerAndroid::ProcessNotification(intent, true)) << bad;
        EXPECT_FALSE(sent) << bad;
    }
}

/// Holds the load at its consent step until told.
class HeldConsentWindows : public WindowsControllerFake {
public:
    using WindowsControllerFake::WindowsControllerFake;
    // Hands out the promise the test holds, so the load cannot pass this step until the test
    // resolves `consent`.
    foundation::Promise<void> GDPRCheck() override { return consent; }
    foundation::Promise<void> consent;
};

/// The game with the real mobile container over the notification and messaging stand-ins,
/// its server a loopback game server.
class NotificationsGame : public LocalGameFixture {
public:
    NotificationsGame() {
        Services.Mobile = [this]() -> std::unique_ptr<IPlatformMobile> {
            auto messaging = std::make_unique<sdk::messaging::MessagingServiceStandIn>();
            Messaging = messaging.get();
            auto mobile = std::make_unique<PlatformMobile>(nullptr, std::move(messaging));
            auto service = std::make_unique<sdk::notifications::LocalNotificationsStandIn>();
            Device = service.get();
            // The factory runs during the load, so a test must set `lastIntent` before Start() for
            // the tap to count as the one that opened the game.
            if (lastIntent) Device->SetLastIntent(lastIntent);
            mobile->SetLocalNotifications(std::move(service));
            Platform = mobile.get();
            return mobile;
        };
        // Follow the reports from the start: the opening one goes out during the load.
        auto makeProvider = Services.ServiceProvider;
        Services.ServiceProvider = [this, makeProvider]() {
            auto provider = makeProvider();
            logs = Real->ServerLogSent().Subscribe([this](const MobileServiceProvider::ServerLog& log) {
                if (log.Action == "notif") notifLogs.push_back(log.Data);
            });
            return provider;
        };
    }
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        Services.Server = server.BaseUrl();
    }
    void TearDown() override {
        // The game quits while its server is still running. A test that has quit the game itself
        // sets `quit`, so that it does not happen twice.
        if (Game* game = Game::Instance(); game && !quit) game->OnApplicationQuit();
        server.Stop();
    }
    void Start() { ASSERT_NO_FATAL_FAILURE(Load()); }
    /// Background, then the foreground again (handled three frames later).
    void Background() {
        GameReloader::Current()->SetIsActive(false);
        Frames(1);
    }
    void Foreground() {
        GameReloader::Current()->SetIsActive(true);
        // The resume is acted on only after the delay, so a shorter wait would check the device
        // before the game had reacted.
        Frames(GameReloader::RESUME_DELAY_FRAMES + 2);
    }

    GameTestServer server;
    PlatformMobile* Platform = nullptr;
    sdk::messaging::MessagingServiceStandIn* Messaging = nullptr;
    sdk::notifications::LocalNotificationsStandIn* Device = nullptr;
    std::optional<NotificationIntent> lastIntent;
    std::vector<Json> notifLogs;
    foundation::Disposable logs;
    bool quit = false;
};

TEST_F(NotificationsGame, ForegroundClearsOnlyOnceLoadedAndBackgroundSchedulesTheThree) {
    HeldConsentWindows* held = nullptr;
    Services.Windows = [&held](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
        auto windows = std::make_unique<HeldConsentWindows>(holder);
        held = windows.get();
        return windows;
    };
    // Make() and a fixed number of frames are used in place of Start(), since the load cannot
    // finish while the consent promise is pending.
    Make();
    Frames(LOAD_FRAMES);
    ASSERT_NE(Platform->Notifications(), nullptr) << "the container starts before the consent step";
    ASSERT_FALSE(Game::Instance()->IsLoaded.Value());
    Background();
    Foreground();
    EXPECT_EQ(Device->CancelAllCount(), 0) << "nothing cleared before the load";
    EXPECT_TRUE(Device->Scheduled().empty()) << "nothing scheduled before the load";
    ASSERT_TRUE(Device->Channels().size() == 1 && Device->Channels()[0].Id == "General");

    // Releases the load. The cancel count then goes from 0 to 1, which shows that the earlier
    // return to the foreground was ignored, not postponed.
    held->consent.TryResolve();
    Frames(LOAD_FRAMES);
    ASSERT_TRUE(Game::Instance()->IsLoaded.Value());
    EXPECT_EQ(Device->CancelAllCount(), 1) << "the load clears once";

    Background();
    const auto scheduled = Device->Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    const std::int64_t now = GameTime::Now();
    int expectedId = 1000;
    // The entries come in ascending id order, which the running `expectedId` of 1000, 2000 and
    // 3000 relies on.
    for (const auto& [id, sent] : scheduled) {
        EXPECT_EQ(id, expectedId) << "ids Id*1000";
        expectedId += 1000;
        EXPECT_EQ(sent.Channel, "General");
        EXPECT_TRUE(sent.Data.ShouldAutoCancel);
        EXPECT_EQ(sent.Data.SmallIcon, "general_small");
        EXPECT_EQ(sent.Data.LargeIcon, "general");
        EXPECT_EQ(Json::parse(sent.Data.IntentData),
                  (Json{{"lang_key", "notification_return_title_1"}, {"type", "notification_return"}}));
    }
    EXPECT_NE(scheduled.at(1000).Data.FireTime, ToLocalDateTime(now)) << "scheduled ahead of now";
    // Each reminder has its own text, by days; the title key is shared.
    for (int days = 1; days <= 3; ++days) {
        const std::string key = "notification_return_desc_" + std::to_string(days);
        // Checked first because the comparison below localizes the same key on its own side, and
        // the two sides could agree on a text that does not exist.
        ASSERT_TRUE(Game::Localization()->HasKey(key)) << key;
        EXPECT_EQ(scheduled.at(days * 1000).Data.Text, Game::Localization()->Localize(std::string_view(key))) << key;
        EXPECT_EQ(scheduled.at(days * 1000).Data.Title,
                  Game::Localization()->Localize(std::string_view("notification_return_title_1")));
    }

    Foreground();
    EXPECT_TRUE(Device->Scheduled().empty()) << "the return cancels every reminder";
}

TEST_F(NotificationsGame, NotificationsOffCancelsAndSchedulesNoneAndQuitRegisters) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Background();
    Foreground();
    ASSERT_TRUE(Device->Scheduled().empty());
    Player->Settings()->SetIsNotificationsOn(false);
    Background();
    Foreground();
    // Planted by hand, because the game schedules nothing while the setting is off and there would
    // be nothing to cancel.
    Device->SendNotificationWithExplicitID({}, "General", 1000);  // one still pending on the device
    // Earlier rounds have cancelled too, so only the difference over the next Background() is
    // meaningful.
    const int cancels = Device->CancelAllCount();
    Background();
    EXPECT_EQ(Device->CancelAllCount(), cancels + 1) << "the pending ones are cancelled";
    EXPECT_TRUE(Device->Scheduled().empty()) << "and none scheduled";
    Foreground();

    Player->Settings()->SetIsNotificationsOn(true);
    // Set before the call, so TearDown leaves the game alone whatever the check below finds.
    quit = true;
    Game::Instance()->OnApplicationQuit();
    EXPECT_EQ(Device->Scheduled().size(), 3u) << "quit registers the reminders";
}

TEST_F(NotificationsGame, ATappedReminderReportsOnceOpenedAndAReceivedOneFromAWorkerThreadToo) {
    NotificationIntent tapped{2000, "General", {}};
    // The payload carries its own `opened` and an unknown key. The report expected below has
    // `opened` as true and lacks the unknown key, so the record's own fields win and others are
    // dropped.
    tapped.Data.IntentData = R"({"lang_key":"notification_return_title_1","type":"notification_return","opened":false,"evil":1})";
    lastIntent = tapped;
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(2);
    ASSERT_EQ(notifLogs.size(), 1u) << "one report of the opening";
    EXPECT_EQ(notifLogs[0], (Json{{"notif_type", 2000}, {"channel_id", "General"}, {"opened", true},
                                  {"lang_key", "notification_return_title_1"}, {"type", "notification_return"}}))
        << "only the reminder's keys, never over the record's own";
    // Emptied so that the next count covers the delivered reminder alone.
    notifLogs.clear();

    NotificationIntent other{1000, "General", {}};
    other.Data.IntentData = R"({"lang_key":"k","type":"notification_return"})";
    Device->Deliver(other, true);
    EXPECT_TRUE(notifLogs.empty()) << "handled on the main thread, not on the service's";
    Frames(2);
    ASSERT_EQ(notifLogs.size(), 1u);
    EXPECT_EQ(notifLogs[0].value("notif_type", 0), 1000);
    // The fallback is true, so a report without the key fails here just like one with the wrong
    // value.
    EXPECT_EQ(notifLogs[0].value("opened", true), false) << "not the one that opened the game";
    EXPECT_EQ(notifLogs[0].value("type", std::string()), "notification_return");

    NotificationIntent broken{1000, "General", {}};
    broken.Data.IntentData = "{oops";
    EXPECT_NO_THROW(Device->Deliver(broken, false));
    Frames(2);
    // Still the one entry from the delivery before.
    EXPECT_EQ(notifLogs.size(), 1u) << "data that is not JSON reports nothing";
}

TEST_F(NotificationsGame, ATokenRaisedOnAWorkerThreadReachesTheRegisterDataOnTheMainThread) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Frames(3);
    UserRegisterData& data = *Player->RegisterData();
    EXPECT_EQ(data.PushToken(), "stand-in-push-token") << "the token task's answer";
    // The token is raised on another thread, and the handler only queues the change. The check
    // before Frames() would fail if the register data were written directly from that thread.
    Messaging->RaiseTokenReceived("worker-token");
    EXPECT_EQ(data.PushToken(), "stand-in-push-token") << "not set on the SDK's thread";
    Frames(2);
    EXPECT_EQ(data.PushToken(), "worker-token");
    EXPECT_FALSE(GameFixture::Logged("worker-token")) << "the token is never logged";
}

} // namespace
} // namespace game::test
