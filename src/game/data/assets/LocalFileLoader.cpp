/*
 * Fetches pictures over HTTP, keeps them as PNG files and hands them out as textures or sprites.
 * GetSprite builds on GetTexture, which tries the cache file first and falls back to LoadURLImage,
 * writing the result before it resolves. A missing picture is a null value, while a failed
 * download or cache write is a rejection. LoadSpriteFrom, SaveSpriteTo and DeleteFileFrom work on
 * plain paths and bypass the cache naming. A cached download captures `this`, so the loader has to
 * outlive it.
 */
#include "game/data/assets/LocalFileLoader.h"

#include <stdexcept>

#include "foundation/hash/Md5.h"
#include "foundation/log/LogSink.h"

namespace game {
namespace {

bool IsAbsoluteAddress(const std::string& address) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.rfind(scheme, 0) == 0) {
            auto rest = std::string_view(address).substr(scheme.size());
            return !rest.empty() && rest.front() != '/' && rest.find_first_of(" \t\r\n") == std::string_view::npos;
        }
    }
    return false;
}

} // namespace

std::string LocalFileLoader::CreateMD5(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    // UTF-8 sequences are one character each, and a non-ASCII character counts as "?".
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
        } else if ((c & 0xC0) != 0x80) {
            ascii.push_back('?');
        }
    }
    return foundation::Md5Hex(ascii, foundation::HexCase::Upper);
}

std::string LocalFileLoader::CachePath(const std::string& address) const {
    return _files.PersistentDataPath() + "/" + FOLDER + "/" + CreateMD5(address);
}

foundation::Promise<LocalFileLoader::Image> LocalFileLoader::LoadURLImage(const std::string& address) {
    foundation::Promise<Image> promise;
    foundation::HttpRequest request;
    request.method = "GET";
    request.url = address;
    request.timeoutMs = 0;
    _http.Start(request, [promise, address](foundation::HttpResponse response) mutable {
        // Only a failed delivery rejects. A delivered body that is no picture resolves to null, so
        // callers have to check the value as well.
        if (!response.IsDelivered()) {
            promise.Reject(std::runtime_error("Error while loading URL " + address));
            return;
        }
        auto decoded = ImageCodec::Decode(response.body);
        promise.Resolve(decoded ? ImageCodec::ToTexture(address, std::move(*decoded)) : Image{});
    });
    return promise;
}

foundation::Promise<engine::ui::SpritePtr> LocalFileLoader::GetSprite(const std::string& address, bool useCache) {
    return GetTexture(address, useCache).Then([address](const Image& image) -> engine::ui::SpritePtr {
        if (!image || (image->width == 8 && image->height == 8)) return nullptr;
        return engine::ui::Sprite::Create(address, image);
    });
}

foundation::Promise<engine::ui::SpritePtr> LocalFileLoader::LoadSpriteFrom(const std::string& path) const {
    // Each step passes "nothing" on, so an empty path, a missing file and undecodable bytes all
    // end in the same null sprite. An empty path does not reach the file system.
    auto bytes = path.empty() ? std::nullopt : _files.Read(path);
    auto image = bytes && !bytes->empty() ? ImageCodec::Decode(*bytes) : std::nullopt;
    if (!image) return foundation::Promise<engine::ui::SpritePtr>::Resolved(nullptr);
    auto sprite = engine::ui::Sprite::Create(path, ImageCodec::ToTexture(path, std::move(*image)));
    // Set after Create, to replace the values the new sprite came with.
    sprite->pivot = {0.f, 0.f};
    sprite->pixelsPerUnit = 300.f;
    return foundation::Promise<engine::ui::SpritePtr>::Resolved(sprite);
}

std::shared_ptr<engine::ui::Texture> LocalFileLoader::DuplicateTexture(const Image& texture) {
    return texture ? std::make_shared<engine::ui::Texture>(*texture) : nullptr;
}

void LocalFileLoader::SaveSpriteTo(const engine::ui::SpritePtr& sprite, const std::string& path) {
    // A null sprite, a null texture and a texture without pixels all arrive at the warning below
    // as an empty PNG.
    auto copy = sprite ? DuplicateTexture(sprite->texture) : nullptr;
    const std::string png = copy ? ImageCodec::EncodePng(*copy) : std::string();
    if (png.empty()) {
        foundation::LogSink::Warning("Texture '" + (sprite ? sprite->name : std::string()) + "' convert error");
        return;
    }
    std::string error;
    // A failed write is only logged; the caller gets no sign of it.
    if (!_files.WriteAtomic(path, png, &error))
        foundation::LogSink::Error("[LocalFileLoader] Cannot write " + path + ": " + error);
}

void LocalFileLoader::DeleteFileFrom(const std::string& path) {
    // Catches an empty path as well as one of blanks only. The path is tested, not trimmed.
    if (path.find_first_not_of(" \t\r\n") == std::string::npos) return;
    if (_files.Exists(path)) _files.Remove(path);
}

foundation::Promise<LocalFileLoader::Image> LocalFileLoader::GetTexture(const std::string& address, bool useCache) {
    if (address.empty()) {
        foundation::LogSink::Debug("Url has not been set. Use 'load' funtion to set image url.");
        return foundation::Promise<Image>::Resolved(Image{});
    }
    if (!IsAbsoluteAddress(address)) {
        foundation::LogSink::Debug("Url is not correct.");
        return foundation::Promise<Image>::Resolved(Image{});
    }
    // Without the cache the file is neither read nor written.
    if (!useCache) return LoadURLImage(address);

    std::string path = CachePath(address);
    if (auto bytes = _files.Read(path)) {
        if (auto decoded = ImageCodec::Decode(*bytes)) {
            // Named by the address and not by the file, so a cached texture carries the same name
            // as a downloaded one.
            return foundation::Promise<Image>::Resolved(ImageCodec::ToTexture(address, std::move(*decoded)));
        }
        // A broken file would otherwise hide the picture for ever: download it again.
        foundation::LogSink::Warning("[LocalFileLoader] Unreadable cache file " + path + ", downloading again");
    }
    foundation::Promise<Image> result;
    // `result` is settled by these callbacks and not by the download itself, so whoever waits on
    // it sees the cache file already written.
    LoadURLImage(address)
        .Then([this, path, result](const Image& image) mutable {
            // A null picture leaves no file behind, so the next request downloads again.
            if (image) {
                // The decoded pixels are encoded anew, so a JPEG is kept as a PNG too.
                std::string png = ImageCodec::EncodePng(*image);
                std::string error;
                // A picture that cannot be stored rejects, even though its download succeeded.
                // `error` stays empty when the encoding was what failed.
                if (png.empty() || !_files.WriteAtomic(path, png, &error)) {
                    result.Reject(std::runtime_error("[LocalFileLoader] Cannot write " + path + ": " + error));
                    return;
                }
            }
            result.Resolve(image);
        })
        .Catch([result](std::exception_ptr error) mutable { result.Reject(error); });
    return result;
}

} // namespace game
