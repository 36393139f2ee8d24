// The interface controls fixture's bodies, compiled once for every test executable that uses it.
#include "game/ui/UiControlsFixture.h"

#include "engine/ui/RectTransform.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"

namespace game::test {

UiControlsFixture::UiControlsFixture() {
    // Both defaults are shared across tests, so what an earlier test left is dropped before the
    // canvas is built.
    foundation::TweenEngine::Default().Reset();
    foundation::FramePump::Default().Reset();
    root = &ui.MakeCanvas("Canvas").GetGameObject();
}

UiControlsFixture::~UiControlsFixture() {
    foundation::TweenEngine::Default().Reset();
    foundation::FramePump::Default().Reset();
}

engine::GameObject& UiControlsFixture::Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& go = parent.CreateChild(name);
    go.AddComponent<engine::ui::RectTransform>();
    return go;
}

void UiControlsFixture::Seconds(double seconds, double dt) {
    // The small margin absorbs rounding in the sum: ten steps of 0.1 add up to just under 1.0,
    // which would otherwise cause an eleventh. A remainder takes a whole step, and dt must be
    // positive.
    for (double t = 0; t < seconds - 1e-9; t += dt) ui.Engine.Step(dt);
}

} // namespace game::test
