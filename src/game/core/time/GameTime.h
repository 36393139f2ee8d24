#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/reactive/Disposable.h"

namespace foundation {
class IClock;
}
namespace engine {
class Prefs;
}

namespace game {

/// The game's clock: Unix time as the server sees it, the device's UTC clock plus the
/// difference the last server answer showed. Computed at every read, so a change of the
/// device clock shows at once. Static, main thread only.
class GameTime {
public:
    /// Preferences key of the last server time (Unix seconds).
    static constexpr std::string_view SRV_NOW_KEY = "srv_tm";
    static constexpr std::int64_t ONE_DAY_SECONDS = 86400;
    static constexpr std::int64_t ONE_HOUR_SECONDS = 3600;
    static constexpr std::int64_t ONE_MINUTE_SECONDS = 60;

    /// Server-corrected Unix time, whole seconds (truncated toward zero).
    static std::int64_t Now();
    /// The same time in seconds with the millisecond fraction (not milliseconds).
    static double NowMilli();
    /// The last server time stored under "srv_tm"; 0 when none was ever stored.
    static std::int64_t ServerTime();
    /// Takes the server's Unix seconds from an answer: stores them under "srv_tm" (saved at
    /// once) and keeps the difference to the device clock. 0 is ignored.
    static void UpdateFromServer(std::int64_t serverNow);
    /// True when `time` (Unix seconds) is at or before `Now()`.
    static bool IsTimePassed(std::int64_t time) { return time - Now() <= 0; }
    /// Calls `callback` every `intervalMilliseconds` of real time on the main thread, the
    /// first time one interval after subscribing, until the token is disposed.
    static foundation::Disposable Subscribe(std::function<void()> callback, std::int64_t intervalMilliseconds = 1000);
    static void MarkNotActual() { _isActual = false; }
    static void Init() {}

    /// The UTC clock read; null (the default) is the device's. Not owned.
    static void SetClock(const foundation::IClock* clock);
    /// The preferences "srv_tm" lives in; null (the default) is the current engine's.
    /// Not owned.
    static void SetPrefs(engine::Prefs* prefs);
    /// For tests: forgets the server difference (the clock and preferences stay).
    static void ResetForTests();

private:
    static std::int64_t DeviceMilliseconds();
    static engine::Prefs* CurrentPrefs();

    static inline std::int64_t _serverDelta = 0;  // server seconds - device seconds
    static inline bool _isActual = false;
    static inline double _now = 0;
    static inline const foundation::IClock* _clock = nullptr;
    static inline engine::Prefs* _prefs = nullptr;
};

} // namespace game
