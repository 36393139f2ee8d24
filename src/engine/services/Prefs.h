#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Key/value preferences of the player's device. A value has one type: reading it as
/// another gives the default. Writes are kept in memory until `Save` (and at the end of
/// the service's life). Main thread only.
class Prefs {
public:
    virtual ~Prefs() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes the values out; false (logged) when they could not be written.
    virtual bool Save() = 0;
};

} // namespace engine
