// Recycled: a free-list allocator for std::allocate_shared, one list a kind and thread.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace pf {

// Shared objects from a free list of their kind: an object nobody holds any more gives its
// block back to the list, and the next object of that kind takes it, so a warm screen makes
// its actions and animation requests without allocating.
// `T` is what std::allocate_shared allocates, the object with its reference counts. A
// list keeps at most kKeptBlocks blocks; the links lie in the free blocks themselves.
namespace detail {
constexpr int kKeptBlocks = 256;
template <class T>
struct FreeList {
    union Block {
        Block* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static inline thread_local Block* head = nullptr;
    static inline thread_local int kept = 0;
};
}  // namespace detail

template <class T>
struct Recycled {
    using value_type = T;
    Recycled() = default;
    template <class U>
    Recycled(const Recycled<U>&) noexcept {}  // NOLINT: rebinding, as allocators do
    T* allocate(std::size_t n) {
        using L = detail::FreeList<T>;
        if (n != 1) return std::allocator<T>().allocate(n);
        if (typename L::Block* b = L::head) {
            L::head = b->next;
            --L::kept;
            return reinterpret_cast<T*>(b);
        }
        return reinterpret_cast<T*>(new typename L::Block);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        using L = detail::FreeList<T>;
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        auto* b = reinterpret_cast<typename L::Block*>(p);
        if (L::kept >= detail::kKeptBlocks) {
            delete b;
            return;
        }
        b->next = L::head;
        L::head = b;
        ++L::kept;
    }
    template <class U>
    bool operator==(const Recycled<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const Recycled<U>&) const noexcept { return false; }
};

// A shared T whose block (object and reference counts) comes from T's free list.
template <class T, class... Args>
std::shared_ptr<T> makeRecycled(Args&&... args) {
    return std::allocate_shared<T>(Recycled<T>(), std::forward<Args>(args)...);
}

}  // namespace pf
