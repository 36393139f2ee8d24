#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

/// A weak, generational reference to an engine object (game object or component).
/// Holds no ownership; `IsValid` turns false once the target is destroyed, and a slot
/// reused by a newer object is never mistaken for the old one. Id 0 means none.
/// Main thread only; cheap to copy (8 bytes).
template <class T>
class Handle {
public:
    Handle() = default;
    /// A handle of the object, or none for null.
    Handle(T* target) : _id(target ? target->InstanceId() : 0) {}
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Handle(const Handle<U>& other) : _id(other.Id()) {}

    /// Rebuilds a handle from an id; the caller vouches the id names a T (or nothing).
    static Handle FromId(std::uint64_t id) {
        Handle h;
        h._id = id;
        return h;
    }

    std::uint64_t Id() const { return _id; }
    bool IsValid() const { return Get() != nullptr; }
    explicit operator bool() const { return IsValid(); }
    /// The target, or null when it is gone.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(_id)); }
    T* operator->() const {
        T* t = Get();
        ENGINE_CHECK(t != nullptr, "dereferencing a handle whose target is destroyed");
        return t;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { _id = 0; }

    friend bool operator==(const Handle& a, const Handle& b) { return a._id == b._id; }

private:
    std::uint64_t _id = 0;
};

/// The handle as a handle of a derived type, or none when the target is not one.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& h) {
    return Handle<To>(dynamic_cast<To*>(h.Get()));
}

} // namespace engine
