#pragma once

#include "game/data/items/Upgrades.h"

namespace game {

struct ToxicZoneSetting;

/// The toxic-zone record of the player's current toxic level; null without static data,
/// a profile or records.
const ToxicZoneSetting* GetToxicZoneSetting();
/// The factor the player's toxic level puts on a characteristic; 1 without a record.
float GetToxicZoneUpgradeModifier(UpgradeType type);

} // namespace game
