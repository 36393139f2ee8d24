#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "foundation/core/BlockStore.h"
#include "foundation/core/Lifetime.h"

namespace engine {

/// Base of everything the engine owns and hands out by handle: game objects and
/// components. Neither copyable nor movable: its address is its identity.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Non-zero, unique among live objects, never reused for another object.
    std::uint64_t InstanceId() const { return _id; }
    /// Ends when the object is destroyed (before its memory goes); tweens and
    /// subscriptions link to it.
    foundation::LifetimeHandle Lifetime() const { return _lifetime.Handle(); }
    bool IsAlive() const { return _lifetime.IsAlive(); }

    // Objects come and go by the hundred (bars, their item views, spawned units): their
    // memory is reused through the store by size. The virtual destructor passes the size
    // of the real type.
    static void* operator new(std::size_t size) { return foundation::BlockStore::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { foundation::BlockStore::Free(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

protected:
    Object();
    /// Runs the lifetime's end callbacks once; the object stays resolvable until deleted.
    void EndLifetime() { _lifetime.End(); }

private:
    std::uint64_t _id;
    foundation::Lifetime _lifetime;
};

} // namespace engine
