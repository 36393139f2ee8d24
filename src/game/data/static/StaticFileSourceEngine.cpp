/*
 * Sends resource reads and single-file operations to the engine's file service, while the base
 * class supplies the two root directories and the containment check. The overrides replace the
 * base versions completely, so each checks its path again before joining it to a root. Calls not
 * overridden still work on the same directories through the base class.
 */
#include "game/data/static/StaticFileSourceEngine.h"

namespace game {

// The base keeps the two directories as given at construction and does not ask the service for
// them again.
StaticFileSourceEngine::StaticFileSourceEngine(engine::Files& files)
    : StaticFileSourceDirectory(files.ResourcesPath(), files.PersistentDataPath()), _files(files) {}

std::optional<std::string> StaticFileSourceEngine::ReadResource(const std::string& path) {
    if (!IsContained(path)) return std::nullopt;
    return _files.Read((ResourcesDir() / (path + ".json")).string());
}

std::optional<std::string> StaticFileSourceEngine::ReadFile(const std::string& path, std::string& error) {
    if (!IsContained(path)) {
        error = "path outside the data directory: " + path;
        return std::nullopt;
    }
    const std::string full = (DataDir() / path).string();
    // Existence is asked first so that an absent file returns nullopt with `error` untouched,
    // while a failed read of an existing one sets it.
    if (!_files.Exists(full)) return std::nullopt;
    auto bytes = _files.Read(full);
    if (!bytes) error = "cannot read " + full;
    return bytes;
}

bool StaticFileSourceEngine::WriteFile(const std::string& path, std::string_view bytes, std::string& error) {
    if (!IsContained(path) || path.empty()) {
        error = "path outside the data directory: " + path;
        return false;
    }
    // The service fills `error` itself through the pointer.
    return _files.WriteAtomic((DataDir() / path).string(), bytes, &error);
}

bool StaticFileSourceEngine::RemoveFile(const std::string& path, std::string& error) {
    if (!IsContained(path) || path.empty()) {
        error = "path outside the data directory: " + path;
        return false;
    }
    if (!_files.Remove((DataDir() / path).string())) {
        // The service reports only success or failure here, so the message can name just the path.
        error = "cannot remove " + path;
        return false;
    }
    return true;
}

bool StaticFileSourceEngine::FileExists(const std::string& path) {
    return IsContained(path) && _files.Exists((DataDir() / path).string());
}

bool StaticFileSourceEngine::HasFreeSpace(std::uint64_t bytes) {
    // The result is optional: empty means unknown, which counts as enough space.
    auto free = _files.FreeBytes(DataDir().string());
    // An unknown free space does not block a write; the write itself reports a full disk.
    return !free || *free >= bytes;
}

} // namespace game
