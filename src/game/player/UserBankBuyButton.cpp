/*
 * Binds a button to a bank item so that it shows the price label and reports clicks. The two
 * shorter overloads take the label, and for the icon button the icon, from the button itself and
 * pass everything to the first one.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/UserBank.h"
#include "game/ui/ButtonText.h"

namespace game {

void UserBank::MakeBuyButton(ButtonText* button, engine::ui::Text* textField, engine::ui::Image* image,
                             const UserBankItem* bankItem, std::function<void()> onClick) {
    if (!button || !bankItem) return;
    // Old listeners go before the new one is added, so a button bound again does not run two click
    // handlers for one press.
    button->OnDownCallback.RemoveAllListeners();
    button->onClick().RemoveAllListeners();
    // The price is always a text in this game: the currency picture never shows.
    if (image) image->GetGameObject().SetActive(false);
    if (textField) textField->SetText(bankItem->Label());
    // An empty onClick leaves the button with its label but no click handler.
    if (onClick) button->onClick().AddListener(std::move(onClick));
}

void UserBank::MakeBuyButton(ButtonText* button, engine::ui::Image* image, const UserBankItem* bankItem,
                             std::function<void()> onClick) {
    // The button is tested here because its label is read before the called overload makes its own
    // null check.
    MakeBuyButton(button, button ? button->Label() : nullptr, image, bankItem, std::move(onClick));
}

void UserBank::MakeBuyButton(ButtonTextIcon* button, const UserBankItem* bankItem, std::function<void()> onClick) {
    MakeBuyButton(button, button ? button->Label() : nullptr, button ? button->Icon() : nullptr, bankItem,
                  std::move(onClick));
}

} // namespace game
