/*
 * Declares a self-localizing label and a small family of holders that expose a template's texts
 * and icon to code. Label keeps a key and a suffix and shows them through a text component on its
 * own object, unless a text was set before Start. Each derived holder's Describe first calls its
 * base's, so the inherited fields are described too.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// A text that localizes itself from a key before its first frame, with a suffix.
class Label : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("translation_key", &Label::_translationKey);
        d.Field("suffix", &Label::_suffix);
    }

    void Localize(const std::vector<std::string>& parameters = {});
    void SetText(const std::string& text);
    std::string Text() const;
    // Only stores the two values; the shown text stays until the next Localize or SetText. Leaving
    // out the suffix clears the old one.
    void SetKey(std::string key, std::string suffix = {}) {
        _translationKey = std::move(key);
        _suffix = std::move(suffix);
    }

    std::string_view TypeName() const override { return "Label"; }

protected:
    void Start() override;

private:
    engine::ui::Text* TextComponent();

    std::string _translationKey;
    // Added by both Localize and SetText, so Text() returns it as part of the text.
    std::string _suffix;
    engine::Handle<engine::ui::Text> _textComponent;
    // Set by Localize and SetText; Start localizes only while it is false.
    bool _isLocalized = false;
};

/// Plain holders that give code the texts and icons of a template.
class TextHolder : public engine::Component {
public:
    static void Describe(auto& d) { d.Field("text", &TextHolder::_text); }
    std::string Text() const;
    void SetText(const std::string& text);
    void SetTextActive(bool value);
    void SetTextComponent(engine::ui::Text* text) { _text = engine::Handle<engine::ui::Text>(text); }
    std::string_view TypeName() const override { return "TextHolder"; }

protected:
    engine::Handle<engine::ui::Text> _text;
};

class CaptionedTextHolder : public TextHolder {
public:
    static void Describe(auto& d) {
        // Describe is static, so the base's version has to be called by name, or the text field
        // would be left out.
        TextHolder::Describe(d);
        d.Field("caption", &CaptionedTextHolder::_caption);
    }
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::string_view TypeName() const override { return "CaptionedTextHolder"; }

protected:
    engine::Handle<engine::ui::Text> _caption;
};

class IconTextHolder : public TextHolder {
public:
    static void Describe(auto& d) {
        TextHolder::Describe(d);
        d.Field("icon", &IconTextHolder::_icon);
    }
    engine::ui::Image* Icon() const { return _icon.Get(); }
    std::string_view TypeName() const override { return "IconTextHolder"; }

protected:
    engine::Handle<engine::ui::Image> _icon;
};

// Derives from the icon holder, so it has a caption of its own and cannot be cast to
// CaptionedTextHolder.
class CaptionedIconTextHolder : public IconTextHolder {
public:
    static void Describe(auto& d) {
        IconTextHolder::Describe(d);
        d.Field("caption", &CaptionedIconTextHolder::_caption);
    }
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::string_view TypeName() const override { return "CaptionedIconTextHolder"; }

protected:
    engine::Handle<engine::ui::Text> _caption;
};

} // namespace game
