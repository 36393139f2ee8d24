/*
 * Answers questions about the event tables: which leaderboard stage covers a place, and which
 * vault level applies to a player. Both answers point into the tables' own records, so they must
 * not outlive them.
 */
#include "game/data/static/tables/Events.h"

#include <algorithm>
#include <cstdio>

#include "foundation/fields/Json.h"
#include "game/data/static/StaticData.h"

namespace game {

namespace {

std::string FormatFloat(float v) {
    char text[32];
    // Whole numbers print without decimals, so 10 gives "10" and 1.5 gives "1.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

} // namespace

std::string EventLeaderboardStage::ToString() const {
    return "Leaderboard Stage, from: " + FormatFloat(From) + ", to " + FormatFloat(To);
}

const EventLeaderboardStage* EventLeaderboard::StageOfPlace(float place) const {
    // The upper bound is exclusive: with stages 1 to 4 and 4 to 11, place 4 belongs to the second.
    for (const auto& [id, stage] : All())
        if (stage.From <= place && place < stage.To) return &stage;
    return nullptr;
}

const PBEventLevel* PBEvent::LevelAt(std::int32_t vaultLevel) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (Levels.empty()) return nullptr;
    const auto last = static_cast<std::int32_t>(Levels.size()) - 1;
    return &Levels[static_cast<std::size_t>(std::clamp(vaultLevel, 0, last))];
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(EventStage)
FIELDS_RECORD_DEFINE(StaticEvent)
FIELDS_RECORD_DEFINE(EventLeaderboardStage)
FIELDS_RECORD_DEFINE(PBEventLevel)
FIELDS_RECORD_DEFINE(PBEvent)
FIELDS_RECORD_DEFINE(StaticUserGroupsData)

} // namespace game
