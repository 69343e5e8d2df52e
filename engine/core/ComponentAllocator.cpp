/*
 * Hands out component memory as equal slots cut from aligned blocks, and finds a slot's pool again
 * from its address alone. allocate takes the head of the pool's free list and carves a new block
 * when the list is empty; release puts the slot back at the head, so the last one freed is reused
 * first. Pooled blocks are kept for reuse, while oversized ones are freed at once.
 */
#include "engine/core/ComponentAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>

namespace engine {

namespace {
constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kHeaderBytes = 64;
constexpr size_t kMaxPooled = 8 * 1024;

struct FreeNode {
    FreeNode* next;
};

// Every allocation lies in a 64 KiB-aligned block whose header says which pool it belongs to; a block made
// for one large object has no pool and is freed whole.
struct SlabHeader {
    ComponentAllocator::Pool* pool;
};

// Clears the low 16 bits: 0x12345 gives 0x10000. This works only for pointers in a block's first
// 64 KiB, so large objects also start right after the header.
SlabHeader* headerOf(void* p) {
    return reinterpret_cast<SlabHeader*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kSlabBytes - 1));
}
}  // namespace

struct ComponentAllocator::Pool {
    size_t slot;
    FreeNode* free = nullptr;
};

ComponentAllocator::Pool* ComponentAllocator::createPool(size_t size, size_t alignment) {
    size_t align = alignment < 16 ? 16 : alignment;
    // Rounds up to whole alignment units: 40 bytes at alignment 16 take 55 / 16 * 16 = 48. The
    // minimum of 16 leaves room for the FreeNode kept in a free slot.
    size_t slot = (size + align - 1) / align * align;
    return new Pool{slot};  // pools live as long as the program
}

ComponentAllocator::Pool* ComponentAllocator::poolForSize(size_t size) {
    static auto* pools = new std::map<size_t, Pool*>;
    size_t key = (size + 15) / 16 * 16;
    auto& p = (*pools)[key];
    if (!p) p = createPool(key, 16);
    return p;
}

void* ComponentAllocator::allocate(Pool* pool) {
    if (pool->slot > kMaxPooled) {
        // aligned_alloc is given a multiple of the alignment: a 10000-byte slot plus the header is
        // rounded up to 65536.
        size_t bytes = (pool->slot + kHeaderBytes + kSlabBytes - 1) / kSlabBytes * kSlabBytes;
        void* block = std::aligned_alloc(kSlabBytes, bytes);
        if (!block) throw std::bad_alloc();
        static_cast<SlabHeader*>(block)->pool = nullptr;
        return static_cast<char*>(block) + kHeaderBytes;
    }
    if (!pool->free) {
        auto* block = static_cast<char*>(std::aligned_alloc(kSlabBytes, kSlabBytes));
        if (!block) throw std::bad_alloc();
        reinterpret_cast<SlabHeader*>(block)->pool = pool;
        // Hand out slots in address order.
        FreeNode** tail = &pool->free;
        // A 48-byte slot fits 1364 times after the header. The pooled limit of 8 KiB guarantees
        // several slots, so the list cannot stay empty.
        for (size_t off = kHeaderBytes; off + pool->slot <= kSlabBytes; off += pool->slot) {
            auto* n = reinterpret_cast<FreeNode*>(block + off);
            *tail = n;
            tail = &n->next;
        }
        *tail = nullptr;
    }
    FreeNode* n = pool->free;
    pool->free = n->next;
    return n;
}

void ComponentAllocator::release(void* p) {
    if (!p) return;
    SlabHeader* h = headerOf(p);
    if (!h->pool) {
        std::free(h);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    // The link overwrites the start of the released object, so its destructor must have finished.
    n->next = h->pool->free;
    h->pool->free = n;
}

}  // namespace engine
