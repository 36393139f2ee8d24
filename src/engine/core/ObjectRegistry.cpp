/*
 * Issues ids that pair a slot with its generation and takes them back, keeping freed slots on a
 * last-in, first-out list for reuse.
 */
#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace {
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
std::size_t& Live() {
    static std::size_t live = 0;
    return live;
}
} // namespace

std::uint64_t ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++Live();
    // Slot index 0 in generation 1 gives 0x100000001; the + 1 keeps the low half non-zero.
    return (static_cast<std::uint64_t>(slots[index].generation) << 32) | (index + 1);
}

void ObjectRegistry::Unregister(std::uint64_t id) {
    auto& slots = Slots();
    const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    if (slot == 0 || slot > slots.size()) return;
    Slot& s = slots[slot - 1];
    // A second call with the same id stops here, because the first raised the generation;
    // otherwise the slot would be listed as free twice.
    if (s.generation != static_cast<std::uint32_t>(id >> 32)) return;
    s.object = nullptr;
    // Generation 0 is never handed out, so a wrapped counter skips it.
    if (++s.generation == 0) s.generation = 1;
    FreeSlots().push_back(slot - 1);
    --Live();
}

std::size_t ObjectRegistry::LiveCount() { return Live(); }

} // namespace engine
