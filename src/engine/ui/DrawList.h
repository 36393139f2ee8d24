#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/math/Color.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Canvas;
class Graphic;

/// One corner of a quad. In a graphic's mesh the position is local to its rectangle; in
/// a draw list it is in screen pixels (z the depth in front of the camera, 0 for
/// overlay canvases).
struct UiVertex {
    glm::vec3 position{0.f};
    glm::vec2 uv{0.f};
    foundation::Color color;
};

/// One graphic's quads in a draw list (4 vertices per quad, corners bottom left, top
/// left, top right, bottom right).
struct DrawCommand {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the canvas that sorts it
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    const Texture* texture = nullptr;  // null: plain colour
    const Material* material = nullptr;  // null: the default interface material
    /// Screen pixels; only meaningful with `clipped`.
    Rect clip;
    bool clipped = false;
};

/// Everything the interface draws this frame, back to front. Transient: rebuilt when the
/// interface changes; pointers into it are valid until the next build.
struct DrawList {
    std::vector<UiVertex> vertices;
    std::vector<DrawCommand> commands;
    void Clear() {
        vertices.clear();
        commands.clear();
    }
};

} // namespace engine::ui
