#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace game {

/// Where assets come from: the catalog-listed assets or the built-in resources.
/// Completions run from the source's own pumping on the main thread, never inside Load.
class IAssetSource {
public:
    using Progress = std::function<void(float fraction)>;
    /// The asset, or nothing when it cannot be had.
    using Done = std::function<void(std::shared_ptr<void> asset)>;

    virtual ~IAssetSource() = default;
    virtual bool CanLocate(const std::string& path, std::type_index type) const = 0;
    /// Starts a load; the handle to release it with later (0: nothing to release).
    virtual int Load(const std::string& path, std::type_index type, Progress progress, Done done) = 0;
    virtual void Release(int handle) = 0;
    /// The asset at once, or nothing; a source that only loads over frames has nothing.
    virtual std::shared_ptr<void> LoadSync(const std::string& /*path*/, std::type_index /*type*/) { return nullptr; }
    /// The keys of each current locator, locator by locator in their order; a source
    /// without locators (the built-in resources) has none.
    virtual std::vector<std::vector<std::string>> LocatorKeys() const { return {}; }
};

} // namespace game
