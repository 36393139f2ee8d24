#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "foundation/core/BlockStore.h"

using foundation::BlockStore;
using foundation::StoreAllocator;

namespace {
bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % BlockStore::GRAIN == 0; }
} // namespace

TEST(BlockStore, FreedBlockGoesToTheNextRequestOfItsSizeClassOnly) {
    if (!BlockStore::POOLED) GTEST_SKIP() << "the sanitizer build keeps no blocks";
    struct Case {
        std::size_t first;
        std::size_t second;
        bool sameBlock;
    };
    const Case cases[] = {
        {1, 16, true},     {16, 1, true},      {16, 17, false},     {17, 32, true},    {33, 32, false},
        {100, 112, true},  {112, 113, false},  {2033, 2048, true},  {2032, 2048, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        void* a = BlockStore::Allocate(c.first);
        BlockStore::Free(a, c.first);
        void* b = BlockStore::Allocate(c.second);
        EXPECT_EQ(a == b, c.sameBlock);
        BlockStore::Free(b, c.second);
    }
}

TEST(BlockStore, LargeRequestsGoToTheHeap) {
    const std::size_t live = BlockStore::LiveBlocks();
    const std::size_t held = BlockStore::HeldBytes();
    for (std::size_t bytes : {BlockStore::MAX_BLOCK + 1, std::size_t{16384}, std::size_t{1} << 20}) {
        void* p = BlockStore::Allocate(bytes);
        std::memset(p, 0xab, bytes);
        EXPECT_TRUE(Aligned(p));
        EXPECT_EQ(BlockStore::LiveBlocks(), live);
        EXPECT_EQ(BlockStore::HeldBytes(), held);
        BlockStore::Free(p, bytes);
    }
}

TEST(BlockStore, ManyBlocksAreDistinctAlignedAndReusedWithoutGrowth) {
    constexpr std::size_t COUNT = 5000;
    constexpr std::size_t BYTES = 72;  // several chunks of one class
    const std::size_t live = BlockStore::LiveBlocks();
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < COUNT; ++i) {
        auto* p = static_cast<unsigned char*>(BlockStore::Allocate(BYTES));
        ASSERT_TRUE(Aligned(p));
        std::memset(p, static_cast<int>(i & 0xff), BYTES);
        blocks.push_back(p);
    }
    EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), COUNT);
    // Nothing written to one block reached another.
    for (std::size_t i = 0; i < COUNT; ++i) {
        for (std::size_t b = 0; b < BYTES; ++b) ASSERT_EQ(blocks[i][b], static_cast<unsigned char>(i & 0xff)) << i;
    }
    EXPECT_EQ(BlockStore::LiveBlocks(), live + (BlockStore::POOLED ? COUNT : 0));
    for (unsigned char* p : blocks) BlockStore::Free(p, BYTES);
    EXPECT_EQ(BlockStore::LiveBlocks(), live);

    const std::size_t held = BlockStore::HeldBytes();
    for (auto& p : blocks) p = static_cast<unsigned char*>(BlockStore::Allocate(BYTES));
    EXPECT_EQ(BlockStore::HeldBytes(), held) << "the second round is served from the freed blocks";
    for (unsigned char* p : blocks) BlockStore::Free(p, BYTES);
}

TEST(BlockStore, TrimReleasesOnlyClassesWithNoBlockInUse) {
    if (!BlockStore::POOLED) GTEST_SKIP() << "the sanitizer build keeps no blocks";
    constexpr std::size_t IDLE = 1500;  // classes nothing else here uses
    constexpr std::size_t BUSY = 1700;
    BlockStore::Free(BlockStore::Allocate(IDLE), IDLE);
    auto* kept = static_cast<unsigned char*>(BlockStore::Allocate(BUSY));
    std::memset(kept, 0x5a, BUSY);
    const std::size_t held = BlockStore::HeldBytes();

    BlockStore::Trim();
    const std::size_t trimmed = BlockStore::HeldBytes();
    EXPECT_LT(trimmed, held);
    for (std::size_t b = 0; b < BUSY; ++b) ASSERT_EQ(kept[b], 0x5a);

    BlockStore::Free(kept, BUSY);
    BlockStore::Trim();
    EXPECT_LT(BlockStore::HeldBytes(), trimmed) << "the busy class kept its chunk until its block was freed";
}

TEST(BlockStore, AllocatorServesStandardContainers) {
    const std::size_t live = BlockStore::LiveBlocks();
    {
        std::vector<int, StoreAllocator<int>> numbers;
        for (int i = 0; i < 1000; ++i) numbers.push_back(i);  // grows past the largest class
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
        std::vector<int, StoreAllocator<int>> small{1, 2, 3};
        EXPECT_EQ(BlockStore::LiveBlocks(), live + (BlockStore::POOLED ? 1 : 0));
    }
    EXPECT_EQ(BlockStore::LiveBlocks(), live);
}
