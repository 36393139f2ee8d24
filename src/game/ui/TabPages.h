#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "game/ui/BasicButton.h"

namespace game {

/// Tabs of a window: each a button with a page; one is selected at a time.
class TabPages {
public:
    struct Tab {
        engine::Handle<BasicButton> Button;
        engine::Handle<engine::GameObject> Page;
    };
    using ButtonSelectFunction = std::function<void(BasicButton* button, bool isSelected, int index)>;
    using PageSelectFunction = std::function<void(engine::GameObject* page, bool isSelected, int index)>;

    ButtonSelectFunction ButtonSelect;
    PageSelectFunction PageSelect;

    /// Absent functions take the default looks; every tab's button selects its tab.
    void Init(ButtonSelectFunction buttonSelect = {}, PageSelectFunction pageSelect = {}, bool needSelect = true);
    /// An index outside the tabs selects none.
    void SelectTab(int index);
    void OnTabSelected(int index) { SelectTab(index); }
    void OnTabSelected(const Tab* tab);

    /// The selected tab's button shows the locked look and ignores presses.
    static void SetButtonSelected(BasicButton* button, bool isSelected, int index);
    static void SetPageSelected(engine::GameObject* page, bool isSelected, int index);

    std::vector<Tab>& Tabs() { return _tabs; }
    std::int32_t DefaultIndex() const { return _defaultTabIndex; }
    void SetDefaultIndex(std::int32_t index) { _defaultTabIndex = index; }

private:
    std::vector<Tab> _tabs;
    std::int32_t _defaultTabIndex = 0;
};

} // namespace game
