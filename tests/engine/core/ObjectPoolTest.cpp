/*
 * Exercises the pool that hands out small blocks by size class and passes large and empty requests
 * to the general heap. Blocks are cut from runs in address order, and a freed block goes back to
 * its own size class to be reused first. Because the pool is told the size again on Free, each
 * test returns a block with a size of the same class it asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/ObjectPool.h"

using namespace engine;

namespace {
uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }
}  // namespace

// Blocks of one size follow each other in memory, aligned, and never overlap, across many runs.
TEST(ObjectPool, BlocksOfOneSizeComeInOrderAlignedAndApart) {
    struct Case {
        size_t size;
        size_t block;
    };
    // The second number is the first rounded up to a multiple of 16, so 17 takes 32 bytes and 100
    // takes 112. The largest pooled size closes the table as the upper boundary.
    const Case cases[] = {{1, 16}, {16, 16}, {17, 32}, {100, 112}, {ObjectPool::kLargest, ObjectPool::kLargest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ObjectPool pool;
        const size_t count = 3 * ObjectPool::kRunBytes / c.block + 5;  // spills into a fourth run
        std::vector<unsigned char*> blocks;
        for (size_t i = 0; i < count; ++i) {
            auto* p = static_cast<unsigned char*>(pool.Allocate(c.size));
            ASSERT_EQ(Address(p) % ObjectPool::kGrain, 0u);
            // Each block is filled with the low byte of its index. The bytes are checked only
            // after all blocks are written, so a later block that overlaps an earlier one would
            // spoil its first or last byte.
            std::memset(p, static_cast<int>(i & 0xFF), c.size);
            blocks.push_back(p);
        }
        size_t adjacent = 0;
        for (size_t i = 1; i < count; ++i) adjacent += Address(blocks[i]) - Address(blocks[i - 1]) == c.block ? 1 : 0;
        // There are count - 1 neighbouring pairs, and four runs leave three seams between them, so
        // at least count - 4 pairs must touch.
        EXPECT_GE(adjacent, count - 4) << "only a new run may break the order";
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(blocks[i][0], i & 0xFF);
            ASSERT_EQ(blocks[i][c.size - 1], i & 0xFF);
        }
        std::vector<uintptr_t> sorted;
        for (auto* p : blocks) sorted.push_back(Address(p));
        std::sort(sorted.begin(), sorted.end());
        // The byte pattern repeats every 256 blocks, so this address check also catches an overlap
        // between blocks that carry the same byte.
        for (size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], c.block);
        for (auto* p : blocks) pool.Free(p, c.size);
    }
}

TEST(ObjectPool, FreedBlocksComeBackNewestFirstAndOnlyForTheirSize) {
    ObjectPool pool;
    void* a = pool.Allocate(40);
    void* b = pool.Allocate(40);
    void* other = pool.Allocate(200);
    pool.Free(a, 40);
    pool.Free(b, 40);
    void* big = pool.Allocate(64);  // another size never gets a 48-byte block
    EXPECT_NE(big, a);
    EXPECT_NE(big, b);
    // Block b was freed last, so it comes back before a.
    EXPECT_EQ(pool.Allocate(33), b);  // 33 and 40 both round to 48
    EXPECT_EQ(pool.Allocate(48), a);
    // Both freed blocks are in use again by now, so this request has to be met with a different
    // one.
    void* fresh = pool.Allocate(40);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    pool.Free(other, 200);
    pool.Free(big, 64);
}

// Large objects and empty sizes are the general heap's (the sanitizer build checks the frees).
TEST(ObjectPool, LargeBlocksGoToTheGeneralHeap) {
    ObjectPool pool;
    void* large = pool.Allocate(ObjectPool::kLargest + 1);
    std::memset(large, 1, ObjectPool::kLargest + 1);
    // A request for zero bytes still yields a real pointer, which must be given back with size 0.
    void* none = pool.Allocate(0);
    EXPECT_NE(none, nullptr);
    pool.Free(large, ObjectPool::kLargest + 1);
    pool.Free(none, 0);
    pool.Free(nullptr, 16);
}
