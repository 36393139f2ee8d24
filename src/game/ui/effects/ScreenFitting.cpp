/*
 * Works out scales that match world backgrounds and interface parts to the screen. Both world
 * scalers pass a camera's view and a collider's size to CoverOrFitScale and write the result to
 * their target, again on every screen resize through the subscription held in _resize.
 * FixedScreenScaler polls its canvas size each frame instead and acts only on a change.
 */
#include "game/ui/effects/ScreenFitting.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"

namespace game {

namespace {
glm::vec2 ColliderSize(const engine::Collider& c) { return {c.Def().size.x, c.Def().size.y}; }
} // namespace

// Divides the collider size by the current scale to get the size at scale 1, then the view by
// that. A 4 x 2 collider at scale (2, 1) is 2 x 2 unscaled, so a 20 x 10 view gives sx 10 and sy
// 5. The result's z is 1, whatever the target had.
std::optional<glm::vec3> CoverOrFitScale(glm::vec2 colliderSize, glm::vec2 targetScale, glm::vec2 view,
                                         bool keepAspectRatio, bool expandWithAspect) {
    if (colliderSize.x == 0.f || colliderSize.y == 0.f || targetScale.x == 0.f || targetScale.y == 0.f)
        return std::nullopt;
    const float w = colliderSize.x / targetScale.x;
    const float h = colliderSize.y / targetScale.y;
    const float sx = view.x / w;
    const float sy = view.y / h;
    if (!std::isfinite(sx) || !std::isfinite(sy)) return std::nullopt;
    if (!keepAspectRatio) return glm::vec3(sx, sy, 1.f);
    const bool wider = view.x / view.y >= w / h;
    // Expanding takes the larger factor and covers the view; otherwise the smaller one fits inside
    // it. In the example above the view is the wider shape, so expanding takes 10 (20 x 20) and
    // fitting takes 5 (10 x 10).
    const float s = (expandWithAspect == wider) ? sx : sy;
    return glm::vec3(s, s, 1.f);
}

// ---- ScaleToFitScreen ----

void ScaleToFitScreen::Update() {
    // Tries again each frame until the Game exists, then subscribes and fits once.
    if (_initSub) return;
    Game* game = Game::Instance();
    if (!game) return;
    _initSub = true;
    _resize = game->OnScreenResize().Subscribe([this](const foundation::Unit&) { Apply(); });
    Apply();
}

// The resize callback captures this, so the subscription must not outlive the component.
void ScaleToFitScreen::OnDestroy() { _resize = foundation::ScopedDisposable{}; }

void ScaleToFitScreen::Apply() {
    engine::Camera* camera = cam.Get() ? cam.Get() : engine::Camera::Main();
    engine::Transform* t = target.Get();
    engine::Collider* collider = sizeCollider.Get();
    if (!camera || !t || !collider) return;
    const glm::vec2 pixels = camera->PixelSize();
    glm::vec3 centre = camera->ScreenToWorldPoint({pixels.x * 0.5f, pixels.y * 0.5f, 0.f});
    centre.z = 0.f;
    // Set before the scale, so the target is centred even when CoverOrFitScale returns nothing.
    t->SetPosition(centre);
    const engine::Screen& screen = GetEngine().GetScreen();
    const float h = 2.f * camera->OrthographicSize();
    // The orthographic size is half the view height: 5 on a 1920 x 1080 screen gives h 10 and w
    // about 17.8.
    const float w = screen.Height() > 0 ? h / static_cast<float>(screen.Height()) * static_cast<float>(screen.Width()) : 0.f;
    const glm::vec3 scale = t->LocalScale();
    if (auto s = CoverOrFitScale(ColliderSize(*collider), {scale.x, scale.y}, {w, h}, KeepAspectRatio, ExpandWithAspect))
        t->SetLocalScale(*s);
}

// ---- ScaleToFitScreenAnyCam ----

void ScaleToFitScreenAnyCam::Start() {
    Apply();
    if (Game* game = Game::Instance())
        _resize = game->OnScreenResize().Subscribe([this](const foundation::Unit&) { Apply(); });
}

void ScaleToFitScreenAnyCam::OnDestroy() { _resize = foundation::ScopedDisposable{}; }

void ScaleToFitScreenAnyCam::Apply() {
    engine::Camera* camera = Game::MainCamera();
    engine::Transform* t = target.Get();
    engine::Collider* collider = sizeCollider.Get();
    if (!camera || !t || !collider) return;
    const glm::vec2 pixels = camera->PixelSize();
    // Measuring between two opposite corners at a fixed depth also works for a perspective camera,
    // whose visible area grows with depth.
    const glm::vec3 lo = camera->ScreenToWorldPoint({0.f, 0.f, 10.f});
    const glm::vec3 hi = camera->ScreenToWorldPoint({pixels.x, pixels.y, 10.f});
    ResizeBounds b;
    b.WidthCollider = ColliderSize(*collider).x;
    b.HeightCollider = ColliderSize(*collider).y;
    // The border is added once per axis, not once per side.
    b.WidthWorldNeed = std::abs(hi.x - lo.x) + addBorder;
    b.HeightWorldNeed = std::abs(hi.y - lo.y) + addBorder;
    const glm::vec3 scale = t->LocalScale();
    auto s = CoverOrFitScale({b.WidthCollider, b.HeightCollider}, {scale.x, scale.y},
                             {b.WidthWorldNeed, b.HeightWorldNeed}, KeepAspectRatio, ExpandWithAspect);
    if (!s) return;
    t->SetLocalScale(*s);
    GameLogger::info(fmt::format("ScaleToFit {0} resized, size collider: {1} {2}\n", GetGameObject().Name(),
                                 b.WidthCollider, b.HeightCollider) +
                     fmt::format("sizeTargetWorld: {0} {1}\n", b.WidthWorldNeed, b.HeightWorldNeed) +
                     fmt::format("scaleFactor: ({0}, {1}, {2}), camAspect: {3}", s->x, s->y, s->z,
                                 b.WidthWorldNeed / b.HeightWorldNeed));
}

// ---- FixedScreenScaler ----

void FixedScreenScaler::Awake() {
    engine::GameObject* root = nullptr;
    // Walks up from this object and keeps overwriting root, so the outermost canvas wins over
    // nested ones.
    for (engine::GameObject* go = &GetGameObject(); go; go = go->Parent())
        if (go->GetComponent<engine::ui::Canvas>()) root = go;
    if (root) {
        _canvasRect = dynamic_cast<engine::ui::RectTransform*>(&root->GetTransform());
        _canvasScaler = root->GetComponent<engine::ui::CanvasScaler>();
        if (_canvasScaler) _normalResolution = _canvasScaler->ReferenceResolution();
    }
    CalculateScale(false);
}

void FixedScreenScaler::Update() { CalculateScale(false); }

void FixedScreenScaler::CalculateScale(bool force) {
    engine::ui::RectTransform* canvas = _canvasRect.Get();
    if (!canvas || _normalResolution.y == 0.f) return;
    const glm::vec2 size = canvas->Size();
    const glm::vec2 d = size - _previousSizeDelta;
    // Changes shorter than 1e-5 units are ignored. The stored size moves only when a change is
    // accepted, so slow drift still adds up and gets through. force skips this test, not the one
    // for a missing canvas.
    if (!force && glm::dot(d, d) < 1e-10f) return;
    _previousSizeDelta = size;
    // A canvas 1440 high against a reference of 1080 gives 1.333; a change of width alone leaves
    // the scale as it was.
    _needScale = size.y / _normalResolution.y;
    glm::vec3 scale = GetTransform().LocalScale();
    scale.x = _needScale;
    scale.y = _needScale;
    GetTransform().SetLocalScale(scale);
}

// ---- OrthographicCamScaler ----

void OrthographicCamScaler::Update() {
    auto* own = GetGameObject().GetComponent<engine::Camera>();
    if (own && targetCam) own->SetOrthographicSize(targetCam->OrthographicSize());
}

// ---- RectFitter ----

engine::ui::RectTransform* RectFitter::FitRectTransformScale(engine::ui::RectTransform* target,
                                                             engine::ui::RectTransform* constraints, float border) {
    if (!target || !constraints) return target;
    const glm::vec2 limit = constraints->Size();
    const glm::vec2 size = target->Size();
    // A border as large as the limit or larger is ignored on that axis: limit 100 x 50 with border
    // 60 leaves 40 x 50.
    const float availableW = border < limit.x ? limit.x - border : limit.x;
    const float availableH = border < limit.y ? limit.y - border : limit.y;
    const float rw = size.x != 0.f ? availableW / size.x : 0.f;
    const float rh = size.y != 0.f ? availableH / size.y : 0.f;
    const float s = std::min(rw, rh);
    // z stays 1: a zero z scale makes the transform singular, and every inverse of it
    // (pointer hits, world-to-local) breaks.
    target->SetLocalScale({s, s, 1.f});
    const glm::vec2 pivot = target->Pivot();
    target->SetLocalPosition({size.x * (pivot.x - 0.5f), size.y * (pivot.y - 0.5f), 0.f});
    return target;
}

} // namespace game
