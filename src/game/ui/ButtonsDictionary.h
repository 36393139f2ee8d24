#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace engine {
class Template;
}

namespace game {

class BasicButton;

/// The kinds of dialog button, each with its template.
enum class ButtonTemplateKind {
    GreenSquareButtonWithText = 0,
    GreenSquareButtonWithIconAndText = 1,
    RedSquareButtonWithText = 2,
    RedSquareButtonWithIconAndText = 3,
};

/// A button that shows a picture; the dictionary hands it the picture's path.
class IIconButton {
public:
    virtual ~IIconButton() = default;
    /// Keeps the aspect, hides the image when the picture is missing, caches nothing.
    virtual void LoadIcon(const std::string& iconPath) = 0;
};

/// The button templates by kind, kept among the base templates (`BasePrefabs`). The
/// scene may give its own paths; every kind has a built-in one.
class ButtonsDictionary {
public:
    /// Kind name ("GreenSquareButtonWithText", ...) to template path.
    std::map<std::string, std::string> Templates = DefaultTemplates();

    static std::map<std::string, std::string> DefaultTemplates();
    static std::string_view KindName(ButtonTemplateKind kind);

    /// The template of the kind; null when the kind has none or it does not load.
    const engine::Template* TryGet(ButtonTemplateKind kind) const;

    /// A new button of the kind under `parent` with `text` on its label and, when
    /// `iconPath` is not empty, the picture on its icon. A kind that does not fit the
    /// text or the icon logs it and still gives the button; null without a template.
    BasicButton* InstantiateButton(ButtonTemplateKind kind, const std::optional<std::string>& text,
                                   const std::string& iconPath, engine::GameObject* parent) const;
    /// The same, as a `T` of the new object (the scene root without a parent); null when
    /// it is not one, and the stray copy is destroyed.
    template <class T>
    T* InstantiateButton(ButtonTemplateKind kind, engine::GameObject* parentTransform) const {
        engine::GameObject* object = Instantiate(kind, parentTransform);
        if (!object) return nullptr;
        if (T* button = object->GetComponent<T>()) return button;
        DestroyStray(*object, kind);
        return nullptr;
    }
    BasicButton* InstantiateTextButton(ButtonTemplateKind kind, const std::string& text,
                                       engine::GameObject* parent) const;

    static void Describe(auto& d) { d.Field("templates", &ButtonsDictionary::Templates); }

private:
    engine::GameObject* Instantiate(ButtonTemplateKind kind, engine::GameObject* parent) const;
    static void DestroyStray(engine::GameObject& object, ButtonTemplateKind kind);
};

} // namespace game
