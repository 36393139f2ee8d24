/*
 * Answers integer preferences from a map that tests can fill or inspect directly; an absent key
 * reads as nullopt, which keeps a stored 0 distinct from no value.
 */
#pragma once

#include <map>
#include <string>

#include "game/data/static/IStaticPrefs.h"

namespace game {

/// Preferences held in memory, for tests.
class StaticPrefsMemory : public IStaticPrefs {
public:
    std::map<std::string, int> Values;

    std::optional<int> GetInt(const std::string& key) override {
        auto it = Values.find(key);
        if (it == Values.end()) return std::nullopt;
        return it->second;
    }
    void SetInt(const std::string& key, int value) override { Values[key] = value; }
};

} // namespace game
