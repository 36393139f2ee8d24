#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "support/engine/UiFixture.h"

namespace game::test {

/// A canvas on a fresh engine, with the process-wide tweens and frame pump emptied before
/// and after, so one test's timers never reach the next.
struct UiControlsFixture : ::testing::Test {
    ::test::UiFixture ui;
    engine::GameObject* root = nullptr;

    UiControlsFixture() {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        root = &ui.MakeCanvas("Canvas").GetGameObject();
    }
    ~UiControlsFixture() override {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
    }
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& go = parent.CreateChild(name);
        go.AddComponent<engine::ui::RectTransform>();
        return go;
    }
    void Seconds(double seconds, double dt = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += dt) ui.Engine.Step(dt);
    }
};

} // namespace game::test
