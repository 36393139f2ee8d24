/*
 * Turns a button kind into a live button: the kind's name finds a path, the path a template, and
 * the template becomes a new object under the parent. The typed InstantiateButton in the header
 * checks the component and destroys a copy that does not fit. The builders here then fill in the
 * icon and the label.
 */
#include "game/ui/ButtonsDictionary.h"

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/logging/GameLogger.h"
#include "game/ui/BasicButton.h"

namespace game {

namespace {

// The default paths are built from this list, so a new kind has to be added both here and in
// KindName.
constexpr ButtonTemplateKind ALL_KINDS[] = {
    ButtonTemplateKind::GreenSquareButtonWithText, ButtonTemplateKind::GreenSquareButtonWithIconAndText,
    ButtonTemplateKind::RedSquareButtonWithText, ButtonTemplateKind::RedSquareButtonWithIconAndText};

// A number also prints for a value that KindName does not know.
std::string KindNumber(ButtonTemplateKind kind) { return std::to_string(static_cast<int>(kind)); }

// A text button is one with a label below it.
engine::ui::Text* Label(engine::GameObject& object) { return object.GetComponentInChildren<engine::ui::Text>(true); }

} // namespace

std::map<std::string, std::string> ButtonsDictionary::DefaultTemplates() {
    std::map<std::string, std::string> templates;
    // RedSquareButtonWithText, for example, gets the path "UI/Buttons/RedSquareButtonWithText".
    for (ButtonTemplateKind kind : ALL_KINDS)
        templates.emplace(std::string(KindName(kind)), "UI/Buttons/" + std::string(KindName(kind)));
    return templates;
}

std::string_view ButtonsDictionary::KindName(ButtonTemplateKind kind) {
    switch (kind) {
    case ButtonTemplateKind::GreenSquareButtonWithText: return "GreenSquareButtonWithText";
    case ButtonTemplateKind::GreenSquareButtonWithIconAndText: return "GreenSquareButtonWithIconAndText";
    case ButtonTemplateKind::RedSquareButtonWithText: return "RedSquareButtonWithText";
    case ButtonTemplateKind::RedSquareButtonWithIconAndText: return "RedSquareButtonWithIconAndText";
    }
    // Reached only by a value outside the enum; the empty name matches none of the default keys.
    return {};
}

const engine::Template* ButtonsDictionary::TryGet(ButtonTemplateKind kind) const {
    auto it = Templates.find(std::string(KindName(kind)));
    engine::Engine* engine = engine::Engine::Current();
    // An empty path counts as no template, so authored data can switch a kind off.
    if (it == Templates.end() || it->second.empty() || !engine) return nullptr;
    return engine->LoadTemplate(it->second);
}

engine::GameObject* ButtonsDictionary::Instantiate(ButtonTemplateKind kind, engine::GameObject* parent) const {
    const engine::Template* button = TryGet(kind);
    if (!button) {
        GameLogger::error("No button template of kind " + KindNumber(kind));
        return nullptr;
    }
    // The engine needs no check of its own: TryGet gives a template only when there is a current
    // engine.
    return engine::Engine::Current()->Instantiate(*button, parent);
}

void ButtonsDictionary::DestroyStray(engine::GameObject& object, ButtonTemplateKind kind) {
    GameLogger::error("Button template of kind " + KindNumber(kind) + " is not of the requested type");
    // The caller gets null and no pointer to the copy, so it would otherwise stay in the scene.
    object.GetEngine().Destroy(object);
}

BasicButton* ButtonsDictionary::InstantiateButton(ButtonTemplateKind kind, const std::optional<std::string>& text,
                                                  const std::string& iconPath, engine::GameObject* parent) const {
    BasicButton* button = InstantiateButton<BasicButton>(kind, parent);
    if (!button) return nullptr;
    engine::GameObject& object = button->GetGameObject();
    if (!iconPath.empty()) {
        // Looked up by interface, so a component of another class fits too if it implements
        // IIconButton.
        if (IIconButton* icon = object.GetComponent<IIconButton>()) icon->LoadIcon(iconPath);
        else
            GameLogger::error("Trying to create button with sprite from non icon type : " + KindNumber(kind) +
                              " | inst : " + object.Name() + " | sprite " + iconPath);
    }
    // No value keeps the label the template came with, while an empty string is written over it.
    if (text) {
        if (engine::ui::Text* label = Label(object)) label->SetText(*text);
        else
            GameLogger::error("Trying to create button with text from non text type : " + KindNumber(kind) +
                              " | inst : " + object.Name() + " | text " + *text);
    }
    return button;
}

BasicButton* ButtonsDictionary::InstantiateTextButton(ButtonTemplateKind kind, const std::string& text,
                                                      engine::GameObject* parent) const {
    BasicButton* button = InstantiateButton<BasicButton>(kind, parent);
    if (!button) return nullptr;
    // Unlike InstantiateButton, a missing label is passed over without a log entry.
    if (engine::ui::Text* label = Label(button->GetGameObject())) label->SetText(text);
    return button;
}

} // namespace game
