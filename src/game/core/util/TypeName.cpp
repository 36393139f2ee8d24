/*
 * Turns a std::type_info into its readable name and caches the text in a function-local map.
 */
#include "game/core/util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

namespace game {

const std::string& FullTypeName(const std::type_info& type) {
    static std::map<std::type_index, std::string> names;
    const std::type_index key(type);
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Map nodes never move, so references handed out earlier survive later insertions.
    return names.emplace(key, std::move(name)).first->second;
}

} // namespace game
