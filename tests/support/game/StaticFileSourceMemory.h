/*
 * Keeps a file tree in maps keyed by path, so code that reads, writes, lists and measures static
 * files can run without a disk. A directory exists because some file path starts with it, or
 * because it was created explicitly and so may be empty. Listing, removal and sizing therefore
 * compare path prefixes over both collections. Tests can preload the public maps and switches,
 * then inspect the same fields afterwards.
 */
#pragma once

#include <map>
#include <set>
#include <string>

#include "game/data/static/IStaticFileSource.h"

namespace game {

/// An in-memory file source for tests: built-in resources and persistent files are maps
/// of path → text; writes can be made to fail.
class StaticFileSourceMemory : public IStaticFileSource {
public:
    std::map<std::string, std::string> Resources;  // "Static/grp_1/units" → text
    std::map<std::string, std::string> Files;      // "grp_1/units.json" → bytes
    std::set<std::string> Directories;
    std::set<std::string> UnreadableFiles;
    bool FailWrites = false;
    bool FreeSpace = true;
    // Counts successful writes; one refused by FailWrites changes neither this nor Files.
    int Writes = 0;

    std::optional<std::string> ReadResource(const std::string& path) override {
        auto it = Resources.find(path);
        if (it == Resources.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override {
        // Checked before the lookup, so a path listed here fails even when Files holds it. A path
        // that is merely missing also gives nullopt but leaves error untouched.
        if (UnreadableFiles.count(path)) {
            error = "permission denied";
            return std::nullopt;
        }
        auto it = Files.find(path);
        if (it == Files.end()) return std::nullopt;
        return it->second;
    }
    bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) override {
        if (FailWrites) {
            error = "disk failure";
            return false;
        }
        ++Writes;
        Files[path] = std::string(bytes);
        return true;
    }
    bool RemoveFile(const std::string& path, std::string& error) override {
        if (Files.erase(path) == 0) {
            error = "no such file";
            return false;
        }
        return true;
    }
    bool FileExists(const std::string& path) override { return Files.count(path) > 0; }
    std::int64_t FileSize(const std::string& path) override {
        auto it = Files.find(path);
        // -1 marks a missing file, because 0 is the real size of an empty one.
        return it == Files.end() ? -1 : static_cast<std::int64_t>(it->second.size());
    }
    bool CreateDirectory(const std::string& path) override {
        std::string dir = path;
        // Drops one trailing slash, so "grp_1/" and "grp_1" become the same entry and exact
        // lookups by the bare path match.
        if (!dir.empty() && dir.back() == '/') dir.pop_back();
        Directories.insert(dir);
        return true;
    }
    std::vector<std::string> ListDirectories(const std::string& path) override {
        std::set<std::string> names;
        const std::string prefix = path.empty() ? "" : path + "/";
        // With path "a", the file "a/b/c.json" leaves "b/c.json" and yields "b", while "a/x.json"
        // has no further slash and yields nothing. The set merges duplicates and sorts the names.
        auto add = [&](const std::string& p) {
            if (p.compare(0, prefix.size(), prefix) != 0) return;
            auto rest = p.substr(prefix.size());
            auto slash = rest.find('/');
            if (slash != std::string::npos) names.insert(rest.substr(0, slash));
        };
        for (const auto& d : Directories) add(d + "/");
        for (const auto& [f, _] : Files) add(f);
        return {names.begin(), names.end()};
    }
    bool RemoveDirectory(const std::string& path, std::string&) override {
        // The slash in the prefix keeps "grp_10" in place when "grp_1" is removed.
        const std::string prefix = path + "/";
        std::erase_if(Files, [&](const auto& f) { return f.first.compare(0, prefix.size(), prefix) == 0; });
        std::erase_if(Directories, [&](const auto& d) { return d == path || d.compare(0, prefix.size(), prefix) == 0; });
        return true;
    }
    std::int64_t DirectorySize(const std::string& path, bool recursive) override {
        const std::string prefix = path.empty() ? "" : path + "/";
        std::int64_t total = 0;
        bool any = Directories.count(path) > 0;
        for (const auto& [f, bytes] : Files) {
            if (f.compare(0, prefix.size(), prefix) != 0) continue;
            any = true;
            // Skipped after any is set: a directory holding only nested files measures 0 without
            // recursion, not -1.
            if (!recursive && f.find('/', prefix.size()) != std::string::npos) continue;
            total += static_cast<std::int64_t>(bytes.size());
        }
        return any ? total : -1;
    }
    bool HasFreeSpace(std::uint64_t) override { return FreeSpace; }
};

} // namespace game
