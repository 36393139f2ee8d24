#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/ui/ButtonText.h"

namespace game {

/// A price button with a countdown text.
class ButtonTextIconTimer : public ButtonTextIcon {
public:
    static void Describe(auto& d) {
        ButtonTextIcon::Describe(d);
        d.Field("timer_text", &ButtonTextIconTimer::_timerText);
    }

    /// Seconds until the countdown ends, never below 0.
    std::int64_t TimeLeft() const;
    /// Counts `timerTime` seconds down (a negative time counts as 0), showing
    /// "HH:MM:SS" every second, and calls `onTimerDone` at the end.
    void SetupTimer(std::int64_t timerTime, std::function<void()> onTimerDone = {});
    engine::ui::Text* TimerText() const { return _timerText.Get(); }
    void SetTimerText(engine::ui::Text* text) { _timerText = engine::Handle<engine::ui::Text>(text); }

    std::string_view TypeName() const override { return "ButtonTextIconTimer"; }

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::Text> _timerText;
    foundation::Disposable _timerSub;
    std::int64_t _timerUntil = 0;
};

} // namespace game
