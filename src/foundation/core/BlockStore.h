#pragma once

#include <cstddef>
#include <new>

// Under AddressSanitizer the store keeps nothing: every block goes to the heap and back,
// so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define FOUNDATION_BLOCK_STORE_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FOUNDATION_BLOCK_STORE_POOLED 0
#endif
#endif
#ifndef FOUNDATION_BLOCK_STORE_POOLED
#define FOUNDATION_BLOCK_STORE_POOLED 1
#endif

namespace foundation {

/// Memory of small, often made and destroyed objects (the engine's objects, their lists,
/// lifetime states), kept per size class of 16 bytes: a freed block is handed to the next
/// request of its class, new blocks are cut from chunks of 16 KB taken from the heap as
/// needed. Requests over `MAX_BLOCK` bytes go to the heap. Process-wide; main thread only,
/// like the objects it serves. A block must be freed with the size it was asked with.
class BlockStore {
public:
    static constexpr std::size_t GRAIN = 16;
    static constexpr std::size_t MAX_BLOCK = 2048;
    /// False under AddressSanitizer: nothing is kept, every call goes to the heap.
    static constexpr bool POOLED = FOUNDATION_BLOCK_STORE_POOLED;

    /// Aligned for any object of up to 16-byte alignment; never null (throws `bad_alloc`).
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
    /// Gives the chunks of every size class none of whose blocks is in use back to the heap.
    static void Trim() noexcept;
    /// Blocks of the size classes handed out and not freed yet.
    static std::size_t LiveBlocks() noexcept;
    /// Heap bytes held in chunks, used or not.
    static std::size_t HeldBytes() noexcept;
};

/// A standard allocator over the store, for the lists and shared states of engine objects.
template <class T>
struct StoreAllocator {
    static_assert(alignof(T) <= BlockStore::GRAIN, "the store aligns to 16 bytes");
    using value_type = T;

    StoreAllocator() = default;
    template <class U>
    StoreAllocator(const StoreAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BlockStore::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockStore::Free(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const StoreAllocator&, const StoreAllocator<U>&) noexcept {
        return true;
    }
};

} // namespace foundation
