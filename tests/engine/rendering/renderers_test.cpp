/*
 * Drives sprites, particle systems, tilemaps and materials through their public calls and checks
 * the state they report. Visibility is observed by a component on the same object that records
 * each callback, and particles are moved on by stepping the engine, while tiles and materials
 * answer without a frame.
 */
#include "engine/Engine.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Keeps the callbacks in order of arrival, so that a repeated or missing one shows in the
// comparison.
class VisibilityLog : public Component, public IVisibilityHandler {
public:
    std::vector<std::string> seen;
    void OnBecameVisible() override { seen.push_back("visible"); }
    void OnBecameInvisible() override { seen.push_back("invisible"); }
};
} // namespace

TEST(Renderers, VisibilityChangesReachTheObjectsHandlersOnce) {
    Engine engine;
    GameObject& unit = engine.CreateObject("Unit");
    auto& log = unit.AddComponent<VisibilityLog>();
    auto& sprite = unit.AddComponent<SpriteRenderer>();
    // A sprite starts visible, so this call changes nothing and reports nothing. Of the four calls
    // two are real changes, the first false and the last true.
    sprite.SetVisible(true);
    sprite.SetVisible(false);
    sprite.SetVisible(false);
    sprite.SetVisible(true);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"invisible", "visible"}));
    sprite.SetColor({1, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(sprite.GetColor().a, 0.25f);
}

TEST(Renderers, NonLoopingParticlesStopAfterTheirDurationAndLoopingOnesGoOn) {
    Engine engine;
    auto& once = engine.CreateObject("Boom").AddComponent<ParticleSystem>(0.5f, false);
    auto& loop = engine.CreateObject("Smoke").AddComponent<ParticleSystem>(0.5f, true);
    // The last argument keeps the system from playing on creation; without it the other two start
    // at once.
    auto& idle = engine.CreateObject("Idle").AddComponent<ParticleSystem>(0.5f, false, false);
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_FALSE(idle.IsPlaying());
    // 12 steps of 0.05 s make 0.6 s, past the duration of 0.5 s.
    for (int i = 0; i < 12; ++i) engine.Step(0.05);
    EXPECT_FALSE(once.IsPlaying());
    // The end of the duration stops emission, but the system stays alive until its particles are
    // gone, here through Clear.
    EXPECT_TRUE(once.IsAlive());
    once.Clear();
    EXPECT_FALSE(once.IsAlive());
    EXPECT_TRUE(loop.IsPlaying());
    // Stop(true) drops the particles as well, so the system is neither playing nor alive without a
    // call to Clear.
    loop.Stop(true);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_FALSE(loop.IsAlive());
}

TEST(Renderers, TilesAndMaterialPropertiesByName) {
    Engine engine;
    auto& tiles = engine.CreateObject("Sea").AddComponent<Tilemap>();
    tiles.SetTile({2, -1}, "water");
    EXPECT_EQ(tiles.GetTile({2, -1}), "water");
    EXPECT_EQ(tiles.GetTile({0, 0}), "");
    tiles.SetTile({2, -1}, "");
    EXPECT_EQ(tiles.TileCount(), 0u);

    Material shared("Disable", "UI/Grayscale");
    shared.SetFloat("_Amount", 0.5f);
    // The copy has properties of its own: the changes below must not reach `shared`.
    Material instance = shared;
    instance.SetFloat("_Amount", 1.f);
    instance.SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(shared.GetFloat("_Amount"), 0.5f);
    EXPECT_EQ(instance.GetFloat("_Amount"), 1.f);
    EXPECT_TRUE(instance.HasProperty("_Color"));
    EXPECT_FALSE(shared.HasProperty("_Color"));
    // Asking for a property that was not set gives a default Color and does not fail.
    EXPECT_EQ(shared.GetColor("_Color"), foundation::Color{});
}
