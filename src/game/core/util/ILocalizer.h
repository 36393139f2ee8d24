#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

/// The localized texts as the helpers see them. The central object hands out the
/// loaded localization; without one, `KeyLocalizer` answers every key with itself.
class ILocalizer {
public:
    virtual ~ILocalizer() = default;
    /// The text of the key with the markers "@1", "@2", ... filled from the arguments.
    virtual std::string Localize(std::string_view key, std::span<const std::string> args = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
};

/// No texts loaded: every key localizes to itself.
class KeyLocalizer final : public ILocalizer {
public:
    std::string Localize(std::string_view key, std::span<const std::string> = {}) const override {
        return std::string(key);
    }
    bool HasKey(std::string_view) const override { return false; }
};

} // namespace game
