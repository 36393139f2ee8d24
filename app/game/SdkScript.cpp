/*
 * Turns the SDK script file into an SdkScript by passing each top-level section to the reader that
 * knows it. The first section that fails ends the reading, and sections read before it stay filled
 * in, so the caller should drop `script` on false.
 */
#include "SdkScript.h"

#include <fstream>
#include <sstream>

#include "foundation/fields/Json.h"

namespace runner {

bool LoadSdkScript(const std::string& path, SdkScript& script, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    const std::optional<foundation::fields::Json> root = foundation::fields::ParseJson(text.str(), &parseError);
    if (!root || !root->is_object()) {
        error = root ? "not a JSON object" : parseError;
        return false;
    }
    for (const auto& [key, section] : root->items()) {
        // "ads" and "consent" both write into `script.ads`.
        if (key == "ads") {
            if (!sdk::ReadAdsSection(section, script.ads, error)) return false;
        } else if (key == "consent") {
            if (!sdk::ReadConsentSection(section, script.ads, error)) return false;
        } else if (auto read = ReadMonetizationSection(key, section, script.monetization, error)) {
            // The optional was set, so the key was known; its value says whether the section
            // fitted.
            if (!*read) return false;
        } else {
            error = key + ": unknown section";
            return false;
        }
    }
    return true;
}

} // namespace runner
