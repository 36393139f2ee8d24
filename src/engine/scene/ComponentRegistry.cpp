/*
 * Keeps the process's component types in two tables, so that a type can be found by its template
 * name or by its C++ type. Entries are not removed or replaced, so a pointer from Find stays good
 * until the tables go at exit.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "foundation/log/LogSink.h"

namespace engine {

namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};
Tables& GetTables() {
    static Tables tables;
    return tables;
}
} // namespace

void ComponentRegistry::Add(ComponentType type) {
    auto& t = GetTables();
    auto it = t.byName.find(type.name);
    if (it != t.byName.end()) {
        if (it->second->type == type.type) return;  // registered twice by the same type: fine
        foundation::LogSink::Error("[Engine] component name '" + type.name + "' is taken by another type");
        return;
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // Borrows the entry that the name table owns, and comes first because the move below empties
    // `owned`. A type added under two names is found here under the later one.
    t.byType[owned->type] = owned.get();
    t.byName.emplace(owned->name, std::move(owned));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& t = GetTables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& t = GetTables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

} // namespace engine
