#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/SecretStore.h"

namespace test {

/// Secrets in memory, with the keys written and removed in call order.
class SecretStoreFake : public engine::SecretStore {
public:
    std::optional<std::string> Get(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool Set(std::string_view key, std::string_view value) override {
        writes.emplace_back(key);
        if (failWrites) return false;
        values[std::string(key)] = std::string(value);
        return true;
    }
    bool Remove(std::string_view key) override {
        removes.emplace_back(key);
        values.erase(std::string(key));
        return true;
    }

    bool failWrites = false;  // a protected store that refuses to keep anything
    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
    std::vector<std::string> removes;
};

} // namespace test
