/*
 * Plays JSON scripts of timed stick, tap and key steps through ScriptedInput and checks the input
 * state after each Advance. Broken and overlong scripts must be refused with an exact reason and
 * leave no steps behind. One test hands the script to an Engine, whose own frames then move it on.
 * A last test covers moving a Rigidbody by position.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/ScriptedInput.h"
#include "support/engine/TempDir.h"

TEST(ScriptedInput, PlaysSticksTapsAndKeysAtTheirTimes) {
    engine::ScriptedInput input;
    ASSERT_TRUE(input.Load(R"({"steps": [
        {"at": 1, "stick": [0, 1]}, {"at": 0.5, "key": "Escape"},
        {"at": 2, "tap": [40, 30]}, {"at": 3, "stick": [3, -0.5]}]})"));
    // Advance takes the time on the script's clock, not the time since the last call. Were these
    // differences, the fourth call would stand at 3.75 and have played the stick step at 3
    // already.
    input.Advance(0.25);
    EXPECT_EQ(input.Stick(), glm::vec2(0.f));
    input.Advance(0.5);
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Escape)) << "steps play in time order";
    EXPECT_TRUE(input.BackKeyDown());
    input.Advance(1.0);
    // A key step lasts one Advance as "down" and is "up" in the next, without a release step in
    // the script.
    EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::Escape));
    EXPECT_EQ(input.Stick(), glm::vec2(0.f, 1.f));
    input.Advance(2.0);
    EXPECT_TRUE(input.GetPointerButtonDown(0));
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40.f, 30.f));
    EXPECT_EQ(input.Stick(), glm::vec2(0.f, 1.f)) << "a stick holds until the next one";
    input.Advance(3.0);
    // The tap at 2 follows the same rule: pressed with one touch in one Advance, released with
    // none in the next.
    EXPECT_TRUE(input.GetPointerButtonUp(0));
    EXPECT_EQ(input.TouchCount(), 0);
    // The script says [3, -0.5]; x is cut to 1 and y is within range and kept.
    EXPECT_EQ(input.Stick(), glm::vec2(1.f, -0.5f)) << "clamped to the stick's range";
    EXPECT_TRUE(input.Finished());
}

TEST(ScriptedInput, TheDeveloperKeyHasAName) {
    engine::ScriptedInput input;
    ASSERT_TRUE(input.Load(R"({"steps": [{"at": 0.5, "key": "W"}]})"));
    input.Advance(0.75);
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::W));
    EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::Escape));
}

// Each text must give exactly its reason. Steps are counted from 0 in the order they are written.
TEST(ScriptedInput, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // 1e400 and 1e999 are valid JSON but overflow a double. The reason then quotes the number as
    // it was written and names the step and the field, or the step alone where the number stands
    // in place of a step.
    const std::vector<Case> cases = {
        {"{", "not JSON"},
        {R"({"stepz": []})", "no \"steps\" list"},
        {R"({"steps": [{"stick": [0, 1]}]})", "step 0: no \"at\" time"},
        {R"({"steps": [{"at": -1, "stick": [0, 1]}]})", "step 0: \"at\" is not a time"},
        {R"({"steps": [{"at": "2", "stick": [0, 1]}]})", "step 0: \"at\" is not a time"},
        {R"({"steps": [{"at": 1, "stick": [0, 1]}, {"at": 1e400, "stick": [0, 1]}]})",
         "step 1: \"at\": number out of range (1e400)"},
        {R"({"steps": [{"at": 1, "tap": [1e999, 2]}]})", "step 0: \"tap\": number out of range (1e999)"},
        {R"({"steps": [{"at": 1, "stick": [0, 1]}, 1e400]})", "step 1: number out of range (1e400)"},
        {R"({"steps": [{"at": 1, "key": x}]})", "step 0: \"key\": not JSON"},
        {R"({"steps": [{"at": 1, "stick": [0]}]})", "step 0: \"stick\" is not [x, y]"},
        {R"({"steps": [{"at": 1, "key": "F13"}]})", "step 0: unknown \"key\""},
        {R"({"steps": [{"at": 1, "stick": [0, 1]}, {"at": 2}]})", "step 1: neither \"stick\", \"tap\" nor \"key\""},
    };
    for (const Case& c : cases) {
        engine::ScriptedInput input;
        std::string error;
        EXPECT_FALSE(input.Load(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
        // Loading is all or nothing: in the last case step 0 is good, yet it is not kept when step
        // 1 fails.
        EXPECT_TRUE(input.Steps().empty());
    }
}

// A 100 MB script took 1.6 GB to read.
TEST(ScriptedInput, AScriptLongerThanTheCapIsRefusedBeforeItIsRead) {
    // The padding is spaces after a valid script, so the text would parse and its length is the
    // sole ground for refusal.
    const std::string padded = R"({"steps": [{"at": 1, "key": "Escape"}]})" +
                               std::string(engine::ScriptedInput::MAX_SCRIPT_BYTES, ' ');
    const std::string reason = std::to_string(padded.size()) + " bytes, longer than the " +
                               std::to_string(engine::ScriptedInput::MAX_SCRIPT_BYTES) + " a script may have";
    engine::ScriptedInput input;
    std::string error;
    EXPECT_FALSE(input.Load(padded, &error));
    EXPECT_EQ(error, reason);
    ::test::TempDir dir;
    const std::string path = dir.Path() + "/big.json";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // LoadFile opens it.
    std::ofstream(path) << padded;
    EXPECT_FALSE(input.LoadFile(path, &error));
    // File and string share the cap and the wording, since the file is exactly as long as
    // `padded`.
    EXPECT_EQ(error, reason);
    EXPECT_FALSE(input.LoadFile(dir.Path() + "/none.json", &error));
    EXPECT_NE(error.find("cannot read it"), std::string::npos) << error;
    std::ofstream(path, std::ios::trunc) << R"({"steps": [{"at": 1, "key": "Escape"}]})";
    // The same object takes a good script after three refusals, so a failed load leaves nothing in
    // the way of the next.
    EXPECT_TRUE(input.LoadFile(path, &error)) << error;
    EXPECT_EQ(input.Steps().size(), 1u);
}

TEST(ScriptedInput, TheEngineStepsItOnItsOwnClock) {
    engine::EngineDef def;
    auto input = std::make_unique<engine::ScriptedInput>();
    ASSERT_TRUE(input->Load(R"({"steps": [{"at": 0.5, "stick": [1, 0]}]})"));
    // Taken before the pointer is moved into `def`. The engine owns the script from then on, so
    // this pointer is good for as long as the engine lives.
    engine::ScriptedInput* script = input.get();
    def.services.input = std::move(input);
    engine::Engine engine(std::move(def));
    // 20 frames of 1/60 s reach 0.33 s, before the step at 0.5; the next 20 reach 0.67 s, past it.
    for (int i = 0; i < 20; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(script->Stick(), glm::vec2(0.f));
    for (int i = 0; i < 20; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(engine.GetInput().Stick(), glm::vec2(1.f, 0.f));
}

TEST(RigidbodyMove, MovePositionPlacesTheObjectAndGivesTheFramesVelocity) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Body");
    auto& body = object.AddComponent<engine::Rigidbody>();
    // Gives DeltaTime a value before the move, as the velocity is the distance divided by it: 1
    // unit in a frame of 0.1 s is 10 per second.
    engine.Step(0.1);
    body.MovePosition({1.f, 0.f, 2.f});
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1.f, 0.f, 2.f));
    EXPECT_NEAR(body.Velocity().x, 1.f / engine.GetTime().DeltaTime(), 1e-3f);
    body.SetEnabled(false);
    // Disabling clears the velocity but leaves the object where the last move put it.
    EXPECT_EQ(body.Velocity(), glm::vec3(0.f));
    body.MovePosition({5.f, 0.f, 5.f});
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1.f, 0.f, 2.f)) << "a disabled body does not move";
}
