#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/services/Prefs.h"

namespace engine {

class Files;

/// Preferences in one JSON object file ("prefs.json" in the persistent data directory),
/// read at construction and written atomically by `Save`, and by the destructor when
/// anything changed. Without a file name the values live in memory only.
/// A file that does not parse is logged and set aside as "<file>.bad", never overwritten.
class PrefsHeadless : public Prefs {
public:
    /// `files` is kept and must outlive this; an empty `fileName` keeps memory only.
    PrefsHeadless(Files* files, std::string fileName);
    PrefsHeadless() : PrefsHeadless(nullptr, {}) {}
    ~PrefsHeadless() override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    /// The file's text; false when a text is not UTF-8.
    bool AppendText(std::string& out) const;

    Files* _files;
    std::string _fileName;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    bool _keepFile = false;  // an unreadable file that could not be set aside
    std::string _text;       // room for the file's text
    std::string _path;       // room for the file's path
};

} // namespace engine
