#pragma once

namespace game {

/// Registers the derived buttons, toggles and the other small controls for templates.
void RegisterUiKitComponents();

} // namespace game
