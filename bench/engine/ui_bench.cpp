/*
 * Times two costs of a UI window: laying it out and building its draw list, and casting a pointer
 * ray through it. Both benchmarks construct their own Window, whose constructor fills an engine
 * with the objects and runs layout and drawing once, so the timed loops start from a window that
 * has already been through both. The buffers for draw commands and hits live outside the loops and
 * are passed in again on each iteration.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiChanges.h"

using namespace engine::ui;

namespace {

// The returned component sits on the new child; callers get back to that child through
// GetGameObject() to add more.
RectTransform& Rect(engine::GameObject& parent, const std::string& name) {
    return parent.CreateChild(name).AddComponent<RectTransform>();
}

// A window of 100 rows; each row is a background with a layout, an icon, a label and a
// button with its own label: 500 elements below the list.
struct Window {
    Window() {
        engine::GameObject& root = engine.CreateObject("canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        events = &engine.CreateObject("events").AddComponent<EventSystem>();
        Canvas::UpdateCanvases(engine);
        RectTransform& window = Rect(root, "window");
        window.SetSizeDelta({900, 1000});
        window.GetGameObject().AddComponent<Image>();
        window.GetGameObject().AddComponent<RectMask>();
        list = &Rect(window.GetGameObject(), "list");
        // Anchors at two opposite corners with no extra size make the list follow the window's 900
        // x 1000.
        list->SetAnchors({0, 0}, {1, 1});
        list->SetSizeDelta({0, 0});
        auto& column = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
        // Rows prefer a height of 60 with a spacing of 4, so 100 rows ask for 100 * 60 + 99 * 4 =
        // 6396 units, over six times the window's 1000.
        column.SetSpacing(4);
        column.SetChildForceExpandHeight(false);
        auto font = std::make_shared<FixedMetricsFont>();
        for (int i = 0; i < 100; ++i) {
            // Each pass makes five elements (row, icon, label, button, caption), which gives the
            // 500.
            RectTransform& row = Rect(list->GetGameObject(), "row" + std::to_string(i));
            row.GetGameObject().AddComponent<Image>();
            row.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(60);
            auto& h = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
            h.SetSpacing(8);
            h.SetChildForceExpandWidth(false);
            RectTransform& icon = Rect(row.GetGameObject(), "icon");
            icon.GetGameObject().AddComponent<Image>();
            icon.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(60);
            RectTransform& label = Rect(row.GetGameObject(), "label");
            auto& text = label.GetGameObject().AddComponent<Text>();
            text.SetFont(font);
            text.SetText("Quest " + std::to_string(i) + ": catch <color=#FF0000>3</color> creatures");
            RectTransform& button = Rect(row.GetGameObject(), "button");
            button.GetGameObject().AddComponent<Image>();
            button.GetGameObject().AddComponent<Button>();
            button.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(160);
            RectTransform& caption = Rect(button.GetGameObject(), "caption");
            caption.SetAnchors({0, 0}, {1, 1});
            auto& buttonText = caption.GetGameObject().AddComponent<Text>();
            buttonText.SetFont(font);
            buttonText.SetText("Go");
        }
        Canvas::UpdateCanvases(engine);
        DrawList warm;
        Canvas::BuildDrawList(engine, warm);
    }
    // Holds the objects made above; the pointers below refer into it and are valid only while this
    // Window lives.
    engine::Engine engine;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    RectTransform* list = nullptr;
};

} // namespace

// Layout of the whole window and the draw list of the canvas, as after any change.
static void BM_UiLayoutAndDrawList500(benchmark::State& state) {
    Window w;
    DrawList list;
    for (auto _ : state) {
        // Signals a change before each pass, so the loop stands for a window that was just edited,
        // not an idle one.
        UiChanges::Mark();
        // The cast relies on the constructor having given the canvas object a RectTransform.
        LayoutRebuilder::RebuildSubtree(static_cast<RectTransform&>(w.canvas->GetTransform()));
        Canvas::BuildDrawList(w.engine, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UiLayoutAndDrawList500)->Unit(benchmark::kMicrosecond);

// One pointer ray cast through the window, its hit list already built.
static void BM_UiRaycast500(benchmark::State& state) {
    Window w;
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        w.events->RaycastAll({640, 360}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);
