/*
 * Maps each transfer outcome to a fixed name; a value outside the enumeration reads as
 * "ConnectionError".
 */
#include "foundation/http/HttpRequest.h"

namespace foundation {

std::string_view HttpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "ConnectionError";
}

} // namespace foundation
