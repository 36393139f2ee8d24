#pragma once

namespace game {

/// The rate-us prompt (`RateUsController`, `Game.RateUsController`), as far as the player
/// state calls it. The purchases subsystem implements it.
class IRateUsController {
public:
    virtual ~IRateUsController() = default;
    /// Whether the prompt shows after the next win.
    virtual void SetShowRateUsOnNextWin(bool value) = 0;
    /// When the level condition holds: logs the call and starts the store's review prompt.
    virtual void ShowRateUs() {}
};

} // namespace game
