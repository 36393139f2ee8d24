/*
 * Keeps string secrets in a map and mirrors them to one owner-only JSON file. Construction builds
 * the path and loads the map; lookups then read the map alone, and a change to it rewrites the
 * whole file through `Write`. An empty `_path` means memory only, and `_keepFile` stops writing
 * when a damaged file could not be copied.
 */
#include "engine/services/SecretStoreHeadless.h"

#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "foundation/log/LogSink.h"

namespace engine {

namespace {
constexpr unsigned SECRET_FILE_MODE = 0600;  // owner only: these are credentials
}

SecretStoreHeadless::SecretStoreHeadless(Files* files, std::string fileName)
    : _files(files), _fileName(std::move(fileName)) {
    if (_files && !_fileName.empty()) _path = _files->PersistentDataPath() + "/" + _fileName;
    Load();
}

void SecretStoreHeadless::Load() {
    if (!_files || _path.empty()) return;
    std::optional<std::string> text = _files->Read(_path);
    if (!text) return;
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    // Text that does not parse gives a discarded value, which is not an object either, so this one
    // test covers both cases.
    if (!parsed.is_object()) {
        std::string error;
        // The copy gets the same owner-only mode, as it may hold the same secrets.
        if (!_files->WriteAtomic(_path + ".bad", *text, &error, SECRET_FILE_MODE)) {
            // Its only copy: kept, and not written over in this run.
            foundation::LogSink::Write(foundation::LogLevel::Error,
                                       "[SecretStore] unreadable store kept, its copy failed: " + error);
            _keepFile = true;
            return;
        }
        foundation::LogSink::Write(foundation::LogLevel::Warning, "[SecretStore] unreadable store set aside");
        // Comes after the copy has succeeded; the other order could lose the only text.
        _files->Remove(_path);
        return;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        if (it.value().is_string()) _values[it.key()] = it.value().get<std::string>();
}

bool SecretStoreHeadless::Write() {
    // With no file to write, the map is the whole store, so this counts as success.
    if (!_files || _path.empty()) return true;
    if (_keepFile) {
        foundation::LogSink::Write(foundation::LogLevel::Error, "[SecretStore] cannot store: an unreadable store is kept");
        return false;
    }
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : _values) out[key] = value;
    std::string error;
    if (_files->WriteAtomic(_path, out.dump(), &error, SECRET_FILE_MODE)) return true;
    foundation::LogSink::Write(foundation::LogLevel::Error, "[SecretStore] cannot store: " + error);
    return false;
}

std::optional<std::string> SecretStoreHeadless::Get(std::string_view key) const {
    auto it = _values.find(key);
    // A stored empty string is returned as a value; only a missing key gives nothing.
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool SecretStoreHeadless::Set(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) return true;
    _values.insert_or_assign(std::string(key), std::string(value));
    return Write();
}

bool SecretStoreHeadless::Remove(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return true;
    _values.erase(it);
    return Write();
}

} // namespace engine
