/*
 * Inserts and removes keyed rectangles in a SpatialGrid at random and compares its cells with a
 * plain map kept alongside. The cover lambda applies each change to that map, and ExpectCells
 * compares the two cell by cell, together with the list of occupied cells. The generator's seed is
 * fixed, so a failing round can be run again.
 */
#include "engine/physics/SpatialGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace engine;

namespace {

// What each cell should hold: the keys whose range covers it.
using Expected = std::map<int, std::multiset<std::uint32_t>>;

void ExpectCells(const SpatialGrid& grid, const Expected& expected) {
    std::set<std::uint32_t> occupied(grid.Occupied().begin(), grid.Occupied().end());
    // The set drops duplicates, so it is smaller than the list if a cell was listed twice.
    ASSERT_EQ(occupied.size(), grid.Occupied().size()) << "a cell listed twice";
    std::set<std::uint32_t> holding;
    for (int z = 0; z < grid.Rows(); ++z)
        for (int x = 0; x < grid.Columns(); ++x) {
            const int index = z * grid.Columns() + x;
            std::multiset<std::uint32_t> keys;
            for (const SpatialGrid::Entry& e : grid.Cell(x, z)) keys.insert(e.key);
            const auto it = expected.find(index);
            // A cell missing from the map must be empty, because cover erases entries that run out
            // of keys.
            EXPECT_EQ(keys, it == expected.end() ? std::multiset<std::uint32_t>{} : it->second) << "cell " << x << "," << z;
            if (!keys.empty()) holding.insert(static_cast<std::uint32_t>(index));
        }
    EXPECT_EQ(occupied, holding);
}

} // namespace

TEST(SpatialGrid, CellsThatEmptyAndFillAgainHoldExactlyTheirEntries) {
    // Entries wander over a small grid: cells empty, hand on their storage and fill again,
    // and each holds just the keys over it, in the list of occupied cells exactly while it does.
    SpatialGrid grid({0, 0}, {40, 40}, 4);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(-2.f, 42.f);
    std::uniform_real_distribution<float> size(0.f, 9.f);
    struct Placed {
        SpatialGrid::CellRange range;
        bool in = false;
    };
    std::vector<Placed> placed(60);
    Expected expected;
    auto cover = [&](std::uint32_t key, const SpatialGrid::CellRange& r, bool add) {
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                auto& keys = expected[z * grid.Columns() + x];
                // Erasing through find removes one copy; erasing by key would drop equal keys
                // together and hide a double insert.
                if (add) keys.insert(key);
                else keys.erase(keys.find(key));
                if (keys.empty()) expected.erase(z * grid.Columns() + x);
            }
    };
    for (int round = 0; round < 400; ++round) {
        const std::uint32_t key = static_cast<std::uint32_t>(rng() % placed.size());
        Placed& p = placed[key];
        if (p.in) {
            // Removal uses the range the key went in with, so p.range may be replaced only after
            // this.
            grid.Remove(key, p.range);
            cover(key, p.range, false);
            p.in = false;
        }
        if (rng() % 3 != 0) {
            const glm::vec2 min(at(rng), at(rng));
            p.range = grid.RangeOf(min, min + glm::vec2(size(rng), size(rng)));
            // The map models ranges cell by cell, so a big one ends the test. A side of up to 9
            // touches at most 4 cells of 4.
            ASSERT_FALSE(p.range.big);
            grid.Insert(key, p.range, key % 4);
            cover(key, p.range, true);
            p.in = true;
        }
        if (round % 40 == 0) {
            SCOPED_TRACE(round);
            ExpectCells(grid, expected);
        }
    }
    for (std::uint32_t key = 0; key < placed.size(); ++key)
        if (placed[key].in) grid.Remove(key, placed[key].range);
    EXPECT_TRUE(grid.Occupied().empty());
    // Emptied everywhere, then one entry: the cell holds it alone, with its own flags.
    grid.Insert(7, grid.RangeOf({21, 21}, {22, 22}), 3);
    // Both 21 / 4 = 5.25 and 22 / 4 = 5.5 round down to cell 5; with 10 columns its index is 55.
    ASSERT_EQ(grid.Cell(5, 5).size(), 1u);
    EXPECT_EQ(grid.Cell(5, 5)[0].key, 7u);
    EXPECT_EQ(grid.Cell(5, 5)[0].flags, 3u);
    EXPECT_EQ(grid.Occupied(), (std::vector<std::uint32_t>{5 * 10 + 5}));
}
