/*
 * Checks the item flights of the drop controller: a drop takes the amount out of the player's
 * store, flies a view across the HUD layer to a target panel and gives the amount back on landing.
 * The fixture builds the canvas, the camera, the HUD and a store holding 100 of item 1 and 10 of
 * item 5. Tests then start a drop, step frames of a sixtieth of a second and compare the store,
 * the flying count and the view's position. Other cases end flights early, remove the camera, or
 * fly objects that belong to no item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/UiComponents.h"
#include "engine/camera/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/assets/BuiltInAssetSource.h"
#include "game/hud/IHudController.h"
#include "game/player/UserItems.h"
#include "game/ui/DropController.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/SimpleItemDropAnimated.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

constexpr double DT = 1.0 / 60;

// A canvas with the HUD holder, a main camera, the headless HUD with its targets, and
// flights over a player item store of its own.
struct Flights : ItemsFixture {
    // The order of these members matters: the asset source refers to the engine, the loader to the
    // source, and the manager to the engine and the loader. They are built from top to bottom and
    // destroyed in reverse.
    engine::Engine engine;
    BuiltInAssetSource builtIn{engine};
    AssetsLoader loader{builtIn, builtIn};
    AssetsManager assets{engine, loader};
    HudControllerHeadless hud;
    UserItems items{nullptr};
    std::unique_ptr<DropController> drops;
    engine::GameObject* layer = nullptr;

    Flights() {
        foundation::TweenEngine::Default().Reset();
        engine::RegisterUiComponents();
        engine::ComponentRegistry::Register<ItemCountView>("ItemCountView");
        engine::ComponentRegistry::Register<ItemCountViewWithName>("ItemCountViewWithName");
        // A global pointer to this fixture's asset manager, which is why the destructor sets it
        // back to null.
        IconPlacer::SetSources(&assets, nullptr);
        Load();
        engine::GameObject& camera = engine.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        // The layer the flights are parented to. The HUD's five targets are its children too,
        // which the tests that count children rely on.
        layer = &engine.CreateObject("HUD", &canvas);
        layer->AddComponent<engine::ui::RectTransform>();
        hud.InitHud();
        // The store is handed over as a function, so the controller asks for it through the call
        // instead of being given the pointer itself.
        drops = std::make_unique<DropController>(hud, [this] { return &items; }, 7);
        items.Set(1, 100);
        items.Set(5, 10);
        // Laid out first: the canvas takes the screen's size at the end of the frame.
        engine.Step(DT);
        // Gives the targets known, well separated places. Item 1 flies to the first panel and item
        // 5 to the second, so item 5 has to land at (100, 550).
        Panel(hud.Money1Panel()).SetPosition({700.f, 550.f, 0.f});
        Panel(hud.OtherResourcesPanel()).SetPosition({100.f, 550.f, 0.f});
    }
    ~Flights() override {
        // The controller goes first, while the HUD, the store and the engine it works with still
        // exist.
        drops.reset();
        IconPlacer::SetSources(nullptr, nullptr);
        foundation::TweenEngine::Default().Reset();
    }
    static engine::Transform& Panel(IItemDropAnimated* target) {
        // An unchecked cast: it holds only for targets that really are SimpleItemDropAnimated, as
        // the headless HUD's panels are here.
        return static_cast<SimpleItemDropAnimated*>(target)->GetTransform();
    }
    const Item* ItemOf(int id) { return data->Items().Get(id); }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(std::ceil(s / DT)); ++i) engine.Step(DT);
    }
    // Returns the first view not yet marked for destruction, or null if there is none. A destroyed
    // view can stay among the children until a frame has run, hence the second condition.
    engine::GameObject* FlyingView() {
        for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
            engine::GameObject* child = layer->GetChild(i);
            if (child->GetComponent<ItemCountViewWithName>() && !child->IsDestroying()) return child;
        }
        return nullptr;
    }
};

TEST_F(Flights, TwoDropsOfOneItemLowerTheAmountAndGiveEachBackOnLanding) {
    std::vector<double> shown;
    auto sub = items.GetReactiveProperty(1)->Subscribe([&](double v) { shown.push_back(v); });
    drops->DropItem(ItemCount(1, 30), {400.f, 300.f, 0.f}, false);
    drops->DropItem(ItemCount(1, 20), {400.f, 300.f, 0.f}, false);
    EXPECT_EQ(items.Get(1), 50);
    EXPECT_EQ(drops->GetDroppedItemsCount(ItemOf(1)), 50);
    EXPECT_EQ(items.GetCount(1, true), 100) << "the flying amounts still count as held";
    // Stops in the very frame the amount is whole again, because the counter's squash is short and
    // the next check needs it still playing. The limit of 90 frames, 1.5 s, keeps a lost flight
    // from hanging the test.
    for (int i = 0; i < 90 && items.Get(1) != 100; ++i) engine.Step(DT);
    EXPECT_EQ(items.Get(1), 100);
    EXPECT_TRUE(static_cast<SimpleItemDropAnimated*>(hud.Money1Panel())->IsPlaying()) << "the counter squashes";
    EXPECT_EQ(drops->GetDroppedItemsCount(ItemOf(1)), 0);
    EXPECT_EQ(drops->FlyingCount(), 0u);
    // Risen in two steps, one per landing.
    ASSERT_GE(shown.size(), 4u);
    // The two flights may land in either order. The store goes from 100 to 70 to 50, then to 70 if
    // the 20 lands first or 80 if the 30 does, and last to 100.
    EXPECT_EQ(shown[shown.size() - 2] == 70 || shown[shown.size() - 2] == 80, true);
    sub.Dispose();
}

TEST_F(Flights, FlightEndsOnItsTargetOnTheTopLayer) {
    drops->DropItem(ItemCount(5, 3), {400.f, 300.f, 0.f}, false);
    engine::GameObject* view = FlyingView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform().Position(), glm::vec3(400.f, 300.f, 0.f));
    glm::vec3 landed{};
    engine::Handle<engine::GameObject> handle(view);
    // The position is read inside the landing event because the view is destroyed around then. A
    // handle is used so that its validity can still be asked afterwards.
    auto sub = items.OnDropFinishEvent().Subscribe([&](const ItemCount&) { landed = handle->GetTransform().Position(); });
    Seconds(1.2);
    EXPECT_TRUE(!handle.IsValid() || handle->IsDestroying());
    EXPECT_NEAR(landed.x, 100.f, 0.01f);
    EXPECT_NEAR(landed.y, 550.f, 0.01f);
    sub.Dispose();
    EXPECT_EQ(items.Get(5), 10);
}

TEST_F(Flights, FreeEndsFlightsWithoutGivingTheAmountBack) {
    drops->DropItem(ItemCount(1, 30), {400.f, 300.f, 0.f}, true);
    engine::GameObject* view = FlyingView();
    ASSERT_NE(view, nullptr);
    drops->Free();
    // No frame has run since Free(), so the raw pointer can still be read and shows the mark for
    // destruction.
    EXPECT_TRUE(view->IsDestroying());
    EXPECT_TRUE(static_cast<SimpleItemDropAnimated*>(hud.Money1Panel())->IsPlaying());
    Seconds(2);
    // Long after a flight would have landed, the store still holds 100 - 30 = 70.
    EXPECT_EQ(items.Get(1), 70);
    EXPECT_EQ(drops->FlyingCount(), 0u);
}

TEST_F(Flights, KilledFlightGivesTheAmountBack) {
    drops->DropItem(ItemCount(1, 30), {400.f, 300.f, 0.f}, false);
    engine::GameObject* view = FlyingView();
    ASSERT_NE(view, nullptr);
    Seconds(0.2);
    engine.Destroy(*view);
    // The view was destroyed in mid-flight; these frames give the flight time to notice that its
    // object is gone and end.
    Seconds(0.1);
    EXPECT_EQ(items.Get(1), 100);
    EXPECT_EQ(drops->FlyingCount(), 0u);
    // The HUD content going kills the rest the same way.
    drops->DropItem(ItemCount(1, 40), {400.f, 300.f, 0.f}, false);
    EXPECT_EQ(items.Get(1), 60);
    foundation::TweenEngine::Default().KillAll();
    // No step is run after KillAll(), so the return of the 40 has to happen within the kill
    // itself.
    EXPECT_EQ(items.Get(1), 100);
}

TEST_F(Flights, ZeroStartIsTheHudContent) {
    // Moved off the origin, so that a zero start taken literally would differ from one replaced by
    // the layer's position.
    layer->GetTransform().SetPosition({320.f, 240.f, 0.f});
    drops->DropItem(ItemCount(5, 1), glm::vec3(0.f), false);
    engine::GameObject* view = FlyingView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform().Position(), glm::vec3(320.f, 240.f, 0.f));
}

TEST_F(Flights, PopOutDelaysTheMainFlight) {
    struct Case {
        bool needUp;
        // Without the pop-out the flight takes 0.9 to 1.1 s; with it, 0.3 + 0.1 + 0.9 = 1.3 s up
        // to 0.2 + 0.5 + 0.2 + 1.1 = 2.0 s. Two frames are added on top because time is measured
        // in whole steps.
        double minSeconds, maxSeconds;  // until the amount is back
    } cases[] = {{false, 0.9, 1.1 + 2 * DT}, {true, 0.3 + 0.1 + 0.9, 0.2 + 0.5 + 0.2 + 1.1 + 2 * DT}};
    for (const Case& c : cases) {
        // The duration varies within its bounds, so several runs are tried. A run ends with item 5
        // back at 10, which is the state the next one needs.
        for (int run = 0; run < 5; ++run) {
            drops->DropItem(ItemCount(5, 1), {400.f, 300.f, 0.f}, c.needUp);
            double t = 0;
            while (items.Get(5) != 10 && t < 5) {
                engine.Step(DT);
                t += DT;
            }
            EXPECT_GE(t, c.minSeconds) << c.needUp;
            EXPECT_LE(t, c.maxSeconds) << c.needUp;
        }
    }
}

TEST_F(Flights, FromTheMapStartsWhereTheCameraShowsThePoint) {
    engine::GameObject* camera = engine.Find("Main Camera");
    camera->GetTransform().SetPosition({0.f, 0.f, -10.f});
    const glm::vec3 world(2.f, 1.f, 0.f);
    const glm::vec3 screen = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    ASSERT_GT(std::abs(screen.x - 960.f), 10.f) << "the point must not map onto the layer's centre";
    drops->DropFromWorld(ItemCount(5, 1), world, false, false);
    engine::GameObject* view = FlyingView();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->GetTransform().Position().x, screen.x, 0.01f);
    EXPECT_NEAR(view->GetTransform().Position().y, screen.y, 0.01f);
    EXPECT_EQ(items.Get(5), 9);
}

TEST_F(Flights, NoMainCameraNoFlight) {
    engine.Destroy(*engine.Find("Main Camera"));
    engine.Step(DT);
    drops->DropItem(ItemCount(1, 30), {400.f, 300.f, 0.f}, false);
    // Nothing may be taken when no flight can start, as no landing would bring it back.
    EXPECT_EQ(items.Get(1), 100);
    EXPECT_EQ(drops->FlyingCount(), 0u);
}

TEST_F(Flights, ClipsAndFakeIconsFlyWithoutBookkeeping) {
    engine::GameObject& clip = engine.CreateObject("Clip");
    clip.AddComponent<engine::ui::RectTransform>();
    bool arrived = false;
    drops->DropClip(clip, {400.f, 300.f, 0.f}, {100.f, 100.f, 0.f}, false).Then([&] { arrived = true; });
    EXPECT_EQ(clip.Parent(), layer) << "moved onto the top layer";
    drops->DropFakeItems(nullptr, {400.f, 300.f, 0.f}, {100.f, 100.f, 0.f}, true);
    EXPECT_EQ(drops->FlyingCount(), 0u);
    // Longer than the 2.0 s a flight with a pop-out can take, so both the clip and the fake icon
    // must have arrived and been removed.
    Seconds(2.2);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(layer->ChildCount(), 5u) << "only the five targets are left";
    EXPECT_EQ(items.Get(1), 100);
}

TEST_F(Flights, HeadlessHudOwnsTheControllerAndTargetsUntilFree) {
    ASSERT_NE(hud.DropController(), nullptr);
    ASSERT_NE(hud.LevelPanel(), nullptr);
    hud.Free();
    // Free() clears the HUD's pointers, but its target objects leave the layer only after a frame
    // has run.
    engine.Step(DT);
    EXPECT_EQ(hud.DropController(), nullptr);
    EXPECT_EQ(hud.Money1Panel(), nullptr);
    EXPECT_EQ(layer->ChildCount(), 0u);
}

TEST_F(Flights, BezierFormula) {
    // At 0.5 the weights are 0.25, 0.5 and 0.25: x is 0.5 + 0.5, y is 0.5 * 2 and z is 0.25 * 4.
    // All are exact in floating point, so plain equality holds.
    const glm::vec3 p = DropController::Bezier2({0, 0, 0}, {1, 2, 0}, {2, 0, 4}, 0.5f);
    EXPECT_EQ(p, glm::vec3(1.f, 1.f, 1.f));
}

} // namespace
} // namespace game
