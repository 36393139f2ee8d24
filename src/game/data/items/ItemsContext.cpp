/*
 * Keeps two process-wide pointers, the loaded data set and the player, and turns a characteristic
 * named in text into a number. A lookup matches both names against the enum name tables, marks the
 * pair as being evaluated, then asks the player's upgrade levels for the value over the upgrades
 * table. The setters only store the pointers, so whoever sets them keeps the objects alive.
 */
#include "game/data/items/ItemsContext.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "foundation/log/LogSink.h"

#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUserUpgrades.h"

namespace game {

namespace {
const StaticData* g_static = nullptr;
const IPlayerValues* g_user = nullptr;
// Folds only ASCII letters, so the result does not depend on the locale. The size check first
// keeps b[i] in range.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <class E>
std::optional<E> ParseName(std::string_view name) {
    for (const auto& [value, listed] : foundation::fields::EnumNames<E>::VALUES)
        if (SameText(listed, name)) return value;
    return std::nullopt;
}

} // namespace

bool IPlayerValues::Characteristic(std::string_view heroName, std::string_view typeName, float& value) const {
    auto hero = ParseName<UpgradeHero>(heroName);
    auto type = ParseName<UpgradeType>(typeName);
    // Returning before value is written lets the caller tell an unknown name from a real 0.
    if (!hero || !type) return false;
    const StaticData* data = ItemsContext::Static();
    if (!data || !data->HasTables()) {
        value = 0;
        return true;
    }
    // A reward formula that reads its own characteristic again would never end.
    static std::set<std::pair<UpgradeHero, UpgradeType>> evaluating;
    // The insert fails when an outer call for the same pair is still running, so a longer loop (A
    // reads B, B reads A) is cut as well.
    if (!evaluating.emplace(*hero, *type).second) {
        foundation::LogSink::Error("[UserFormula] Characteristic " + std::string(heroName) + "__" +
                                   std::string(typeName) + " refers back to itself");
        value = 0;
        return true;
    }
    // Unmarks the pair on every exit, exceptions included; a mark left behind would make later
    // reads give 0. It is created after the check, so a refused inner call does not remove the
    // outer call's mark.
    struct Done {
        std::pair<UpgradeHero, UpgradeType> key;
        ~Done() { evaluating.erase(key); }
    } done{{*hero, *type}};
    static const ServerUserUpgrades none;
    const ServerUserUpgrades* levels = UpgradeLevels();
    value = (levels ? *levels : none).GetCharacteristicValue(data->Upgrades(), *hero, *type);
    return true;
}

const StaticData* ItemsContext::Static() { return g_static; }
void ItemsContext::SetStatic(const StaticData* data) { g_static = data; }
const IPlayerValues* ItemsContext::User() { return g_user; }
void ItemsContext::SetUser(const IPlayerValues* user) { g_user = user; }

} // namespace game
