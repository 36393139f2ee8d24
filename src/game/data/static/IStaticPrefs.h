#pragma once

#include <optional>
#include <string>

namespace game {

/// The device preferences the static data keeps its group in.
class IStaticPrefs {
public:
    virtual ~IStaticPrefs() = default;
    virtual std::optional<int> GetInt(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
};

} // namespace game
