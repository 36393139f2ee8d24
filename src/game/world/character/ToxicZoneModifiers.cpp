/*
 * Looks up the toxic-zone record and upgrade factor for the player's current toxic level in the
 * static settings, reading the level afresh on each call.
 */
#include "game/world/character/ToxicZoneModifiers.h"

#include "game/core/Game.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/records/ServerUser.h"

namespace game {

const ToxicZoneSetting* GetToxicZoneSetting() {
    if (!Game::Instance()) return nullptr;
    const Settings* settings = Game::Settings();
    const ServerUser* user = Game::ServerUser();
    if (!settings || !user) return nullptr;
    return settings->GetToxicZoneSettingOfLevel(user->ToxicLevel.Value());
}

// Callers multiply by the result, so 1 leaves their value unchanged while the game, settings or
// user is absent.
float GetToxicZoneUpgradeModifier(UpgradeType type) {
    if (!Game::Instance()) return 1.f;
    const Settings* settings = Game::Settings();
    const ServerUser* user = Game::ServerUser();
    if (!settings || !user) return 1.f;
    return settings->GetToxicZoneUpgradeModifier(static_cast<std::int32_t>(type), user->ToxicLevel.Value());
}

} // namespace game
