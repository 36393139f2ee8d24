#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/engine/UiFixture.h"

namespace game::test {

/// A canvas on a fresh engine, with the process-wide tweens and frame pump emptied before
/// and after, so one test's timers never reach the next.
struct UiControlsFixture : ::testing::Test {
    ::test::UiFixture ui;
    engine::GameObject* root = nullptr;

    UiControlsFixture();
    ~UiControlsFixture() override;
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name);
    void Seconds(double seconds, double dt = 0.05);
};

} // namespace game::test
