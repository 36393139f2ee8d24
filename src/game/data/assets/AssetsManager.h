#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "foundation/promise/Promise.h"
#include "game/data/assets/AssetsLoader.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}

namespace game {

class AbstractAnimationController;

/// Instances of loaded templates, and the content settings of the backend-server answer.
/// Main thread only.
class AssetsManager {
public:
    static inline std::string PARTS_URL;                ///< "partsurl"
    static inline std::string ResourcesLoadServerPath;  ///< "addressables"
    static inline std::vector<std::string> PreloadCatalogs;
    static inline bool NeedLog = false;

    AssetsManager(engine::Engine& engine, AssetsLoader& loader) : _engine(engine), _loader(loader) {}

    /// `PARTS_URL` directly followed by the relative path.
    static std::string GetGlobalURL(const std::string& relativePath) { return PARTS_URL + relativePath; }

    AssetsLoader& Loader() { return _loader; }

    /// The asset system lists the path among its keys; the map scene loader asks it.
    bool HasAddressable(const std::string& path) const { return _loader.HasAddressable(path); }
    /// The asset system's keys that begin with the prefix (see `AssetsLoader::GetAssetsPath`).
    std::vector<std::string> GetAssetsPath(const std::string& prefix) const { return _loader.GetAssetsPath(prefix); }

    /// An instance of the template under `parent` (a root when none); nothing when the
    /// template cannot be had or the parent was destroyed while it loaded. Never rejects.
    foundation::Promise<engine::Handle<engine::GameObject>> Create(const std::string& path, engine::GameObject* parent,
                                                                   bool needCache);
    /// An instance of the built-in template at `path` under `parent` (a root when none),
    /// made at once; null when the template is missing.
    engine::GameObject* CreateSync(const std::string& path, engine::GameObject* parent);
    /// The picture at `path`; nothing when it cannot be had. Never rejects.
    foundation::Promise<engine::ui::SpritePtr> CreateSprite(const std::string& path, bool needCache);

    using ControllerHandle = engine::Handle<AbstractAnimationController>;

    /// An interface skeleton from the skeleton file at `path` under `parent`, playing
    /// `animation` looping when it has it, its rectangle the skeleton's bounds (scaled into
    /// the parent less a border of 5 with `fit`), on the layer "UI". Nothing on any fault.
    foundation::Promise<ControllerHandle> CreateSpineGraphic(const std::string& path, engine::ui::RectTransform* parent,
                                                             const std::string& animation, bool fit);
    /// A world skeleton from the skeleton file at `path`, at the origin of `parent` when it
    /// is alive. Nothing on any fault.
    foundation::Promise<ControllerHandle> CreateSpineAnimation(const std::string& path, engine::GameObject* parent);
    /// An instance of the template with its animation controller. Nothing on any fault.
    foundation::Promise<ControllerHandle> CreateAnimation(const std::string& path, engine::GameObject* parent);

private:
    engine::Engine& _engine;
    AssetsLoader& _loader;
};

} // namespace game
