#include "foundation/core/BlockStore.h"

#include <cstdint>

namespace foundation {

namespace {
constexpr std::size_t CHUNK_BYTES = 16384;
constexpr std::size_t CLASS_COUNT = BlockStore::MAX_BLOCK / BlockStore::GRAIN;
// The chunk's link to the next sits in front of its blocks, in one grain.
constexpr std::size_t CHUNK_HEADER = BlockStore::GRAIN;

struct FreeBlock {
    FreeBlock* next;
};

struct Chunk {
    Chunk* next;
};

struct SizeClass {
    FreeBlock* free;
    // Blocks of the newest chunk not handed out yet, cut on demand so that the pages of a
    // fresh chunk are touched only when used.
    char* uncut;
    char* uncutEnd;
    Chunk* chunks;
    std::size_t live;
};

// Trivially destructible and constant-initialised: there before any object and still
// there for the last block freed at exit.
constinit SizeClass g_classes[CLASS_COUNT] = {};
constinit std::size_t g_heldBytes = 0;

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / BlockStore::GRAIN; }

void* Grow(SizeClass& c, std::size_t blockBytes) {
    const std::size_t count = (CHUNK_BYTES - CHUNK_HEADER) / blockBytes;
    const std::size_t bytes = CHUNK_HEADER + count * blockBytes;
    auto* chunk = static_cast<Chunk*>(::operator new(bytes));
    chunk->next = c.chunks;
    c.chunks = chunk;
    g_heldBytes += bytes;
    char* first = reinterpret_cast<char*>(chunk) + CHUNK_HEADER;
    c.uncut = first + blockBytes;
    c.uncutEnd = first + count * blockBytes;
    return first;
}
} // namespace

void* BlockStore::Allocate(std::size_t bytes) {
    if (!POOLED || bytes > MAX_BLOCK) return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    SizeClass& c = g_classes[index];
    void* block;
    if (c.free) {
        block = c.free;
        c.free = c.free->next;
    } else if (c.uncut != c.uncutEnd) {
        block = c.uncut;
        c.uncut += (index + 1) * GRAIN;
    } else {
        block = Grow(c, (index + 1) * GRAIN);
    }
    ++c.live;
    return block;
}

void BlockStore::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!POOLED || bytes > MAX_BLOCK) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = g_classes[ClassOf(bytes)];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c.free;
    c.free = f;
    --c.live;
}

void BlockStore::Trim() noexcept {
    for (SizeClass& c : g_classes) {
        if (c.live != 0 || !c.chunks) continue;
        const std::size_t blockBytes = static_cast<std::size_t>(&c - g_classes + 1) * GRAIN;
        const std::size_t chunkBytes = CHUNK_HEADER + (CHUNK_BYTES - CHUNK_HEADER) / blockBytes * blockBytes;
        for (Chunk* chunk = c.chunks; chunk;) {
            Chunk* next = chunk->next;
            ::operator delete(chunk);
            g_heldBytes -= chunkBytes;
            chunk = next;
        }
        c = SizeClass{};
    }
}

std::size_t BlockStore::LiveBlocks() noexcept {
    std::size_t live = 0;
    for (const SizeClass& c : g_classes) live += c.live;
    return live;
}

std::size_t BlockStore::HeldBytes() noexcept { return g_heldBytes; }

} // namespace foundation
