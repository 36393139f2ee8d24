#include "foundation/fields/Json.h"

namespace foundation::fields {

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

bool ParseInto(std::string_view text, Reader& reader) {
    return Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
}

} // namespace detail

} // namespace foundation::fields
