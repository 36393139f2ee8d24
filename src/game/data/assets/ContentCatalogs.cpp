/*
 * Loads content catalogs by address and indexes the window keys of the initial one. A list load
 * keeps its state in a shared ListLoad, and LoadNext starts a following name only from the success
 * of the one before. A single load turns the callbacks of ICatalogSystem into a promise.
 * TryGetPathByType reads the map that the completion of AddressableInit fills, so it finds nothing
 * before then. List loads and AddressableInit capture `this`, so the object has to outlive them.
 */
#include "game/data/assets/ContentCatalogs.h"

#include <fmt/format.h>
#include <stdexcept>

#include "foundation/log/LogSink.h"

namespace game {

// State of one list load, kept alive by the callbacks that hold it. `next` is the index of the
// first name not yet started, and `progress` holds the last fraction reported under a name.
struct ContentCatalogs::ListLoad {
    std::vector<std::string> names;
    std::size_t next = 0;
    std::map<std::string, float> progress;
    ContentCatalogs::Progress onProgress;
    foundation::Promise<void> result;
};

std::string ContentCatalogs::BuildTarget(const std::string& platform) {
    // Names are matched exactly, case included; the Windows editor shares the Android folder.
    if (platform == "Android" || platform == "WindowsEditor") return "Android";
    if (platform == "IPhonePlayer") return "iOS";
    if (platform == "WebGLPlayer") return "WebGL";
    if (platform == "WSAPlayerX86" || platform == "WSAPlayerX64" || platform == "WSAPlayerARM") return "WSAPlayer";
    throw std::out_of_range(fmt::format("Неизвестная платформа для адрессаблов: {0}", platform));
}

foundation::Promise<void> ContentCatalogs::LoadAdditionContentCatalog(const std::vector<std::string>& names,
                                                                      Progress onProgress) {
    auto load = std::make_shared<ListLoad>();
    load->names = names;
    load->onProgress = std::move(onProgress);
    auto result = load->result;
    // An empty list resolves at once and reports no progress.
    if (names.empty()) {
        result.Resolve();
        return result;
    }
    LoadNext(load);
    return result;
}

void ContentCatalogs::LoadNext(std::shared_ptr<ListLoad> load) {
    if (load->next >= load->names.size()) {
        load->result.Resolve();
        return;
    }
    // The index moves on before the load starts, so its completion picks up the following name.
    std::string name = load->names[load->next++];
    float count = static_cast<float>(load->names.size());
    // With 4 names, the first at 1 and the second at 0.5, the sum is 1/4 + 0.5/4 = 0.375.
    auto report = [load, name, count](float value) {
        // The reported value is kept from the first report on, so the sum reaches 1.
        load->progress[name] = value;
        if (!load->onProgress) return;
        float sum = 0.f;
        for (const auto& [n, v] : load->progress) sum += v / count;
        load->onProgress(sum);
    };
    // Only success leads to the next name; a failure rejects the whole list and the remaining
    // names are not started.
    LoadAdditionContentCatalog(name, report, false)
        .Then([this, load] { LoadNext(load); })
        .Catch([load](std::exception_ptr error) { load->result.Reject(error); });
}

foundation::Promise<void> ContentCatalogs::LoadAdditionContentCatalog(const std::string& name, Progress onProgress,
                                                                      bool isLocal) {
    foundation::LogSink::Info("Start load catalog : " + name);
    foundation::Promise<void> promise;
    std::string address;
    // BuildTarget throws for a platform without a folder; the caller gets that as a rejection. A
    // local load does not consult the platform.
    try {
        address = isLocal ? _system.BuiltInCatalogFolder() + "/" + name
                          : _serverPath + "/" + BuildTarget(_platform) + "/" + name;
    } catch (...) {
        promise.Reject(std::current_exception());
        return promise;
    }
    _system.LoadCatalog(
        address, [onProgress](float f) { if (onProgress) onProgress(f); },
        [promise, address, onProgress](const std::string& error) mutable {
            // Sent on failure too, so a fraction of 1 does not mean the catalog was loaded.
            if (onProgress) onProgress(1.f);
            if (!error.empty()) {
                foundation::LogSink::Error(fmt::format("Error catalog loading: {0} (ex: {1})", address, error));
                promise.Reject(std::runtime_error(error));
                return;
            }
            foundation::LogSink::Info("Catalog loaded : " + address);
            promise.Resolve();
        });
    return promise;
}

void ContentCatalogs::AddressableInit(std::function<void()> onComplete) {
    _system.Initialize([this, onComplete = std::move(onComplete)](const std::vector<std::string>& keys) {
        _addressableKeys = std::set<std::string>(keys.begin(), keys.end());
        for (const auto& key : keys) {
            // The last path segment is the index name: "ui/ShopWindow" is stored under
            // "ShopWindow". Without a slash the whole key is used.
            auto slash = key.rfind('/');
            std::string segment = slash == std::string::npos ? key : key.substr(slash + 1);
            if (segment.find("Screen") != std::string::npos || segment.find("Window") != std::string::npos) {
                // When two keys end in the same segment, the later one wins.
                _addressableWindows[segment] = key;
            }
        }
        if (onComplete) onComplete();
    });
}

std::optional<std::string> ContentCatalogs::TryGetPathByType(const std::string& typeName) const {
    // Drops the namespaces: "game::ShopWindow" is looked up as "ShopWindow".
    auto colon = typeName.rfind("::");
    std::string shortName = colon == std::string::npos ? typeName : typeName.substr(colon + 2);
    auto it = _addressableWindows.find(shortName);
    if (it == _addressableWindows.end()) return std::nullopt;
    return it->second;
}

foundation::Promise<std::int64_t> ContentCatalogs::GetDownloadSizeAsync(const std::string& key) {
    foundation::Promise<std::int64_t> promise;
    // A failed query becomes -1, which keeps 0 free to mean that nothing is left to download.
    _system.GetDownloadSize(key, [promise](bool ok, std::int64_t bytes) mutable { promise.Resolve(ok ? bytes : -1); });
    return promise;
}

} // namespace game
