#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Files.h"

/// The device's folders and the paths of files in them, with forward slashes. File
/// names are checked (`SafePath`): a refused one logs an error and gives none.
namespace game::PathUtil {

/// The player's documents: the persistent data directory.
std::string GetDocumentFolderPath(const engine::Files& files);
std::optional<std::string> GetDocumentFilePath(const engine::Files& files, std::string_view fileName);

/// The cache the system may empty between runs.
std::string GetTemporaryCacheFolderPath(const engine::Files& files);
std::optional<std::string> GetTemporaryCacheFilePath(const engine::Files& files, std::string_view fileName);

/// The read-only built-in resources.
std::string GetStreamingAssetsPath(const engine::Files& files);
std::optional<std::string> GetStreamingAssetsFilePath(const engine::Files& files, std::string_view fileName);

/// Where the application may keep files of its own: the temporary cache folder on a phone.
std::string GetApplicationPath(const engine::Files& files);
std::optional<std::string> GetApplicationFilePath(const engine::Files& files, std::string_view fileName);

} // namespace game::PathUtil
