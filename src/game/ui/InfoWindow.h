#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonsDictionary.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace game {

struct Item;
class BasicButton;
class WindowCloser;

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
    /// The texts, and `buttonInstance` (when given) moved into the button place with one
    /// click listener: close the dialog, then `OnClick`.
    void Init(const std::string& title, const std::string& main, std::function<void()> OnClick,
              BasicButton* buttonInstance);
    InfoWindow& AddButton(ButtonTemplateKind type, const std::string& text, const Item* itemIcon,
                          std::function<void()> onClick, bool isEnabled);
    InfoWindow& FinishAddingButtons();

    std::string ClassName() const override;
    std::string_view TypeName() const override { return TYPE; }
    const std::string& Title() const { return _title; }
    std::string TitleText() const;
    std::string MainText() const;
    void SetMainText(const std::string& text);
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

/// A reduced twin of the dialog: texts and buttons, no close button.
class InfoWindowEditor : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "InfoWindowEditor";

    /// None when the window system refuses it.
    static InfoWindowEditor* Of(const std::string& title, const std::string& main, bool closeAllOther = false,
                                bool minimize = true, const std::optional<Map>& addLogParams = std::nullopt);

    void InitEmpty(const std::string& title, const std::string& main);
    void Init(const std::string& title, const std::string& main, std::function<void()> OnClick,
              BasicButton* buttonInstance);
    InfoWindowEditor& AddButton(ButtonTemplateKind type, const std::string& text, const Item* itemIcon,
                                std::function<void()> onClick, bool isEnabled);
    InfoWindowEditor& FinishAddingButtons();

    std::string ClassName() const override;
    std::string_view TypeName() const override { return TYPE; }
    const std::string& Title() const { return _title; }
    engine::GameObject* ButtonPlace() const { return _buttonPlace.Get(); }
    std::string TitleText() const;
    std::string MainText() const;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("button_place", &InfoWindowEditor::_buttonPlace);
        d.Field("title_text", &InfoWindowEditor::_titleText);
        d.Field("main_text", &InfoWindowEditor::_mainText);
        d.Field("closer", &InfoWindowEditor::_closer);
    }

private:
    engine::Handle<engine::GameObject> _buttonPlace;
    engine::Handle<engine::ui::Text> _titleText;
    engine::Handle<engine::ui::Text> _mainText;
    engine::Handle<WindowCloser> _closer;
    std::string _title;
};

/// Once-per-run bookkeeping of the free-space notice.
namespace InfoScreenExtensions {
bool& WasShowInCurrentSession();
inline void OfNoFreeSpace() { InfoWindow::OfNoFreeSpace(); }
} // namespace InfoScreenExtensions

} // namespace game
