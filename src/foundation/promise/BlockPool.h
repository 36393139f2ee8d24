#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "foundation/core/BlockStore.h"

namespace foundation::detail {

/// Blocks of one size freed by promise states, kept per thread for the next states of that
/// size: a chain made and settled every frame then allocates nothing. Each thread has its
/// own list, so nothing locks. At most MAX_KEPT per size are kept; the rest, and all of
/// them when the thread ends, go back to the heap. Address sanitizer builds keep none, so
/// the sanitizer still sees every state's memory.
template <std::size_t Size>
class BlockPool {
public:
    static constexpr std::size_t MAX_KEPT = 64;

    static void* Take() {
#if FOUNDATION_BLOCK_STORE_POOLED
        if (Node* node = t_head) {
            t_head = node->next;
            --t_count;
            return node;
        }
#endif
        return ::operator new(Size);
    }

    static void Give(void* block) noexcept {
#if FOUNDATION_BLOCK_STORE_POOLED
        if (!t_closed && t_count < MAX_KEPT) {
            t_closer.armed = true;  // its destructor frees the list when the thread ends
            t_head = ::new (block) Node{t_head};
            ++t_count;
            return;
        }
#endif
        ::operator delete(block);
    }

private:
    struct Node {
        Node* next;
    };
    struct Closer {
        bool armed = false;
        ~Closer() {
            // A state freed later (by another thread-local or a static) goes to the heap.
            t_closed = true;
            while (Node* node = t_head) {
                t_head = node->next;
                ::operator delete(node);
            }
            t_count = 0;
        }
    };
    static_assert(Size >= sizeof(Node));

    static inline thread_local Node* t_head = nullptr;
    static inline thread_local std::size_t t_count = 0;
    static inline thread_local bool t_closed = false;
    static inline thread_local Closer t_closer;
};

/// Gives promise states (with their counts) their memory from the BlockPool of their size.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {} // NOLINT: allocators convert implicitly

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(BlockPool<sizeof(T)>::Take());
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) BlockPool<sizeof(T)>::Give(p);
        else std::allocator<T>{}.deallocate(p, n);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace foundation::detail
