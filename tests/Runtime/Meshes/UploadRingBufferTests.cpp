/*
 * Runs short scripts of allocations and releases on a 16-byte ring and compares the offset or read
 * position after every step. Steps within a script build on each other, so their order matters.
 */
#include "Runtime/Meshes/UploadRingBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int64_t kRefused = -1;

// One step on a 16-byte ring: an allocation with the offset it must get (or
// kRefused), or a release with the read position it must leave.
struct Step
{
    bool allocate;
    uint64_t size;
    int64_t expected;
};

Step Take(uint64_t size, int64_t offset)
{
    return {true, size, offset};
}
Step Give(uint64_t size, int64_t readAfter)
{
    return {false, size, readAfter};
}

struct Sequence
{
    const char* what;
    std::vector<Step> steps;
};

TEST(UploadRingBuffer, SpaceIsTakenAndGivenBackInOrderAcrossTheWrap)
{
    // In the second script the writer stands at 14, so 4 bytes do not fit the tail and go to
    // offset 0. With the reader at 8 another 4 are refused, but 3 fit. In the last script the
    // request that wraps may end exactly at the reader, at 10. A drained ring leaves its reader at
    // 16, not 0, and still takes 16 bytes.
    const Sequence sequences[] = {
        {"fills from the start, then has no room",
         {Take(8, 0), Take(8, 8), Take(4, kRefused), Give(8, 8), Give(8, 16)}},
        {"a short tail sends the request to the head",
         {Take(8, 0), Take(6, 8), Give(8, 8), Take(4, 0), Take(4, kRefused), Take(3, 4)}},
        {"the reader follows the writer past the tail it left",
         {Take(8, 0), Take(6, 8), Give(8, 8), Take(4, 0), Give(6, 14), Give(4, 4)}},
        {"an empty ring holds its whole capacity, also after a wrap",
         {Take(16, 0), Give(16, 16), Take(16, 0), Give(16, 16)}},
        {"a release never passes the writer", {Take(4, 0), Give(10, 4), Take(12, 4)}},
        {"a wrapped writer that reached the reader is full",
         {Take(10, 0), Take(4, 10), Give(10, 10), Take(10, 0), Take(1, kRefused)}},
    };
    for (const Sequence& sequence : sequences)
    {
        UploadRingBuffer ring(16);
        for (size_t index = 0; index < sequence.steps.size(); ++index)
        {
            const Step& step = sequence.steps[index];
            if (step.allocate)
            {
                const uint8_t* taken = ring.Allocate(step.size);
                // A refusal is a null pointer, which must not enter the subtraction.
                const int64_t offset = taken == nullptr ? kRefused : taken - ring.GetData();
                EXPECT_EQ(offset, step.expected) << sequence.what << ", step " << index;
            }
            else
            {
                ring.Release(step.size);
                EXPECT_EQ(int64_t(ring.GetReadPosition()), step.expected)
                    << sequence.what << ", step " << index;
            }
        }
    }
}
} // namespace
