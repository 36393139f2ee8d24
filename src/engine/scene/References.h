#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "foundation/fields/FieldTraits.h"

namespace engine {

class GameObject;

namespace detail {

/// While a template is read, references resolve against its root; outside one they are
/// refused (a reference always names something inside the same template).
struct ReferenceScope {
    explicit ReferenceScope(GameObject& root) : _previous(Current()), root(&root) { Current() = this; }
    ~ReferenceScope() { Current() = _previous; }
    ReferenceScope(const ReferenceScope&) = delete;
    ReferenceScope& operator=(const ReferenceScope&) = delete;
    static ReferenceScope*& Current() {
        static ReferenceScope* current = nullptr;
        return current;
    }

private:
    ReferenceScope* _previous;

public:
    GameObject* root;
};

/// While a tree is copied, handles into the original become handles into the copy.
/// The pairs live in a list the copier keeps, so a copy allocates only when it is larger
/// than any before it.
struct RemapScope {
    using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    explicit RemapScope(Pairs& kept) : _previous(Current()), _pairs(&kept) {
        _pairs->clear();
        Current() = this;
    }
    ~RemapScope() { Current() = _previous; }
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;
    static RemapScope*& Current() {
        static RemapScope* current = nullptr;
        return current;
    }
    void Add(std::uint64_t from, std::uint64_t to) {
        _pairs->emplace_back(from, to);
        _sorted = false;
    }
    bool Empty() const { return _pairs->empty(); }
    /// The copy's id, or the id itself when it is outside the copied tree.
    std::uint64_t Map(std::uint64_t id) const {
        // Sorted once on the first look-up: a copy adds everything before it asks.
        if (!_sorted) {
            std::sort(_pairs->begin(), _pairs->end());
            _sorted = true;
        }
        auto it = std::lower_bound(_pairs->begin(), _pairs->end(), std::pair<std::uint64_t, std::uint64_t>(id, 0));
        return it != _pairs->end() && it->first == id ? it->second : id;
    }

private:
    RemapScope* _previous;
    Pairs* _pairs;
    mutable bool _sorted = true;
};

/// The object at a path ("a/b") below the root; "" or "." is the root itself.
GameObject* ResolvePath(GameObject& root, std::string_view path);
/// The path of an object below the root, or nothing when it is not inside it.
bool PathBelow(const GameObject& root, const GameObject& object, std::string& path);

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class M>
void CopyRemapped(const M& from, M& to) {
    if constexpr (IsHandle<M>::value) {
        const RemapScope* scope = RemapScope::Current();
        to = M::FromId(scope ? scope->Map(from.Id()) : from.Id());
    } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
        if constexpr (IsHandle<typename M::value_type>::value) {
            to.clear();
            for (const auto& h : from) {
                typename M::value_type copy;
                CopyRemapped(h, copy);
                to.push_back(copy);
            }
        } else {
            to = from;
        }
    } else {
        to = from;
    }
}

} // namespace detail
} // namespace engine

namespace foundation::fields {

/// A reference to an object or a component inside the same template, authored as the
/// object's path from the template's root ("Body/Gun"; "" is the root), or null for none.
/// A component reference takes the first component of that type on the object.
template <class T>
struct FieldTraits<engine::Handle<T>> {
    static Json Write(const engine::Handle<T>& h) {
        T* target = h.Get();
        if (!target) return Json(nullptr);
        if constexpr (std::is_same_v<T, engine::GameObject>) return Json(target->Path());
        else return Json(target->GetGameObject().Path());
    }
    static bool Read(const Json& json, engine::Handle<T>& h, std::string& error) {
        if (json.is_null()) {
            h = {};
            return true;
        }
        if (!json.is_string()) {
            error = "expected an object path (string) or null";
            return false;
        }
        auto* scope = engine::detail::ReferenceScope::Current();
        const std::string path = json.get<std::string>();
        if (!scope) {
            error = "reference '" + path + "' outside a template";
            return false;
        }
        engine::GameObject* object = engine::detail::ResolvePath(*scope->root, path);
        if (!object) {
            error = "reference '" + path + "' is not inside the template";
            return false;
        }
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            h = engine::Handle<T>(object);
        } else {
            T* component = object->GetComponent<T>();
            if (!component) {
                error = "reference '" + path + "' has no component of the referenced type";
                return false;
            }
            h = engine::Handle<T>(component);
        }
        return true;
    }
    static bool IsDefault(const engine::Handle<T>& h) { return h.Id() == 0; }
};

} // namespace foundation::fields
