/*
 * Reads flags leniently: forms outside the accepted ones, such as a fractional 1.0 or the text
 * "true", give false.
 */
#include "game/core/util/BoolConverter.h"

namespace game {

bool BoolConverter::Read(const foundation::fields::Json& json, bool& value, std::string&) const {
    if (json.is_boolean()) value = json.get<bool>();
    else if (json.is_number_integer()) value = json.get<int64_t>() == 1;
    else if (json.is_string()) value = json.get_ref<const std::string&>() == "1";
    else value = false;
    return true;
}

} // namespace game
