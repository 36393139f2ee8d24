#pragma once

#include <cstdint>

namespace engine::ui {

/// A counter bumped by every change that can move, recolour, hide or reorder a piece of
/// interface. Canvases compare it with the value their layout and draw list were made
/// at, so an unchanged interface costs nothing per frame. Main thread only.
class UiChanges {
public:
    static void Mark() { ++_generation; }
    static std::uint64_t Generation() { return _generation; }

private:
    static inline std::uint64_t _generation = 1;
};

} // namespace engine::ui
