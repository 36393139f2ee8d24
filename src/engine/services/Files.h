#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The device's directories and safe file writes. Paths given to the operations are
/// absolute or relative to the working directory; callers join names to a directory
/// with "/". Main thread only.
class Files {
public:
    virtual ~Files() = default;

    /// Survives updates; the player's data lives here. Created when missing.
    virtual std::string PersistentDataPath() const = 0;
    /// Appends PersistentDataPath() + "/" + name to `out`, in the room `out` already has:
    /// for the paths of files written at every save.
    virtual void AppendPersistentPath(std::string_view name, std::string& out) const {
        out += PersistentDataPath();
        out += '/';
        out += name;
    }
    /// May be emptied by the system between runs.
    virtual std::string TemporaryPath() const = 0;
    /// The read-only built-in resources ("assets/").
    virtual std::string ResourcesPath() const = 0;

    /// Writes through a temporary file beside the target, then renames it over the
    /// target: a reader sees the old content or the new, never a part. Creates missing
    /// directories. False (with the reason in `error`) when nothing was replaced. `mode`:
    /// the file's permission bits (0600 keeps a secret to its owner).
    virtual bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                             unsigned mode = 0644) = 0;
    /// Adds `bytes` at the end of the file (created when missing) and waits until they
    /// are on the disk. A failure may leave a part of them behind. False, with the reason
    /// in `error`, on failure. This base form rewrites the whole file.
    virtual bool Append(const std::string& path, std::string_view bytes, std::string* error = nullptr) {
        std::string text = Read(path).value_or(std::string());
        text.append(bytes);
        return WriteAtomic(path, text, error);
    }
    /// Removes the temporaries that writes cut short by a kill left beside their targets
    /// under the persistent data directory; the number removed.
    virtual int RemoveStaleTemporaries() { return 0; }
    /// The whole file, or nothing when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    virtual bool Exists(const std::string& path) const = 0;
    virtual bool Remove(const std::string& path) = 0;
    /// Bytes free for this process on the file system holding the path, or nothing
    /// when it cannot be told.
    virtual std::optional<std::uint64_t> FreeBytes(const std::string& path) const = 0;
};

} // namespace engine
