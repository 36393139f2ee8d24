#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void EraseOne(std::vector<std::uint32_t>& list, std::uint32_t key) {
    auto it = std::find(list.begin(), list.end(), key);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
void EraseOne(std::vector<SpatialGrid::Entry>& list, std::uint32_t key) {
    auto it = std::find_if(list.begin(), list.end(), [key](const SpatialGrid::Entry& e) { return e.key == key; });
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
} // namespace

namespace {
// Entries a cell has room for from its first one.
constexpr std::size_t CELL_ROOM = 16;
// Entries keep their first cell in 16 bits.
constexpr float MAX_SPAN = 32767.f;

// Cells along one axis; a size that is not a positive finite number gives one.
int CellCount(float size, float cellSize) {
    const float n = std::ceil(size / cellSize);
    return n >= 1.f ? static_cast<int>(std::min(n, MAX_SPAN)) : 1;
}

// The cell of a coordinate clamped to [0, last]; comparisons hold for infinities, and
// not-a-number, which no comparison holds for, goes to the first cell.
int ClampedCell(float offset, float cellSize, int last) {
    const float c = std::floor(offset / cellSize);
    if (!(c > 0.f)) return 0;
    if (c >= static_cast<float>(last)) return last;
    return static_cast<int>(c);
}
} // namespace

SpatialGrid::SpatialGrid(glm::vec2 origin, glm::vec2 size, float cellSize)
    : _origin(std::isfinite(origin.x) && std::isfinite(origin.y) ? origin : glm::vec2(0.f)),
      _cellSize(cellSize > 0.f && std::isfinite(cellSize) ? cellSize : 1.f) {
    _columns = CellCount(size.x, _cellSize);
    _rows = CellCount(size.y, _cellSize);
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
    _occupiedSlot.assign(_cells.size(), -1);
}

int SpatialGrid::CellX(float x) const { return ClampedCell(x - _origin.x, _cellSize, _columns - 1); }

int SpatialGrid::CellZ(float z) const { return ClampedCell(z - _origin.y, _cellSize, _rows - 1); }

SpatialGrid::CellRange SpatialGrid::RangeOf(glm::vec2 min, glm::vec2 max) const {
    CellRange r{CellX(min.x), CellZ(min.y), CellX(max.x), CellZ(max.y), false};
    // A box that is not a number anywhere has no cells it belongs to: every query sees it.
    const bool finite = std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y);
    if (!finite || static_cast<long long>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_CELLS)
        r.big = true;
    return r;
}

bool SpatialGrid::Covers(const CellRange& r) const {
    return r.x0 >= 0 && r.z0 >= 0 && r.x1 < _columns && r.z1 < _rows;
}

void SpatialGrid::Insert(std::uint32_t key, const CellRange& range, std::uint32_t flags) {
    // A range not made by RangeOf could write outside the cells: kept with the big ones.
    if (range.big || (!range.IsEmpty() && !Covers(range))) {
        _big.push_back(key);
        return;
    }
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) {
            const auto index = static_cast<std::size_t>(z * _columns + x);
            std::vector<Entry>& cell = _cells[index];
            if (cell.empty()) {
                _occupiedSlot[index] = static_cast<std::int32_t>(_occupied.size());
                _occupied.push_back(static_cast<std::uint32_t>(index));
                // A cell without storage takes what a cell left when it emptied, or new storage
                // with room for a crowd: moving entries then soon stop allocating.
                if (cell.capacity() == 0 && !_spare.empty()) {
                    cell.swap(_spare.back());
                    _spare.pop_back();
                }
                if (cell.capacity() < CELL_ROOM) cell.reserve(CELL_ROOM);
            }
            cell.push_back(Entry{key, static_cast<std::int16_t>(range.x0), static_cast<std::int16_t>(range.z0), flags});
        }
}

void SpatialGrid::Remove(std::uint32_t key, const CellRange& range) {
    if (range.big || (!range.IsEmpty() && !Covers(range))) {
        EraseOne(_big, key);
        return;
    }
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) {
            const auto index = static_cast<std::size_t>(z * _columns + x);
            std::vector<Entry>& cell = _cells[index];
            const std::size_t before = cell.size();
            EraseOne(cell, key);
            if (before == 0 || !cell.empty()) continue;
            // Emptied: out of the occupied list, the last one taking its place.
            const std::int32_t at = _occupiedSlot[index];
            const std::uint32_t last = _occupied.back();
            _occupied[static_cast<std::size_t>(at)] = last;
            _occupiedSlot[last] = at;
            _occupied.pop_back();
            _occupiedSlot[index] = -1;
            // Moving entries leave cells behind and fill others: the storage goes with them.
            _spare.emplace_back();
            _spare.back().swap(cell);
        }
}

} // namespace engine
