/*
 * Writes button labels and binds price buttons to the player's amounts. SetItemCount subscribes to
 * the price item and to the extra items; a change in one of them works out the whole lock again
 * through ApplyLock, and a price item change also redraws the label. The subscriptions collect in
 * _sub until a new price is set or the button is destroyed.
 */
#include "game/ui/ButtonText.h"

#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/items/ItemsContext.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/UtilsVisual.h"
#include "engine/ui/RectTransform.h"

namespace game {

std::string ButtonText::Text() const {
    const engine::ui::Text* t = _text.Get();
    return t ? t->GetText() : std::string();
}

void ButtonText::SetText(const std::string& text) {
    engine::ui::Text* t = _text.Get();
    if (!t) return;
    t->SetText(text);
    // Buttons sized by their content follow the new label.
    if (engine::Transform* parent = t->GetTransform().Parent())
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(parent)) Utils::ForceRebuildLayoutOnNextFrame(rect);
}

void ButtonTextIcon::DisposeSubs() {
    for (auto& s : _sub) s.Dispose();
    _sub.clear();
}

void ButtonTextIcon::OnDestroy() {
    DisposeSubs();
    ButtonText::OnDestroy();
}

void ButtonTextIcon::ApplyLock(const ItemCount& itemCount, const std::optional<std::vector<ItemCount>>& otherItems) {
    bool enough = itemCount.EnoughInUser();
    // The extra items matter only while the price itself is covered. With the price met but 2
    // owned of an extra that needs 3, the button locks; without a user, an extra item locks it as
    // well.
    if (enough && otherItems && !otherItems->empty()) {
        const IPlayerValues* user = ItemsContext::User();
        for (const ItemCount& other : *otherItems)
            enough = enough && user && user->EnoughItems(other.ItemId, other.Count, false, false);
    }
    SetLock(!enough, true);
}

void ButtonTextIcon::LoadIcon(const std::string& iconPath) {
    if (engine::ui::Image* icon = _icon.Get()) IconPlacer::LoadFromAssets(icon, iconPath, true, true, false);
}

void ButtonTextIcon::SetItemCount(const ItemCount& itemCount, const std::optional<std::vector<ItemCount>>& otherItems) {
    // Comes first, or the former price would go on redrawing the label and the lock.
    DisposeSubs();
    _item = itemCount.Item();
    engine::Handle<ButtonTextIcon> self(this);
    const IPlayerValues* user = ItemsContext::User();
    auto* amount = user && _item ? user->ItemReactive(_item->Id) : nullptr;
    if (amount) {
        // The callback holds its own copies of the price and the list, so the caller's arguments
        // need not outlive this call.
        _sub.push_back(amount->Subscribe([self, itemCount, otherItems](const double&) {
            ButtonTextIcon* button = self.Get();
            if (!button) return;
            button->SetText(TextFormatting::GetColoredCount(itemCount, true));
            button->ApplyLock(itemCount, otherItems);
        }));
    } else {
        // Nothing to follow: shown once as it stands.
        SetText(TextFormatting::GetColoredCount(itemCount, true));
        ApplyLock(itemCount, otherItems);
    }
    if (otherItems) {
        for (const ItemCount& other : *otherItems) {
            auto* otherAmount = user ? user->ItemReactive(other.ItemId) : nullptr;
            // An extra item without a stream triggers no update, yet ApplyLock still counts it.
            if (!otherAmount) continue;
            _sub.push_back(otherAmount->Subscribe([self, itemCount, otherItems](const double&) {
                if (ButtonTextIcon* button = self.Get()) button->ApplyLock(itemCount, otherItems);
            }));
        }
    }
    // A failed load becomes an empty sprite instead of an exception.
    IconPlacer::LoadItemImage(_icon.Get(), _item, false).Catch([](const std::exception_ptr&) {
        return engine::ui::SpritePtr();
    });
}

} // namespace game
