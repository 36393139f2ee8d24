/*
 * Hands out one file store per group and does the file work around them: writing text, and
 * listing, checking and clearing the saved "grp_" directories. Stores are made on first request
 * and kept, and so is the list of available groups, which is read through the group-less store.
 * Disk access goes through the file source, held by reference, which must outlive the loader.
 */
#include "game/data/static/FileResourcesLoader.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "foundation/log/LogSink.h"
#include "game/data/static/GroupsProbability.h"

namespace game {

FileResourcesLoader::FileResourcesLoader(IStaticFileSource& source) : _source(source) {}

FileVersionsByGroup& FileResourcesLoader::GetGroup(std::int64_t grp) {
    // Every number below 1 means the group-less store, so -5 and 0 share one entry.
    if (grp < 1) grp = 0;
    if (auto it = _groups.find(grp); it != _groups.end()) return *it->second;
    // Made before it is entered: its constructor may create the group-less store.
    auto store = std::make_unique<FileVersionsByGroup>(*this, grp);
    // The map holds pointers, so a returned reference stays valid when more groups are added.
    return *_groups.emplace(grp, std::move(store)).first->second;
}

const std::vector<std::int64_t>& FileResourcesLoader::AvailableGroups() {
    if (!_availableGroups) {
        // The empty list is set before reading, so a missing or bad table leaves it empty and is
        // not read again on the next call.
        _availableGroups.emplace();
        try {
            if (auto json = NoGroup().LoadJson(GroupsProbability::NAME)) {
                const GroupsProbability table = GroupsProbability::FromJson(*json);
                for (const auto& g : table.Groups()) _availableGroups->push_back(g.Id);
            }
        } catch (const std::exception& e) {
            foundation::LogSink::Error(std::string(FileVersionsByGroup::TAG) + "Bad registration groups\n" + e.what());
        }
    }
    return *_availableGroups;
}

bool FileResourcesLoader::HasResources(std::int64_t grp) {
    if (grp < 1) return true;
    const auto& groups = AvailableGroups();
    return std::find(groups.begin(), groups.end(), grp) != groups.end();
}

bool FileResourcesLoader::WriteTextToFile(const std::string& path, std::string_view text) {
    std::string bytes;
    // The 4 extra bytes are the three of the UTF-8 byte order mark and the final line feed: 10
    // bytes of text make a file of 14.
    bytes.reserve(text.size() + 4);
    bytes += "\xEF\xBB\xBF";
    bytes += text;
    bytes += '\n';
    // A check that has been set replaces the question to the source. Lack of space returns false
    // without a log entry, unlike a failed write.
    const bool enough = _freeSpaceCheck ? _freeSpaceCheck(bytes.size()) : _source.HasFreeSpace(bytes.size());
    if (!enough) return false;
    std::string error;
    if (!_source.WriteFile(path, bytes, error)) {
        foundation::LogSink::Error("[WriteTextToFile] Save file '" + path + "' err: " + error);
        return false;
    }
    return true;
}

std::vector<std::int64_t> FileResourcesLoader::GetSavedGroupsNums() {
    std::vector<std::int64_t> nums;
    for (const auto& name : _source.ListDirectories("")) {
        if (!name.starts_with("grp_") || name.size() == 4) continue;
        std::int64_t n = 0;
        auto r = std::from_chars(name.data() + 4, name.data() + name.size(), n);
        // The whole rest of the name must be a number that fits: "grp_12" gives 12, while
        // "grp_12a" stops before the end and is skipped.
        if (r.ec != std::errc() || r.ptr != name.data() + name.size()) continue;
        foundation::LogSink::Info("Adding group " + std::to_string(n));
        nums.push_back(n);
    }
    // Sorted as numbers, so 2 comes before 10 whatever order the directories were listed in.
    std::sort(nums.begin(), nums.end());
    return nums;
}

void FileResourcesLoader::ClearAllGroups() {
    foundation::LogSink::Info(std::string(FileVersionsByGroup::TAG) + "Clearing all groups.");
    for (const auto& name : _source.ListDirectories("")) {
        // Only the prefix counts here, so "grp_old" is removed too although GetSavedGroupsNums
        // skips it. A failed removal is logged and the loop goes on.
        if (!name.starts_with("grp_")) continue;
        std::string error;
        if (_source.RemoveDirectory(name, error))
            foundation::LogSink::Info(std::string(FileVersionsByGroup::TAG) + "Cleared group " + name + ".");
        else
            foundation::LogSink::Error(std::string(FileVersionsByGroup::TAG) + "Can't clear group " + name + "\n" + error);
    }
}

std::int64_t FileResourcesLoader::GetLogsSize() {
    return _source.DirectorySize("Logs", true);
}

bool FileResourcesLoader::IsValidFileName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    // Dots and slashes are not in the set, so an accepted name cannot lead to another directory or
    // carry an extension.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace game
