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

    float ItemAmount(std::string_view code) const override {
        auto it = Amounts.find(code);
        return it == Amounts.end() ? 0.0f : it->second;
    }
    std::int32_t Level() const override { return PlayerLevel; }
    double TimeSinceRegistration() const override { return SinceRegistration; }
    const ServerUserUpgrades* UpgradeLevels() const override { return &Upgrades; }
    bool Characteristic(std::string_view hero, std::string_view type, float& value) const override {
        auto it = Characteristics.find(std::string(hero) + "__" + std::string(type));
        if (it == Characteristics.end()) return IPlayerValues::Characteristic(hero, type, value);
        value = it->second;
        return true;
    }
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

    ItemsFixture() {
        source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":1}})";
        File("items", R"({"1":{"id":1,"#id":"Money1"},"2":{"id":2,"#id":"Money2"},
                          "4":{"id":4,"#id":"Exp"},"5":{"id":5,"#id":"Shell","type":"quest","icon":"shell_big"},
                          "6":{"id":6,"#id":"Pearl","type":"quest"},"7":{"id":7,"#id":"Chest","type":"key","drop":3}})");
        File("lang_en", R"({"lang":{"item_1":"Coins"}})");
        prefs.Values["grp"] = 1;
    }
    ~ItemsFixture() override {
        ItemsContext::SetStatic(nullptr);
        ItemsContext::SetUser(nullptr);
    }
    /// The captured lines, for failure messages.
    std::string Logged() const {
        std::string all;
        for (const auto& [level, text] : log.Lines) all += text + "\n";
        return all;
    }
    void File(const std::string& name, const std::string& text) { source.Resources["Static/grp_1/" + name] = text; }
    const StaticData& Load() {
        files = std::make_unique<FileResourcesLoader>(source);
        StaticDataServices services;
        services.Files = files.get();
        services.Prefs = &prefs;
        services.Random01 = [this] { return random; };
        data = std::make_unique<StaticData>(services);
        auto done = data->GetStaticData();
        EXPECT_TRUE(done.IsResolved());
        ItemsContext::SetStatic(data.get());
        ItemsContext::SetUser(&player);
        log.Clear();
        return *data;
    }
};

} // namespace game
