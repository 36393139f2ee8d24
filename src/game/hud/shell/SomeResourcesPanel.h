#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/ui/BasicButton.h"

namespace game {

struct Item;

/// One counter of a window's currency row: the item's icon and the player's amount of it,
/// followed while the panel lives; its add button opens the bank.
class SomeResourcePanel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> amount;
    engine::Handle<BasicButton> btnAdd;
    engine::Handle<engine::ui::Image> icon;

    static void Describe(auto& d) {
        d.Field("amount", &SomeResourcePanel::amount);
        d.Field("btnAdd", &SomeResourcePanel::btnAdd);
        d.Field("icon", &SomeResourcePanel::icon);
    }

    void Init(const Item* item);
    const Item* ShownItem() const { return _item; }
    std::string_view TypeName() const override { return "SomeResourcePanel"; }

protected:
    void OnDestroy() override { _amount = foundation::ScopedDisposable{}; }

private:
    const Item* _item = nullptr;
    foundation::ScopedDisposable _amount;
};

/// A row of `SomeResourcePanel`s, one per item given, made from the inactive template.
class SomeResourcesPanel : public engine::Component {
public:
    engine::Handle<SomeResourcePanel> _template;

    static void Describe(auto& d) { d.Field("_template", &SomeResourcesPanel::_template); }

    /// Replaces the panels by one per item, in order.
    void Init(const std::vector<const Item*>& items);
    const std::vector<engine::Handle<SomeResourcePanel>>& Items() const { return _items; }
    std::string_view TypeName() const override { return "SomeResourcesPanel"; }

private:
    std::vector<engine::Handle<SomeResourcePanel>> _items;
};

} // namespace game
