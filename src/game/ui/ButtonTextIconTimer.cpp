/*
 * Counts down to a fixed end time instead of decrementing a counter, so a late tick does not shift
 * the end. SetupTimer ticks once at once, then every second until the time is up.
 */
#include "game/ui/ButtonTextIconTimer.h"

#include <limits>
#include <memory>

#include "foundation/reactive/FramePump.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"

namespace game {

std::int64_t ButtonTextIconTimer::TimeLeft() const {
    const std::int64_t now = GameTime::Now();
    // An end at 1090 read at 1030 leaves 60.
    return _timerUntil <= now ? 0 : _timerUntil - now;
}

void ButtonTextIconTimer::SetupTimer(std::int64_t timerTime, std::function<void()> onTimerDone) {
    const std::int64_t now = GameTime::Now();
    // A time too large to add counts as the end of time rather than overflowing.
    _timerUntil = timerTime > std::numeric_limits<std::int64_t>::max() - now ? std::numeric_limits<std::int64_t>::max()
                                                                              : now + timerTime;
    // Drops a countdown still running; its callback will not be called.
    _timerSub.Dispose();
    engine::Handle<ButtonTextIconTimer> self(this);
    // Shared so that the tick that ends the countdown can dispose its own subscription.
    auto done = std::make_shared<bool>(false);
    auto tick = [self, done, onTimerDone = std::move(onTimerDone)] {
        ButtonTextIconTimer* button = self.Get();
        if (!button || *done) return;
        const std::int64_t left = button->TimeLeft();
        if (left <= 0) {
            *done = true;
            button->_timerSub.Dispose();
        }
        if (engine::ui::Text* text = button->_timerText.Get())
            text->SetText(TextFormatting::GetNumericTime(left, true, true));
        // Runs last, with the old subscription already gone, so the callback may call SetupTimer
        // again.
        if (left <= 0 && onTimerDone) onTimerDone();
    };
    tick();
    // A zero or negative time ends in the first tick. Returning here also keeps a countdown
    // started by the callback from being overwritten.
    if (*done) return;
    _timerSub = foundation::FramePump::Default().Interval(1.0).Subscribe([tick](const long long&) { tick(); });
}

void ButtonTextIconTimer::OnDestroy() {
    _timerSub.Dispose();
    ButtonTextIcon::OnDestroy();
}

} // namespace game
