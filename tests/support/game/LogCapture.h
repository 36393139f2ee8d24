/*
 * Installs a log sink callback on construction that appends each line with its level to Lines,
 * which the counts and searches then scan. The destructor sets an empty callback, not the one that
 * was there before, so lifetimes of two captures should not overlap.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/log/LogSink.h"

namespace game {

/// Collects the lines of the log sink while it lives, so tests assert them instead of printing.
class LogCapture {
public:
    LogCapture() {
        foundation::LogSink::SetCallback([this](foundation::LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied to outlast the call.
            Lines.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { foundation::LogSink::SetCallback({}); }
    // The callback holds this object's address, and a copy's destructor would remove it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(foundation::LogLevel level) const {
        int n = 0;
        for (const auto& [l, _] : Lines) n += l == level;
        return n;
    }
    int Errors() const { return Count(foundation::LogLevel::Error); }
    int Warnings() const { return Count(foundation::LogLevel::Warning); }
    bool Contains(std::string_view part) const {
        for (const auto& [_, text] : Lines)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { Lines.clear(); }

    std::vector<std::pair<foundation::LogLevel, std::string>> Lines;
};

} // namespace game
