#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Generational handle of a collider in a `PhysicsWorld`; zero means none. A removed
/// collider's handle stays invalid even when its slot is reused.
struct ColliderId {
    std::uint64_t value = 0;

    bool IsSet() const { return value != 0; }
    std::uint32_t Slot() const { return static_cast<std::uint32_t>(value & 0xffffffffu) - 1u; }
    std::uint32_t Generation() const { return static_cast<std::uint32_t>(value >> 32); }
    static ColliderId Make(std::uint32_t slot, std::uint32_t generation) {
        return {(static_cast<std::uint64_t>(generation) << 32) | (slot + 1u)};
    }
    friend bool operator==(ColliderId, ColliderId) = default;
};

} // namespace engine

template <>
struct std::hash<engine::ColliderId> {
    std::size_t operator()(engine::ColliderId id) const noexcept { return std::hash<std::uint64_t>{}(id.value); }
};
