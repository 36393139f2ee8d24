/*
 * Collects log lines of every level by lowering the sink's threshold and installing a callback for
 * as long as the object lives.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/log/LogSink.h"

namespace testutil {

/// Captures the log lines for the life of the object.
struct LogCapture {
    std::vector<std::pair<foundation::LogLevel, std::string>> Lines;
    // Initialized before the constructor body lowers the threshold, so it keeps the value to
    // restore.
    foundation::LogLevel OldThreshold = foundation::LogSink::Threshold();

    LogCapture() {
        foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
        foundation::LogSink::SetCallback(
            [this](foundation::LogLevel l, std::string_view t) { Lines.emplace_back(l, std::string(t)); });
    }
    ~LogCapture() {
        // Leaves no callback installed, so the lifetimes of two captures must not overlap.
        foundation::LogSink::SetCallback({});
        foundation::LogSink::SetThreshold(OldThreshold);
    }
    // The callback holds this, so a copy would not receive any lines, and its destructor would end
    // the capture early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& l : Lines) out.push_back(l.second);
        return out;
    }
};

} // namespace testutil
