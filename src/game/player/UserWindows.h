#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace game {

/// Per offer type, which offer's window was shown last and when (the record's "win").
class UserWindows {
public:
    using Data = std::map<std::string, std::pair<std::int32_t, std::int64_t>>;

    /// Takes the record's map when it is present.
    void Update(const Data* data);
    /// 0 without a map, an entry for `type` or with another id.
    std::int64_t GetTimeWindowOppened(const std::string& type, std::int32_t id) const;
    /// Game-clock seconds since then, never below 0.
    std::int64_t GetTimeSinceLastOpen(const std::string& type, std::int32_t id) const;
    const std::optional<Data>& GetData() const { return _data; }

private:
    std::optional<Data> _data;
};

} // namespace game
