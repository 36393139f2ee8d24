#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Button;
}

namespace game {

class AbstractWindow;

/// On a window's close control: a click on the object's button closes the window.
/// Disabling the component switches that off.
class WindowCloser : public engine::Component {
public:
    /// The window to close; unset: the nearest window above, looked up at the first click.
    void SetParentWindow(AbstractWindow* window);
    void Close();
    std::string_view TypeName() const override { return "WindowCloser"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<AbstractWindow> _parentWindow;
    engine::Handle<engine::ui::Button> _button;
    engine::ui::UiEvent<>::ListenerId _listener = 0;
};

} // namespace game
