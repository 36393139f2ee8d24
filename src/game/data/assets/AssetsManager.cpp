#include "game/data/assets/AssetsManager.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "foundation/log/LogSink.h"

namespace game {

foundation::Promise<engine::Handle<engine::GameObject>> AssetsManager::Create(const std::string& path,
                                                                              engine::GameObject* parent,
                                                                              bool needCache) {
    using Result = engine::Handle<engine::GameObject>;
    bool hadParent = parent != nullptr;
    Result parentHandle(parent);
    if (path.empty()) {
        foundation::LogSink::Error(fmt::format("[ERROR] path null: {0} loader null: {1}", "True", "False"));
        return foundation::Promise<Result>::Resolved(Result{});
    }
    auto load = needCache ? _loader.LoadAndCache<const engine::Template>(path)
                          : _loader.Load<const engine::Template>(path);
    return load.Then([this, hadParent, parentHandle](const std::shared_ptr<const engine::Template>& original) {
        if (!original) return Result{};
        // The parent may have gone while the template loaded.
        if (hadParent && !parentHandle.IsValid()) return Result{};
        return Result(_engine.Instantiate(*original, hadParent ? parentHandle.Get() : nullptr));
    });
}

foundation::Promise<engine::ui::SpritePtr> AssetsManager::CreateSprite(const std::string& path, bool needCache) {
    if (path.empty()) return foundation::Promise<engine::ui::SpritePtr>::Resolved(nullptr);
    auto load = needCache ? _loader.LoadAndCache<const engine::ui::Sprite>(path)
                          : _loader.Load<const engine::ui::Sprite>(path);
    return load.Then([](const std::shared_ptr<const engine::ui::Sprite>& sprite) { return engine::ui::SpritePtr(sprite); });
}

} // namespace game
