#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "game/data/assets/IAssetSource.h"

namespace engine {
class Engine;
}

namespace game {

/// The game's own resources: templates (`const engine::Template`, built by the engine and
/// owned by it) and pictures (`const engine::ui::Sprite`, a PNG or JPEG file "<path>.png"
/// or "<path>.jpg" under the resources directory, decoded with the codec's caps). Loads
/// settle at the next tick of the frame pump; anything else is missing. Main thread only.
class BuiltInAssetSource final : public IAssetSource {
public:
    explicit BuiltInAssetSource(engine::Engine& engine) : _engine(engine) {}

    bool CanLocate(const std::string& path, std::type_index type) const override;
    int Load(const std::string& path, std::type_index type, Progress progress, Done done) override;
    void Release(int) override {}
    std::shared_ptr<void> LoadSync(const std::string& path, std::type_index type) override;

private:
    engine::Engine& _engine;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace game
