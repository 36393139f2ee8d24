/*
 * Installs a callback in the static log sink on construction, stores each line it receives as a
 * level and text pair for the test to query, and clears the callback on destruction.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/log/LogSink.h"

namespace test {

/// Captures the log sink's lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        foundation::LogSink::SetCallback(
            [this](foundation::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    ~LogCapture() { foundation::LogSink::SetCallback(nullptr); }
    // The callback holds this object's address, so the capture must stay where it was made.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t Count(foundation::LogLevel level) const {
        std::size_t n = 0;
        // Levels are compared for equality, not as a minimum.
        for (const auto& l : lines) n += l.first == level;
        return n;
    }
    bool Contains(std::string_view part) const {
        for (const auto& l : lines) {
            if (l.second.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::pair<foundation::LogLevel, std::string>> lines;
};

} // namespace test
