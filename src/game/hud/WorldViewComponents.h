#pragma once

namespace game {

/// Registers the views over the world's objects (panels, signs, bars, icons, arrows) for
/// templates; the world's registration calls it.
void RegisterWorldViewComponents();

} // namespace game
