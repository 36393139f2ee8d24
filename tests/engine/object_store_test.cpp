/*
 * Checks that memory of destroyed engine objects is reused and given back, without old handles
 * coming to life again. The tests create, copy and destroy objects through an Engine and compare
 * the BlockStore counters before and after. Those counters are shared by the whole process, so the
 * tests compare with a reading taken earlier and not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/core/BlockStore.h"

using engine::Engine;
using engine::GameObject;
using engine::Handle;
using foundation::BlockStore;

namespace {
constexpr double FRAME = 1.0 / 60.0;

struct Small : engine::Component {
    int value = 0;
    // Ties the JSON key "value" to the member, which is how the 3 and 7 in the template text reach
    // the copies.
    static void Describe(auto& d) { d.Field("value", &Small::value); }
};

// Over the store's largest class: its memory comes from the heap.
struct Large : engine::Component {
    // Twice the limit, so the component exceeds it whatever the base class adds.
    std::array<char, BlockStore::MAX_BLOCK * 2> bytes{};
};

// A unit with a bar: a root, a few children of their own, several components each.
const char* UNIT = R"({
  "name": "Unit with a name longer than fifteen",
  "components": [{"type": "Small", "value": 3}, {"type": "Small"}, {"type": "Small"}],
  "children": [
    {"name": "Bar", "components": [{"type": "Small", "value": 7}],
     "children": [{"name": "Fill"}, {"name": "Icon", "components": [{"type": "Small"}]}]},
    {"name": "Model"}
  ]
})";

struct ObjectStoreTest : ::testing::Test {
    // The template text names "Small", so the type is registered before the test body parses it.
    // Large is added only from code and needs no name.
    ObjectStoreTest() { engine::ComponentRegistry::Register<Small>("Small"); }
};
} // namespace

TEST_F(ObjectStoreTest, DestroyedObjectsMemoryGoesToTheNextOneAndItsOldHandlesStayDead) {
    if (!BlockStore::POOLED) GTEST_SKIP() << "the sanitizer build keeps no blocks";
    Engine engine;
    GameObject& first = engine.CreateObject("first");
    Small& firstSmall = first.AddComponent<Small>();
    // A set, because the same addresses may be handed out again in another order.
    const std::set<const void*> firstMemory{&first, &first.GetTransform(), &firstSmall};
    const Handle<GameObject> oldObject(&first);
    const Handle<Small> oldSmall(&firstSmall);
    engine.DestroyImmediate(first);

    GameObject& second = engine.CreateObject("second");
    Small& secondSmall = second.AddComponent<Small>();
    secondSmall.value = 5;
    // This makes the handle checks below meaningful: the old handles point at addresses that are
    // in use again, so an address alone cannot tell old from new.
    EXPECT_EQ((std::set<const void*>{&second, &second.GetTransform(), &secondSmall}), firstMemory);
    EXPECT_FALSE(oldObject.IsValid()) << "a handle of the destroyed object never finds its successor";
    EXPECT_FALSE(oldSmall.IsValid());
    EXPECT_EQ(Handle<GameObject>(&second).Get(), &second);
    EXPECT_EQ(Handle<Small>(&secondSmall)->value, 5);
}

TEST_F(ObjectStoreTest, SteadyChurnOfCopiesTakesNoNewMemory) {
    Engine engine;
    const engine::Template* unit = engine.ParseTemplate(UNIT, "Units/Unit.json");
    ASSERT_NE(unit, nullptr);
    GameObject& zone = engine.CreateObject("zone");
    auto round = [&] {
        GameObject* copy = engine.Instantiate(*unit, &zone);
        EXPECT_EQ(copy->GetComponent<Small>()->value, 3);
        EXPECT_EQ(copy->FindChild("Bar")->GetComponent<Small>()->value, 7);
        copy->AddComponent<Large>();
        // Destroy takes effect during the following step, so a round has to end with Step before
        // its memory is back.
        engine::Destroy(copy);
        engine.Step(FRAME);
    };
    // One round runs before the counters are read, so that the blocks a copy needs are already
    // held. The 200 rounds after it must then add nothing.
    round();
    const std::size_t live = BlockStore::LiveBlocks();
    const std::size_t held = BlockStore::HeldBytes();
    for (int i = 0; i < 200; ++i) round();
    EXPECT_EQ(BlockStore::LiveBlocks(), live) << "each copy gives back what it took";
    EXPECT_EQ(BlockStore::HeldBytes(), held);
}

TEST_F(ObjectStoreTest, EngineShutdownGivesTheMemoryBackAndEnginesInTurnDoNotGrowIt) {
    const std::size_t live = BlockStore::LiveBlocks();
    std::size_t heldAfterFirst = 0;
    foundation::LifetimeHandle kept;
    for (int e = 0; e < 20; ++e) {
        {
            Engine engine;
            const engine::Template* unit = engine.ParseTemplate(UNIT, "Units/Unit.json");
            ASSERT_NE(unit, nullptr);
            // Each engine ends up with 900 objects made here: 100 roots, 300 children and 100
            // copies of five objects. Every tenth root also carries a heap-sized component.
            for (int i = 0; i < 100; ++i) {
                GameObject& root = engine.CreateObject("root " + std::to_string(i));
                root.AddComponent<Small>();
                if (i % 10 == 0) root.AddComponent<Large>();
                for (int c = 0; c < 3; ++c) root.CreateChild("child").AddComponent<Small>();
                engine.Instantiate(*unit, &root);
            }
            // A handle kept past its engine keeps its state, and so that size class, alive.
            if (e == 0) kept = engine.Find("root 0")->Lifetime();
            engine.Step(FRAME);
        }
        // The handle kept from the first engine accounts for one extra block in all twenty rounds,
        // but only where blocks are pooled.
        EXPECT_EQ(BlockStore::LiveBlocks(), live + (BlockStore::POOLED && kept.IsSet() ? 1 : 0));
        if (e == 0) heldAfterFirst = BlockStore::HeldBytes();
        EXPECT_LE(BlockStore::HeldBytes(), heldAfterFirst) << "engine " << e;
    }
    EXPECT_FALSE(kept.IsAlive());
    bool ranAtOnce = false;
    // The lifetime has already ended, so the callback runs inside this call instead of being
    // stored.
    kept.OnEnd([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
    // Letting go of the handle frees the last extra block, so the count can return to its starting
    // value.
    kept = {};
    if (BlockStore::POOLED) {
        BlockStore::Trim();
        EXPECT_EQ(BlockStore::LiveBlocks(), live);
    }
}
