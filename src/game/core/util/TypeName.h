#pragma once

#include <string>
#include <typeinfo>

namespace game {

/// The full C++ name of a type, namespaces included ("game::EventController"), as logs
/// and object names show it. Demangled once per type; the text lives for the process.
const std::string& FullTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
    return FullTypeName(typeid(T));
}

} // namespace game
