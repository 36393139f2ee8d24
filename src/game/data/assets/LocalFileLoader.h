#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"
#include "foundation/http/IHttpClient.h"
#include "foundation/promise/Promise.h"
#include "game/data/assets/ImageCodec.h"

namespace game {

/// Pictures at internet addresses, kept on the device in "img_cache/" under the
/// persistent data directory, one PNG file per address named by its key. Main thread only.
class LocalFileLoader {
public:
    /// A texture that keeps its decoded pixels.
    using Image = std::shared_ptr<const engine::ui::Texture>;

    static constexpr const char* FOLDER = "img_cache";

    LocalFileLoader(engine::Files& files, foundation::IHttpClient& http) : _files(files), _http(http) {}

    /// 32 upper-case hex digits of the MD5 of the text as ASCII (other characters count as "?").
    static std::string CreateMD5(std::string_view text);
    /// Where the cached picture of `address` lives.
    std::string CachePath(const std::string& address) const;

    /// Nothing for a missing or not absolute address or bytes that are no picture; a failed
    /// download rejects with "Error while loading URL " + address. With `useCache` a cached
    /// picture is read instead of downloading, and a downloaded one is written.
    foundation::Promise<Image> GetTexture(const std::string& address, bool useCache);
    /// The picture as a sprite over all of it, pivot at the centre; nothing when there is
    /// no picture or it is 8 x 8 (the size of the placeholder an undecodable picture had).
    foundation::Promise<engine::ui::SpritePtr> GetSprite(const std::string& address, bool useCache);
    /// The picture in the file at `path` as a sprite, pivot at the bottom left, 300 pixels
    /// per unit; already settled, with nothing for a missing, empty or undecodable file.
    foundation::Promise<engine::ui::SpritePtr> LoadSpriteFrom(const std::string& path) const;
    /// Writes the PNG file of the sprite's whole texture at `path`, creating its directory and
    /// replacing an old file. A texture without pixels is logged as a warning, nothing written.
    void SaveSpriteTo(const engine::ui::SpritePtr& sprite, const std::string& path);
    /// A copy of the texture with pixels of its own; null for null.
    static std::shared_ptr<engine::ui::Texture> DuplicateTexture(const Image& texture);
    /// Deletes the file when the path is not blank and the file exists.
    void DeleteFileFrom(const std::string& path);
    /// Downloads the picture; rejects on a network or HTTP error.
    foundation::Promise<Image> LoadURLImage(const std::string& address);

private:
    engine::Files& _files;
    foundation::IHttpClient& _http;
};

} // namespace game
