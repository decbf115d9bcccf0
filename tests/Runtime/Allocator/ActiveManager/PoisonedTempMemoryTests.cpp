// Under AddressSanitizer a read the temporary allocators have not handed out
// (past a block's requested size, into the next block's header, after a free)
// is reported, as for a system-heap block. Only the sanitizer builds can see
// it, so elsewhere these tests are skipped.
#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
class RunningManager : public ::testing::Environment
{
public:
    void SetUp() override { InitializeMemoryManager(); }
};

[[maybe_unused]] ::testing::Environment* const g_RunningManager =
    ::testing::AddGlobalTestEnvironment(new RunningManager);

uint8_t ReadByte(const uint8_t* address)
{
    return *static_cast<const volatile uint8_t*>(address);
}

struct TempCase
{
    const char* name;
    MemLabelId label;
    size_t size;
};

class PoisonedTempMemoryTest : public ::testing::TestWithParam<TempCase>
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

TEST_P(PoisonedTempMemoryTest, AReadOneBytePastAnArrayIsReported)
{
    const TempCase& c = GetParam();
    // A second array right behind the first: the byte past the first is the
    // second one's header, bookkeeping the reader must not see either.
    dynamic_array<uint8_t> array(c.label);
    array.resize_with_value(c.size, 7);
    dynamic_array<uint8_t> behind(c.label);
    behind.resize_with_value(16, 1);
    ASSERT_EQ(array.capacity(), c.size);
    EXPECT_EQ(ReadByte(array.data() + c.size - 1), 7);
    EXPECT_DEATH(ReadByte(array.data() + c.size), "use-after-poison");
}

TEST_P(PoisonedTempMemoryTest, AReadAfterTheFreeIsReported)
{
    const TempCase& c = GetParam();
    uint8_t* block =
        static_cast<uint8_t*>(AllocateWithLabel(c.size, 16, c.label, kAllocateOptionNone, "", 0));
    block[0] = 3;
    FreeWithLabel(block, c.label);
    EXPECT_DEATH(ReadByte(block), "use-after-poison");
}

TEST_P(PoisonedTempMemoryTest, AShrunkBlockIsReadableOnlyUpToItsNewSize)
{
    const TempCase& c = GetParam();
    void* block = AllocateWithLabel(c.size + 40, 16, c.label, kAllocateOptionNone, "", 0);
    uint8_t* shrunk =
        static_cast<uint8_t*>(ReallocateWithLabel(block, c.size, 16, c.label, kAllocateOptionNone, "", 0));
    shrunk[c.size - 1] = 5;
    EXPECT_DEATH(ReadByte(shrunk + c.size), "use-after-poison");
    FreeWithLabel(shrunk, c.label);
}

INSTANTIATE_TEST_SUITE_P(Labels, PoisonedTempMemoryTest,
                         ::testing::Values(TempCase{"TempOneByte", kMemTempAlloc, 1},
                                           TempCase{"TempOddSize", kMemTempAlloc, 13},
                                           TempCase{"TempWholeGranules", kMemTempAlloc, 64},
                                           TempCase{"TempJob", kMemTempJobAlloc, 13},
                                           TempCase{"TempJobWholeGranules", kMemTempJobAlloc, 64}),
                         [](const ::testing::TestParamInfo<TempCase>& info) { return info.param.name; });
} // namespace
