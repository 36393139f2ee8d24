#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/data/assets/ICatalogSystem.h"

namespace game {

/// Remote content catalogs, the window keys of the initial catalog and download sizes.
/// Main thread only.
class ContentCatalogs {
public:
    using Progress = std::function<void(float fraction)>;

    /// `serverPath`: the content server's base address (from the backend-server answer);
    /// `platform`: the running platform's name ("Android", "IPhonePlayer", ...).
    ContentCatalogs(ICatalogSystem& system, std::string serverPath, std::string platform)
        : _system(system), _serverPath(std::move(serverPath)), _platform(std::move(platform)) {}

    /// The platform folder; throws std::out_of_range for a platform without one.
    static std::string BuildTarget(const std::string& platform);

    /// One after another; the summed progress of all; stops at the first failure.
    foundation::Promise<void> LoadAdditionContentCatalog(const std::vector<std::string>& names, Progress onProgress = {});
    foundation::Promise<void> LoadAdditionContentCatalog(const std::string& name, Progress onProgress, bool isLocal);

    void AddressableInit(std::function<void()> onComplete = {});
    /// The window template key for a window type's short name, or nothing.
    std::optional<std::string> TryGetPathByType(const std::string& typeName) const;
    /// Bytes still to download; -1 on any failure. Never rejects.
    foundation::Promise<std::int64_t> GetDownloadSizeAsync(const std::string& key);

    const std::set<std::string>& AddressableKeys() const { return _addressableKeys; }

private:
    struct ListLoad;
    void LoadNext(std::shared_ptr<ListLoad> load);

    ICatalogSystem& _system;
    std::string _serverPath;
    std::string _platform;
    std::set<std::string> _addressableKeys;
    std::map<std::string, std::string> _addressableWindows;
};

} // namespace game
