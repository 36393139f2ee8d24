/*
 * Fills a panel with a native advert's texts and images, registers the panel's objects with the
 * advert, and then watches whether something covers it. Init does the first part once and collects
 * the colliders. From then on Update probes the corners and the position of the target rectangle
 * with interface raycasts and switches the colliders whenever the answer changes.
 */
#include "game/ads/views/NativeAdView.h"

#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"

namespace game {

namespace {

void Show(engine::ui::Image* image, const std::shared_ptr<const engine::ui::Texture>& texture) {
    // A missing texture leaves the image with the sprite it already has.
    if (!image || !texture) return;
    image->SetSprite(engine::ui::Sprite::Create(texture->name, texture));
}

} // namespace

void NativeAdView::Init(NativeAdWrapper nativeAd) {
    if (_inited) return;
    // Collected only here, so a collider added to the panel after Init is not switched by Update.
    for (engine::Collider* collider : GetGameObject().GetComponentsInChildren<engine::Collider>(true))
        _colliders.emplace_back(collider);
    // If the view's own transform is not a RectTransform, the cast gives null and Update does no
    // covering test.
    if (!_targetRect.Get())
        _targetRect = engine::Handle<engine::ui::RectTransform>(
            dynamic_cast<engine::ui::RectTransform*>(&GetGameObject().GetTransform()));

    Show(adIcon.Get(), nativeAd.GetIconTexture());
    Show(adChoices.Get(), nativeAd.GetAdChoicesLogoTexture());
    if (adHeadline.Get()) adHeadline.Get()->SetText(nativeAd.GetHeadlineText());
    if (adCallToAction.Get()) adCallToAction.Get()->SetText(nativeAd.GetCallToActionText());
    if (adAdvertiser.Get()) adAdvertiser.Get()->SetText(nativeAd.GetAdvertiserText());
    if (adBodyText.Get()) adBodyText.Get()->SetText(nativeAd.GetBodyText());

    // Only elements the panel really has are registered, each with the object that displays it.
    if (adIcon.Get()) nativeAd.RegisterIconImageGameObject(&adIcon.Get()->GetGameObject());
    if (adChoices.Get()) nativeAd.RegisterAdChoicesLogoGameObject(&adChoices.Get()->GetGameObject());
    if (adHeadline.Get()) nativeAd.RegisterHeadlineTextGameObject(&adHeadline.Get()->GetGameObject());
    if (adCallToAction.Get()) nativeAd.RegisterCallToActionGameObject(&adCallToAction.Get()->GetGameObject());
    if (adBodyText.Get()) nativeAd.RegisterBodyTextGameObject(&adBodyText.Get()->GetGameObject());
    if (adAdvertiser.Get()) nativeAd.RegisterAdvertiserTextGameObject(&adAdvertiser.Get()->GetGameObject());

    if (sponsoredText.Get()) sponsoredText.Get()->SetText(Game::Localize("sponsored"));
    _inited = true;
}

void NativeAdView::Update() {
    if (!_inited) return;
    engine::ui::RectTransform* rect = _targetRect.Get();
    if (!rect) return;
    const bool overlaps = IsAnyCornerOverlappingUI(*rect);
    // The colliders are touched only on a change. _lastOverlaps starts false, so an uncovered
    // panel keeps its colliders as they were until it is first covered.
    if (overlaps == _lastOverlaps) return;
    _lastOverlaps = overlaps;
    for (auto& handle : _colliders)
        if (engine::Collider* collider = handle.Get()) collider->SetEnabled(!overlaps);
    GameLogger::debug(overlaps ? "!!!перекрыт" : "!!!не перекрыт");
}

bool NativeAdView::IsAnyCornerOverlappingUI(const engine::ui::RectTransform& rect) const {
    // Stops at the first covered point; an uncovered panel costs five raycasts per update.
    for (const glm::vec3& corner : rect.GetWorldCorners())
        if (IsPointerOverUIObject(corner)) return true;
    return IsPointerOverUIObject(rect.Position());
}

bool NativeAdView::IsPointerOverUIObject(const glm::vec3& world) const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (!events) return false;
    const glm::vec2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(Game::GuiCamera(), world);
    std::vector<engine::ui::RaycastResult> hits;
    events->RaycastAll(screen, hits);
    const engine::GameObject& self = GetGameObject();
    // The first deciding hit ends the loop, so the result rests on the order of the hits. An
    // element on layer 8 followed by the panel's own child gives false; a button on another layer
    // before that child gives true. With no deciding hit the point counts as uncovered.
    for (const engine::ui::RaycastResult& hit : hits) {
        if (!hit.gameObject) continue;
        // Tested before the layer, so the panel's own elements never cover it, whatever layer they
        // are on.
        if (hit.gameObject == &self || hit.gameObject->IsChildOf(self)) return false;
        if (hit.gameObject->Layer() != NON_COVERING_LAYER) return true;
    }
    return false;
}

} // namespace game
