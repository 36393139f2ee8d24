#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "foundation/math/Color.h"
#include "foundation/promise/Promise.h"
#include "foundation/tween/Tween.h"

namespace engine {
class Camera;
class Component;
class Transform;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
}

namespace game {
class FloatingText;
}

/// The visual helpers of the views: whole object trees faded, tinted, greyed out or
/// masked whatever their kind of graphic, floating texts, one-shot particles, small
/// tweens and positions of interface rectangles. Main thread only.
namespace game::Utils {

// --- object trees -----------------------------------------------------------------------

/// Fades every graphic of the tree (images, sprite renderers, texts, animation controllers,
/// interface and world skeletons) to `toAlpha`, all from the alpha of the graphic met last (normally the
/// object's own). Resolved at once when there is nothing to fade or every alpha already
/// is `toAlpha`; resolved also when the object dies during the fade.
foundation::Promise<void> Fade(engine::GameObject* root, float toAlpha, float duration);
/// Over the tree: sprite renderers, images and texts get the alpha (or colour), animation
/// controllers their `Alpha` (or `Color`).
void SetAlpha(engine::GameObject* root, float alpha);
void SetColor(engine::GameObject* root, const foundation::Color& color);
void SetMaskInteraction(engine::GameObject* root, engine::SpriteMaskInteraction maskInteraction);

/// The disabled look (its semi-transparent form with `alpha`) on every sprite renderer,
/// image and interface skeleton of the object and its children (inactive ones with
/// `includeInactive`). Nothing for a missing object or without the base templates.
void SetDisabled(engine::GameObject* root, bool alpha, bool includeInactive);
/// The normal look back on the same graphics.
void SetEnabled(engine::GameObject* root, bool includeInactive);
void SetEnabled(engine::GameObject* root, bool value, bool alpha, bool includeInactive);
/// The button's interactable state and its look.
void SetEnabled(engine::ui::Button* button, bool enabled);
void SetDisableState(engine::GameObject* root, bool disabled);

/// Every descendant of `trans` (not itself), each child followed by its descendants;
/// appended to `result` when given.
std::vector<engine::GameObject*> GetAllObjectsInTransformList(engine::Transform* trans,
                                                              std::vector<engine::GameObject*>* result = nullptr);
/// Name to object over `trans` and its descendants, only names beginning with `prefix`
/// when given. Throws `std::invalid_argument` on a name met twice.
std::map<std::string, engine::GameObject*> GetAllObjectsInTransform(
    engine::Transform* trans, const std::optional<std::string>& prefix = std::nullopt,
    std::map<std::string, engine::GameObject*>* contentDictionary = nullptr);
/// The first T among the object and its children (inactive included) on an object named
/// exactly `name`.
template <class T>
T* GetChildComponentByName(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (T* c : root->GetComponentsInChildren<T>(true)) {
        if (c->GetGameObject().Name() == name) return c;
    }
    return nullptr;
}
/// Detaches and destroys every child; the child count drops at once.
void RemoveAllChilds(engine::Transform* parent);
void RemoveAllChilds(engine::GameObject* parent);

// --- floating texts, particles and small tweens -----------------------------------------

/// A copy of the base templates' floating text under `transform`; null when none was made.
FloatingText* ShowFloatingText(engine::Transform* transform, const std::optional<std::string>& text, bool fadeIn);
/// The same under the HUD's top layer, at a world position.
void ShowFloatingText(const glm::vec3& position, const std::optional<std::string>& text, bool fadeIn);
void ShowFloatingText(engine::Component* component, const std::optional<std::string>& text);

/// A copy of the resource template under `transform` at the local `position` (scaled
/// unless `scale` is zero), destroyed after `duration` seconds or, for 0, after the
/// particle effect's own duration. Resolved then, or when the copy dies first.
foundation::Promise<void> PlayParticleAnimation(const std::string& resource, engine::Transform* transform,
                                                const glm::vec3& position, float duration, const glm::vec3& scale);
/// The text's colour alpha to `toValue`; resolved at the end or when the text dies.
foundation::Promise<void> AlphaTween(engine::ui::Text* text, float toValue, float duration);
/// Pulses the scale between `min` and `max` until killed.
foundation::Sequence StartScaleAnimation(engine::Transform& trans, float min, float max, float time);
/// Pulses the group's alpha between `min` and `max` until killed.
foundation::Sequence StartFadeAnimation(engine::ui::CanvasGroup& image, float min, float max, float time);
/// Fades the object's canvas group in and switches it on (`active`), or fades it out and
/// switches it off; resolved at the end, at once when there is nothing to do, and when
/// the object dies first.
foundation::Promise<void> FadeAndDisable(engine::GameObject* go, bool active, float duration, bool createCanvas);
foundation::Promise<void> FadeAndDisable(engine::Component* component, bool active, float duration,
                                         bool createCanvas);
/// The alpha of the rectangle's canvas group (added when missing) to `endValue`.
foundation::Tween DOFade(engine::ui::RectTransform* target, float endValue, float duration,
                         std::optional<float> startValue = std::nullopt);
void SetAlpha(engine::ui::RectTransform* target, float value);

// --- positions and layout ---------------------------------------------------------------

/// A new pivot without moving the rectangle on screen.
void SetPivot(engine::ui::RectTransform& rect, glm::vec2 pivot);
glm::vec3 GetWidgetWorldPoint(const engine::ui::RectTransform& target);
glm::vec3 GetWorldPointInWidget(const engine::ui::RectTransform& target, const glm::vec3& worldPoint);
/// Scrolls so that the item's centre is at the viewport's centre; an axis whose content
/// is no larger than the view is left as it is.
void CenterToItem(engine::ui::RectTransform& item, engine::ui::ScrollRect& scrollRect);
/// Rebuilds the rectangle's layout at the next frame.
void ForceRebuildLayoutOnNextFrame(engine::ui::RectTransform* transform);
/// Scales a sprite of world size `spriteSize` to a part of the orthographic camera's view
/// (1: all of it, 2: half); an axis whose divisor or size is 0 keeps scale 1.
void ResizeSpriteToScreen(engine::SpriteRenderer& sprite, glm::vec2 spriteSize, const engine::Camera& theCamera,
                          int fitToScreenWidth, int fitToScreenHeight);
/// The main camera's world point under the mouse; the origin when the mouse is off the
/// screen or there is no camera.
glm::vec3 GetMouseWorldPoint();
/// 0xRRGGBB as a colour with alpha 1.
foundation::Color GetColorFromRGB(int rgb);

} // namespace game::Utils

namespace game::UiRectUtils {

/// Puts `target` under `parent` (keeping its world position) with the given anchors and
/// size delta; returns it.
engine::ui::RectTransform* SetupAnchors(engine::ui::RectTransform* target, engine::Transform* parent,
                                        glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta);

} // namespace game::UiRectUtils
