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

SpatialGrid::SpatialGrid(glm::vec2 origin, glm::vec2 size, float cellSize)
    : _origin(origin), _cellSize(cellSize > 0.f ? cellSize : 1.f) {
    _columns = std::max(1, static_cast<int>(std::ceil(size.x / _cellSize)));
    _rows = std::max(1, static_cast<int>(std::ceil(size.y / _cellSize)));
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
}

int SpatialGrid::CellX(float x) const {
    float c = std::floor((x - _origin.x) / _cellSize);
    return static_cast<int>(std::clamp(c, 0.f, static_cast<float>(_columns - 1)));
}

int SpatialGrid::CellZ(float z) const {
    float c = std::floor((z - _origin.y) / _cellSize);
    return static_cast<int>(std::clamp(c, 0.f, static_cast<float>(_rows - 1)));
}

SpatialGrid::CellRange SpatialGrid::RangeOf(glm::vec2 min, glm::vec2 max) const {
    CellRange r{CellX(min.x), CellZ(min.y), CellX(max.x), CellZ(max.y), false};
    if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > MAX_CELLS) r.big = true;
    return r;
}

void SpatialGrid::Insert(std::uint32_t key, const CellRange& range, std::uint32_t flags) {
    if (range.big) {
        _big.push_back(key);
        return;
    }
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) _cells[static_cast<size_t>(z * _columns + x)].push_back(
                Entry{key, static_cast<std::int16_t>(range.x0), static_cast<std::int16_t>(range.z0), flags});
}

void SpatialGrid::Remove(std::uint32_t key, const CellRange& range) {
    if (range.big) {
        EraseOne(_big, key);
        return;
    }
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) EraseOne(_cells[static_cast<size_t>(z * _columns + x)], key);
}

} // namespace engine
