/*
 * Decides which JSON values count as holding nothing, so that UpdateFields can leave those members
 * out of its copy.
 */
#include "game/core/util/UtilsJson.h"

namespace game::Utils::detail {

bool IsDefaultJson(const foundation::fields::Json& json) {
    switch (json.type()) {
        case nlohmann::detail::value_t::null: return true;
        case nlohmann::detail::value_t::boolean: return !json.get<bool>();
        case nlohmann::detail::value_t::number_integer: return json.get<int64_t>() == 0;
        case nlohmann::detail::value_t::number_unsigned: return json.get<uint64_t>() == 0;
        case nlohmann::detail::value_t::number_float: return json.get<double>() == 0;
        case nlohmann::detail::value_t::string: return json.get_ref<const std::string&>().empty();
        case nlohmann::detail::value_t::array:
        // Only the outer container is looked at: {} is default, but {"a":0} is not, so
        // UpdateFields passes it on whole.
        case nlohmann::detail::value_t::object: return json.empty();
        default: return false;
    }
}

} // namespace game::Utils::detail
