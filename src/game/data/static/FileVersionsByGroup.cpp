/*
 * Chooses, for a named file, between a group's built-in copy and its downloaded copy by comparing
 * two version maps read at construction. Typed reads go through `Load`, which applies the choice
 * and falls back to the built-in copy when the downloaded one is bad. `SaveFileWithVersion` writes
 * content first and the downloaded version map second. The map in memory decides what later loads
 * pick, so code that changes it also saves it or restores it.
 */
#include "game/data/static/FileVersionsByGroup.h"

#include <exception>
#include <stdexcept>

#include "foundation/log/LogSink.h"
#include "game/data/static/FileResourcesLoader.h"

namespace game {

namespace {

std::string Tagged(std::string_view text) {
    std::string line(FileVersionsByGroup::TAG);
    line += text;
    return line;
}

} // namespace

// Any group below 1 becomes 0. Building the resource path for a group above 1 calls
// `HasResources`, so the loader must already be able to answer that here.
FileVersionsByGroup::FileVersionsByGroup(FileResourcesLoader& loader, std::int64_t group)
    : _loader(loader), _group(group < 1 ? 0 : group) {
    const std::string crc(FileResourcesLoader::CRC_FILE);
    if (auto json = LoadJsonFromResources(crc)) {
        try {
            _resourceVersions = FileVersionMap::FromJson(*json);
        } catch (const std::exception& e) {
            // Only a wrong shape lands here, since text that fails to parse is logged inside
            // `LoadJsonFromResources`. The map then stays empty and every built-in version reads
            // as 0.
            foundation::LogSink::Error(Tagged("Bad file " + GetResourcesPath(crc) + "\n" + e.what()));
        }
    }
    try {
        // Asks for exceptions (`safely` false) so that a damaged map is logged, while a missing or
        // blank one quietly leaves the map empty.
        if (auto json = LoadJsonFromFile(crc, false)) _fileVersions = FileVersionMap::FromJson(*json);
    } catch (const std::exception& e) {
        foundation::LogSink::Error(Tagged("Bad file " + GetJsonPath(crc) + "\n" + e.what()));
    }
}

// A name absent from one map counts as 0 there: downloaded version 3 with no built-in entry gives
// 3.
std::int64_t FileVersionsByGroup::GetMax(std::string_view name) const {
    return std::max(GetFromResources(name), GetFromFiles(name));
}

FileVersionMap FileVersionsByGroup::GetMaxFilesVersion() const {
    FileVersionMap merged;
    for (const auto& [name, _] : _resourceVersions.Entries()) merged.Set(name, GetMax(name));
    for (const auto& [name, _] : _fileVersions.Entries())
        if (!merged.Contains(name)) merged.Set(name, GetMax(name));
    return merged;
}

std::string FileVersionsByGroup::GetFilesGroupPath() const {
    return _group < 1 ? std::string() : "grp_" + std::to_string(_group) + "/";
}

std::string FileVersionsByGroup::GetResourcesGroupPath() const {
    // Group 1 skips the registration check because it is the fallback itself. With group 7
    // unregistered, reads come from "Static/grp_1/" while its downloads still live in "grp_7/".
    if (_group < 1) return "Static/";
    // A group without built-in resources reads group 1's.
    const std::int64_t group = (_group != 1 && !_loader.HasResources(_group)) ? 1 : _group;
    return "Static/grp_" + std::to_string(group) + "/";
}

std::string FileVersionsByGroup::GetJsonPath(const std::string& name) const {
    return GetFilesGroupPath() + name + ".json";
}

std::string FileVersionsByGroup::GetResourcesPath(const std::string& name) const {
    return GetResourcesGroupPath() + name;
}

// Fills `path` even on failure, so callers can log it. The text is handed back untrimmed because a
// trimmed view needs the caller's string to stay alive.
bool FileVersionsByGroup::ReadResourceText(const std::string& name, std::optional<std::string>& text,
                                           std::string& path) {
    path = GetResourcesPath(name);
    text = _loader.Source().ReadResource(path);
    return text && !TrimJsonText(*text).empty();
}

// `read` can run twice: if it throws on the downloaded copy, it is called again with the built-in
// one, so it must not keep partial results from the first call.
bool FileVersionsByGroup::Load(const std::string& name, const TextReader& read) {
    // Equal versions choose the built-in copy: built-in 5 and downloaded 5 skip this branch,
    // downloaded 6 enters it.
    if (GetFromResources(name) < GetFromFiles(name)) {
        const std::string path = GetJsonPath(name);
        try {
            std::string error;
            auto bytes = _loader.Source().ReadFile(path, error);
            // A recorded file that is missing is thrown like an unreadable one, so that its stale
            // version entry is dropped below.
            if (!bytes) throw std::runtime_error(error.empty() ? "file not found" : error);
            std::string_view text = TrimJsonText(*bytes);
            if (text.empty()) return false;
            read(text);
            return true;
        } catch (const std::exception& e) {
            // The downloaded copy is dropped until it is downloaded again.
            _fileVersions.Remove(name);
            // Saving the shortened map keeps the next start from choosing the same bad copy again.
            // The file itself stays on disk.
            SaveVersions();
            foundation::LogSink::Error(Tagged("Can't read downloaded file " + path + "\n" + e.what()));
        }
    }
    std::optional<std::string> bytes;
    std::string path;
    if (!ReadResourceText(name, bytes, path)) return false;
    try {
        read(TrimJsonText(*bytes));
        return true;
    } catch (const std::exception& e) {
        foundation::LogSink::Error(Tagged("Bad file " + path + "\n" + e.what()));
        return false;
    }
}

std::optional<Json> FileVersionsByGroup::LoadJson(const std::string& name) {
    return LoadJsonAs<Json>(name, [](std::string_view text) { return ParseJsonText(text); });
}

std::optional<std::string> FileVersionsByGroup::LoadText(const std::string& name) {
    return LoadJsonAs<std::string>(name, [](std::string_view text) { return std::string(text); });
}

// Splits on line feeds and drops one carriage return per line; inner blank lines are kept.
// "a\r\n\r\nb" gives "a", "" and "b". Outer blank lines are already gone, since `LoadText` yields
// trimmed text.
std::optional<std::vector<std::string>> FileVersionsByGroup::LoadLines(const std::string& name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::string_view rest = *text;
    while (true) {
        auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<Json> FileVersionsByGroup::LoadJsonFromFile(const std::string& name, bool safely) {
    const std::string path = GetJsonPath(name);
    try {
        std::string error;
        auto bytes = _loader.Source().ReadFile(path, error);
        if (!bytes) {
            // An empty `error` means the file does not exist, which is no failure even when
            // `safely` is false.
            if (error.empty()) return std::nullopt;
            throw std::runtime_error(error);
        }
        std::string_view text = TrimJsonText(*bytes);
        if (text.empty()) return std::nullopt;
        return ParseJsonText(text);
    } catch (const std::exception&) {
        if (safely) return std::nullopt;
        throw;
    }
}

std::optional<Json> FileVersionsByGroup::LoadJsonFromResources(const std::string& name) {
    std::optional<std::string> bytes;
    std::string path;
    if (!ReadResourceText(name, bytes, path)) return std::nullopt;
    try {
        return ParseJsonText(TrimJsonText(*bytes));
    } catch (const std::exception& e) {
        foundation::LogSink::Error(Tagged("Bad file " + path + "\n" + e.what()));
        return std::nullopt;
    }
}

bool FileVersionsByGroup::SaveJson(const std::string& name, const Json& value, std::string* text) {
    // The `replace` handler substitutes invalid UTF-8 instead of letting `dump` throw. `text`
    // receives the dump even when the save fails.
    std::string dumped = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    bool saved = SaveJsonString(name, dumped);
    if (text) *text = std::move(dumped);
    return saved;
}

bool FileVersionsByGroup::SaveJsonString(const std::string& name, std::string_view text) {
    const std::string folder = GetFilesGroupPath();
    // Group 0 has an empty folder name and writes straight into the data directory, so there is
    // nothing to create.
    if (!folder.empty() && !_loader.Source().CreateDirectory(folder)) {
        foundation::LogSink::Error("[WriteTextToFile] Save file '" + GetJsonPath(name) + "' err: cannot create " + folder);
        return false;
    }
    return _loader.WriteTextToFile(GetJsonPath(name), text);
}

bool FileVersionsByGroup::SaveVersions() {
    return SaveJson(std::string(FileResourcesLoader::CRC_FILE), _fileVersions.ToJson());
}

bool FileVersionsByGroup::SaveFileWithVersion(const std::string& name, const Json& data, std::int64_t version) {
    if (!FileResourcesLoader::IsValidFileName(name)) {
        foundation::LogSink::Error(Tagged("Refused to save a file named '" + name + "'"));
        return false;
    }
    // A whole copy restores both cases of `Set`, a replaced number and a newly appended name.
    const FileVersionMap kept = _fileVersions;
    try {
        _fileVersions.Set(name, version);
        // A JSON string is written without quotes or escapes, as it already holds the file's text.
        const bool written = data.is_string() ? SaveJsonString(name, data.get_ref<const std::string&>())
                                              : SaveJson(name, data);
        if (!written) {
            // The old content is still on disk: its version must stay the recorded one.
            _fileVersions = kept;
            return false;
        }
        // The map goes to disk after the content, so a stop between the two leaves the older
        // number recorded rather than one for content not yet written.
        SaveVersions();
        return true;
    } catch (...) {
        _fileVersions = kept;
        SaveVersions();
        throw;
    }
}

// Leaves the version entry alone. If that entry is still the higher one, the next `Load` finds no
// file, drops the entry and reads the built-in copy.
void FileVersionsByGroup::RemoveJson(const std::string& name, bool needError) {
    std::string error;
    const std::string path = GetJsonPath(name);
    if (!_loader.Source().RemoveFile(path, error) && needError)
        foundation::LogSink::Error("Can't remove " + path + "\n" + error);
}

bool FileVersionsByGroup::IsJsonExist(const std::string& name) {
    return _loader.Source().FileExists(GetJsonPath(name));
}

// An unreadable file gives -1 when `safely`, otherwise an exception.
std::int64_t FileVersionsByGroup::GetFileSize(const std::string& name, bool safely) {
    std::int64_t size = _loader.Source().FileSize(GetJsonPath(name));
    if (size < 0 && !safely) throw std::runtime_error("cannot read the size of " + GetJsonPath(name));
    return size;
}

std::int64_t FileVersionsByGroup::GetGroupSize() {
    // Not recursive: for group 0 the path is the data directory itself, and the "grp_N" folders
    // inside it are not counted.
    return _loader.Source().DirectorySize(GetFilesGroupPath(), false);
}

} // namespace game
