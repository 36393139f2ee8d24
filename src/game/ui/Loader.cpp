/*
 * Shows and hides an overlay by activating its game object and tweening the alpha of the back
 * image. Show and Hide share FadeBack, which keeps one fade at a time and, for a hide, deactivates
 * the object at its end. During a hide fade _hiding is true and IsShowing stays true as well.
 * Callbacks hold handles, since the loader or the image may be gone when they run.
 */
#include "game/ui/Loader.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ui/ColorUtils.h"

namespace game {

void Loader::SetParts(engine::ui::Image* spinner, engine::ui::Image* dimBack) {
    image = engine::Handle<engine::ui::Image>(spinner);
    back = engine::Handle<engine::ui::Image>(dimBack);
}

// Caches the object's button and adds one when there is none, so callers can take a reference.
engine::ui::Button& Loader::Button() {
    if (engine::ui::Button* button = _button.Get()) return *button;
    engine::ui::Button* button = GetGameObject().GetComponent<engine::ui::Button>();
    if (!button) button = &GetGameObject().AddComponent<engine::ui::Button>();
    _button = engine::Handle<engine::ui::Button>(button);
    return *button;
}

bool Loader::IsShowing() const { return GetGameObject().ActiveSelf(); }

void Loader::Show(std::function<void()> onClickAction) {
    engine::ui::Button& button = Button();
    // Each Show replaces the former tap action, even when it returns early below.
    button.OnClick().RemoveAllListeners();
    if (onClickAction) {
        engine::Handle<Loader> self(this);
        button.OnClick().AddListener([self, action = std::move(onClickAction)] {
            action();
            // The action may destroy the loader, so the handle is read only after it.
            if (Loader* loader = self.Get()) loader->Hide(false);
        });
    }
    if (IsShowing() && !_hiding) return;
    // A show during the hide fade turns it back instead of letting it end hidden.
    _hiding = false;
    GetGameObject().SetActive(true);
    FadeBack(AlphaBack, false);
}

void Loader::Hide(bool instantly) {
    if (!IsShowing()) return;
    // A tap during the fade must not run the action any more.
    Button().OnClick().RemoveAllListeners();
    // Without a back there is nothing to fade: a shown overlay would block the screen.
    if (instantly || !back.IsValid()) {
        if (fadeTween.IsActive()) fadeTween.Kill();
        _hiding = false;
        GetGameObject().SetActive(false);
        return;
    }
    _hiding = true;
    FadeBack(0.f, true);
}

void Loader::FadeBack(float alpha, bool deactivateAtEnd) {
    if (fadeTween.IsActive()) fadeTween.Kill();
    engine::ui::Image* backImage = back.Get();
    if (!backImage) return;
    engine::Handle<engine::ui::Image> target(backImage);
    engine::Handle<Loader> self(this);
    // Starts from the alpha the image has now, so a fade that is turned back does not jump.
    fadeTween = foundation::TweenEngine::Default().To<float>(
        [target] {
            engine::ui::Image* i = target.Get();
            return i ? i->GetColor().a : 0.f;
        },
        [target](float a) {
            if (engine::ui::Image* i = target.Get()) i->SetColor(ColorUtils::SetAlpha(i->GetColor(), a));
        },
        alpha, FadeTime);
    fadeTween.SetLink(backImage->Lifetime()).OnComplete([self, deactivateAtEnd] {
        Loader* loader = self.Get();
        if (!loader) return;
        loader->fadeTween = foundation::Tween();
        if (deactivateAtEnd) {
            loader->_hiding = false;
            loader->GetGameObject().SetActive(false);
        }
    });
}

void Loader::Update() {
    if (engine::ui::Image* spinner = image.Get()) {
        engine::Transform& t = spinner->GetTransform();
        // A fixed step for each Update: at -2 degrees a full turn takes 180 frames.
        t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(SPIN_DEGREES_PER_FRAME), glm::vec3(0, 0, 1)));
    }
}

void Loader::OnDestroy() {
    if (fadeTween.IsActive()) fadeTween.Kill();
}

} // namespace game
