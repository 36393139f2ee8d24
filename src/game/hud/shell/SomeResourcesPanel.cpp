/*
 * Builds a row of currency counters by cloning a template once per item and tying each clone to
 * the player's amount of that item. The row's Init can run again for another list, as it first
 * destroys the panels of the previous call; without a template it leaves the row as it was.
 */
#include "game/hud/shell/SomeResourcesPanel.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/IconPlacer.h"

namespace game {

void SomeResourcePanel::Init(const Item* item) {
    _item = item;
    if (engine::ui::Image* image = icon.Get()) IconPlacer::LoadItemImage(image, item, true);
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    UserItems* items = user ? user->Items() : nullptr;
    UserItems::Amount* held = items && item ? items->GetReactiveProperty(item) : nullptr;
    // The callback captures a handle instead of this, so a value that arrives after the panel is
    // gone is ignored.
    engine::Handle<SomeResourcePanel> self(this);
    if (held) {
        _amount = held->Subscribe([self](const double& value) {
            if (SomeResourcePanel* panel = self.Get())
                if (engine::ui::Text* text = panel->amount.Get())
                    text->SetText(TextFormatting::ToKiloFormat(static_cast<float>(value)));
        });
    }
    if (BasicButton* add = btnAdd.Get()) {
        add->SetOnClick([] {
            if (Game::Instance()) Game::Windows().OpenBank();
        });
    }
}

void SomeResourcesPanel::Init(const std::vector<const Item*>& items) {
    SomeResourcePanel* original = _template.Get();
    if (!original) return;
    // Active during the cloning so that the copies start active, then hidden again at the end.
    original->GetGameObject().SetActive(true);
    for (auto& handle : _items)
        if (SomeResourcePanel* panel = handle.Get(); panel && !panel->GetGameObject().IsDestroying())
            panel->GetEngine().Destroy(panel->GetGameObject());
    _items.clear();
    for (const Item* item : items) {
        engine::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), &GetGameObject());
        if (auto* panel = copy.GetComponent<SomeResourcePanel>()) {
            panel->Init(item);
            _items.emplace_back(panel);
        }
    }
    original->GetGameObject().SetActive(false);
}

} // namespace game
