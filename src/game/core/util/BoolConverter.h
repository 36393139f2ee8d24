#pragma once

#include <string>

#include "foundation/fields/Json.h"

namespace game {

/// The server's flags ("tester", "gdpr", "debug_console", ...): 1, "1" and true read as
/// true, every other value as false (never a read failure); written as a JSON boolean,
/// so a saved profile reads back the same.
///   d.Field("tester", &ServerUser::Tester, BoolConverter{});
/// Members to keep out of log lines are marked `.Secret()` instead of a converter: the
/// log form is an option of the one write (`Utils::ToJTokenForLogs`), so a save running
/// at the same time is never written in it.
struct BoolConverter {
    foundation::fields::Json Write(const bool& value) const { return value; }
    bool Read(const foundation::fields::Json& json, bool& value, std::string& error) const;
};

} // namespace game
