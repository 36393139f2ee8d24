/*
 * Checks which log lines reach the installed callback and which level names the parser accepts.
 * Callback and threshold are set through static calls and outlast a test, so a guard object
 * installs a recorder for one test and puts the threshold back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log/LogSink.h"

using foundation::LogLevel;
using foundation::LogSink;

namespace {

struct SinkCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    // Read before the constructor body runs and before a test sets its own level, so the
    // destructor can restore the value found at the start.
    LogLevel oldThreshold = LogSink::Threshold();
    SinkCapture() {
        LogSink::SetCallback([this](LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    }
    ~SinkCapture() {
        // The callback captures this, so it has to be removed before lines is destroyed.
        LogSink::SetCallback({});
        LogSink::SetThreshold(oldThreshold);
    }
};

} // namespace

TEST(LogSink, DeliversLinesAtOrAboveTheThresholdToTheCallback) {
    SinkCapture capture;
    LogSink::SetThreshold(LogLevel::Warning);
    LogSink::Debug("d");
    LogSink::Info("i");
    LogSink::Warning("w");
    LogSink::Error("e");
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], std::make_pair(LogLevel::Warning, std::string("w")));
    EXPECT_EQ(capture.lines[1], std::make_pair(LogLevel::Error, std::string("e")));
}

TEST(LogSink, ParsesLevelNamesAndRefusesOthers) {
    struct Case { const char* text; bool ok; LogLevel level; };
    const Case cases[] = {
        {"debug", true, LogLevel::Debug}, {"info", true, LogLevel::Info},
        {"warn", true, LogLevel::Warning}, {"warning", true, LogLevel::Warning},
        {"error", true, LogLevel::Error}, {"none", true, LogLevel::None},
        {"", false, LogLevel::Info}, {"INFO", false, LogLevel::Info},
    };
    for (const auto& c : cases) {
        LogLevel out = LogLevel::Info;
        EXPECT_EQ(foundation::ParseLogLevel(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.level) << c.text;
        }
    }
}
