// Under AddressSanitizer the memory the pool allocators hold but have not
// handed out is poisoned: a read past a block's requested size (into slack or
// the next block's header), after its free, or past the new size of a block
// shrunk in place is reported. Before the memory manager starts every label
// is served by a pool heap, so this is what most engine memory of a tool or
// test program is. Only the sanitizer builds can see it; elsewhere these tests
// are skipped.
#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/ChainedAllocator.h"
#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/MemoryPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace
{
using PoolHeap = DynamicHeapAllocator<LowLevelAllocator>;

uint8_t ReadByte(const void* address)
{
    return *static_cast<const volatile uint8_t*>(address);
}

const uint8_t* Offset(const void* block, size_t bytes)
{
    return static_cast<const uint8_t*>(block) + bytes;
}

struct PoisonCase
{
    const char* name;
    // Makes the allocations and answers the first byte that must be reported.
    std::function<const void*()> unreadableByte;
};

class PoisonedPoolMemoryTest : public ::testing::TestWithParam<PoisonCase>
{
protected:
    void SetUp() override
    {
#if !defined(ORVEX_ALLOCATOR_POISONING)
        GTEST_SKIP() << "only the AddressSanitizer builds see poisoned memory";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_P(PoisonedPoolMemoryTest, TheByteIsReported)
{
    EXPECT_DEATH(ReadByte(GetParam().unreadableByte()),
                 "AddressSanitizer: (use-after-poison|heap-buffer-overflow)");
}

PoolHeap& Heap()
{
    static PoolHeap heap(64 * 1024, 0, true, "ALLOC_TEST");
    return heap;
}

INSTANTIATE_TEST_SUITE_P(
    Allocators, PoisonedPoolMemoryTest,
    ::testing::Values(PoisonCase{"PoolHeapSlack", [] { return Offset(Heap().Allocate(13, 16), 13); }},
                      PoisonCase{"PoolHeapNextHeader",
                                 []
                                 {
                                     void* block = Heap().Allocate(64, 16);
                                     Heap().Allocate(64, 16);
                                     return Offset(block, 64);
                                 }},
                      PoisonCase{"PoolHeapFreed",
                                 []
                                 {
                                     // A second block keeps the pool from going back to the system.
                                     void* block = Heap().Allocate(40, 16);
                                     Heap().Allocate(40, 16);
                                     Heap().Deallocate(block);
                                     return block;
                                 }},
                      PoisonCase{"PoolHeapShrunkInPlace",
                                 []
                                 {
                                     void* block = Heap().Allocate(200, 16);
                                     void* shrunk = Heap().Reallocate(block, 24, 16);
                                     return Offset(shrunk, 24);
                                 }},
                      PoisonCase{"PoolHeapLargeBlockSlack",
                                 [] { return Offset(Heap().Allocate(40 * 1024, 64), 40 * 1024); }},
                      PoisonCase{"MemoryPoolBlockPastTheAmount",
                                 []
                                 {
                                     static MemoryPool pool(false, "pool", 48, 4096, kMemPoolAlloc);
                                     return Offset(pool.Allocate(20), 20);
                                 }},
                      PoisonCase{"MemoryPoolFreedBlock",
                                 []
                                 {
                                     static MemoryPool pool(false, "pool", 48, 4096, kMemPoolAlloc);
                                     void* block = pool.Allocate();
                                     pool.Deallocate(block);
                                     return block;
                                 }},
                      PoisonCase{"ChainedRoomNotHandedOut",
                                 []
                                 {
                                     static ChainedAllocator chain(1024);
                                     return Offset(chain.Allocate(10, 16), 10);
                                 }}),
    [](const ::testing::TestParamInfo<PoisonCase>& info) { return info.param.name; });
} // namespace
