/*
 * Times one fixed engine step of a map that holds a player, its harpoons and a crowd of units. The
 * world's constructor builds the object tree, connects the components by pointer, initialises the
 * player before the harpoons, adds the units and steps the engine so that the harpoons can catch
 * their targets. The benchmark then checks that starting state and times further steps of the same
 * world.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/physics/Collider.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "game/data/static/tables/Units.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/WorldComponents.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/harpoons/HarpoonController.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/rope/IKManager_Freeform.h"
#include "game/world/units/UnitView.h"

namespace {

/// A map with the player (a character controller, a cargo, a catching sphere of radius 40
/// with 5 harpoons on 5-joint ropes) and 1,000 units inside the sphere.
struct PlayerWorld {
    PlayerWorld() {
        engine::RegisterWorldComponents();
        game::RegisterWorldComponents();
        engine::GameObject& root = engine.CreateObject("Map_1");
        map = &root.AddComponent<game::Map>();
        engine::GameObject& body = engine.CreateObject("Player", &root);
        body.AddComponent<engine::CharacterController>();
        body.AddComponent<game::CharacterDeliveryComponent>();
        engine::GameObject& sphere = engine.CreateObject("Harpoons", &body);
        sphere.SetLayer(2);
        engine::ColliderDef def;
        def.isTrigger = true;
        auto& harpoons = sphere.AddComponent<game::HarpoonController>();
        harpoons._collider = &sphere.AddComponent<engine::Collider>(def);
        harpoons._deliveryComponent = body.GetComponent<game::CharacterDeliveryComponent>();
        engine::GameObject& harpoon = engine.CreateObject("Harpoon", &sphere);
        auto& view = harpoon.AddComponent<game::HarpoonView>();
        engine::GameObject& ropeObject = engine.CreateObject("Rope", &harpoon);
        auto& rope = ropeObject.AddComponent<game::IKManager_Freeform>();
        for (int i = 0; i < 5; ++i)
            rope.joints.emplace_back(&engine.CreateObject("J" + std::to_string(i), &ropeObject).GetTransform());
        // The tip is created after the five joints and kept out of `joints`: it is the point the
        // rope reaches for, not a link of it.
        rope.target = &engine.CreateObject("Tip", &ropeObject).GetTransform();
        view._ikManager = &rope;
        harpoons._harpoonTemplate = &view;
        player = &body.AddComponent<game::PlayerView>();
        map->SetPlayer(player);
        // The cast gives the null a type, so the call resolves with a `ServerPlayer` pointer
        // rather than a bare `nullptr`.
        player->Init(static_cast<game::ServerPlayer*>(nullptr), map);
        // The controller gets the addresses of this struct's properties, and each unit below gets
        // that of `data`, so a `PlayerWorld` must stay where it was built.
        harpoons.Init(game::UpgradeHero::MAIN, &radius, &rods, &group);

        data.Size = 0;
        data.Health = 1'000'000;
        // The fixed seed repeats the same layout on each run with a given standard library, which
        // keeps timings comparable.
        std::mt19937 rng(7);
        // The farthest corner is sqrt(25² + 25²), about 35.4 from the origin, so the whole square
        // fits within the radius of 40.
        std::uniform_real_distribution<float> pos(-25.f, 25.f);
        for (int i = 0; i < 1000; ++i) {
            engine::GameObject& u = engine.CreateObject("Unit", &root);
            u.GetTransform().SetPosition({pos(rng), 0.f, pos(rng)});
            u.AddComponent<engine::Collider>();
            auto& unit = u.AddComponent<game::UnitView>();
            unit.Data = &data;
            unit.Health = 1e9f;
        }
        // Ten steps of 0.02 advance the world by 0.2 before anything is measured.
        for (int i = 0; i < 10; ++i) engine.Step(FIXED);
    }
    static constexpr double FIXED = 0.02;
    engine::Engine engine;
    game::Map* map = nullptr;
    game::PlayerView* player = nullptr;
    foundation::ReactiveProperty<float> radius{40.f}, rods{5.f}, group{1.f};
    game::UnitData data;
};

void BM_FixedStepWithPlayerHarpoonsAnd1000Units(benchmark::State& state) {
    PlayerWorld world;
    std::size_t held = 0;
    // The comparison adds 1 for a harpoon with a unit attached and 0 for an empty one.
    for (auto* h : world.player->GetHarpoonController()->Harpoons()) held += h->CurrentAttachedBot() != nullptr;
    if (held != 5 || world.player->GetHarpoonController()->BotsInside().size() != 1000) {
        state.SkipWithError("the world did not come together");
        return;
    }
    // The world is not rebuilt between iterations, so each step starts from the state the last one
    // left.
    for (auto _ : state) world.engine.Step(PlayerWorld::FIXED);
}
BENCHMARK(BM_FixedStepWithPlayerHarpoonsAnd1000Units)->Unit(benchmark::kMillisecond);

} // namespace
