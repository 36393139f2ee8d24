/*
 * Checks the static GameTime clock, which adds the offset of the last server time to the device
 * time and keeps that server time in the preferences under "srv_tm". The fixture installs a clock
 * that moves only on request and preferences that count saves. As GameTime and the default
 * FramePump are shared by the whole process, both are reset before and after each test. Timers
 * made with Subscribe advance through engine steps, not through the fake clock.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Engine.h"
#include "engine/services/PrefsHeadless.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/time/ClockSystem.h"
#include "game/core/time/GameTime.h"
#include "game/net/INetEnvironment.h"
#include "game/net/records/RecordsEnvironment.h"
#include "support/ClockFake.h"

using game::GameTime;

namespace {

// Counts the saves but still performs them, so tests can check both how often a save happens and
// what was stored.
struct PrefsCounting final : engine::PrefsHeadless {
    int saves = 0;
    bool Save() override {
        ++saves;
        return PrefsHeadless::Save();
    }
};

// Device clock at 1'700'000'000.250 s unless moved.
class Clock : public ::testing::Test {
protected:
    Clock() {
        foundation::FramePump::Default().Reset();
        GameTime::ResetForTests();
        GameTime::SetClock(&device);
        GameTime::SetPrefs(&prefs);
    }
    // GameTime holds pointers to the members below, so they are detached here, before those
    // members are destroyed.
    ~Clock() override {
        GameTime::SetClock(nullptr);
        GameTime::SetPrefs(nullptr);
        GameTime::ResetForTests();
        foundation::FramePump::Default().Reset();
    }

    // In milliseconds. The extra 250 shows the difference between Now, which gives whole seconds,
    // and NowMilli, which gives seconds with a fraction.
    game::test::ClockFake device{1'700'000'000'250};
    PrefsCounting prefs;
};

} // namespace

TEST_F(Clock, FollowsTheDeviceBeforeAnyServerAnswer) {
    EXPECT_EQ(GameTime::Now(), 1'700'000'000);
    EXPECT_DOUBLE_EQ(GameTime::NowMilli(), 1'700'000'000.25);
    EXPECT_EQ(GameTime::ServerTime(), 0);
}

// The server is 100 s ahead of the device, and that difference is added from then on. The device's
// quarter second survives, hence 100.25 at the end of NowMilli; 61 s later Now ends in 161.
TEST_F(Clock, KeepsTheOffsetOfTheLastServerTime) {
    GameTime::UpdateFromServer(1'700'000'100);
    EXPECT_EQ(GameTime::Now(), 1'700'000'100);
    EXPECT_DOUBLE_EQ(GameTime::NowMilli(), 1'700'000'100.25);
    EXPECT_EQ(GameTime::ServerTime(), 1'700'000'100);
    EXPECT_EQ(prefs.saves, 1);

    device.Advance(61'000);
    EXPECT_EQ(GameTime::Now(), 1'700'000'161);
    // Marking the time as not actual leaves the offset in use.
    GameTime::MarkNotActual();
    EXPECT_EQ(GameTime::Now(), 1'700'000'161);

    // A change of the device clock shows at once; the offset stays.
    device.Advance(-3'600'000);
    // 1'700'000'161 less one hour of 3'600 s.
    EXPECT_EQ(GameTime::Now(), 1'699'996'561);
}

// Zero counts as no time: offset, stored value and number of saves all stay as the previous update
// left them.
TEST_F(Clock, IgnoresAServerTimeOfZero) {
    GameTime::UpdateFromServer(1'700'000'100);
    GameTime::UpdateFromServer(0);
    EXPECT_EQ(GameTime::Now(), 1'700'000'100);
    EXPECT_EQ(GameTime::ServerTime(), 1'700'000'100);
    EXPECT_EQ(prefs.saves, 1);
}

TEST_F(Clock, StoresServerTimesBeyond32BitsWhole) {
    // Above 2'147'483'647, the largest signed 32-bit value, so a plain int preference could not
    // hold it.
    const std::int64_t later = 5'000'000'000;  // the year 2128
    GameTime::UpdateFromServer(later);
    EXPECT_EQ(GameTime::ServerTime(), later);
    EXPECT_EQ(GameTime::Now(), later);

    // Back to a time that fits: the 32-bit form older builds read.
    GameTime::UpdateFromServer(1'700'000'100);
    // The same key reads as an int again, so the wide value left by the first update has been
    // replaced.
    EXPECT_EQ(prefs.GetInt("srv_tm"), 1'700'000'100);
    EXPECT_EQ(GameTime::ServerTime(), 1'700'000'100);
}

TEST_F(Clock, ReadsTheStoredServerTimeOfOlderBuilds) {
    prefs.SetInt("srv_tm", 1'600'000'000);
    EXPECT_EQ(GameTime::ServerTime(), 1'600'000'000);
    prefs.SetString("srv_tm", "garbage");
    // Text that is not a number reads as 0, the same as having no server time.
    EXPECT_EQ(GameTime::ServerTime(), 0);
}

TEST_F(Clock, ComparesTimesWithNow) {
    // The current second already counts as passed. The fake clock stands still, so both calls to
    // Now agree.
    EXPECT_TRUE(GameTime::IsTimePassed(GameTime::Now()));
    EXPECT_TRUE(GameTime::IsTimePassed(GameTime::Now() - 1));
    EXPECT_FALSE(GameTime::IsTimePassed(GameTime::Now() + 1));
}

TEST_F(Clock, UsesTheCurrentEnginesPreferencesByDefault) {
    // With no preferences set, GameTime turns to those of the current engine, so the engine must
    // exist before the update.
    GameTime::SetPrefs(nullptr);
    engine::Engine engine;
    GameTime::UpdateFromServer(1'700'000'100);
    EXPECT_EQ(engine.GetPrefs().GetInt("srv_tm"), 1'700'000'100);
}

TEST_F(Clock, SubscribeFiresFirstAfterOneIntervalOfRealTime) {
    engine::Engine engine;
    int calls = 0;
    // The interval is in milliseconds: nine steps of 0.1 s stay below it, the tenth reaches it,
    // and ten more bring the second call.
    auto timer = GameTime::Subscribe([&] { ++calls; }, 1000);
    engine.GetTime().SetTimeScale(0.f);  // real time: a paused game still ticks
    for (int i = 0; i < 9; ++i) engine.Step(0.1);
    EXPECT_EQ(calls, 0);
    engine.Step(0.1);
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 10; ++i) engine.Step(0.1);
    EXPECT_EQ(calls, 2);

    // After disposal, two further intervals pass without a call.
    timer.Dispose();
    for (int i = 0; i < 20; ++i) engine.Step(0.1);
    EXPECT_EQ(calls, 2);
}

TEST_F(Clock, SubscribeDefaultsToOneSecond) {
    engine::Engine engine;
    int calls = 0;
    auto timer = GameTime::Subscribe([&] { ++calls; });
    engine.Step(0.3);
    engine.Step(0.3);
    engine.Step(0.3);
    // Three steps make 0.9 s, just short of the default interval; the fourth brings 1.2 s.
    EXPECT_EQ(calls, 0);
    engine.Step(0.3);
    EXPECT_EQ(calls, 1);
    timer.Dispose();
}

// A simulated run sets the device clock: the game clock, the records' time and the
// device time all follow it, so a run does not depend on the machine's speed.
TEST(DeviceClock, AnInstalledClockIsWhatTheDeviceAndTheGameClockRead) {
    GameTime::ResetForTests();
    game::test::ClockFake simulated{1'700'000'000'250};
    // Installed below GameTime, without GameTime::SetClock, so all three readers must take their
    // time from the same source.
    foundation::SetDeviceClock(&simulated);
    EXPECT_EQ(GameTime::Now(), 1'700'000'000);
    EXPECT_EQ(game::RecordsEnvironmentHeadless().Now(), 1'700'000'000);
    EXPECT_EQ(game::NetEnvironmentHeadless().DeviceTime(), 1'700'000'000);
    simulated.Advance(120'000);
    EXPECT_EQ(GameTime::Now(), 1'700'000'120);
    EXPECT_EQ(game::RecordsEnvironmentHeadless().Now(), 1'700'000'120);
    // The clock is a local object, so it must be uninstalled before the test returns.
    foundation::SetDeviceClock(nullptr);
    EXPECT_GT(GameTime::Now(), 1'700'000'120) << "back on the system clock";
    GameTime::ResetForTests();
}
