#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Geometry.h"

namespace engine::ui {

/// A picture a renderer can bind; sizes in pixels. A texture decoded from a file also keeps
/// its pixels, so that it can be copied and saved again.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    /// 8-bit RGBA, rows from the top; empty when only the renderer holds the pixels.
    std::vector<std::uint8_t> pixels;

    bool HasPixels() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

/// A region of a texture drawn as one picture.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    /// Pixels in the texture, from its bottom left.
    Rect rect;
    /// Fraction of the rect.
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.f;
    /// Nine-slice borders in pixels: left, bottom, right, top.
    glm::vec4 border{0.f};

    /// Texture coordinates of the rect (0..1); the whole texture when there is none.
    Rect UvRect() const {
        if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
        return {rect.x / texture->width, rect.y / texture->height, rect.width / texture->width,
                rect.height / texture->height};
    }

    /// A sprite over the whole texture.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<const Texture> texture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->rect = {0, 0, static_cast<float>(texture ? texture->width : 0),
                        static_cast<float>(texture ? texture->height : 0)};
        sprite->texture = std::move(texture);
        return sprite;
    }

    /// A sprite over a whole texture of that size.
    static std::shared_ptr<const Sprite> Create(std::string name, int width, int height, glm::vec4 border = glm::vec4(0.f)) {
        auto texture = std::make_shared<Texture>(Texture{name, width, height, {}});
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->texture = std::move(texture);
        sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        sprite->border = border;
        return sprite;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine::ui
