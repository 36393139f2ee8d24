#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace game {

/// Decoded pixels, 8-bit RGBA, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// PNG and JPEG through stb, with caps so a hostile file cannot exhaust memory.
class ImageCodec {
public:
    static constexpr std::size_t MAX_BYTES = 16 * 1024 * 1024;
    static constexpr int MAX_SIDE = 4096;

    /// Nothing when the bytes are not a picture or exceed the caps.
    static std::optional<DecodedImage> Decode(std::string_view bytes);
    /// The PNG file of the image; empty when it cannot be encoded.
    static std::string EncodePng(const DecodedImage& image);
    /// The PNG file of the texture's pixels; empty when it keeps none.
    static std::string EncodePng(const engine::ui::Texture& texture);
    /// A texture that keeps the decoded pixels.
    static std::shared_ptr<engine::ui::Texture> ToTexture(std::string name, DecodedImage image);
};

} // namespace game
