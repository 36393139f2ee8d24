/*
 * Connects entity and player-level records to the rest of the static data. The Entities
 * constructor takes over the loaded map and then has every record number its levels and point them
 * back at itself; the level lookups count on that numbering. Links to other tables go through
 * Static(), the root that holds them all.
 */
#include "game/data/static/tables/Entities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/fields/Json.h"
#include "game/data/static/StaticData.h"

namespace game {

void Entity::FixLevels() {
    // Runs before the loop, so the added level also gets an owner and the number 1.
    if (Levels.empty()) Levels.emplace_back();
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        // Stores this record's address, so moving or copying the entity afterwards would leave its
        // levels pointing at the old place.
        Levels[i].Entity = this;
        Levels[i].Id = static_cast<std::int32_t>(i + 1);
    }
}

const struct Item* Entity::Item() const {
    return _item.Resolve(ItemId, Static() ? &Static()->Items() : nullptr);
}

const Zone* Entity::MapZone() const {
    return _zone.Resolve(ZoneId, Static() ? &Static()->Zones() : nullptr);
}

const struct UpgradeData* Entity::UpgradeData() const {
    return _upgrade.Resolve(UpgradeId, Static() ? &Static()->Upgrades() : nullptr);
}

const Quest* Entity::GivingQuest() const {
    if (!Static()) return nullptr;
    // Scans the quest table on each call and keeps nothing, so hold on to the result in code that
    // runs often.
    auto quests = Static()->Quests().GetByQuestGiverEntity(this);
    return quests.empty() ? nullptr : quests.front();
}

const EntityLevel* Entity::GetLevelById(std::int32_t id) const {
    // With three levels, ids 1 to 3 pass and 4 gives null, which is how GetNextLevel ends.
    if (id <= 0 || Levels.empty() || id > static_cast<std::int32_t>(Levels.size())) return nullptr;
    return &Levels[static_cast<std::size_t>(id - 1)];
}

const EntityLevel* Entity::GetNextLevel(const EntityLevel* current) const {
    return GetLevelById(current ? current->Id + 1 : 1);
}

std::string ColorToHexRGB(const foundation::Color& color) {
    // For example, 0.5 becomes 127.5, rounds to 128 and prints as 80. The clamp also keeps each
    // channel to two digits, so the text fits its buffer.
    auto channel = [](float v) {
        // nearbyint rounds halves to even under the default rounding mode.
        return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

Entities::Entities(IdMap<Entity> all, const StaticData* root) : StaticCollectionCode("Entities", std::move(all), root) {
    // The records have their final place now: the levels may point at them.
    for (auto& [id, entity] : MutableAll()) entity.FixLevels();
}

} // namespace game

namespace game {

const PlayerLevel* PlayerLevel::NextLevel() const {
    // A found neighbour is kept, while a miss stays null and is looked up again on the next call.
    if (!_next && Static()) _next = Static()->PlayerLevels().Get(Id + 1, false);
    return _next;
}

const PlayerLevel* PlayerLevel::PrevLevel() const {
    if (!_prev && Static()) _prev = Static()->PlayerLevels().Get(Id - 1, false);
    return _prev;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(EntityLevel)
FIELDS_RECORD_DEFINE(Entity)
FIELDS_RECORD_DEFINE(MapData)
FIELDS_RECORD_DEFINE(PlayerLevel)

} // namespace game
