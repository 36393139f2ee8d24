/*
 * Turns names into checked paths under the persistent data directory and acts on them through the
 * engine's file service. PersistentFilePath is the gate: removing, cloning and the existence test
 * go through it first and stop when it gives none. FreeMegabytes takes no name and asks about the
 * directory itself.
 */
#include "game/core/util/UtilsFiles.h"

namespace game::Utils {

using foundation::LogSink;

std::optional<std::string> PersistentFilePath(const engine::Files& files, std::string_view name) {
    return SafePath::Resolve(files.PersistentDataPath(), name);
}

void RemoveFile(engine::Files& files, std::string_view name) {
    const auto path = PersistentFilePath(files, name);
    if (!path || !files.Exists(*path)) return;
    if (!files.Remove(*path)) LogSink::Error("[Files] " + std::string(name) + " could not be removed");
}

bool CloneFile(engine::Files& files, std::string_view from, std::string_view to) {
    const auto source = PersistentFilePath(files, from);
    const auto target = PersistentFilePath(files, to);
    if (!source || !target || !files.Exists(*source)) return false;
    // An existing target is never replaced, so a caller who wants that has to remove it first.
    // Cloning a file onto its own name ends here too.
    if (files.Exists(*target)) {
        LogSink::Error("[Files] " + std::string(to) + " exists already: not copied over");
        return false;
    }
    const auto bytes = files.Read(*source);
    if (!bytes) {
        LogSink::Error("[Files] " + std::string(from) + " could not be read");
        return false;
    }
    std::string error;
    if (!files.WriteAtomic(*target, *bytes, &error)) {
        LogSink::Error("[Files] " + std::string(to) + ": " + error);
        return false;
    }
    return true;
}

bool IsFileExists(const engine::Files& files, std::string_view name) {
    const auto path = PersistentFilePath(files, name);
    return path && files.Exists(*path);
}

std::optional<int64_t> FreeMegabytes(const engine::Files& files) {
    const auto bytes = files.FreeBytes(files.PersistentDataPath());
    if (!bytes) return std::nullopt;
    // Integer division drops the rest: 1572864 bytes give 1.
    return static_cast<int64_t>(*bytes / (1024 * 1024));
}

} // namespace game::Utils
