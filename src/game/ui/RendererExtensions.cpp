/*
 * Tests interface rectangles against the screen and against each other. Visibility tests turn
 * world corners into screen points with ToScreen and look for one inside the bounds; overlap tests
 * stay in world space and build upright rectangles with CentredRect. The corner array and the
 * screen rectangle are static, so calls share them, and the latter is kept until
 * ResetScreenBounds.
 */
#include "game/ui/RendererExtensions.h"

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/services/Screen.h"
#include "game/core/Game.h"

namespace game {

engine::ui::Rect RendererExtensions::ScreenBounds() {
    if (!_hasScreenBounds) {
        engine::Engine* engine = engine::Engine::Current();
        const float w = engine ? static_cast<float>(engine->GetScreen().Width()) : 0.f;
        const float h = engine ? static_cast<float>(engine->GetScreen().Height()) : 0.f;
        screenBounds = {0.f, 0.f, w, h};
        // Without an engine the empty rectangle is not kept, so a later call measures again.
        _hasScreenBounds = engine != nullptr;
    }
    return screenBounds;
}

glm::vec3 RendererExtensions::ToScreen(const glm::vec3& world) {
    // Without a main camera the world is the screen, as for overlay canvases.
    if (engine::Camera* camera = Game::MainCamera()) return camera->WorldToScreenPoint(world);
    return world;
}

bool RendererExtensions::IsVisible(const engine::ui::RectTransform& rect) {
    if (!rect.Parent()) return false;
    const engine::ui::Rect bounds = ScreenBounds();
    objectCorners = rect.GetWorldCorners();
    for (const glm::vec3& corner : objectCorners) {
        const glm::vec3 p = ToScreen(corner);
        if (bounds.Contains(glm::vec2(p.x, p.y))) return true;
    }
    return false;
}

bool RendererExtensions::IsVisibleIn(const engine::ui::RectTransform& rect, const engine::ui::RectTransform& checkTransform) {
    if (!rect.Parent()) return false;
    // Must come before the corners of rect are read: ToScreenSpaceRect fills the same
    // objectCorners array and would overwrite them.
    const engine::ui::Rect bounds = ToScreenSpaceRect(checkTransform);
    objectCorners = rect.GetWorldCorners();
    for (const glm::vec3& corner : objectCorners) {
        const glm::vec3 p = ToScreen(corner);
        if (bounds.Contains(glm::vec2(p.x, p.y))) return true;
    }
    return false;
}

engine::ui::Rect RendererExtensions::ToScreenSpaceRect(const engine::ui::RectTransform& rect) {
    objectCorners = rect.GetWorldCorners();
    // Corners 0 and 2 serve as the low and high ends, which is enough for an upright rectangle.
    const glm::vec3 lo = ToScreen(objectCorners[0]);
    const glm::vec3 hi = ToScreen(objectCorners[2]);
    return engine::ui::Rect::MinMax(glm::vec2(lo.x, lo.y), glm::vec2(hi.x, hi.y));
}

engine::ui::Rect RendererExtensions::CentredRect(const engine::ui::RectTransform& rect, glm::vec2 size) {
    return CentredRect(rect.Position(), rect.LossyScale(), size, rect.Pivot());
}

engine::ui::Rect RendererExtensions::CentredRect(const glm::vec3& position, const glm::vec3& scale, glm::vec2 size,
                                                 glm::vec2 pivot) {
    // With position 100, size 50 and scale 2 on one axis, the world size is 100; pivot 0 gives the
    // centre 150 and the start 100, pivot 1 the centre 50 and the start 0. A negative scale gives
    // a negative size.
    const glm::vec2 worldSize(size.x * scale.x, size.y * scale.y);
    // The position is the pivot; the rectangle is centred on its middle, whatever the pivot.
    const glm::vec2 centre(position.x + (0.5f - pivot.x) * worldSize.x, position.y + (0.5f - pivot.y) * worldSize.y);
    return {centre.x - worldSize.x * 0.5f, centre.y - worldSize.y * 0.5f, worldSize.x, worldSize.y};
}

engine::ui::Rect RendererExtensions::WorldRect2(const engine::ui::RectTransform& rect) {
    return CentredRect(rect, rect.Size());
}

engine::ui::Rect RendererExtensions::WorldRect(const engine::ui::RectTransform& rect) {
    return CentredRect(rect, rect.SizeDelta());
}

bool RendererExtensions::Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b) {
    return WorldRect2(a).Overlaps(WorldRect2(b));
}

bool RendererExtensions::Overlaps(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b,
                                  bool allowInverse) {
    engine::ui::Rect ra = WorldRect2(a);
    engine::ui::Rect rb = WorldRect2(b);
    // A mirrored rectangle starts at its far edge: x 100 with width -50 becomes x 50 with width
    // 50, the same area with a positive size.
    if (allowInverse) {
        for (engine::ui::Rect* r : {&ra, &rb}) {
            if (r->width < 0) {
                r->x += r->width;
                r->width = -r->width;
            }
            if (r->height < 0) {
                r->y += r->height;
                r->height = -r->height;
            }
        }
    }
    return ra.Overlaps(rb);
}

} // namespace game
