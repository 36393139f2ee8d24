#pragma once

#include "engine/services/Files.h"
#include "engine/services/Prefs.h"
#include "game/data/static/IStaticPrefs.h"
#include "game/data/static/StaticFileSourceDirectory.h"

namespace game {

/// The static store's file source over the engine's file service: its resources and
/// persistent data directories, its atomic writes and free-space query. Directory listing
/// and sizes, which the service does not offer, go to the file system directly.
class StaticFileSourceEngine : public StaticFileSourceDirectory {
public:
    /// `files` outlives the source.
    explicit StaticFileSourceEngine(engine::Files& files);

    std::optional<std::string> ReadResource(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override;
    bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) override;
    bool RemoveFile(const std::string& path, std::string& error) override;
    bool FileExists(const std::string& path) override;
    bool HasFreeSpace(std::uint64_t bytes) override;

private:
    engine::Files& _files;
};

/// The group preference kept in the engine's preferences.
class StaticPrefsEngine : public IStaticPrefs {
public:
    /// `prefs` outlives this.
    explicit StaticPrefsEngine(engine::Prefs& prefs) : _prefs(prefs) {}

    std::optional<int> GetInt(const std::string& key) override {
        if (!_prefs.HasKey(key)) return std::nullopt;
        return _prefs.GetInt(key);
    }
    void SetInt(const std::string& key, int value) override { _prefs.SetInt(key, value); }

private:
    engine::Prefs& _prefs;
};

} // namespace game
