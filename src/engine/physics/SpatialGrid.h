#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// Uniform grid over the ground plane for the broad phase. Entries are small integer keys
/// (collider slots) with a box each; an entry spanning more than `MAX_CELLS` cells is kept
/// in a separate list that every query visits. Outside the covered area entries clamp
/// to the border cells, so results stay right, only slower.
class SpatialGrid {
public:
    static constexpr int MAX_CELLS = 64;

    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool big = false;
        bool IsEmpty() const { return !big && x1 < x0; }
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };

    /// What a cell holds of an entry: enough for the pair walk to skip without a lookup.
    struct Entry {
        std::uint32_t key;
        std::int16_t x0, z0; // first cell of the entry's range
        std::uint32_t flags;
    };

    SpatialGrid(glm::vec2 origin, glm::vec2 size, float cellSize);

    CellRange RangeOf(glm::vec2 min, glm::vec2 max) const;
    void Insert(std::uint32_t key, const CellRange& range, std::uint32_t flags = 0);
    void Remove(std::uint32_t key, const CellRange& range);

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    float CellSize() const { return _cellSize; }
    glm::vec2 Origin() const { return _origin; }
    const std::vector<Entry>& Cell(int x, int z) const { return _cells[static_cast<size_t>(z * _columns + x)]; }
    const std::vector<std::uint32_t>& Big() const { return _big; }
    /// Indices (z * columns + x) of the cells that hold an entry, in no order: the pair
    /// walk visits these, not the whole grid.
    const std::vector<std::uint32_t>& Occupied() const { return _occupied; }
    /// Always a cell of the grid, also for infinities and not-a-number (the first cell).
    int CellX(float x) const;
    int CellZ(float z) const;

private:
    bool Covers(const CellRange& range) const;

    glm::vec2 _origin;
    float _cellSize;
    int _columns;
    int _rows;
    std::vector<std::vector<Entry>> _cells;
    std::vector<std::uint32_t> _big;
    std::vector<std::uint32_t> _occupied;
    std::vector<std::int32_t> _occupiedSlot;  // per cell: its index in _occupied, or -1
    std::vector<std::vector<Entry>> _spare;   // empty, with the storage of cells that emptied
};

} // namespace engine
