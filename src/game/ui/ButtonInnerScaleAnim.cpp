/*
 * Scales an inner part down while the pointer holds the object and rewinds it on release or when
 * the pointer leaves. Awake clears the outer button's click animation flag and records the rest
 * scale.
 */
#include "game/ui/ButtonInnerScaleAnim.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tween/TweenEngine.h"

namespace game {

void ButtonInnerScaleAnim::Awake() {
    _button = engine::Handle<BasicButton>(GetGameObject().GetComponent<BasicButton>());
    if (BasicButton* button = _button.Get()) button->NeedAnimateOnClick = false;
    if (engine::ui::RectTransform* inner = _inner.Get()) _baseScale = inner->LocalScale();
}

engine::GameObject* ButtonInnerScaleAnim::Inner() const {
    engine::ui::RectTransform* inner = _inner.Get();
    return inner ? &inner->GetGameObject() : nullptr;
}

void ButtonInnerScaleAnim::OnPointerDown(engine::ui::PointerEventData&) {
    _wasPointerDown = true;
    OnPressAnimationStart();
}

void ButtonInnerScaleAnim::OnPointerUp(engine::ui::PointerEventData&) {
    _wasPointerDown = false;
    _wasPointerExit = false;
    engine::ui::CanvasGroup* group = GetGameObject().GetComponentInParent<engine::ui::CanvasGroup>();
    if (!group || group->Interactable()) OnPressAnimationFinished();
}

void ButtonInnerScaleAnim::OnPointerExit(engine::ui::PointerEventData&) {
    // Without a press that began here, passing over the object animates nothing.
    if (!_wasPointerDown) return;
    _wasPointerExit = true;
    OnPressAnimationFinished();
}

void ButtonInnerScaleAnim::OnPointerEnter(engine::ui::PointerEventData&) {
    // Sliding back on while still held squashes the part again.
    if (!_wasPointerDown) return;
    _wasPointerExit = false;
    OnPressAnimationStart();
}

void ButtonInnerScaleAnim::OnPressAnimationStart() {
    if (!IsAlive()) return;
    _wasPointerExit = false;
    // A sequence from an earlier press is replayed, not built again.
    if (_pressTween.IsActive()) {
        _pressTween.Restart();
        return;
    }
    engine::ui::RectTransform* inner = _inner.Get();
    if (!inner) return;
    // Computed from the rest scale, so presses do not add up: (2, 2, 1) with factors 0.95 gives
    // (1.9, 1.9, 1).
    const glm::vec3 to(_baseScale.x * _scaleX, _baseScale.y * _scaleY, _baseScale.z);
    _pressTween = foundation::TweenEngine::Default().CreateSequence();
    _pressTween.Append(engine::DOScale(*inner, to, PRESS_TIME));
    // Keeps the finished sequence, since the release needs it to rewind.
    _pressTween.SetAutoKill(false);
    _pressTween.SetLink(GetGameObject().Lifetime());
}

void ButtonInnerScaleAnim::OnPressAnimationFinished() {
    if (IsAlive() && _pressTween.IsActive()) _pressTween.Rewind();
}

} // namespace game
