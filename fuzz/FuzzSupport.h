#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/EngineLog.h"
#include "foundation/log/LogSink.h"

namespace fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Log lines go nowhere, but every level is still formatted (the redaction of secrets runs).
inline void QuietLogs() {
    foundation::LogSink::SetCallback([](foundation::LogLevel, std::string_view) {});
    foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
    engine::EngineLog::SetCallback([](foundation::LogLevel, std::string_view, std::string_view) {});
}

/// A private directory under the system temp directory, removed when the process exits.
/// Targets that touch files write nowhere else.
inline const std::filesystem::path& TempDir() {
    // Never destroyed: the exit handler below still needs it.
    static const std::filesystem::path* dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(TempDir(), ec);
        });
        return made;
    }();
    return *dir;
}

/// Stops the run: a fault the target checks for itself (a round trip that does not hold).
[[noreturn]] inline void Fault() { __builtin_trap(); }

} // namespace fuzz
