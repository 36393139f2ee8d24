#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/static/FileVersionsByGroup.h"
#include "game/data/static/IStaticFileSource.h"

namespace game {

/// The registry of per-group file stores over one file source. The central object owns
/// one for the life of the process; stores are made on first use and kept.
class FileResourcesLoader {
public:
    static constexpr std::string_view CRC_FILE = "files_crc";
    static constexpr std::string_view MODEL_DATA_FILE = "model_data";

    /// `source` outlives the loader.
    explicit FileResourcesLoader(IStaticFileSource& source);

    IStaticFileSource& Source() { return _source; }

    /// The store of a group (groups below 1 are the group-less store 0).
    FileVersionsByGroup& GetGroup(std::int64_t grp);
    FileVersionsByGroup& NoGroup() { return GetGroup(0); }

    /// Group numbers of the registration table "reg_groups"; read once.
    const std::vector<std::int64_t>& AvailableGroups();
    /// True for group 0 and for groups of the registration table; others read group 1's built-ins.
    bool HasResources(std::int64_t grp);

    /// Writes `text` as UTF-8 with a byte-order mark and a final line end. False after a failed
    /// free-space check or a logged write error; never throws.
    bool WriteTextToFile(const std::string& path, std::string_view text);
    /// Replaces the free-space check (default: the file source's). Takes the bytes to write.
    void SetFreeSpaceCheck(std::function<bool(std::uint64_t)> check) { _freeSpaceCheck = std::move(check); }

    /// Numbers of the "grp_N" folders of the persistent data directory.
    std::vector<std::int64_t> GetSavedGroupsNums();
    /// Deletes every "grp_*" folder of the persistent data directory.
    void ClearAllGroups();
    /// Total bytes of the files under "Logs", -1 when it cannot be read.
    std::int64_t GetLogsSize();

    /// Whether a downloaded file name may become a file of the store.
    static bool IsValidFileName(std::string_view name);

private:
    IStaticFileSource& _source;
    std::map<std::int64_t, std::unique_ptr<FileVersionsByGroup>> _groups;
    std::optional<std::vector<std::int64_t>> _availableGroups;
    std::function<bool(std::uint64_t)> _freeSpaceCheck;
};

} // namespace game
