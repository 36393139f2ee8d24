#pragma once

namespace game {

/// Registers the decorative, text, fitting, layout, spawn and camera effect components
/// by their type names for template and scene files. Harmless when repeated.
void RegisterEffectComponents();

} // namespace game
