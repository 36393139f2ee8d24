#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/References.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/fields/MathFields.h"
#include "foundation/tween/Tween.h"

namespace engine {
class Template;
}

namespace game {

/// A short text that rises by its move vector while it fades out (after fading in when
/// asked), then destroys itself; by default kept inside the canvas's left and right
/// edges. Made from a template under the HUD's top layer.
class FloatingText : public engine::Component {
public:
    static constexpr const char* DEFAULT_TEXT_KEY = "second_tap_to_continue";

    float TWEEN_DURATION = 2.f;
    float FADE_IN_DURATION = 0.5f;
    bool FadeIn = false;

    static void Describe(auto& d) {
        d.Field("text", &FloatingText::_text);
        d.Field("canvas_group", &FloatingText::_canvasGroup);
        d.Field("move", &FloatingText::_move);
        d.Field("ease", &FloatingText::_ease);
        d.Field("fix_position", &FloatingText::_fixPosition);
    }

    virtual std::string Text() const;
    /// A missing text shows the localized "second_tap_to_continue".
    virtual void SetText(std::optional<std::string> text);

    /// A floating text from `tmpl` (else the base templates' one) under the HUD's top
    /// layer at the world position; null when there is no template or top layer.
    static FloatingText* SpawnFloatingText(const glm::vec3& position, std::optional<std::string> text,
                                           const engine::Template* tmpl = nullptr);
    /// The same, standing still without fading.
    static FloatingText* SpawnFloatingStillText(const glm::vec3& position, std::optional<std::string> text,
                                                const engine::Template* tmpl = nullptr);
    /// At a viewport point (each coordinate clamped to 0..1) on the top layer's plane.
    static FloatingText* SpawnFloatingStillText(float viewportX, float viewportY, std::optional<std::string> text,
                                                const engine::Template* tmpl = nullptr);

    /// Sizes the text's rectangle and leaves its position as it is.
    engine::ui::Text* SetTextSize(float width, float height);
    void Kill();

    engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    const glm::vec3& Move() const { return _move; }
    void SetMove(const glm::vec3& move) { _move = move; }
    bool FixPosition() const { return _fixPosition; }

    std::string_view TypeName() const override { return "FloatingText"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void KeepOnScreen();

    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    glm::vec3 _move{0.f, 100.f, 0.f};
    foundation::Ease _ease = foundation::Ease::OutQuad;
    foundation::Sequence _sequence;
    bool _fixPosition = true;
};

} // namespace game
