/*
 * Trims and parses stored JSON text and converts version maps to and from JSON objects. Parse and
 * shape errors leave as exceptions, so callers decide whether a bad file is fatal. Entries sit in
 * a vector searched linearly, which keeps file order through a load and save.
 */
#include "game/data/static/JsonText.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "foundation/fields/Json.h"

namespace game {

// The result is a view into the caller's bytes and must not outlive them.
std::string_view TrimJsonText(std::string_view text) {
    // The mark goes first, because it is not white space and would stop the trimming loop.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

Json ParseJsonText(std::string_view text) {
    std::string error;
    if (std::optional<Json> json = foundation::fields::ParseJson(text, &error)) return std::move(*json);
    throw std::runtime_error(error);
}

std::int64_t FileVersionMap::Get(std::string_view name) const {
    for (const auto& [n, v] : _entries)
        if (n == name) return v;
    // A recorded 0 looks the same as a missing name; `Contains` tells them apart.
    return 0;
}

bool FileVersionMap::Contains(std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == name; });
}

void FileVersionMap::Set(const std::string& name, std::int64_t version) {
    for (auto& [n, v] : _entries)
        if (n == name) {
            v = version;
            return;
        }
    _entries.emplace_back(name, version);
}

void FileVersionMap::Remove(std::string_view name) {
    std::erase_if(_entries, [&](const auto& e) { return e.first == name; });
}

FileVersionMap FileVersionMap::FromJson(const Json& json) {
    if (!json.is_object()) throw std::runtime_error("a version map must be a JSON object");
    FileVersionMap map;
    map._entries.reserve(json.size());
    for (const auto& [name, value] : json.items()) {
        // A fraction such as 1.0 is refused too, not rounded.
        if (!value.is_number_integer()) throw std::runtime_error("version of '" + name + "' is not an integer");
        map.Set(name, value.get<std::int64_t>());
    }
    return map;
}

Json FileVersionMap::ToJson() const {
    Json json = Json::object();
    for (const auto& [n, v] : _entries) json[n] = v;
    return json;
}

} // namespace game
