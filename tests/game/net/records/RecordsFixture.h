#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/log/LogSink.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/net/records/ServerItems.h"

namespace game::test {

/// A records environment with a settable clock, time items and a change record.
class RecordsEnvironmentFake : public IRecordsEnvironment {
public:
    std::int64_t now = 1700000000;
    std::map<std::int32_t, TimeItemLink> links;
    std::vector<std::int32_t> timeItems;
    ServerItems changes;
    bool withChanges = true;
    ServerItems local;

    std::int64_t Now() const override { return now; }
    double NowMilliseconds() const override { return static_cast<double>(now) * 1000.0; }
    std::optional<TimeItemLink> TimeItemOf(std::int32_t itemId) const override {
        auto it = links.find(itemId);
        if (it == links.end()) return std::nullopt;
        return it->second;
    }
    bool IsTimeItem(std::int32_t itemId) const override {
        for (std::int32_t id : timeItems)
            if (id == itemId) return true;
        return false;
    }
    ServerItems* ChangeItems() const override { return withChanges ? const_cast<ServerItems*>(&changes) : nullptr; }
    const ServerItems* LocalItems() const override { return &local; }
};

/// Installs a fake environment and records the library's log lines.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordsEnvironment::Set(&env);
        foundation::LogSink::SetCallback([this](foundation::LogLevel level, std::string_view text) {
            if (level >= foundation::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        foundation::LogSink::SetCallback({});
        RecordsEnvironment::Set(nullptr);
    }

    RecordsEnvironmentFake env;
    std::vector<std::string> errors;
};

} // namespace game::test
