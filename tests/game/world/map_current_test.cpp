#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/world/MapBase.h"
#include "support/game/LocalGameFixture.h"

namespace game::test {
namespace {

class CurrentMapLifetime : public LocalGameFixture {};

// The core holds the map without owning it; readers (quest windows, the spawn position)
// take it from there every tick, so a destroyed map must never stay published.
TEST_F(CurrentMapLifetime, ADestroyedMapIsNoLongerTheCurrentOne) {
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Case {
        const char* name;
        bool awake;
    };
    for (const Case& c : {Case{"awake", true}, Case{"never woke", false}}) {
        engine::GameObject& root = Engine.CreateObject("Map_1");
        if (!c.awake) root.SetActive(false);
        Map& map = root.AddComponent<Map>();
        Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(std::shared_ptr<void>(), &map));
        ASSERT_EQ(Game::Instance()->CurrentMap.Value().get(), &map) << c.name;
        Engine.Destroy(root);
        Frames(1);
        EXPECT_EQ(Game::Instance()->CurrentMap.Value().get(), nullptr) << c.name;
    }
}

} // namespace
} // namespace game::test
