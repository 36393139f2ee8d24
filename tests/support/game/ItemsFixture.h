#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUserUpgrades.h"
#include "support/game/LogCapture.h"
#include "support/game/StaticFileSourceMemory.h"
#include "support/game/StaticPrefsMemory.h"

namespace game {

/// A player of a few values, as formulas and counts read them.
struct FakePlayer : IPlayerValues {
    std::map<std::string, float, std::less<>> Amounts;
    std::int32_t PlayerLevel = 1;
    double SinceRegistration = 0;
    std::map<std::string, float> Characteristics;  // fixed answers, "MAIN__CARGO_CAPACITY"
    ServerUserUpgrades Upgrades;  // the levels the other characteristics are computed from

    float ItemAmount(std::string_view code) const override;
    std::int32_t Level() const override { return PlayerLevel; }
    double TimeSinceRegistration() const override { return SinceRegistration; }
    const ServerUserUpgrades* UpgradeLevels() const override { return &Upgrades; }
    bool Characteristic(std::string_view hero, std::string_view type, float& value) const override;
};

/// A data set of group 1 from JSON texts, set as the loaded one, with a fake player.
struct ItemsFixture : ::testing::Test {
    StaticFileSourceMemory source;
    StaticPrefsMemory prefs;
    std::unique_ptr<FileResourcesLoader> files;
    std::unique_ptr<StaticData> data;
    FakePlayer player;
    double random = 0;
    LogCapture log;

    ItemsFixture();
    ~ItemsFixture() override;
    /// The captured lines, for failure messages.
    std::string Logged() const;
    void File(const std::string& name, const std::string& text);
    const StaticData& Load();
};

} // namespace game
