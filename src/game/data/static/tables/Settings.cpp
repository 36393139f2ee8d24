/*
 * Reads the tuning block and answers lookups on it. FromText fills the plain members directly,
 * then turns two members held as read into their final form: the confirmation words become a map,
 * and the log limit goes to the logger, which the whole process shares. The toxic zone lookups
 * pick a record by level and turn its percents into factors.
 */
#include "game/data/static/tables/Settings.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/core/logging/GameLogger.h"

namespace game {

// No storage of its own: the limit is the logger's, which prunes the saved files by it.
std::int32_t Settings::MAX_LOCAL_LOGS() { return GameLogger::MaxLogs; }
void Settings::SetMaxLocalLogs(std::int32_t count) { GameLogger::MaxLogs = count; }

Settings Settings::FromText(std::string_view text) {
    Settings s;
    if (auto result = foundation::fields::Read(text, s); !result) throw std::runtime_error(result.Error());
    s.DeleteConfirmLangs.clear();
    // An entry such as "en": {"confirm": "DELETE"} becomes "en" to "DELETE" in the map. Entries of
    // another shape are skipped without failing the read.
    if (s._deleteConfirmLangs && s._deleteConfirmLangs->is_object()) {
        for (const auto& [lang, entry] : s._deleteConfirmLangs->items()) {
            if (!entry.is_object()) continue;
            auto confirm = entry.find("confirm");
            if (confirm != entry.end() && confirm->is_string()) s.DeleteConfirmLangs[lang] = confirm->get<std::string>();
        }
    }
    s._deleteConfirmLangs.reset();
    // Comes after the read has succeeded, so a block that throws leaves the logger's limit as it
    // was.
    if (s._maxLocalLogs) SetMaxLocalLogs(*s._maxLocalLogs);
    return s;
}

std::string Settings::GetDeleteConfirmStringForLang(const std::string& lang) const {
    if (auto it = DeleteConfirmLangs.find(lang); it != DeleteConfirmLangs.end()) return it->second;
    if (auto it = DeleteConfirmLangs.find("en"); it != DeleteConfirmLangs.end()) return it->second;
    return "OK";
}

const ToxicZoneSetting* Settings::GetToxicZoneSetting(std::int32_t index) const {
    const auto count = static_cast<std::int32_t>(ToxicZoneSettings.size());
    // With four records, indexes 0 to 2 are answered and 3 gives null; an empty list gives null
    // for every index.
    if (index < 0 || index >= count - 1) return nullptr;
    return &ToxicZoneSettings[static_cast<std::size_t>(index)];
}

const ToxicZoneSetting* Settings::GetToxicZoneSettingOfLevel(std::int32_t toxicLevel) const {
    // Also protects the clamp below, which needs an upper bound of at least 0.
    if (ToxicZoneSettings.empty()) return nullptr;
    const auto last = static_cast<std::int32_t>(ToxicZoneSettings.size()) - 1;
    return &ToxicZoneSettings[static_cast<std::size_t>(std::clamp(toxicLevel, 0, last))];
}

float Settings::GetToxicZoneUpgradeModifier(std::int32_t upgradeType, std::int32_t toxicLevel) const {
    const ToxicZoneSetting* s = GetToxicZoneSettingOfLevel(toxicLevel);
    if (!s) return 1;
    switch (upgradeType) {
        // The percent is used as the factor itself, not taken off 1: a stored 70 gives 0.7, and a
        // member left at its default 0 gives 0.
        case 0: return static_cast<float>(s->CatchingSpeedDebuff) / 100.0f;
        case 4: return static_cast<float>(s->MovingSpeedDebuff) / 100.0f;
        case 5: return static_cast<float>(s->CatchingRadiusDebuff) / 100.0f;
        default: return 1;
    }
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ToxicZoneSetting)
FIELDS_RECORD_DEFINE(Settings)

} // namespace game
