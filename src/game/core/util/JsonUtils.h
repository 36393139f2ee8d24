#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"

namespace game {

/// Reading optional keys of JSON objects.
class JsonUtils {
public:
    /// Calls `setter` with the value under `key` converted to T, when the token is an
    /// object holding that key and a setter is given; otherwise nothing happens. A value
    /// that does not convert to T is logged and the setter is not called.
    template <class T>
    static void SetValue(const foundation::fields::Json& token, std::string_view key, const std::function<void(T)>& setter) {
        if (!setter || !token.is_object()) return;
        const auto it = token.find(std::string(key));
        if (it == token.end()) return;
        T value{};
        const auto result = foundation::fields::FromJson(*it, value);
        if (!result) {
            foundation::LogSink::Error("[JsonUtils] SetValue \"" + std::string(key) + "\": " + result.Error());
            return;
        }
        setter(std::move(value));
    }
};

} // namespace game
