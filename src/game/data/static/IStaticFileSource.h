#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What the static-data store needs of the device: the read-only built-in resources and
/// the persistent data directory. Every path is relative: resources are addressed without
/// extension ("Static/grp_1/units"), persistent files from the data directory
/// ("grp_1/units.json"). Main thread only.
class IStaticFileSource {
public:
    virtual ~IStaticFileSource() = default;

    /// The built-in text resource, or nothing when there is none.
    virtual std::optional<std::string> ReadResource(const std::string& path) = 0;

    /// The bytes of a persistent file, or nothing when it does not exist.
    /// Fills `error` and returns nothing when it exists but cannot be read.
    virtual std::optional<std::string> ReadFile(const std::string& path, std::string& error) = 0;
    /// Replaces the file as a whole (a reader never sees half of it); false with `error` on failure.
    virtual bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) = 0;
    virtual bool RemoveFile(const std::string& path, std::string& error) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    /// Bytes of the file, -1 when it cannot be read.
    virtual std::int64_t FileSize(const std::string& path) = 0;

    virtual bool CreateDirectory(const std::string& path) = 0;
    /// Names of the directories directly inside `path` ("" is the data directory itself).
    virtual std::vector<std::string> ListDirectories(const std::string& path) = 0;
    virtual bool RemoveDirectory(const std::string& path, std::string& error) = 0;
    /// Total bytes of the files inside `path`, -1 when it cannot be read.
    virtual std::int64_t DirectorySize(const std::string& path, bool recursive) = 0;

    /// Whether `bytes` more fit on the device; writes of the store ask first.
    virtual bool HasFreeSpace(std::uint64_t bytes) = 0;
};

} // namespace game
