#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/ui/AbstractWindow.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace game {

struct Item;
class WindowCloser;

/// The kinds of dialog button, each with its template.
enum class ButtonTemplateKind {
    GreenSquareButtonWithText = 0,
    GreenSquareButtonWithIconAndText = 1,
    RedSquareButtonWithText = 2,
    RedSquareButtonWithIconAndText = 3,
};

/// The button templates by kind ("UI/Buttons/<Kind>").
namespace ButtonsDictionary {
std::string TemplatePath(ButtonTemplateKind kind);
/// A new button of the kind under `parent` with `text` on its "Text" child; null when the
/// kind has no template.
engine::ui::Button* InstantiateButton(ButtonTemplateKind kind, const std::string& text, engine::GameObject* parent);
} // namespace ButtonsDictionary

/// The generic dialog: a title, a text, an optional close button and tap-to-close, and a
/// row of buttons each of which closes the dialog before its action runs.
class InfoWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "InfoWindow";
    static constexpr const char* CONNECTION_ERROR_WIN_LOCK = "OpenConnectionErrorWindow";

    /// None when the window system refuses it.
    static InfoWindow* Of(const std::string& title, const std::string& main, bool canClose = true,
                          bool showCloseButton = false, bool closeAllOther = false, bool minimize = true,
                          const std::optional<Map>& addLogParams = std::nullopt);
    /// The connection-error dialog: closes the others, holds the creation lock until its
    /// one button is pressed, then runs `callback`. Refused while another one is open; the
    /// callback then runs when that one is confirmed.
    static void OfError(const std::string& key, const std::string& message, std::function<void()> callback,
                        const std::optional<Map>& addLogParams = std::nullopt);
    /// The free-space notice.
    static void OfNoFreeSpace();

    void InitEmpty(const std::string& title, const std::string& main, bool canClose, bool showCloseButton);
    InfoWindow& AddButton(ButtonTemplateKind type, const std::string& text, const Item* itemIcon,
                          std::function<void()> onClick, bool isEnabled);
    InfoWindow& FinishAddingButtons();

    std::string ClassName() const override;
    std::string_view TypeName() const override { return TYPE; }
    const std::string& Title() const { return _title; }
    std::string TitleText() const;
    std::string MainText() const;
    bool CloseButtonShown() const;
    bool CloserEnabled() const;
    engine::GameObject* ButtonPlace() const { return _buttonPlace.Get(); }

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("button_place", &InfoWindow::_buttonPlace);
        d.Field("title_text", &InfoWindow::_titleText);
        d.Field("main_text", &InfoWindow::_mainText);
        d.Field("close_button", &InfoWindow::_closeButton);
        d.Field("closer", &InfoWindow::_closer);
    }

private:
    engine::Handle<engine::GameObject> _buttonPlace;
    engine::Handle<engine::ui::Text> _titleText;
    engine::Handle<engine::ui::Text> _mainText;
    engine::Handle<engine::GameObject> _closeButton;
    engine::Handle<WindowCloser> _closer;
    std::string _title;
};

/// Once-per-run bookkeeping of the free-space notice.
namespace InfoScreenExtensions {
bool& WasShowInCurrentSession();
inline void OfNoFreeSpace() { InfoWindow::OfNoFreeSpace(); }
} // namespace InfoScreenExtensions

} // namespace game
