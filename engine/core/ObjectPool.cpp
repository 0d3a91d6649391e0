/*
 * Serves small blocks from a free list per size class, then from the unused tail of that class's
 * newest run; other sizes go to the general heap. Blocks carry no header, so the size passed to
 * Free alone decides which list gets the block.
 */
#include "engine/core/ObjectPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define WIGHTMOOR_POOL_OBJECTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIGHTMOOR_POOL_OBJECTS 0
#endif
#endif
#ifndef WIGHTMOOR_POOL_OBJECTS
#define WIGHTMOOR_POOL_OBJECTS 1
#endif

namespace engine {

void* ObjectPool::Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    SizeClass& c = classes_[ClassOf(size)];
    if (c.free != nullptr) {
        FreeBlock* b = c.free;
        c.free = b->next;
        return b;
    }
    // A 20-byte request is in class 1 and takes (1 + 1) * 16 = 32 bytes.
    const std::size_t block = (ClassOf(size) + 1) * kGrain;
    // Both pointers start null, so a class opens its first run here. A tail too short for a block
    // is left unused: 48-byte blocks fit 1365 times and leave 16 bytes.
    if (static_cast<std::size_t>(c.end - c.next) < block) {
        // Memory from operator new[] is aligned for every fundamental type (16 bytes here).
        runs_.push_back(std::unique_ptr<char[]>(new char[kRunBytes]));
        c.next = runs_.back().get();
        c.end = c.next + kRunBytes;
    }
    void* p = c.next;
    c.next += block;
    return p;
}

void ObjectPool::Free(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(memory);
        return;
    }
    SizeClass& c = classes_[ClassOf(size)];
    auto* b = static_cast<FreeBlock*>(memory);
    // The link overwrites the start of the freed block, which has room because the smallest block
    // is 16 bytes.
    b->next = c.free;
    c.free = b;
}

namespace detail {

#if WIGHTMOOR_POOL_OBJECTS
namespace {
// Never destroyed: objects that outlive main's end (in statics) may still be freed into it.
ObjectPool& Pool() {
    static ObjectPool* pool = new ObjectPool();
    return *pool;
}
}  // namespace

void* AllocateObject(std::size_t size) { return Pool().Allocate(size); }
void FreeObject(void* memory, std::size_t size) noexcept { Pool().Free(memory, size); }
#else
void* AllocateObject(std::size_t size) { return ::operator new(size); }
void FreeObject(void* memory, std::size_t) noexcept { ::operator delete(memory); }
#endif

}  // namespace detail

}  // namespace engine
