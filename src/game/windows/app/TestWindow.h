#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"

namespace game {

struct Entity;
struct Item;

/// The developers' window: opens the first map's building windows and adds amounts of
/// the main items to the player. Keeps the HUD.
class TestWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "TestWindow";
    static constexpr const char* SAVE_ACTION = "test_add_items";

    engine::Handle<ButtonText> _btnTemplate;
    engine::Handle<engine::GameObject> _parentEntities;
    engine::Handle<ButtonTextIcon> _btnItemTemplate;
    engine::Handle<engine::GameObject> _parentItems;
    engine::Handle<engine::ui::InputField> _input;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_btnTemplate", &TestWindow::_btnTemplate);
        d.Field("_parentEntities", &TestWindow::_parentEntities);
        d.Field("_btnItemTemplate", &TestWindow::_btnItemTemplate);
        d.Field("_parentItems", &TestWindow::_parentItems);
        d.Field("_input", &TestWindow::_input);
    }

    /// The building buttons' entities and the item buttons' items, in button order.
    static const std::vector<const char*>& EntityCodes();
    static const std::vector<const char*>& ItemCodes();
    /// A decimal amount above 0 and finite; none otherwise.
    static std::optional<double> ParseAmount(std::string_view text);

    /// Closes the other windows.
    static TestWindow* Of();
    void Init();
    ButtonText* InstantiateButton(const Entity& entity, std::function<void()> onClick);
    ButtonTextIcon* InstantiateItemButton(const Item& item);
    /// Adds the typed amount of the item to the profile copy and the player; false when
    /// the amount is refused.
    bool AddItem(const Item& item);

    const std::vector<engine::Handle<ButtonText>>& EntityButtons() const { return _entityButtons; }
    const std::vector<engine::Handle<ButtonTextIcon>>& ItemButtons() const { return _itemButtons; }

    bool HideHudAll() const override { return false; }
    std::string_view TypeName() const override { return TYPE; }

private:
    std::vector<engine::Handle<ButtonText>> _entityButtons;
    std::vector<engine::Handle<ButtonTextIcon>> _itemButtons;
};

} // namespace game
