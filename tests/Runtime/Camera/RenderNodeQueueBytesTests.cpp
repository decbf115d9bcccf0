#include "Runtime/Camera/RenderNodeQueue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace
{
// A node's materials (pointers) follow another node's sub-mesh indices
// (4 bytes each): an odd count of those must not leave the next record
// misaligned.
TEST(RenderNodeQueueBytesTest, RecordsOfOddSizesEachStartAlignedForAnyType)
{
    RenderNodeQueue queue;
    for (size_t size : {size_t(4), size_t(12), size_t(1), size_t(0), size_t(24), size_t(3)})
    {
        const size_t offset = queue.AllocateBytes(size);
        EXPECT_EQ(offset % alignof(std::max_align_t), 0u) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(queue.BytesAt(offset)) % alignof(std::max_align_t), 0u) << size;
    }
}
} // namespace
