/*
 * Stands in for the localizer in tests by looking keys up in a map that the test fills directly.
 */
#pragma once

#include <map>
#include <string>

#include "game/core/util/ILocalizer.h"

namespace testutil {

/// Texts from a map, "{0}"... filled from the arguments; a missing key gives itself.
class FakeLocalizer final : public game::ILocalizer {
public:
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> Texts;

    std::string Localize(std::string_view key, std::span<const std::string> args = {}) const override {
        auto it = Texts.find(key);
        std::string text = it == Texts.end() ? std::string(key) : it->second;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string mark = "{" + std::to_string(i) + "}";
            // Each search starts over from the beginning, so repeated marks are filled too:
            // "{0}-{0}" with "a" gives "a-a".
            for (size_t pos; (pos = text.find(mark)) != std::string::npos;) text.replace(pos, mark.size(), args[i]);
        }
        return text;
    }
    bool HasKey(std::string_view key) const override { return Texts.find(key) != Texts.end(); }
};

} // namespace testutil
