// The items fixture's bodies, compiled once for every test executable that uses it.
#include "support/game/ItemsFixture.h"

#include "game/data/static/FileResourcesLoader.h"

namespace game {

// Serves static data from JSON texts in memory and a player whose answers come from plain maps.
// The constructor fills a small default data set, File adds or replaces a text, and Load builds
// StaticData from them and publishes it with the player through ItemsContext. That context is
// shared by the process, so the destructor clears it.
float FakePlayer::ItemAmount(std::string_view code) const {
    auto it = Amounts.find(code);
    return it == Amounts.end() ? 0.0f : it->second;
}

bool FakePlayer::Characteristic(std::string_view hero, std::string_view type, float& value) const {
    auto it = Characteristics.find(std::string(hero) + "__" + std::string(type));
    // Without a fixed answer the base class decides, working from the upgrade levels this player
    // returns.
    if (it == Characteristics.end()) return IPlayerValues::Characteristic(hero, type, value);
    value = it->second;
    return true;
}

ItemsFixture::ItemsFixture() {
    source.Resources["Static/reg_groups"] = R"({"a":{"id":1,"ver":1}})";
    File("items", R"({"1":{"id":1,"#id":"Money1"},"2":{"id":2,"#id":"Money2"},
                      "4":{"id":4,"#id":"Exp"},"5":{"id":5,"#id":"Shell","type":"quest","icon":"shell_big"},
                      "6":{"id":6,"#id":"Pearl","type":"quest"},"7":{"id":7,"#id":"Chest","type":"key","drop":3}})");
    File("lang_en", R"({"lang":{"item_1":"Coins"}})");
    prefs.Values["grp"] = 1;
}

ItemsFixture::~ItemsFixture() {
    // Cleared here because the data and the player are members, destroyed right after this body.
    ItemsContext::SetStatic(nullptr);
    ItemsContext::SetUser(nullptr);
}

std::string ItemsFixture::Logged() const {
    std::string all;
    for (const auto& [level, text] : log.Lines) all += text + "\n";
    return all;
}

void ItemsFixture::File(const std::string& name, const std::string& text) {
    // The path names group 1, the group the constructor stores under "grp".
    source.Resources["Static/grp_1/" + name] = text;
}

const StaticData& ItemsFixture::Load() {
    files = std::make_unique<FileResourcesLoader>(source);
    StaticDataServices services;
    services.Files = files.get();
    services.Prefs = &prefs;
    // Read at each call, so a test may change `random` after Load.
    services.Random01 = [this] { return random; };
    data = std::make_unique<StaticData>(services);
    auto done = data->GetStaticData();
    EXPECT_TRUE(done.IsResolved());
    ItemsContext::SetStatic(data.get());
    ItemsContext::SetUser(&player);
    // Drops the lines of the load itself, so later checks see only what the test caused.
    log.Clear();
    return *data;
}

} // namespace game
