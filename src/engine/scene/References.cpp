/*
 * Turns a path below a root into an object and an object back into its path; the root's own path
 * is empty.
 */
#include "engine/scene/References.h"

namespace engine::detail {

GameObject* ResolvePath(GameObject& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    return root.FindChild(path);
}

bool PathBelow(const GameObject& root, const GameObject& object, std::string& path) {
    path.clear();
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o == &root) return true;
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    }
    // Here the path holds names from outside the root, so use it only on true.
    return false;
}

} // namespace engine::detail
