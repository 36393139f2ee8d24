/*
 * Walks and searches the scene tree and answers what lies under the pointer. The tree functions
 * build on GetChildren, which copies the child list before anything is done with it, so a loop
 * does not depend on the live list. The pointer queries clear and refill one shared list of hits,
 * so each query overwrites the result of the one before. A null transform, engine or event system
 * gives an empty, false or zero answer.
 */
#include "game/ui/Util.h"

#include <deque>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/services/Device.h"
#include "engine/services/Input.h"
#include "engine/ui/EventSystem.h"

namespace game::Util {

namespace {

// One list for the whole run: clearing it keeps its capacity, so repeated queries need not
// allocate again.
std::vector<engine::ui::RaycastResult>& RaycastResults() {
    static std::vector<engine::ui::RaycastResult> results;
    return results;
}

engine::Engine* CurrentEngine() { return engine::Engine::Current(); }

glm::vec2 PointerPosition() {
    engine::Engine* e = CurrentEngine();
    return e ? e->GetInput().PointerPosition() : glm::vec2(0.f);
}

// Refills the shared list; false without an event system (the list is then empty).
bool Raycast() {
    auto& results = RaycastResults();
    // Cleared before the event system is checked, so that a failed query cannot leave the hits of
    // an earlier one behind.
    results.clear();
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (!events) return false;
    events->RaycastAll(PointerPosition(), results);
    return true;
}

bool IsHandheld() {
    engine::Engine* e = CurrentEngine();
    if (!e) return false;
    const std::string& platform = e->GetDevice().Facts().platform;
    // The names are compared exactly, case included; other platforms take the desktop path in
    // CheckIfUIBlocksControls.
    return platform == "Android" || platform == "IPhonePlayer";
}

} // namespace

void SetActive(engine::Component* m, bool active) {
    if (!m || m->GetGameObject().IsDestroying()) return;
    m->GetGameObject().SetActive(active);
}

engine::Transform* DestroyAllChildren(engine::Transform* target) {
    if (!target) return target;
    engine::GameObject& go = target->GetGameObject();
    for (engine::Transform* child : GetChildren(target)) go.GetEngine().Destroy(child->GetGameObject());
    return target;
}

// The queue gives the breadth-first order. With children A and B, a match directly under B is
// found before one under a child of A, because A and B are both visited before A's child.
engine::Transform* FindInChildrenRecursively(engine::Transform* t, std::string_view name) {
    if (!t) return nullptr;
    std::deque<engine::Transform*> level{t};
    while (!level.empty()) {
        engine::Transform* current = level.front();
        level.pop_front();
        if (engine::GameObject* found = current->GetGameObject().FindChild(name)) return &found->GetTransform();
        for (engine::Transform* child : GetChildren(current)) level.push_back(child);
    }
    return nullptr;
}

// A pattern of digits on the name "slot12_3" gives one entry with the matches "12" and "3". A
// child without a match gets no entry, but its subtree is still searched when `recursive` is set.
std::vector<NameMatches> FindInChildrenByName(engine::Transform* t, const std::regex& regularEx, bool recursive) {
    std::vector<NameMatches> out;
    if (!t) return out;
    for (engine::Transform* child : GetChildren(t)) {
        engine::GameObject& go = child->GetGameObject();
        const std::string& name = go.Name();
        NameMatches entry{&go, {}};
        for (auto it = std::sregex_iterator(name.begin(), name.end(), regularEx); it != std::sregex_iterator(); ++it)
            entry.Matches.push_back(it->str());
        if (!entry.Matches.empty()) out.push_back(std::move(entry));
        if (recursive) {
            auto below = FindInChildrenByName(child, regularEx, true);
            out.insert(out.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
        }
    }
    return out;
}

// Only the first match in each name is kept. A changed name serves the search alone; the object is
// not renamed.
std::vector<NameMatch> FindAllInChildrenRecursivelyByRegEx(
    engine::Transform* t, const std::regex& regularEx,
    const std::function<std::optional<std::string>(const std::string&)>& nameChanger) {
    std::vector<NameMatch> out;
    ForeachChildrenRecursively(t, [&](engine::Transform& each) {
        engine::GameObject& go = each.GetGameObject();
        std::optional<std::string> changed = nameChanger ? nameChanger(go.Name()) : std::nullopt;
        // A named copy, because the match refers to the characters of this string until str()
        // copies them out.
        const std::string name = changed ? *changed : go.Name();
        std::smatch match;
        if (std::regex_search(name, match, regularEx)) out.push_back({&go, match.str()});
    });
    return out;
}

void ForeachChild(engine::Transform* t, const std::function<void(engine::Transform&)>& action) {
    if (!t || !action) return;
    // Handles rather than pointers: the action may destroy siblings that are still to come, and
    // those are then skipped.
    std::vector<engine::Handle<engine::GameObject>> children;
    for (engine::Transform* child : GetChildren(t)) children.emplace_back(&child->GetGameObject());
    for (const auto& h : children) {
        engine::GameObject* go = h.Get();
        if (go && !go->IsDestroying()) action(go->GetTransform());
    }
}

void ForeachChildrenRecursively(engine::Transform* t, const std::function<void(engine::Transform&)>& action) {
    if (!t || !action) return;
    action(*t);
    // The children are listed after the action has run on their parent, so children it adds are
    // visited too.
    for (engine::Transform* child : GetChildren(t)) ForeachChildrenRecursively(child, action);
}

std::vector<engine::Transform*> GetChildren(engine::Transform* t) {
    std::vector<engine::Transform*> out;
    if (!t) return out;
    engine::GameObject& go = t->GetGameObject();
    out.reserve(go.ChildCount());
    for (std::size_t i = 0; i < go.ChildCount(); ++i) out.push_back(&go.GetChild(i)->GetTransform());
    return out;
}

// `t` itself is left out. The next parent is read after the action on the current one.
void ForeachParentRecursively(engine::Transform* t, const std::function<void(engine::Transform&)>& action) {
    if (!t || !action) return;
    for (engine::Transform* p = t->Parent(); p; p = p->Parent()) action(*p);
}

bool IsPointerOverUIObject(bool ignoreNonBlocking) {
    if (!Raycast()) return false;
    const auto& results = RaycastResults();
    if (!ignoreNonBlocking) return !results.empty();
    return std::any_of(results.begin(), results.end(),
                       [](const engine::ui::RaycastResult& r) { return r.layer != NON_BLOCKING_UI_LAYER; });
}

bool IsPointerOverBlockSwipeObject() {
    if (!Raycast()) return false;
    const auto& results = RaycastResults();
    return std::any_of(results.begin(), results.end(),
                       [](const engine::ui::RaycastResult& r) { return r.layer == BLOCK_SWIPE_UI_LAYER; });
}

// The reference stays valid, but its content changes with the next pointer query; copy the hits to
// keep them.
const std::vector<engine::ui::RaycastResult>& RaycastAllAtMousePos() {
    Raycast();
    return RaycastResults();
}

glm::vec3 MousePosition(const engine::Camera* cam) {
    if (!cam) return glm::vec3(0.f);
    const glm::vec2 p = PointerPosition();
    return cam->ScreenToWorldPoint({p.x, p.y, 0.f});
}

bool CheckIfUIBlocksControls() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    engine::Engine* e = CurrentEngine();
    if (!events || !e) return false;
    // On a handheld the interface blocks only while a finger is down; without a touch the pointer
    // position is not consulted.
    if (IsHandheld()) return e->GetInput().TouchCount() > 0 && IsPointerOverUIObject(false);
    return events->IsPointerOverGameObject();
}

// Uses the raycast on every platform, with no check for a touch.
bool CheckIfUIBlocksControlsIgnoreNonBlocking() { return IsPointerOverUIObject(true); }

void FeedPointerQuery(ObservableUtils::Context& context) {
    // The lambda captures nothing and casts anew at each call, so it always answers for the
    // current pointer.
    context.IsPointerOverUI = [] { return IsPointerOverUIObject(false); };
}

} // namespace game::Util
