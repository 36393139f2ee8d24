#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Protected key/value storage for the application's secrets (auth keys). Values are
/// never logged by the store. Each write is stored at once. Main thread only.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    /// Nothing when the key was never set or was removed.
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    /// False (logged without the value) when it could not be stored.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual bool Remove(std::string_view key) = 0;
};

} // namespace engine
