#pragma once

#include <optional>
#include <string>

#include "game/core/util/BoolConverter.h"

namespace game {

/// BoolConverter for a flag that may be absent: present values read the server's way
/// (1, "1", true), null reads as none.
struct OptionalBoolConverter {
    foundation::fields::Json Write(const std::optional<bool>& value) const {
        return value ? foundation::fields::Json(*value) : foundation::fields::Json(nullptr);
    }
    bool Read(const foundation::fields::Json& json, std::optional<bool>& value, std::string& error) const {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        bool flag = false;
        if (!BoolConverter{}.Read(json, flag, error)) return false;
        value = flag;
        return true;
    }
};

} // namespace game
