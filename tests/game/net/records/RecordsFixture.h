#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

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
    double NowMilliseconds() const override;
    std::optional<TimeItemLink> TimeItemOf(std::int32_t itemId) const override;
    bool IsTimeItem(std::int32_t itemId) const override;
    ServerItems* ChangeItems() const override;
    const ServerItems* LocalItems() const override { return &local; }
};

/// Installs a fake environment and records the library's log lines.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordsEnvironmentFake env;
    std::vector<std::string> errors;
};

} // namespace game::test
