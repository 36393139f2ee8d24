#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// The catalog side of the addressable asset system. Completions run from the system's
/// own pumping on the main thread, never inside the call that starts them.
class ICatalogSystem {
public:
    virtual ~ICatalogSystem() = default;
    /// Loads the catalog at `address`; `done` with an empty error on success.
    virtual void LoadCatalog(const std::string& address, std::function<void(float fraction)> progress,
                             std::function<void(const std::string& error)> done) = 0;
    virtual std::string BuiltInCatalogFolder() const = 0;
    /// Starts the system; `done` with the initial catalog's keys.
    virtual void Initialize(std::function<void(const std::vector<std::string>& keys)> done) = 0;
    /// Bytes still to download for the key; `ok` false when the query failed.
    virtual void GetDownloadSize(const std::string& key, std::function<void(bool ok, std::int64_t bytes)> done) = 0;
};

} // namespace game
