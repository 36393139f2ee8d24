/*
 * Resolves the argument names of count formulas to numbers. A name is tested in a fixed order:
 * another item's formula, the two fixed player values, an item amount, and last a characteristic
 * split at "__". Names that need the player give 0 while the context has no user, without an
 * error. Names of formulas under evaluation are kept in one set shared by the whole process, so
 * nested lookups can see each other.
 */
#include "game/data/items/UserFormula.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "foundation/log/LogSink.h"
#include "game/data/items/Item.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"

namespace game {

namespace {

void CantParse(const std::string& name) { foundation::LogSink::Error("Cant parse formula argument " + name); }

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The "gps_" formulas being evaluated right now: one met again is a cycle.
std::unordered_set<std::string>& Evaluating() {
    static std::unordered_set<std::string> names;
    return names;
}

double GpsValue(const std::string& name) {
    const StaticData* data = ItemsContext::Static();
    const Item* item = data && data->HasTables() ? data->Items().Get(name, false) : nullptr;
    const ItemCountFormula* formula = item && !data->Items().IsUnknown(item) ? item->CountFormula() : nullptr;
    if (!formula) {
        CantParse(name);
        return 0;
    }
    // insert reports false when the name is already in the set. If A asks for B and B asks for A,
    // the third lookup gives 0 and the two outer ones finish with it.
    if (!Evaluating().insert(name).second) {
        foundation::LogSink::Error("[UserFormula] Formula argument " + name + " refers back to itself");
        return 0;
    }
    const double value = formula->GetCount(0, 0, 0);
    // Without the erase, the next ordinary use of the same name would be taken for a cycle.
    Evaluating().erase(name);
    return value;
}

} // namespace

double UserFormula::GetFormulaArgumentValue(const std::string& name) {
    const IPlayerValues* user = ItemsContext::User();
    if (name.starts_with(GPS_PREFIX)) return GpsValue(name);
    if (name == "level") return user ? user->Level() : 0;
    if (name == "time") return user ? user->TimeSinceRegistration() : 0;
    // The 6 is the length of ITEM_PREFIX and must change with it. This test has to precede the
    // split below, which would also accept "item__x" as "ITEM" and "X".
    if (name.starts_with(ITEM_PREFIX)) return user ? user->ItemAmount(std::string_view(name).substr(6)) : 0;
    if (auto split = name.find("__"); split != std::string::npos && split > 0) {
        float value = 0;
        if (!user) return 0;
        if (user->Characteristic(Upper(name.substr(0, split)), Upper(name.substr(split + 2)), value)) return value;
    }
    CantParse(name);
    return 0;
}

} // namespace game
