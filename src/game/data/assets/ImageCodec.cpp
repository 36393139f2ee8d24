/*
 * Turns PNG or JPEG bytes into RGBA pixels and pixels back into PNG bytes, with the stb
 * implementation compiled into this translation unit. Decode checks the size caps before it lets
 * stb make pixels, and ToTexture takes over the decoded buffer. Both EncodePng overloads go
 * through one helper, which refuses a buffer that does not fit its dimensions.
 */
#include "game/data/assets/ImageCodec.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Read by stb when it is included, so it must be defined first. Keep it in step with MAX_SIDE:
// raising that alone would still leave larger pictures refused by stb.
#define STBI_MAX_DIMENSIONS 4096
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace game {

std::optional<DecodedImage> ImageCodec::Decode(std::string_view bytes) {
    // The byte cap also keeps the cast to int below from overflowing.
    if (bytes.empty() || bytes.size() > MAX_BYTES) return std::nullopt;
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // The header first: a picture over the caps is refused before its pixels are made.
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return std::nullopt;
    // The last argument forces 4 channels, whatever the file has; `n` still reports the file's own
    // count and must not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!pixels) return std::nullopt;
    DecodedImage image;
    image.width = w;
    image.height = h;
    // Widened before multiplying; the largest picture takes 4096 * 4096 * 4 bytes, or 64 MiB.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

namespace {

std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The size check keeps stb from reading past the buffer: a 2 x 3 picture needs exactly 24
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return {};
    std::string out;
    // Rows are tightly packed, hence the stride of `width * 4`. If stb fails, nothing is appended
    // and the result stays empty.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

} // namespace

std::string ImageCodec::EncodePng(const DecodedImage& image) { return Png(image.width, image.height, image.rgba); }

std::string ImageCodec::EncodePng(const engine::ui::Texture& texture) {
    return Png(texture.width, texture.height, texture.pixels);
}

std::shared_ptr<engine::ui::Texture> ImageCodec::ToTexture(std::string name, DecodedImage image) {
    auto texture = std::make_shared<engine::ui::Texture>();
    texture->name = std::move(name);
    texture->width = image.width;
    texture->height = image.height;
    texture->pixels = std::move(image.rgba);
    return texture;
}

} // namespace game
