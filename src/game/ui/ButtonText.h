#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/data/items/ItemCount.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonsDictionary.h"

namespace game {

/// A game button with a label.
class ButtonText : public BasicButton {
public:
    static void Describe(auto& d) {
        BasicButton::Describe(d);
        d.Field("text", &ButtonText::_text);
    }

    std::string Text() const;
    void SetText(const std::string& text);
    engine::ui::Text* Label() const { return _text.Get(); }
    void SetLabel(engine::ui::Text* text) { _text = engine::Handle<engine::ui::Text>(text); }

    std::string_view TypeName() const override { return "ButtonText"; }

protected:
    engine::Handle<engine::ui::Text> _text;
};

/// A price button: the item's icon and the count, locked (still touchable) while the
/// player cannot pay.
class ButtonTextIcon : public ButtonText, public IIconButton {
public:
    static void Describe(auto& d) {
        ButtonText::Describe(d);
        d.Field("icon", &ButtonTextIcon::_icon);
    }

    engine::ui::Image* Icon() const { return _icon.Get(); }
    void SetIcon(engine::ui::Image* icon) { _icon = engine::Handle<engine::ui::Image>(icon); }
    /// Binds the label and the lock to the player's amounts of the price and `otherItems`.
    void SetItemCount(const ItemCount& itemCount, const std::optional<std::vector<ItemCount>>& otherItems = std::nullopt);
    /// The dialogs' icon buttons: the picture into the icon, aspect kept, hidden when missing.
    void LoadIcon(const std::string& iconPath) override;

    std::string_view TypeName() const override { return "ButtonTextIcon"; }

protected:
    void OnDestroy() override;

private:
    void ApplyLock(const ItemCount& itemCount, const std::optional<std::vector<ItemCount>>& otherItems);
    void DisposeSubs();

    engine::Handle<engine::ui::Image> _icon;
    const Item* _item = nullptr;
    std::vector<foundation::Disposable> _sub;
};

} // namespace game
