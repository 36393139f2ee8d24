#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/static/JsonText.h"

namespace game {

class FileResourcesLoader;

/// The JSON files of one data group: the built-in copy shipped with the game and the
/// downloaded copy in the persistent data directory, each with its version map
/// ("files_crc"). Group 0 is the group-less store of the device's own files.
/// Owned by `FileResourcesLoader`; main thread only.
class FileVersionsByGroup {
public:
    static constexpr std::string_view TAG = "[FileResourcesLoader] ";

    /// Reads a chosen copy's text (byte-order mark and outer white space removed);
    /// throws on content it cannot take, which makes the copy a bad file.
    using TextReader = std::function<void(std::string_view text)>;

    FileVersionsByGroup(FileResourcesLoader& loader, std::int64_t group);

    std::int64_t Group() const { return _group; }

    std::int64_t GetFromResources(std::string_view name) const { return _resourceVersions.Get(name); }
    std::int64_t GetFromFiles(std::string_view name) const { return _fileVersions.Get(name); }
    std::int64_t GetMax(std::string_view name) const;
    std::int64_t GetFileVersion(std::string_view name) const { return GetMax(name); }
    /// Every name of either map (built-in names first) with the higher version.
    FileVersionMap GetMaxFilesVersion() const;
    const FileVersionMap& ResourceVersions() const { return _resourceVersions; }
    const FileVersionMap& FileVersions() const { return _fileVersions; }

    /// The copy rule: the downloaded copy when its version is strictly higher (its result is
    /// final, a blank file reads as nothing), else, or when it turns out bad, the built-in copy.
    /// Returns whether `read` was given a copy.
    bool Load(const std::string& name, const TextReader& read);
    std::optional<Json> LoadJson(const std::string& name);
    template <class T, class Parse>
    std::optional<T> LoadJsonAs(const std::string& name, Parse&& parse) {
        std::optional<T> out;
        Load(name, [&](std::string_view text) { out.emplace(parse(text)); });
        return out;
    }
    std::optional<std::string> LoadText(const std::string& name);
    std::optional<std::vector<std::string>> LoadLines(const std::string& name);

    /// The downloaded copy; a failure (missing, unreadable, bad JSON) gives nothing when
    /// `safely`, else it is thrown.
    std::optional<Json> LoadJsonFromFile(const std::string& name, bool safely);
    /// The built-in copy; nothing when missing, empty or bad (a bad one is logged).
    std::optional<Json> LoadJsonFromResources(const std::string& name);

    bool SaveJson(const std::string& name, const Json& value, std::string* text = nullptr);
    bool SaveJsonString(const std::string& name, std::string_view text);
    /// Stores a downloaded file and its version. `data` that is a string is written as is,
    /// anything else serialised. When the write fails the old version entry is kept.
    bool SaveFileWithVersion(const std::string& name, const Json& data, std::int64_t version);
    void RemoveJson(const std::string& name, bool needError);

    bool IsJsonExist(const std::string& name);
    std::string GetJsonPath(const std::string& name) const;
    std::string GetResourcesPath(const std::string& name) const;
    std::string GetFilesGroupPath() const;
    std::string GetResourcesGroupPath() const;
    std::int64_t GetFileSize(const std::string& name, bool safely);
    std::int64_t GetGroupSize();

private:
    bool ReadResourceText(const std::string& name, std::optional<std::string>& text, std::string& path);
    bool SaveVersions();

    FileResourcesLoader& _loader;
    std::int64_t _group;
    FileVersionMap _resourceVersions;
    FileVersionMap _fileVersions;
};

} // namespace game
