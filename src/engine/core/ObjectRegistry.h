#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// The table behind generational handles: one slot per live engine object, reused
/// with a new generation after the object is gone, so a stale handle never resolves to
/// the newcomer. Process-wide because handles outlive engines in tests. Main thread only.
class ObjectRegistry {
public:
    /// A non-zero id: generation in the high 32 bits, slot + 1 in the low ones.
    static std::uint64_t Register(Object* object);
    static void Unregister(std::uint64_t id);
    /// The live object of that id, or null when it is gone or the id is 0.
    static Object* Resolve(std::uint64_t id) {
        const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
        auto& slots = Slots();
        if (slot == 0 || slot > slots.size()) return nullptr;
        const Slot& s = slots[slot - 1];
        return s.generation == static_cast<std::uint32_t>(id >> 32) ? s.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Constant-initialised, so it is there before any object and outlives them all; inline,
    // so that resolving a handle is a few loads.
    static inline constinit std::vector<Slot> _slots;
    static std::vector<Slot>& Slots() { return _slots; }
};

} // namespace engine
