#pragma once

#include <string>
#include <string_view>

#include "foundation/fields/Json.h"

namespace game {

/// Signing, addressing and log forms of requests, shared by both request managers.
class RequestSigning {
public:
    /// 32 lower-case hex digits of the MD5 of `json` followed by the build's salt.
    static std::string Signature(std::string_view json);
    /// Signature immediately followed by the JSON text.
    static std::string Body(std::string_view json);
    /// Percent escapes for everything outside A-Z a-z 0-9 - . _ ~ (upper-case hex).
    static std::string Escape(std::string_view text);
    /// A random "rnd" value, 1 to 2,147,483,646.
    static std::string Rnd();
    /// Stands in the log for a text nested too deep to be looked into.
    static constexpr const char* TOO_DEEP_FOR_LOG = "[Not Logged: nested too deep]";

    /// The text with the values of key and token members removed at any depth; text
    /// that is not JSON is returned as it is, text nested too deep as TOO_DEEP_FOR_LOG.
    static std::string RedactForLog(std::string_view text);
    /// Removes key and token members at any depth; safe for any nesting.
    static void Redact(foundation::fields::Json& json);
    /// The gzip stream (RFC 1952) of the text.
    static std::string Zip(std::string_view text);
};

} // namespace game
