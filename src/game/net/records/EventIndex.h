#pragma once

#include <cstdint>
#include <string>

#include "foundation/fields/Json.h"

namespace game {

/// The id of a timed event in the profile, `NONE` when the player takes part in none.
/// Only `NONE` is left out of the written record: 0 is a real event.
struct EventIndex {
    static constexpr std::int32_t NONE = -1;

    std::int32_t Value = NONE;

    constexpr EventIndex() = default;
    constexpr EventIndex(std::int32_t value) : Value(value) {}
    constexpr operator std::int32_t() const { return Value; }
};

} // namespace game

namespace foundation::fields {

template <>
struct FieldTraits<game::EventIndex> {
    static Json Write(const game::EventIndex& index) { return index.Value; }
    static bool Read(const Json& json, game::EventIndex& index, std::string& error) {
        std::int32_t value = 0;
        ReadResult result = FromJson(json, value);
        if (!result) {
            error = result.Error();
            return false;
        }
        index.Value = value;
        return true;
    }
    static bool IsDefault(const game::EventIndex& index) { return index.Value == game::EventIndex::NONE; }
};

} // namespace foundation::fields
