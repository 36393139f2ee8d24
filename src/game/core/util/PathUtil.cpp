/*
 * Builds folder and file paths from a root that the engine's file service gives on each call;
 * nothing is kept between calls. File names pass through SafePath::Resolve, so a refused name
 * comes back as an empty optional that callers must check.
 */
#include "game/core/util/PathUtil.h"

#include <algorithm>

#include "game/core/util/SafePath.h"

namespace game::PathUtil {

namespace {

std::string ForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The name is checked against the root in its native form; backslashes change only afterwards, in
// the joined result.
std::optional<std::string> FileIn(const std::string& folder, std::string_view fileName) {
    auto path = SafePath::Resolve(folder, fileName);
    if (!path) return std::nullopt;
    return ForwardSlashes(*path);
}

} // namespace

std::string GetDocumentFolderPath(const engine::Files& files) { return ForwardSlashes(files.PersistentDataPath()); }

std::optional<std::string> GetDocumentFilePath(const engine::Files& files, std::string_view fileName) {
    return FileIn(files.PersistentDataPath(), fileName);
}

std::string GetTemporaryCacheFolderPath(const engine::Files& files) { return ForwardSlashes(files.TemporaryPath()); }

std::optional<std::string> GetTemporaryCacheFilePath(const engine::Files& files, std::string_view fileName) {
    return FileIn(files.TemporaryPath(), fileName);
}

std::string GetStreamingAssetsPath(const engine::Files& files) { return files.ResourcesPath(); }

std::optional<std::string> GetStreamingAssetsFilePath(const engine::Files& files, std::string_view fileName) {
    // The resources folder keeps its own form, as the resource loader expects it.
    return SafePath::Resolve(files.ResourcesPath(), fileName);
}

// An alias of the cache folder: files kept through it share one namespace with
// GetTemporaryCacheFilePath and can vanish between runs.
std::string GetApplicationPath(const engine::Files& files) { return GetTemporaryCacheFolderPath(files); }

std::optional<std::string> GetApplicationFilePath(const engine::Files& files, std::string_view fileName) {
    return GetTemporaryCacheFilePath(files, fileName);
}

} // namespace game::PathUtil
