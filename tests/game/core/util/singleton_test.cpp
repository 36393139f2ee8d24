/*
 * Pins down how a singleton component is found, created and forgotten. Create returns the known
 * instance if there is one, otherwise adopts a component from the scene, and as a last resort
 * builds a persistent object; the log lines tell these paths apart. Create takes no engine
 * argument, so each test needs a live engine before calling it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "game/core/events/EventController.h"
#include "game/core/util/Singleton.h"
#include "support/engine/LogCapture.h"

namespace singleton_test {

// Counts PostAwake calls. It sits in a named namespace because the tests compare the fully
// qualified type name in object names and log text.
struct Probe final : game::Singleton<Probe> {
    int postAwakes = 0;

protected:
    void PostAwake() override { ++postAwakes; }
};

} // namespace singleton_test

using singleton_test::Probe;

TEST(Singleton, MakesAPersistentObjectNamedAfterTheFullTypeWhenNoneExists) {
    test::LogCapture logs;
    // The creation notice is logged at Debug, so the threshold is lowered for the capture to see
    // it and put back to Info further down.
    foundation::LogSink::SetThreshold(foundation::LogLevel::Debug);
    engine::Engine engine;
    // Asking for the instance does not create one.
    EXPECT_EQ(Probe::Instance(), nullptr);

    Probe* probe = Probe::Create();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(probe->postAwakes, 1);
    EXPECT_EQ(probe->GetGameObject().Name(), "(singleton) singleton_test::Probe");
    EXPECT_EQ(&probe->GetGameObject().GetScene(), &engine.PersistentScene());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0].second,
              "An instance of singleton_test::Probe is needed in the scene, so '(singleton) singleton_test::Probe' "
              "was created with DontDestroyOnLoad.");
    // An engine notice, not news for the player's console.
    EXPECT_EQ(logs.lines[0].first, foundation::LogLevel::Debug);
    foundation::LogSink::SetThreshold(foundation::LogLevel::Info);

    // Survives the scene it was made from being unloaded.
    engine.UnloadSceneNow(engine.ActiveScene());
    engine.Step(0.1);
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_TRUE(probe->GetGameObject().ActiveInHierarchy());
}

TEST(Singleton, ASecondCreateReturnsTheInstanceWithoutSearchingOrLogging) {
    engine::Engine engine;
    Probe* first = Probe::Create();
    // A second component in the scene would make a search complain.
    engine.CreateObject("Other").AddComponent<Probe>();
    // The capture starts after the setup, so the empty check covers the second Create alone.
    test::LogCapture logs;
    EXPECT_EQ(Probe::Create(), first);
    EXPECT_TRUE(logs.lines.empty());
}

TEST(Singleton, TakesTheComponentAlreadyInTheScene) {
    engine::Engine engine;
    Probe& placed = engine.CreateObject("Bus").AddComponent<Probe>();
    test::LogCapture logs;
    EXPECT_EQ(Probe::Create(), &placed);
    // An adopted component does not get the PostAwake call that a newly created one gets, and its
    // object keeps its name.
    EXPECT_EQ(placed.postAwakes, 0);
    EXPECT_EQ(placed.GetGameObject().Name(), "Bus");
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0].second, "Using instance already created: Bus");
}

TEST(Singleton, TakesTheFirstOfSeveralAndSaysSomethingIsWrong) {
    engine::Engine engine;
    // Creation order decides which one wins: "One" was made first. The duplicate is logged as an
    // error, yet Create still returns an instance.
    Probe& first = engine.CreateObject("One").AddComponent<Probe>();
    engine.CreateObject("Two").AddComponent<Probe>();
    test::LogCapture logs;
    EXPECT_EQ(Probe::Create(), &first);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0].first, foundation::LogLevel::Error);
    EXPECT_EQ(logs.lines[0].second,
              "Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
              "might fix it.");
}

TEST(Singleton, ForgetsAnInstanceWhoseEngineIsGone) {
    {
        engine::Engine engine;
        Probe::Create();
    }
    // The engine's end clears the stored pointer, so it does not dangle. With no engine left,
    // Create has nowhere to put an object and throws.
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_THROW(Probe::Create(), std::logic_error);
}

TEST(Singleton, NamesTheEventBusAfterItsNamespace) {
    engine::Engine engine;
    auto* bus = game::EventController::Create();
    EXPECT_EQ(bus->GetGameObject().Name(), "(singleton) game::EventController");
}
