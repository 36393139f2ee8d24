/*
 * Turns a tab choice into one pass over the tabs, telling the page function and then the button
 * function for each whether it is the selected one. Init fills in the functions and wires the
 * clicks, so the tab list must be ready before it.
 */
#include "game/ui/TabPages.h"

namespace game {

void TabPages::Init(ButtonSelectFunction buttonSelect, PageSelectFunction pageSelect, bool needSelect) {
    ButtonSelect = buttonSelect ? std::move(buttonSelect) : ButtonSelectFunction(&TabPages::SetButtonSelected);
    PageSelect = pageSelect ? std::move(pageSelect) : PageSelectFunction(&TabPages::SetPageSelected);
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        if (BasicButton* button = _tabs[i].Button.Get()) {
            const int index = static_cast<int>(i);
            // The click keeps `this` and an index, so this object must stay in place while the
            // buttons can be pressed.
            button->SetOnClick([this, index] { SelectTab(index); });
        }
    }
    if (needSelect) SelectTab(_defaultTabIndex);
}

void TabPages::SelectTab(int index) {
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < _tabs.size();
    OnTabSelected(inside ? &_tabs[static_cast<std::size_t>(index)] : nullptr);
}

void TabPages::OnTabSelected(const Tab* tab) {
    int index = 0;
    for (const Tab& t : _tabs) {
        // Selection compares addresses: `tab` must point into _tabs, and null selects none.
        const bool selected = &t == tab;
        if (PageSelect) PageSelect(t.Page.Get(), selected, index);
        if (ButtonSelect) ButtonSelect(t.Button.Get(), selected, index);
        ++index;
    }
}

void TabPages::SetButtonSelected(BasicButton* button, bool isSelected, int) {
    if (button) button->SetLock(isSelected, false);
}

void TabPages::SetPageSelected(engine::GameObject* page, bool isSelected, int) {
    if (page) page->SetActive(isSelected);
}

} // namespace game
