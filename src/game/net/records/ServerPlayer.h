#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "foundation/fields/RecordDecl.h"

namespace game {

/// The character on the map, or one bot: position, cargo, health, carried items.
struct ServerPlayer {
    std::optional<float> x;  ///< "x"
    std::optional<float> z;  ///< "z"
    float cargo = 0;         ///< "cargo"
    float hp = 0;            ///< "hp"
    std::optional<std::map<std::int32_t, float>> items;  ///< "items": carried in the cargo

    static void Describe(auto& d) {
        d.Field("x", &ServerPlayer::x).WriteNull();
        d.Field("z", &ServerPlayer::z).WriteNull();
        d.Field("cargo", &ServerPlayer::cargo);
        d.Field("hp", &ServerPlayer::hp);
        d.Field("items", &ServerPlayer::items).WriteNull();
    }
};
FIELDS_RECORD(ServerPlayer);

} // namespace game
