/*
 * Holds typed preferences in a sorted map and mirrors them to one JSON object file. Construction
 * fills the map from the file, the getters and setters then work on the map alone, and `Save`
 * turns the whole map into text and replaces the file. Changes set `_dirty`, which a successful
 * save clears and the destructor reads to decide on a last save. `_keepFile`, set when a damaged
 * file could not be copied, blocks saving for the life of the object.
 */
#include "engine/services/PrefsHeadless.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/Files.h"
#include "foundation/fields/Json.h"
#include "foundation/fields/JsonWriter.h"
#include "foundation/log/LogSink.h"

namespace engine {

namespace {
constexpr const char* TAG = "[Prefs] ";
}

PrefsHeadless::PrefsHeadless(Files* files, std::string fileName) : _files(files), _fileName(std::move(fileName)) {
    // `Load` uses `_files` without a check of its own, so the memory-only case has to be stopped
    // here.
    if (_files && !_fileName.empty()) Load();
}

PrefsHeadless::~PrefsHeadless() {
    // `_files` is still used here, which is why it must outlive this object. A save that failed
    // earlier left `_dirty` set, so it is tried once more.
    if (_dirty) Save();
}

// Entries that cannot be held are dropped one by one with a warning, and the rest still load.
// Loading leaves `_dirty` unset, so a run that changes nothing does not rewrite the file from the
// destructor.
void PrefsHeadless::Load() {
    const std::string path = _files->PersistentDataPath() + "/" + _fileName;
    auto text = _files->Read(path);
    if (!text) return;  // a first run
    std::optional<foundation::fields::Json> doc = foundation::fields::ParseJson(*text);
    if (!doc || !doc->is_object()) {
        std::string error;
        if (!_files->WriteAtomic(path + ".bad", *text, &error)) {
            // Its only copy: kept, and not written over in this run.
            foundation::LogSink::Error(std::string(TAG) + "'" + path + "' is not a JSON object; kept, its copy failed: " +
                                       error);
            _keepFile = true;
            return;
        }
        foundation::LogSink::Error(std::string(TAG) + "'" + path + "' is not a JSON object; set aside as .bad");
        // Removed only after the copy was written, so the text exists in at least one place at
        // each moment.
        _files->Remove(path);
        return;
    }
    for (auto& [key, value] : doc->items()) {
        // The library's `is_number_integer` is also true for unsigned numbers, so this test must
        // come first. With a 32-bit int, 3000000000 lands here, does not fit and is dropped, while
        // 5 is kept as an int.
        if (value.is_number_unsigned()) {
            // Apart from signed ones: 18446744073709551615 read as signed is -1.
            const auto v = value.get<std::uint64_t>();
            if (std::in_range<int>(v)) _values[key] = static_cast<int>(v);
            else foundation::LogSink::Warning(std::string(TAG) + "'" + key + "' is out of the int range; dropped");
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (std::in_range<int>(v)) _values[key] = static_cast<int>(v);
            else foundation::LogSink::Warning(std::string(TAG) + "'" + key + "' is out of the int range; dropped");
        } else if (value.is_number_float()) {
            // An infinity would be saved as null and lost on the next start.
            const double v = value.get<double>();
            // The range is tested before narrowing: 1e39 is a finite double but lies above the
            // largest float, about 3.4e38, so it is dropped.
            if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) _values[key] = static_cast<float>(v);
            else foundation::LogSink::Warning(std::string(TAG) + "'" + key + "' is out of the float range; dropped");
        } else if (value.is_string()) {
            _values[key] = value.get<std::string>();
        } else {
            foundation::LogSink::Warning(std::string(TAG) + "'" + key + "' has an unknown type; dropped");
        }
    }
}

template <class T>
T PrefsHeadless::Get(std::string_view key, T defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

int PrefsHeadless::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }
float PrefsHeadless::GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }
std::string PrefsHeadless::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

void PrefsHeadless::SetInt(std::string_view key, int value) {
    // The assignment also changes the type: a key that held a string holds an int from here on.
    _values[std::string(key)] = value;
    _dirty = true;
}
void PrefsHeadless::SetFloat(std::string_view key, float value) {
    _values[std::string(key)] = value;
    _dirty = true;
}
void PrefsHeadless::SetString(std::string_view key, std::string_view value) {
    // Into the room of the text it replaces: a profile copy is set at every save.
    auto it = _values.find(key);
    // A new key gets an empty string first, so it takes the same `assign` path below as an
    // existing text.
    if (it == _values.end()) it = _values.emplace(std::string(key), std::string()).first;
    if (std::string* text = std::get_if<std::string>(&it->second)) text->assign(value);
    else it->second = std::string(value);
    _dirty = true;
}

bool PrefsHeadless::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PrefsHeadless::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting a missing key changes nothing, so it does not cause a write at destruction.
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void PrefsHeadless::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

// On false, `out` is left with the part written so far; the caller must discard it.
bool PrefsHeadless::AppendText(std::string& out) const {
    // The bytes the library's dump of the values gives: keys in the same order, floats
    // widened to doubles.
    out += '{';
    bool first = true;
    for (const auto& [key, value] : _values) {
        if (!first) out += ',';
        first = false;
        if (!foundation::fields::AppendJsonString(key, out)) return false;
        out += ':';
        if (const int* i = std::get_if<int>(&value)) foundation::fields::AppendJsonInteger(std::int64_t{*i}, out);
        else if (const float* f = std::get_if<float>(&value)) foundation::fields::AppendJsonNumber(*f, out);
        else if (!foundation::fields::AppendJsonString(std::get<std::string>(value), out)) return false;
    }
    out += '}';
    return true;
}

// Writes whether or not `_dirty` is set. On failure `_dirty` keeps its value, so unsaved changes
// stay marked.
bool PrefsHeadless::Save() {
    if (!_files || _fileName.empty()) {
        _dirty = false;
        return true;
    }
    if (_keepFile) {
        foundation::LogSink::Error(std::string(TAG) + "not saved: an unreadable file is kept");
        return false;
    }
    std::string& text = _text;
    text.clear();
    if (!AppendText(text)) {
        // A text that is not UTF-8: the library's dump replaces it, and the other values
        // still save.
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& entry : _values) {
            const std::string& key = entry.first;
            std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
        }
        // Replaces the partial text left by `AppendText`. Invalid bytes become the Unicode
        // replacement character instead of making `dump` throw.
        text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // The path is appended to the buffer, so the previous save's path has to go first.
    _path.clear();
    _files->AppendPersistentPath(_fileName, _path);
    std::string error;
    if (!_files->WriteAtomic(_path, text, &error)) {
        foundation::LogSink::Error(std::string(TAG) + "not saved: " + error);
        return false;
    }
    _dirty = false;
    return true;
}

} // namespace engine
