/*
 * Drives the pointer, condition and timer watchers with a scripted mouse and clock. A test sets
 * the pointer or a condition and then runs a frame, which moves the time on, starts a new input
 * frame and ticks the pump; Press and Release include such a frame. The tap and click watchers get
 * their events from subjects instead, at once and without a frame. A Lifetime stands for the
 * watched object, and resetting it is how a test destroys that object under a running watcher.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/engine/InputFake.h"
#include "foundation/reactive/Subject.h"
#include "game/core/util/ObservableUtils.h"

using namespace game;
using foundation::Unit;

namespace {

/// Scripted pointer, a frame pump and a 100 x 100 rectangle at the origin.
struct Watchers {
    test::InputFake input;
    foundation::FramePump pump;
    bool overUI = true;
    double unscaled = 0;
    // utils holds the addresses of input and pump, and its hooks capture this. It is therefore
    // declared after them, so that it is destroyed first, and a Watchers must stay where it was
    // built.
    ObservableUtils utils{{
        .Input = &input,
        .Pump = &pump,
        .IsPointerOverUI = [this] { return overUI; },
        .UnscaledTime = [this] { return unscaled; },
    }};
    // An optional lets a test end the rectangle's life early with reset().
    std::optional<foundation::Lifetime> rectLife{std::in_place};

    PointerRect Rect() {
        return {rectLife->Handle(), [](glm::vec2 p) { return p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100; }};
    }
    // Time and input move on before the tick, so the watchers that run in it see the new time and
    // the new pointer state. The clock advances by 0.1 s unless a test says otherwise.
    void Frame(double dt = 0.1) {
        unscaled += dt;
        input.NewFrame();
        pump.Tick(dt, dt);
    }
    void Press(glm::vec2 at) {
        input.MovePointer(at);
        input.PressPointer(0);
        Frame();
    }
    void Release(glm::vec2 at) {
        input.MovePointer(at);
        input.ReleasePointer(0);
        Frame();
    }
};

} // namespace

TEST(ObservableUtils, ClickedOutsideFiresOncePerPressOutside) {
    Watchers w;
    int calls = 0;
    auto d = w.utils.DoWhenClickedOutside(w.Rect(), [&] { ++calls; });
    w.Press({50, 50});
    w.Release({50, 50});
    EXPECT_EQ(calls, 0);
    // The button is held for a further frame and then released, yet this counts once: only the
    // press itself fires.
    w.Press({150, 50});
    w.Frame();
    w.Release({150, 50});
    EXPECT_EQ(calls, 1);
    w.Press({150, 50});
    EXPECT_EQ(calls, 2);
    w.Release({150, 50});
    // With its rectangle gone the watcher is over, so the next press outside leaves the count at
    // 2.
    w.rectLife.reset();
    w.Press({150, 50});
    EXPECT_EQ(calls, 2);
    d.Dispose();
}

TEST(ObservableUtils, ClickedOutsideAListNeedsThePointerOutsideEveryRectangle) {
    Watchers w;
    foundation::Lifetime other;
    PointerRect right{other.Handle(), [](glm::vec2 p) { return p.x > 200 && p.x < 300; }};
    int calls = 0;
    auto d = w.utils.DoWhenClickedOutside(std::vector<PointerRect>{w.Rect(), right}, [&] { ++calls; });
    // 250 lies inside the second rectangle only and 50 inside the first only, so each of these
    // presses is outside just one of the two and must not fire. 150 is outside both.
    w.Press({250, 50});
    w.Release({250, 50});
    w.Press({50, 50});
    w.Release({50, 50});
    EXPECT_EQ(calls, 0);
    w.Press({150, 50});
    EXPECT_EQ(calls, 1);
}

TEST(ObservableUtils, ReleaseOutsideSkipsTheFirstWhenAsked) {
    Watchers w;
    int all = 0, skipped = 0;
    auto a = w.utils.DoWhenMouseUpOutside(w.Rect(), [&] { ++all; });
    auto b = w.utils.DoWhenMouseUpOutsideSkipOne(w.Rect(), [&] { ++skipped; });
    // Three releases outside count 3 for the plain watcher and 2 for the one that drops its first.
    // The release inside that follows the loop reaches neither.
    for (int i = 0; i < 3; ++i) {
        w.Press({150, 150});
        w.Release({150, 150});
    }
    w.Press({10, 10});
    w.Release({10, 10});
    EXPECT_EQ(all, 3);
    EXPECT_EQ(skipped, 2);
}

TEST(ObservableUtils, ClickNotOverUiFiresOnlyForShortMoves) {
    struct Case { glm::vec2 press; glm::vec2 release; bool overUI; std::optional<float> distance; };
    // The distance runs from the press to the release and is handed to the callback; nullopt means
    // no call. A point is turned down for its place only when it is both inside the rectangle and
    // over UI, as the last two rows show.
    const Case cases[] = {
        {{150, 50}, {159, 50}, true, 9.f},           // outside the rectangle, 9 px
        {{150, 50}, {162, 50}, true, std::nullopt},  // 12 px: a drag
        {{50, 50}, {59, 50}, true, std::nullopt},    // inside and over UI
        {{50, 50}, {59, 50}, false, 9.f},            // inside but not over UI
    };
    for (const auto& c : cases) {
        Watchers w;
        w.overUI = c.overUI;
        std::optional<float> got;
        auto d = w.utils.DoWhenMouseClickOutsideOfRectOrNotOverUI(w.Rect(), [&](float dist) { got = dist; });
        w.Press(c.press);
        // A frame passes between press and release, so the watcher has to remember the press point
        // across frames.
        w.Frame();
        w.Release(c.release);
        ASSERT_EQ(got.has_value(), c.distance.has_value()) << c.release.x;
        if (got) {
            EXPECT_NEAR(*got, *c.distance, 1e-4f);
        }
    }
}

TEST(ObservableUtils, ClickWatcherEndsWithItsRectangle) {
    Watchers w;
    int calls = 0;
    auto d = w.utils.DoWhenMouseClickOutsideOfRectOrNotOverUI(w.Rect(), [&](float) { ++calls; });
    w.rectLife.reset();
    // The watcher ends together with the rectangle, before another frame has run.
    EXPECT_TRUE(d.IsDisposed());
    w.Press({150, 50});
    w.Release({150, 50});
    EXPECT_EQ(calls, 0);
}

TEST(ObservableUtils, PressOutsideOrNotOverUi) {
    Watchers w;
    int calls = 0;
    auto d = w.utils.DoWhenMouseDownOutsideOfRectOrNotOverUI(w.Rect(), [&] { ++calls; });
    w.Press({50, 50});
    w.Release({50, 50});
    EXPECT_EQ(calls, 0);
    // The point stays inside the rectangle and only the UI answer changes, so that answer has to
    // be asked for anew and not kept from the set-up.
    w.overUI = false;
    w.Press({50, 50});
    w.Release({50, 50});
    EXPECT_EQ(calls, 1);
    w.overUI = true;
    w.Press({150, 50});
    EXPECT_EQ(calls, 2);
}

TEST(ObservableUtils, TapsWithinTheThresholdOnly) {
    struct Case { int frames; bool tapped; };
    const Case cases[] = {{2, true}, {5, false}};  // 0.2 s and 0.5 s at 0.1 s a frame
    for (const auto& c : cases) {
        Watchers w;
        foundation::Lifetime image;
        foundation::Subject<Unit> down;
        foundation::Subject<bool> up;
        int taps = 0;
        auto d = w.utils.OnTapAsObservable({image.Handle(), down.AsObservable(), up.AsObservable()}, [&] { ++taps; },
                                           0.3f);
        // Events arrive at once, so only the frames between press and release make time pass. The
        // first release uses the press up, whether it was quick enough or not, and the second must
        // add nothing.
        down.OnNext(Unit{});
        for (int i = 0; i < c.frames; ++i) w.Frame();
        up.OnNext(true);
        EXPECT_EQ(taps, c.tapped ? 1 : 0) << c.frames;
        up.OnNext(true);
        EXPECT_EQ(taps, c.tapped ? 1 : 0) << "one release per press";
    }
}

TEST(ObservableUtils, ClicksOnlyWhenReleasedOverTheImage) {
    Watchers w;
    std::optional<foundation::Lifetime> image{std::in_place};
    foundation::Subject<Unit> down;
    foundation::Subject<bool> up;
    int clicks = 0;
    auto d = w.utils.OnClickAsObservable({image->Handle(), down.AsObservable(), up.AsObservable()}, [&] { ++clicks; });
    down.OnNext(Unit{});
    up.OnNext(false);
    EXPECT_EQ(clicks, 0);
    // No new press comes before this release and it still clicks, so letting go off the image,
    // passed as false, does not cancel the press.
    up.OnNext(true);
    EXPECT_EQ(clicks, 1);
    // The image goes away between press and release; the watcher ends with it and the release
    // finds nobody listening.
    down.OnNext(Unit{});
    image.reset();
    EXPECT_TRUE(d.IsDisposed());
    up.OnNext(true);
    EXPECT_EQ(clicks, 1);
}

TEST(ObservableUtils, ConditionWatchersRunOnceFromTheNextFrame) {
    Watchers w;
    int tries = 0, onces = 0, gets = 0;
    bool ready = false;
    auto a = w.utils.TryEachFrame([&] { return ready; }, [&] { ++tries; });
    auto b = w.utils.DoOnceWhenPredicateTrue([] { return true; }, [&] { ++onces; });
    auto c = w.utils.TryGetEachFrame<int>([&] { return std::make_pair(ready, 7); }, [&](const int& v) { gets += v; });
    // The condition of this watcher holds from the start, yet nothing runs during set-up, only in
    // the next tick.
    EXPECT_EQ(onces, 0);
    w.Frame();
    EXPECT_EQ(onces, 1);
    EXPECT_EQ(tries, 0);
    ready = true;
    // The conditions hold for two frames, but each action runs once. gets adds up the values, so 7
    // rather than 14 shows a single call.
    w.Frame();
    w.Frame();
    EXPECT_EQ(onces, 1);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(gets, 7);
    EXPECT_TRUE(a.IsDisposed());
}

TEST(ObservableUtils, GameTimerTicksEverySecondUntilDue) {
    Watchers w;
    foundation::Lifetime object;
    int64_t now = 100;
    int ticks = 0, done = 0;
    auto d = w.utils.SetupGameTimer(object.Handle(), 103, [&] { return now; }, [&] { ++ticks; }, [&] { ++done; });
    // The first tick comes during set-up, before any frame, so a display can show its starting
    // value.
    EXPECT_EQ(ticks, 1);
    for (int i = 0; i < 30; ++i) {
        // The game clock moves on by one in every tenth frame, in step with frames of 0.1 s, so 30
        // frames take it from 100 to 103.
        if (i % 10 == 9) ++now;
        w.Frame();
    }
    // One tick at set-up and one for each of the three seconds make 4. The frames that follow show
    // that a finished timer stays silent.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 20; ++i) w.Frame();
    EXPECT_EQ(ticks, 4);
}

TEST(ObservableUtils, GameTimerAlreadyDueFinishesAtOnce) {
    Watchers w;
    foundation::Lifetime object;
    int ticks = 0, done = 0;
    // The end, 50, lies before the clock's 100, so both callbacks run inside this call, before the
    // caller holds the handle.
    auto d = w.utils.SetupGameTimer(object.Handle(), 50, [] { return int64_t{100}; }, [&] { ++ticks; }, [&] { ++done; });
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 20; ++i) w.Frame();
    EXPECT_EQ(ticks, 1);
}

TEST(ObservableUtils, GameTimerEndsWithItsObject) {
    Watchers w;
    std::optional<foundation::Lifetime> object{std::in_place};
    int ticks = 0;
    // The clock stands at 0 and the end is 1000, so the timer never falls due and only the loss of
    // its object can stop it. The 20 frames make 2 s, long enough for a live timer to tick again.
    auto d = w.utils.SetupGameTimer(object->Handle(), 1000, [] { return int64_t{0}; }, [&] { ++ticks; });
    object.reset();
    for (int i = 0; i < 20; ++i) w.Frame();
    EXPECT_EQ(ticks, 1);
}
