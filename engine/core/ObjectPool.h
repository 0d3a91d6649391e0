#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Memory for many small objects, by size: objects of one size (rounded up to 16 bytes) share
// runs of memory that are handed out in order, and freed blocks are reused newest first. So the
// same component of many objects made one after another (the units of an army) lies together
// instead of wherever the general heap had a gap, and a system that walks them all reads memory
// in order. Sizes above kLargest go to the general heap. Runs are kept until the pool goes.
class ObjectPool {
public:
    static constexpr std::size_t kGrain = 16;  // sizes are rounded up to this, and blocks aligned to it
    static constexpr std::size_t kLargest = 2048;
    static constexpr std::size_t kRunBytes = 64 * 1024;

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void* Allocate(std::size_t size);
    // size: as given to Allocate.
    void Free(void* memory, std::size_t size) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr;  // the untouched rest of the newest run
        char* end = nullptr;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

    std::array<SizeClass, kLargest / kGrain> classes_{};
    std::vector<std::unique_ptr<char[]>> runs_;
};

namespace detail {
// Object's operator new and delete: one pool for every scene object and component, single-
// threaded like the object table. Under AddressSanitizer they use the general heap instead, so
// that a use after free is still caught.
void* AllocateObject(std::size_t size);
void FreeObject(void* memory, std::size_t size) noexcept;
}  // namespace detail

}  // namespace engine
