#pragma once
// Components are allocated from slabs, one pool per component type, so the components a frame walks lie
// next to each other in memory instead of between the objects that own them. Main thread only, as all scene
// work is.
#include <cstddef>

namespace engine {

class ComponentAllocator {
public:
    struct Pool;
    // A pool for objects of one size; each component type gets its own.
    static Pool* createPool(size_t size, size_t alignment);
    // The shared pool for a size (used by plain `new` of a component).
    static Pool* poolForSize(size_t size);
    static void* allocate(Pool* pool);
    // Returns memory from any pool to where it came from.
    static void release(void* p);
};

template <class T>
ComponentAllocator::Pool* componentPoolOf() {
    static ComponentAllocator::Pool* pool = ComponentAllocator::createPool(sizeof(T), alignof(T));
    return pool;
}

}  // namespace engine
