#include "game/data/assets/BuiltInAssetSource.h"

#include "engine/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "foundation/reactive/FramePump.h"
#include "game/core/util/SafePath.h"
#include "game/data/assets/ImageCodec.h"

namespace game {

namespace {

std::shared_ptr<void> LoadPicture(engine::Engine& engine, const std::string& path) {
    // Item icon paths come from downloadable data: only plain names under the resources.
    if (!SafePath::IsSafeRelativeName(path)) return nullptr;
    const std::string base = engine.GetFiles().ResourcesPath() + "/" + path;
    for (const char* ext : {".png", ".jpg"}) {
        std::optional<std::string> bytes = engine.GetFiles().Read(base + ext);
        if (!bytes) continue;
        std::optional<DecodedImage> image = ImageCodec::Decode(*bytes);
        if (!image) return nullptr;
        const std::size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        std::shared_ptr<const engine::ui::Sprite> sprite =
            engine::ui::Sprite::Create(name, ImageCodec::ToTexture(name, std::move(*image)));
        return std::const_pointer_cast<engine::ui::Sprite>(sprite);
    }
    return nullptr;
}

} // namespace

bool BuiltInAssetSource::CanLocate(const std::string&, std::type_index) const { return false; }

std::shared_ptr<void> BuiltInAssetSource::LoadSync(const std::string& path, std::type_index type) {
    if (type == typeid(const engine::Template)) {
        const engine::Template* t = _engine.LoadTemplate(path);
        // The engine owns its templates: shared without ownership.
        return t ? std::shared_ptr<void>(std::shared_ptr<void>{}, const_cast<engine::Template*>(t)) : nullptr;
    }
    if (type == typeid(const engine::ui::Sprite)) return LoadPicture(_engine, path);
    return nullptr;
}

int BuiltInAssetSource::Load(const std::string& path, std::type_index type, Progress, Done done) {
    std::weak_ptr<int> alive = _alive;
    foundation::FramePump::Default().Post([this, alive, path, type, done = std::move(done)] {
        if (!done) return;
        done(alive.expired() ? nullptr : LoadSync(path, type));
    });
    return 0;
}

} // namespace game
