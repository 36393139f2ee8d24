#pragma once

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/ButtonText.h"

namespace game {

/// A labelled button whose image shows a checked or unchecked sprite. The sprite the
/// image starts with is the checked look.
class ButtonCheckboxText : public ButtonText {
public:
    static void Describe(auto& d) {
        ButtonText::Describe(d);
        d.Field("button_image", &ButtonCheckboxText::_buttonImage);
    }

    bool IsChecked = false;

    /// Applies a changed state; a state set before the button is created is applied then.
    void SetChecked(bool isChecked);
    void SetUncheckedSprite(engine::ui::SpritePtr sprite) { _uncheckedImage = std::move(sprite); }
    engine::ui::Image* ButtonImage() const { return _buttonImage.Get(); }
    const engine::ui::SpritePtr& CheckedSprite() const { return _checkedImage; }

    std::string_view TypeName() const override { return "ButtonCheckboxText"; }

protected:
    void OnAwake() override;
    virtual void OnChecked();

    engine::Handle<engine::ui::Image> _buttonImage;
    engine::ui::SpritePtr _uncheckedImage;
    engine::ui::SpritePtr _checkedImage;
    bool _inited = false;

private:
    std::optional<bool> _checkedBeforeAwake;
};

/// A language of the language list: the check mark shows the chosen one.
class LanguageButton : public ButtonCheckboxText {
public:
    static void Describe(auto& d) {
        ButtonCheckboxText::Describe(d);
        d.Field("checked", &LanguageButton::_checked);
        d.Field("unchecked", &LanguageButton::_unchecked);
    }

    /// The label's key is this followed by the locale code.
    static constexpr const char* LANGUAGE_KEY_PREFIX = "language_";

    std::string Language;

    /// The label is the localized "language_" + `language`.
    void Init(const std::string& language);

    std::string_view TypeName() const override { return "LanguageButton"; }

protected:
    void OnChecked() override;

private:
    engine::Handle<engine::ui::Image> _checked;
    engine::Handle<engine::ui::Image> _unchecked;
};

} // namespace game
