/*
 * Spawns texts under the HUD's top layer that drift, fade out and destroy themselves. The spawn
 * functions share Create, which copies a template and sets its text and world position. Still
 * texts get their settings changed by MakeStill after that, so they rely on Start running later.
 * Start shifts the text onto the screen if needed, then builds one sequence of fade-in, move and
 * fade-out, whose kill callback destroys the object.
 */
#include "game/ui/FloatingText.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/hud/IHudController.h"

namespace game {

namespace {

// With `from` the fade has a fixed start; without it the start is read from the group through the
// getter, so a fade-out goes on from the alpha the group has. Once the group is gone the setter
// does nothing.
foundation::Tween FadeGroup(engine::ui::CanvasGroup* group, std::optional<float> from, float to, float duration) {
    engine::Handle<engine::ui::CanvasGroup> h(group);
    auto set = [h](float a) {
        if (auto* g = h.Get()) g->SetAlpha(a);
    };
    if (from) return foundation::TweenEngine::Default().Float(*from, to, duration, set);
    return foundation::TweenEngine::Default().To<float>([h] { return h.Get() ? h.Get()->Alpha() : 0.f; }, set, to,
                                                        duration);
}

engine::Transform* TopLayer() {
    if (!Game::Instance()) return nullptr;
    return Game::HUD().HudTopLayer();
}

// A template given by the caller wins; otherwise the path in the base prefabs is loaded. Null when
// there are no prefabs, no engine or no path.
const engine::Template* FloatingTemplate(const engine::Template* tmpl) {
    if (tmpl) return tmpl;
    BasePrefabs* prefabs = Game::FindBasePrefabs();
    engine::Engine* engine = engine::Engine::Current();
    if (!prefabs || !engine || prefabs->FloatingTextTemplate.empty()) return nullptr;
    return engine->LoadTemplate(prefabs->FloatingTextTemplate);
}

FloatingText* Create(const glm::vec3& position, std::optional<std::string> text, const engine::Template* tmpl) {
    const engine::Template* t = FloatingTemplate(tmpl);
    engine::Transform* layer = TopLayer();
    engine::Engine* engine = engine::Engine::Current();
    if (!t || !layer || !engine) {
        GameLogger::warning("[FloatingText] no floating-text template or HUD top layer");
        return nullptr;
    }
    engine::GameObject* copy = engine->Instantiate(*t, &layer->GetGameObject());
    FloatingText* floating = copy ? copy->GetComponent<FloatingText>() : nullptr;
    if (!floating) {
        // A copy without the component would have nothing to end it, so it is removed from the HUD
        // here.
        if (copy) engine->Destroy(*copy);
        GameLogger::warning("[FloatingText] the template has no FloatingText");
        return nullptr;
    }
    floating->SetText(std::move(text));
    copy->GetTransform().SetPosition(position);
    return floating;
}

// Keeps the normal sequence but stretches it: over the largest float duration the fade-out makes
// no visible progress, and the zero move holds the text in place. It stands until Kill or until
// its object is destroyed.
void MakeStill(FloatingText& text) {
    text.FadeIn = false;
    text.TWEEN_DURATION = std::numeric_limits<float>::max();
    text.SetMove(glm::vec3(0.f));
}

} // namespace

std::string FloatingText::Text() const {
    const engine::ui::Text* t = _text.Get();
    return t ? t->GetText() : std::string();
}

// No text given means the localized default one.
void FloatingText::SetText(std::optional<std::string> text) {
    engine::ui::Text* t = _text.Get();
    if (!t) return;
    t->SetText(text ? std::move(*text) : Game::Localize(DEFAULT_TEXT_KEY));
}

FloatingText* FloatingText::SpawnFloatingText(const glm::vec3& position, std::optional<std::string> text,
                                              const engine::Template* tmpl) {
    return Create(position, std::move(text), tmpl);
}

FloatingText* FloatingText::SpawnFloatingStillText(const glm::vec3& position, std::optional<std::string> text,
                                                   const engine::Template* tmpl) {
    FloatingText* floating = Create(position, std::move(text), tmpl);
    if (floating) MakeStill(*floating);
    return floating;
}

FloatingText* FloatingText::SpawnFloatingStillText(float viewportX, float viewportY, std::optional<std::string> text,
                                                   const engine::Template* tmpl) {
    engine::Engine* engine = engine::Engine::Current();
    engine::Transform* layer = TopLayer();
    // Still goes through Create, which logs the warning and returns null in this case.
    if (!engine || !layer) return SpawnFloatingStillText(glm::vec3(0.f), std::move(text), tmpl);
    // Viewport values are fractions of the screen, clamped to 0..1: x = 0.5 on a width of 1920
    // gives pixel 960, and 1.2 gives 1920.
    const glm::vec2 screen(std::clamp(viewportX, 0.f, 1.f) * static_cast<float>(engine->GetScreen().Width()),
                           std::clamp(viewportY, 0.f, 1.f) * static_cast<float>(engine->GetScreen().Height()));
    // The point of the top layer's plane under the screen point; an overlay canvas maps
    // screen pixels straight to its world.
    const glm::vec3 layerPosition = layer->Position();
    glm::vec3 point(screen.x, screen.y, layerPosition.z);
    if (engine::Camera* cam = Game::MainCamera()) {
        glm::vec3 origin, direction;
        cam->Projection().ScreenPointToRay(screen, origin, direction);
        const glm::vec3 normal = layer->Forward();
        const float denom = glm::dot(direction, normal);
        // Intersects the ray with the layer's plane. From z = -10 along (0, 0, 1) to a layer at z
        // = 90 facing the same way, the factor is 100 / 1 and the point lands at z = 90. A zero
        // denominator means the ray runs parallel to the plane, and the plain screen point is
        // kept.
        if (denom != 0.f) point = origin + direction * (glm::dot(layerPosition - origin, normal) / denom);
    }
    GameLogger::debug(fmt::format("GLOBAL {0} + {1} ", fmt::format("({}, {}, {})", layerPosition.x, layerPosition.y,
                                                                   layerPosition.z),
                                  fmt::format("({}, {}, {})", point.x, point.y, point.z)));
    return SpawnFloatingStillText(point, std::move(text), tmpl);
}

// An explicit size also turns off the shift onto the screen. Start reads that flag, so a later
// call resizes the text but doesn't undo a shift already made.
engine::ui::Text* FloatingText::SetTextSize(float width, float height) {
    engine::ui::Text* t = _text.Get();
    if (t) {
        if (auto* rect = t->GetRectTransform()) {
            rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, width);
            rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
        }
    }
    _fixPosition = false;
    return t;
}

