#pragma once

namespace game {

/// Registers the settings, consent, update, no-ads, boost and developer windows'
/// components for templates. Harmless when repeated.
void RegisterAppWindowComponents();

} // namespace game
