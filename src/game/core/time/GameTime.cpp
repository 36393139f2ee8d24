/*
 * Adds a server offset to the device clock and keeps the last server time in the preferences.
 * UpdateFromServer sets both; Now and NowMilli use only the offset, ServerTime only the stored
 * value. The offset lives in memory and starts at 0, so until a run's first non-zero server answer
 * the device clock counts as it stands, even when ServerTime returns a value from an earlier run.
 */
#include "game/core/time/GameTime.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/time/ClockSystem.h"

namespace game {

namespace {

// Times that fit keep the 32-bit integer form older builds wrote; later ones (past
// 2038) are kept whole as decimal text.
bool FitsInt32(std::int64_t v) {
    // Both ends count as fitting: 2147483647 is stored as an integer, 2147483648 as text.
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

std::int64_t GameTime::DeviceMilliseconds() {
    if (_clock) return _clock->NowMilliseconds();
    return foundation::DeviceClock().NowMilliseconds();
}

engine::Prefs* GameTime::CurrentPrefs() {
    if (_prefs) return _prefs;
    // Looked up at each call, so the result can be null while no engine is current; callers must
    // test it.
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetPrefs() : nullptr;
}

double GameTime::NowMilli() {
    // Milliseconds become seconds before the offset is added: 5500 ms with an offset of 3 gives
    // 8.5.
    if (!_isActual) _now = static_cast<double>(DeviceMilliseconds()) / 1000.0 + static_cast<double>(_serverDelta);
    return _now;
}

std::int64_t GameTime::Now() { return static_cast<std::int64_t>(std::trunc(NowMilli())); }

std::int64_t GameTime::ServerTime() {
    const engine::Prefs* prefs = CurrentPrefs();
    if (!prefs || !prefs->HasKey(SRV_NOW_KEY)) return 0;
    const std::string text = prefs->GetString(SRV_NOW_KEY);
    // Empty text is taken as the sign of the integer form, so the number is read instead.
    if (text.empty()) return prefs->GetInt(SRV_NOW_KEY);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in range; trailing characters count as unreadable too.
    if (error != std::errc{} || end != text.data() + text.size()) {
        foundation::LogSink::Warning("[GameTime] unreadable \"srv_tm\": " + text);
        return 0;
    }
    return value;
}

void GameTime::UpdateFromServer(std::int64_t serverNow) {
    if (serverNow == 0) return;
    if (engine::Prefs* prefs = CurrentPrefs()) {
        // A key holds one type, so the other form goes first.
        prefs->DeleteKey(SRV_NOW_KEY);
        if (FitsInt32(serverNow)) prefs->SetInt(SRV_NOW_KEY, static_cast<int>(serverNow));
        else prefs->SetString(SRV_NOW_KEY, std::to_string(serverNow));
        prefs->Save();
    } else {
        // Only the saving is skipped; the offset below is still updated for this run.
        foundation::LogSink::Warning("[GameTime] no preferences to keep the server time in");
    }
    // Floor division: whole device seconds also before 1970.
    const std::int64_t ms = DeviceMilliseconds();
    // For -1500 ms the quotient is -1 and the remainder -500, so the result is -2.
    const std::int64_t deviceSeconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    _serverDelta = serverNow - deviceSeconds;
    _isActual = false;
}

foundation::Disposable GameTime::Subscribe(std::function<void()> callback, std::int64_t intervalMilliseconds) {
    // Real time: timers of the game run on while its time scale is 0.
    return foundation::FramePump::Default()
        .Interval(static_cast<double>(intervalMilliseconds) / 1000.0, true)
        .Subscribe([callback = std::move(callback)](long long) {
            // An empty callback is accepted; its ticks do nothing.
            if (callback) callback();
        });
}

void GameTime::SetClock(const foundation::IClock* clock) { _clock = clock; }
void GameTime::SetPrefs(engine::Prefs* prefs) { _prefs = prefs; }

void GameTime::ResetForTests() {
    _serverDelta = 0;
    _isActual = false;
    _now = 0;
}

} // namespace game