void FloatingText::Kill() {
    if (!GetGameObject().IsDestroying()) GetEngine().Destroy(GetGameObject());
}

void FloatingText::Start() {
    // Placed first: the move below ends relative to where the text stands.
    if (_fixPosition) KeepOnScreen();
    _sequence.Kill();
    engine::Handle<engine::GameObject> self(&GetGameObject());
    // Runs when the sequence ends by itself and also when OnDestroy or the lifetime link kills it.
    // The IsDestroying test keeps the latter from destroying the object twice.
    auto destroy = [self] {
        engine::GameObject* go = self.Get();
        if (go && !go->IsDestroying()) go->GetEngine().Destroy(*go);
    };
    _sequence = foundation::TweenEngine::Default().CreateSequence();
    _sequence.SetEase(_ease).SetLink(GetGameObject().Lifetime()).OnKill(destroy);
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (FadeIn && group) _sequence.Join(FadeGroup(group, 0.f, 1.f, FADE_IN_DURATION));
    engine::Transform& t = GetTransform();
    // The target is taken from the local position at this moment, so a shift by KeepOnScreen is
    // included.
    _sequence.Join(engine::DOLocalMove(t, t.LocalPosition() + _move, TWEEN_DURATION));
    // The fade-out begins when the fade-in is over, or at 0 without one. The move starts at 0
    // either way, so with a fade-in the text stands still for the last FADE_IN_DURATION while it
    // finishes fading. Without a group it just moves.
    if (group) _sequence.Insert(FadeIn ? FADE_IN_DURATION : 0.f, FadeGroup(group, std::nullopt, 0.f, TWEEN_DURATION));
}

void FloatingText::OnDestroy() { _sequence.Kill(); }

// Corrects the horizontal position only; a text above or below the screen stays there.
void FloatingText::KeepOnScreen() {
    engine::ui::Text* text = _text.Get();
    engine::ui::RectTransform* rect = text ? text->GetRectTransform() : nullptr;
    if (!rect) return;
    // An overlay canvas's world is the screen in pixels; other canvases are seen through
    // the main camera.
    engine::ui::Canvas* own = text->GetCanvas();
    const bool overlay = own && own->RootCanvas().GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay;
    engine::Camera* cam = overlay ? nullptr : Game::MainCamera();
    auto toScreen = [cam](const glm::vec3& p) { return cam ? cam->WorldToScreenPoint(p) : p; };
    // The limits start inverted, so the first corner sets both. Taking the smallest and largest x
    // of the corners also works for a rotated rectangle.
    auto extent = [&](engine::ui::RectTransform& r, float& left, float& right) {
        left = std::numeric_limits<float>::max();
        right = std::numeric_limits<float>::lowest();
        for (const glm::vec3& c : r.GetWorldCorners()) {
            const float x = toScreen(c).x;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    };
    float left = 0.f, right = 0.f;
    extent(*rect, left, right);
    // Edges compared in screen pixels on both sides, whatever the canvas scale.
    float canvasLeft = 0.f;
    // The full screen width serves as the range when there is no main canvas with a RectTransform.
    float canvasRight = static_cast<float>(GetEngine().GetScreen().Width());
    if (engine::ui::Canvas* canvas = Game::MainCanvas()) {
        if (auto* canvasRect = dynamic_cast<engine::ui::RectTransform*>(&canvas->GetTransform()))
            extent(*canvasRect, canvasLeft, canvasRight);
    }
    float shift = 0.f;
    // With a right limit of 1920, a right edge at 2000 gives a shift of -80; with a left limit of
    // 0, a left edge at -30 gives +30. The right side is tested first, so a text that sticks out
    // on both sides is aligned to the right edge.
    if (right > canvasRight) shift = canvasRight - right;
    else if (left < canvasLeft) shift = canvasLeft - left;
    if (shift == 0.f) return;
    engine::Transform& t = GetTransform();
    glm::vec3 screen = toScreen(t.Position());
    // Only x changes; the depth from the projection is kept, so the way back to world space lands
    // at the same distance from the camera.
    screen.x += shift;
    t.SetPosition(cam ? cam->ScreenToWorldPoint(screen) : screen);
}

} // namespace game
