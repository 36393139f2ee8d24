#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "game/core/util/ObservableUtils.h"

namespace engine {
class Camera;
class Component;
}

/// The scene-tree and pointer toolbox of the views. Main thread only: the pointer
/// queries share one list of hits.
namespace game::Util {

/// Layer of interface that leaves the game's controls free.
inline constexpr int NON_BLOCKING_UI_LAYER = 8;
/// Layer of interface that blocks swipes.
inline constexpr int BLOCK_SWIPE_UI_LAYER = 9;

// --- scene tree -------------------------------------------------------------------------

/// Nothing for a missing component.
void SetActive(engine::Component* m, bool active);
/// Destroys every child's object (at the end of the frame); returns `target`.
engine::Transform* DestroyAllChildren(engine::Transform* target);
/// The first transform below `t` that is a direct child named `name` (a path with
/// slashes allowed) of a visited transform, visited breadth first; `t` itself never
/// matches. Null when none.
engine::Transform* FindInChildrenRecursively(engine::Transform* t, std::string_view name);

/// An object and the matches of a pattern in its name.
struct NameMatches {
    engine::GameObject* Object = nullptr;
    std::vector<std::string> Matches;
};
struct NameMatch {
    engine::GameObject* Object = nullptr;
    std::string Match;
};
/// The direct children whose name matches, each with every match in its name; with
/// `recursive` each child's own results follow it (depth first).
std::vector<NameMatches> FindInChildrenByName(engine::Transform* t, const std::regex& regularEx, bool recursive);
/// `t` and everything below it, a transform before its children, matched by name (as
/// given by `nameChanger` when it gives one).
std::vector<NameMatch> FindAllInChildrenRecursivelyByRegEx(
    engine::Transform* t, const std::regex& regularEx,
    const std::function<std::optional<std::string>(const std::string&)>& nameChanger = {});

/// The action on each direct child that still exists, from a list taken first.
void ForeachChild(engine::Transform* t, const std::function<void(engine::Transform&)>& action);
/// The action on `t`, then on each child's subtree in order.
void ForeachChildrenRecursively(engine::Transform* t, const std::function<void(engine::Transform&)>& action);
std::vector<engine::Transform*> GetChildren(engine::Transform* t);
/// The action on the parent, its parent, up to the root.
void ForeachParentRecursively(engine::Transform* t, const std::function<void(engine::Transform&)>& action);

/// The first T on `start` or its ancestors, nearest first.
template <class T>
T* GetComponentInParents(engine::Transform* start) {
    for (engine::Transform* t = start; t; t = t->Parent()) {
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}
template <class T>
T* GetComponentInParents(engine::GameObject* start) {
    return start ? GetComponentInParents<T>(&start->GetTransform()) : nullptr;
}

/// The object's T, added when missing; null for a missing or dying object.
template <class T>
T* GetOrAddComponent(engine::GameObject* object) {
    if (!object || object->IsDestroying()) return nullptr;
    if (T* c = object->GetComponent<T>()) return c;
    return &object->AddComponent<T>();
}

template <class Container, class Element>
bool Has(const Container& target, const Element& element) {
    return std::any_of(std::begin(target), std::end(target), [&](const auto& e) { return e == element; });
}

/// Only the editor removes objects this way; the running game keeps them.
inline void EditorDestroy(engine::GameObject*) {}

// --- pointer ----------------------------------------------------------------------------

/// Anything of the interface under the pointer; with `ignoreNonBlocking`, anything not
/// on the non-blocking layer. False without an event system.
bool IsPointerOverUIObject(bool ignoreNonBlocking);
/// Something on the swipe-blocking layer under the pointer; false without an event system.
bool IsPointerOverBlockSwipeObject();
/// The shared list, refilled with the interface hits under the pointer (empty without
/// an event system).
const std::vector<engine::ui::RaycastResult>& RaycastAllAtMousePos();
/// The pointer as a world point of `cam`; the origin without a camera.
glm::vec3 MousePosition(const engine::Camera* cam);
/// Whether the interface takes the pointer from the game's controls.
bool CheckIfUIBlocksControls();
bool CheckIfUIBlocksControlsIgnoreNonBlocking();

/// Gives the watchers of `ObservableUtils` the pointer-over-interface query.
void FeedPointerQuery(ObservableUtils::Context& context);

} // namespace game::Util
