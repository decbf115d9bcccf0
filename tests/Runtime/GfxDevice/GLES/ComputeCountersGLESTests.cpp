/*
 * Counts shader invocations on the atomic counters that belong to compute buffers, and checks that
 * every count stays with its buffer. Count binds a buffer together with its counter and
 * dispatches; CountOf has the device copy the counter into the shared buffer counts and reads it
 * from there. The tests go through repeated dispatches, buffers that take turns at one counter
 * offset, and offsets that must be refused.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Every invocation counts once on the counter at binding 0, byte offset 8.
const char* const kCounting = "#version 310 es\n"
                              "layout(local_size_x = 64) in;\n"
                              "layout(binding = 0, offset = 8) uniform atomic_uint counted;\n"
                              "void main() { atomicCounterIncrement(counted); }\n";

// Hidden counters of compute buffers on Mesa's ES 3.1 context.
class ComputeCounters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        device = std::make_unique<GfxDeviceGLES>();
        ASSERT_TRUE(device->Init(3));
        ASSERT_TRUE(caps->hasComputeShaders);
        counting = device->CreateComputeProgram(kCounting);
        ASSERT_NE(counting, nullptr);
        counts = MakeBuffer(0);
    }
    void TearDown() override
    {
        // The program is released through the device, so it has to go before the device does.
        device->DestroyComputeProgram(counting);
        device.reset();
    }
    // Each buffer has four elements of 4 bytes. Flags 2 and 4 both bring a counter; with 0 there
    // is none.
    int MakeBuffer(uint32_t flags)
    {
        const int id = device->CreateComputeBufferID();
        device->CreateComputeBuffer(id, 4, 4, flags);
        return id;
    }
    // `groups` times 64 counts on the counter of `buffer`, read there at slot 2.
    void Count(int buffer, int groups)
    {
        const ComputeBufferBinding binding{buffer, 1, true, 0, 8};
        device->UpdateComputeResources(&binding, 1);
        device->DispatchComputeProgram(counting, groups, 1, 1);
    }
    // The counter of `buffer` as copied out into a buffer of its own.
    uint32_t CountOf(int buffer)
    {
        // Byte offset 4 is word 1, the word returned below.
        device->CopyComputeBufferCount(buffer, counts, 4);
        uint32_t words[4] = {};
        EXPECT_TRUE(device->GetComputeBufferData(counts, words, sizeof(words)));
        return words[1];
    }

    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceGLES> device;
    ComputeProgram* counting = nullptr;
    int counts = 0;
};

TEST_F(ComputeCounters, ACounterKeepsCountingAcrossDispatchesWhicheverFlagMadeIt)
{
    for (uint32_t flags : {2u, 4u})
    {
        SCOPED_TRACE(::testing::Message() << "flags " << flags);
        const int buffer = MakeBuffer(flags);
        EXPECT_EQ(CountOf(buffer), 0u);
        // Two groups of 64 give 128 and one more gives 192, so neither a new dispatch nor copying
        // the count out resets it.
        Count(buffer, 2);
        EXPECT_EQ(CountOf(buffer), 128u);
        Count(buffer, 1);
        EXPECT_EQ(CountOf(buffer), 192u);
        device->DestroyComputeBuffer(buffer);
    }
}

// One slot of the shared counter buffer, two buffers taking turns: each
// counter leaves the slot with its count and brings it back.
TEST_F(ComputeCounters, BuffersTakingTurnsAtOneSlotKeepTheirOwnCounts)
{
    const int first = MakeBuffer(2);
    const int second = MakeBuffer(2);
    Count(first, 1);
    Count(second, 2);
    EXPECT_EQ(CountOf(first), 64u);
    EXPECT_EQ(CountOf(second), 128u);
    // Three more groups add 192 to the 64 counted before second used the slot, which makes 256.
    Count(first, 3);
    EXPECT_EQ(CountOf(first), 256u);
    EXPECT_EQ(CountOf(second), 128u);

    // A destroyed buffer's slot is free for the next one.
    device->DestroyComputeBuffer(first);
    const int third = MakeBuffer(2);
    // The new buffer starts from zero: 64, not the 256 that first had reached plus 64.
    Count(third, 1);
    EXPECT_EQ(CountOf(third), 64u);
    EXPECT_EQ(CountOf(second), 128u);
}

TEST_F(ComputeCounters, OffsetsOutsideTheCounterTableOrTheDestinationAreRefused)
{
    const int buffer = MakeBuffer(2);
    GLApi& api = device->GetApi();
    // A counter takes 4 bytes, so offset 1020 ends at 1024 and is the last one accepted.
    const struct
    {
        int offset;
        bool bound;
    } bindings[] = {{0, true}, {1020, true}, {1024, false}, {4096, false}, {-4, false}};
    for (const auto& c : bindings)
    {
        SCOPED_TRACE(::testing::Message() << "counter offset " << c.offset);
        // Both bind points are emptied for each case, because a bad counter offset must keep the
        // storage buffer from being bound too.
        api.BindBufferBase(GLApi::kIndexedAtomicCounter, 0, 0);
        api.BindBufferBase(GLApi::kIndexedShaderStorage, 1, 0);
        LogCapture log;
        const ComputeBufferBinding binding{buffer, 1, true, 0, c.offset};
        device->UpdateComputeResources(&binding, 1);
        EXPECT_EQ(api.GetBoundBufferBase(GLApi::kIndexedAtomicCounter, 0) != 0, c.bound);
        EXPECT_EQ(api.GetBoundBufferBase(GLApi::kIndexedShaderStorage, 1) != 0, c.bound);
        EXPECT_EQ(log.TakeMessages().empty(), c.bound);
    }

    // The bindings above were never dispatched, so this one group leaves the count at 64.
    Count(buffer, 1);
    const int target = MakeBuffer(0); // 16 bytes
    // The 4-byte count fits at 12, ending at 16, but at 13 it would end at 17.
    const struct
    {
        int offset;
        bool copied;
    } copies[] = {{12, true}, {0, true}, {13, false}, {16, false}, {-1, false}};
    for (const auto& c : copies)
    {
        SCOPED_TRACE(::testing::Message() << "destination offset " << c.offset);
        // Sevens in every word show exactly what a copy touched: offset 12 turns word 3 into 64
        // and leaves the other three.
        const uint32_t marked[4] = {7, 7, 7, 7};
        device->SetComputeBufferData(target, marked, sizeof(marked));
        LogCapture log;
        device->CopyComputeBufferCount(buffer, target, c.offset);
        uint32_t words[4] = {};
        ASSERT_TRUE(device->GetComputeBufferData(target, words, sizeof(words)));
        EXPECT_EQ(log.TakeMessages().empty(), c.copied);
        const int written = c.copied ? c.offset / 4 : -1;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(words[i], i == written ? 64u : 7u) << "word " << i;
    }
    // A buffer without a counter has nothing to copy.
    LogCapture log;
    // The last case above was refused, so target still holds its sevens.
    device->CopyComputeBufferCount(counts, target, 0);
    uint32_t words[4] = {};
    ASSERT_TRUE(device->GetComputeBufferData(target, words, sizeof(words)));
    EXPECT_EQ(words[0], 7u);
}
} // namespace
