#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/engine/InputFake.h"
#include "support/engine/ScreenFake.h"

namespace test {

/// An engine with an 800 x 600 overlay screen and helpers that build interface trees.
class UiFixture {
public:
    UiFixture() : Engine(MakeDef(*this)) {}

    /// A root overlay canvas covering the screen.
    engine::ui::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& go = Engine.CreateObject(name);
        go.AddComponent<engine::ui::RectTransform>();
        auto& canvas = go.AddComponent<engine::ui::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        engine::ui::Canvas::UpdateCanvases(Engine);
        return canvas;
    }

    /// A child rectangle; anchors, pivot, anchored position and size delta as given.
    static engine::ui::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name,
                                               glm::vec2 anchorMin = glm::vec2(0.5f), glm::vec2 anchorMax = glm::vec2(0.5f),
                                               glm::vec2 pivot = glm::vec2(0.5f), glm::vec2 position = glm::vec2(0.f),
                                               glm::vec2 sizeDelta = glm::vec2(100.f)) {
        engine::GameObject& go = parent.CreateChild(name);
        auto& rect = go.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    /// Runs the end-of-frame interface pass (root rectangles and layout).
    void Update() { engine::ui::Canvas::UpdateCanvases(Engine); }

    test::ScreenFake* Screen = nullptr;  // owned by the engine
    test::InputFake* Input = nullptr;    // owned by the engine
    engine::Engine Engine;

private:
    static engine::EngineDef MakeDef(UiFixture& self) {
        engine::EngineDef def;
        auto screen = std::make_unique<test::ScreenFake>();
        screen->Set(800, 600);
        self.Screen = screen.get();
        auto input = std::make_unique<test::InputFake>();
        self.Input = input.get();
        def.services.screen = std::move(screen);
        def.services.input = std::move(input);
        return def;
    }
};

} // namespace test
