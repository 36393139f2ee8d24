/*
 * Times one page of scrolling in a virtualized list, with the building of the list kept out of the
 * loop. The setup makes two inactive templates, a 300 by 500 scroll area and a content rect as
 * tall as all cells together, then hands templates and data to the list. Each iteration moves the
 * content, raises the scroll event and flips the direction, so the work alternates between two
 * positions.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/UiComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/log/LogSink.h"
#include "game/ui/ScrollViewAdvanced.h"
#include "game/ui/UiKitComponents.h"
#include "support/engine/UiFixture.h"

namespace {

class NumberView : public game::ScrollItemViewContent {
public:
    static void Describe(auto&) {}
    // The cast is unchecked, so the data given to the list must hold ints, as the items made below
    // do.
    void SetData(const game::ScrollItemData& data) override { drawn = *static_cast<int*>(data.get()); }
    int drawn = -1;
    std::string_view TypeName() const override { return "BenchNumberView"; }
};

// A virtualized list of `range(0)` cells 100 high in a 500-high view, scrolled by one
// page down and back in turn: the move and the visibility pass it sets off.
void BM_ScrollVirtualListOnePage(benchmark::State& state) {
    foundation::LogSink::SetCallback([](foundation::LogLevel, std::string_view) {});
    engine::RegisterUiComponents();
    game::RegisterUiKitComponents();
    engine::ComponentRegistry::Register<NumberView>("BenchNumberView");
    test::UiFixture ui;
    engine::GameObject& root = ui.MakeCanvas("Canvas").GetGameObject();
    engine::GameObject& cell = ui.Engine.CreateObject("Cell");
    cell.SetActive(false);
    cell.AddComponent<engine::ui::RectTransform>().SetSizeDelta(glm::vec2(300.f, 100.f));
    cell.AddComponent<game::ScrollItemViewAdvanced>();
    engine::GameObject& view = ui.Engine.CreateObject("View");
    view.SetActive(false);
    view.AddComponent<engine::ui::RectTransform>();
    view.AddComponent<NumberView>();

    auto& rect = test::UiFixture::MakeRect(root, "List", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                           glm::vec2(0.f), glm::vec2(300.f, 500.f));
    const auto count = static_cast<std::size_t>(state.range(0));
    auto& content = test::UiFixture::MakeRect(rect.GetGameObject(), "Content", glm::vec2(0.5f, 1.f),
                                              glm::vec2(0.5f, 1.f), glm::vec2(0.5f, 1.f), glm::vec2(0.f),
                                              glm::vec2(300.f, 100.f * static_cast<float>(count)));
    auto& layout = content.GetGameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    // The group neither sets nor stretches cell heights, so cells keep the template's 100, which
    // the content height of 100 per item counts on.
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    auto& scroll = rect.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    auto& list = rect.GetGameObject().AddComponent<game::ScrollViewAdvanced>();
    list.SetScrollContent(&content);
    list.SetTemplates(&cell, &view);
    std::vector<game::ScrollItemData> data;
    for (std::size_t i = 0; i < count; ++i) data.push_back(std::make_shared<int>(static_cast<int>(i)));
    list.Init(&data);

    bool down = true;
    for (auto _ : state) {
        // The content hangs from its top edge, so y = 500 lifts it by one view height and cells 0
        // to 4 make way for 5 to 9. The move comes first because the event's argument is read from
        // the scroll position after it.
        content.SetAnchoredPosition(glm::vec2(0.f, down ? 500.f : 0.f));
        scroll.OnValueChanged().Invoke(scroll.NormalizedPosition());
        down = !down;
    }
    benchmark::DoNotOptimize(list.ContentViewsMade());
    state.counters["views"] = static_cast<double>(list.ContentViewsMade());
    foundation::LogSink::SetCallback({});
}
// The content is 10,000 or 1,000,000 high under the same view, so a cost that grows with list
// length shows as a gap between the two.
BENCHMARK(BM_ScrollVirtualListOnePage)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
