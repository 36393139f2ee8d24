#pragma once

namespace game {

/// Registers the map's components for scene and template files: "Map", "MapObjectBase",
/// "MapObjectTrigger", "MapObjectCollideIndicator", "PlayerView". Harmless when repeated.
void RegisterWorldComponents();

} // namespace game
