#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Files.h"
#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/core/util/SafePath.h"

/// The device's own files, by name relative to the persistent data directory. Every name
/// is checked (`SafePath`): a refused one logs an error and nothing is read or written.
/// Failures are logged and reported by the result, never thrown. Main thread only.
namespace game::Utils {

/// The full path of a checked name; none (logged) when refused.
std::optional<std::string> PersistentFilePath(const engine::Files& files, std::string_view name);

/// Writes a record in its field-descriptor form (through a temporary file and a rename).
/// Logs the warning "Save file " + the full path.
template <class T>
bool SaveFile(engine::Files& files, std::string_view name, const T& record) {
    const auto path = PersistentFilePath(files, name);
    if (!path) return false;
    foundation::LogSink::Warning("Save file " + *path);
    std::string error;
    if (!files.WriteAtomic(*path, foundation::fields::Dump(record), &error)) {
        foundation::LogSink::Error("[SaveFile] " + std::string(name) + ": " + error);
        return false;
    }
    return true;
}

/// Reads a record saved by SaveFile. None when the file is missing (the warning
/// "[ReadFile] " + name + " not found"), unreadable or not a valid T (an error); the
/// schema is T's, nothing of the file decides what is built.
template <class T>
std::optional<T> ReadFile(const engine::Files& files, std::string_view name) {
    const auto path = PersistentFilePath(files, name);
    if (!path) return std::nullopt;
    if (!files.Exists(*path)) {
        foundation::LogSink::Warning("[ReadFile] " + std::string(name) + " not found");
        return std::nullopt;
    }
    const auto text = files.Read(*path);
    if (!text) {
        foundation::LogSink::Error("[ReadFile] " + std::string(name) + " could not be read");
        return std::nullopt;
    }
    T record{};
    const auto result = foundation::fields::Read(*text, record);
    if (!result) {
        foundation::LogSink::Error("[ReadFile] " + std::string(name) + " is damaged: " + result.Error());
        return std::nullopt;
    }
    return record;
}

/// Deletes the file when it exists.
void RemoveFile(engine::Files& files, std::string_view name);
inline void RemoveJson(engine::Files& files, std::string_view name) { RemoveFile(files, std::string(name) + ".json"); }

/// Copies a file to a new name. False when the source is missing, the target exists
/// already or the copy fails (logged).
bool CloneFile(engine::Files& files, std::string_view from, std::string_view to);
inline bool CloneJson(engine::Files& files, std::string_view from, std::string_view to) {
    return CloneFile(files, std::string(from) + ".json", std::string(to) + ".json");
}

bool IsFileExists(const engine::Files& files, std::string_view name);
inline bool IsJsonExists(const engine::Files& files, std::string_view name) {
    return IsFileExists(files, std::string(name) + ".json");
}

/// Whole megabytes free where the persistent data lives; none when the platform cannot tell.
std::optional<int64_t> FreeMegabytes(const engine::Files& files);

} // namespace game::Utils
