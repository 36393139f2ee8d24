#pragma once

#include "engine/services/Files.h"

namespace engine {

struct FilesDef {
    std::string persistentDataPath;  // empty: "<system temp>/game-client-<pid>"
    std::string temporaryPath;       // empty: "<persistent>/tmp"
    std::string resourcesPath;       // empty: the source tree's assets
};

/// Files on this machine's file system (POSIX): rename for atomic replacement, statvfs
/// for the free space.
class FilesHeadless : public Files {
public:
    explicit FilesHeadless(FilesDef def = {});

    std::string PersistentDataPath() const override;
    void AppendPersistentPath(std::string_view name, std::string& out) const override;
    std::string TemporaryPath() const override;
    std::string ResourcesPath() const override { return _def.resourcesPath; }
    bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     unsigned mode = 0644) override;
    bool Append(const std::string& path, std::string_view bytes, std::string* error = nullptr) override;
    /// The temporaries of processes no longer running ("<name>.tmp<pid>_<n>").
    int RemoveStaleTemporaries() override;
    std::optional<std::string> Read(const std::string& path) const override;
    bool Exists(const std::string& path) const override;
    bool Remove(const std::string& path) override;
    std::optional<std::uint64_t> FreeBytes(const std::string& path) const override;

private:
    /// Creates the directory `path` lies in when it is missing; the reason when that
    /// fails, else empty.
    std::string MakeParent(const std::string& path);

    FilesDef _def;
    std::string _parent;  // room for the directory of the file being written
    std::string _temp;    // room for the name of the temporary beside it
};

} // namespace engine
