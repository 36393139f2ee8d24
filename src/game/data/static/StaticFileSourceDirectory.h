#pragma once

#include <filesystem>

#include "game/data/static/IStaticFileSource.h"

namespace game {

/// The file source over two directories of this machine: the built-in resources
/// (a resource "a/b" is the file "a/b.json") and the persistent data directory.
class StaticFileSourceDirectory : public IStaticFileSource {
public:
    StaticFileSourceDirectory(std::filesystem::path resourcesDir, std::filesystem::path dataDir);

    std::optional<std::string> ReadResource(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override;
    bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) override;
    bool RemoveFile(const std::string& path, std::string& error) override;
    bool FileExists(const std::string& path) override;
    std::int64_t FileSize(const std::string& path) override;
    bool CreateDirectory(const std::string& path) override;
    std::vector<std::string> ListDirectories(const std::string& path) override;
    bool RemoveDirectory(const std::string& path, std::string& error) override;
    std::int64_t DirectorySize(const std::string& path, bool recursive) override;
    bool HasFreeSpace(std::uint64_t bytes) override;

    const std::filesystem::path& ResourcesDir() const { return _resourcesDir; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

protected:
    /// Relative paths only, and never out of the directory they are relative to.
    static bool IsContained(const std::string& path);

private:
    std::filesystem::path Data(const std::string& path) const;

    std::filesystem::path _resourcesDir;
    std::filesystem::path _dataDir;
};

} // namespace game
