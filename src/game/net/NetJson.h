#pragma once

#include <string>
#include <string_view>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"

namespace game {

/// Where net reads JSON that comes from outside (answers, pushed texts, SDK texts, log
/// copies). Nesting deeper than MAX_DEPTH is refused before a parser or a tree walk
/// sees it: real answers nest about ten levels, a hostile text tens of thousands.
class NetJson {
public:
    static constexpr int MAX_DEPTH = static_cast<int>(foundation::fields::MAX_JSON_DEPTH);
    static constexpr const char* TOO_DEEP = "nesting too deep";

    /// False, with `error` set, when `text` opens more than MAX_DEPTH arrays or objects
    /// inside each other. Does not check anything else.
    static bool CheckDepth(std::string_view text, std::string& error);

    /// The parsed value; a discarded value (`is_discarded()`) when the text is not JSON or
    /// nests too deep (then `tooDeep`, when given, is set).
    static foundation::fields::Json Parse(std::string_view text, bool* tooDeep = nullptr);

    /// `foundation::fields::Read` behind the depth check.
    template <class T>
    static foundation::fields::ReadResult Read(std::string_view text, T& out) {
        std::string error;
        if (!CheckDepth(text, error)) return foundation::fields::ReadResult::Failure(error);
        return foundation::fields::Read(text, out);
    }

    /// `foundation::fields::Populate` behind the depth check.
    template <class T>
    static foundation::fields::ReadResult Populate(std::string_view text, T& target) {
        std::string error;
        if (!CheckDepth(text, error)) return foundation::fields::ReadResult::Failure(error);
        return foundation::fields::Populate(text, target);
    }

    /// Debug lines of requests and pushed texts are costly to build: check first.
    static bool DebugLogOn() { return foundation::LogSink::Threshold() <= foundation::LogLevel::Debug; }
};

} // namespace game
