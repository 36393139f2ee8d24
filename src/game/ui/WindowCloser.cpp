/*
 * Turns a click on the object's own button into closing a window, with the subscription made on
 * enable and undone on disable.
 */
#include "game/ui/WindowCloser.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/AbstractWindow.h"

namespace game {

void WindowCloser::SetParentWindow(AbstractWindow* window) { _parentWindow = window; }

void WindowCloser::Close() {
    // The handle gives null for a window that was never set or has died, so both cases search the
    // parents again.
    if (!_parentWindow.Get()) _parentWindow = GetGameObject().GetComponentInParent<AbstractWindow>(true);
    if (AbstractWindow* window = _parentWindow.Get()) window->Close();
}

void WindowCloser::OnEnable() {
    engine::ui::Button* button = GetGameObject().GetComponent<engine::ui::Button>();
    _button = button;
    if (!button) return;
    engine::Handle<WindowCloser> self(this);
    _listener = button->OnClick().AddListener([self] {
        if (WindowCloser* closer = self.Get()) closer->Close();
    });
}

void WindowCloser::OnDisable() {
    if (engine::ui::Button* button = _button.Get(); button && _listener) button->OnClick().RemoveListener(_listener);
    _listener = 0;
}

} // namespace game
