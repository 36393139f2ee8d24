#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

using Json = nlohmann::ordered_json;

/// The text of a stored JSON file without its UTF-8 byte-order mark and surrounding white space.
std::string_view TrimJsonText(std::string_view text);

/// Parses one JSON document; throws `std::runtime_error` on bad text or nesting past
/// `foundation::fields::MAX_JSON_DEPTH`.
Json ParseJsonText(std::string_view text);

/// A version map ("files_crc"): file name → version, in file order. A name missing has version 0.
class FileVersionMap {
public:
    std::int64_t Get(std::string_view name) const;
    bool Contains(std::string_view name) const;
    void Set(const std::string& name, std::int64_t version);
    void Remove(std::string_view name);
    const std::vector<std::pair<std::string, std::int64_t>>& Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    /// Reads a JSON object of name → integer; throws on any other shape.
    static FileVersionMap FromJson(const Json& json);
    Json ToJson() const;

    bool operator==(const FileVersionMap&) const = default;

private:
    std::vector<std::pair<std::string, std::int64_t>> _entries;
};

} // namespace game
