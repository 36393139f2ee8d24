/*
 * Reads templates, pictures, materials and skeletons, choosing the reader by the requested type.
 * LoadSync does the work, and Load posts the same call to the frame pump and hands the result to
 * the callback. Unknown types, missing files and data that cannot be read all give null.
 */
#include "game/data/assets/BuiltInAssetSource.h"

#include "engine/Engine.h"
#include "engine/animation/SkeletonDataAsset.h"
#include "engine/ui/Material.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "foundation/fields/Json.h"
#include "foundation/reactive/FramePump.h"
#include "game/core/util/SafePath.h"
#include "game/data/assets/ImageCodec.h"

namespace game {

namespace {

std::shared_ptr<void> LoadPicture(engine::Engine& engine, const std::string& path) {
    // Item icon paths come from downloadable data: only plain names under the resources.
    if (!SafePath::IsSafeRelativeName(path)) return nullptr;
    const std::string base = engine.GetFiles().ResourcesPath() + "/" + path;
    // The PNG is tried first, and the JPEG only when the PNG cannot be read. A PNG that is there
    // but fails to decode ends the search with null.
    for (const char* ext : {".png", ".jpg"}) {
        std::optional<std::string> bytes = engine.GetFiles().Read(base + ext);
        if (!bytes) continue;
        std::optional<DecodedImage> image = ImageCodec::Decode(*bytes);
        if (!image) return nullptr;
        // The sprite is named after the last path segment: "icons/items/sword" becomes "sword".
        const std::size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        std::shared_ptr<const engine::ui::Sprite> sprite =
            engine::ui::Sprite::Create(name, ImageCodec::ToTexture(name, std::move(*image)));
        // A shared_ptr<void> cannot be made from a pointer to const, so const is cast away here;
        // the loader's typed call puts it back.
        return std::const_pointer_cast<engine::ui::Sprite>(sprite);
    }
    return nullptr;
}

// A material file: {"name", "shader", "floats": {key: number}, "colors": {key: [r, g, b, a]}}.
std::shared_ptr<void> LoadMaterial(engine::Engine& engine, const std::string& path) {
    if (!SafePath::IsSafeRelativeName(path)) return nullptr;
    std::optional<std::string> text = engine.GetFiles().Read(engine.GetFiles().ResourcesPath() + "/" + path + ".json");
    if (!text) return nullptr;
    std::optional<foundation::fields::Json> json = foundation::fields::ParseJson(*text);
    if (!json || !json->is_object()) return nullptr;
    // Wrongly typed fields do not fail the load: a missing shader gives an empty shader name, a
    // missing name falls back to the path.
    const auto shader = json->find("shader");
    auto material = std::make_shared<engine::ui::Material>(
        shader != json->end() && shader->is_string() ? shader->get<std::string>() : std::string());
    const auto name = json->find("name");
    material->SetName(name != json->end() && name->is_string() ? name->get<std::string>() : path);
    if (const auto floats = json->find("floats"); floats != json->end() && floats->is_object())
        for (const auto& [key, value] : floats->items())
            if (value.is_number()) material->SetFloat(key, value.get<float>());
    if (const auto colors = json->find("colors"); colors != json->end() && colors->is_object())
        for (const auto& [key, value] : colors->items()) {
            // Only exactly four entries make a colour: [1, 0.5, 0] is skipped, while [1, "x", 0,
            // 1] becomes (1, 0, 0, 1).
            if (!value.is_array() || value.size() != 4) continue;
            glm::vec4 c(0.f);
            for (int i = 0; i < 4; ++i) c[i] = value[i].is_number() ? value[i].get<float>() : 0.f;
            material->SetVector(key, c);
        }
    return material;
}

} // namespace

bool BuiltInAssetSource::CanLocate(const std::string&, std::type_index) const { return false; }

std::shared_ptr<void> BuiltInAssetSource::LoadSync(const std::string& path, std::type_index type) {
    // typeid ignores a top-level const, so requests with and without it match the same branch.
    if (type == typeid(const engine::Template)) {
        // The result compares as non-null but keeps nothing alive; it is valid only as long as the
        // engine keeps the template.
        const engine::Template* t = _engine.LoadTemplate(path);
        // The engine owns its templates: shared without ownership.
        return t ? std::shared_ptr<void>(std::shared_ptr<void>{}, const_cast<engine::Template*>(t)) : nullptr;
    }
    if (type == typeid(const engine::ui::Sprite)) return LoadPicture(_engine, path);
    if (type == typeid(engine::ui::Material)) return LoadMaterial(_engine, path);
    if (type == typeid(engine::SkeletonDataAsset))
        return SafePath::IsSafeRelativeName(path) ? engine::SkeletonDataAsset::Load(_engine, path) : nullptr;
    return nullptr;
}

// Returns 0, meaning no handle, and reports no progress of its own. If this source is gone when
// the posted task runs, the callback still gets null, so the waiting load can settle.
int BuiltInAssetSource::Load(const std::string& path, std::type_index type, Progress, Done done) {
    std::weak_ptr<int> alive = _alive;
    foundation::FramePump::Default().Post([this, alive, path, type, done = std::move(done)] {
        if (!done) return;
        done(alive.expired() ? nullptr : LoadSync(path, type));
    });
    return 0;
}

} // namespace game
