/*
 * Runs buffer-filling jobs through a recording device and checks the bytes they wrote, the sizes
 * they were given and the calls the device logged. A test describes its work with fences, job
 * pointers and ranges, hands it to ExecuteAsync or ExecuteAsyncMany, and reads results only after
 * waiting, since a job may still be writing until then. The device reports back through the
 * outputs inside each job, and the jobs share one atomic run counter.
 */
#include "Runtime/Jobs/JobSystem.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

namespace
{
// A job's user data: the device's outputs, then what the job writes.
struct FillJob
{
    // The device gets only a void pointer to the job yet fills this in, so it has to stay the
    // first member.
    GfxDeviceAsyncCommand::Outputs outputs;
    uint8_t value;
    // A pointer, because an atomic cannot be copied and the tests fill vectors with copies of one
    // job; the copies then share a counter.
    std::atomic<int>* runs;
};

void Fill(void* userData)
{
    FillJob& job = *static_cast<FillJob*>(userData);
    // Counted before the outputs are looked at, so a job that got null outputs still shows up as
    // run.
    ++*job.runs;
    // The second buffer gets value + 1, so a swapped pair shows: a value of 0x10 writes 0x10 to
    // the first and 0x11 to the second.
    for (int b = 0; b < 2; ++b)
        if (job.outputs.data[b] != nullptr)
            memset(job.outputs.data[b], job.value + b, static_cast<size_t>(job.outputs.size[b]));
}

// Writes its vertex part (vertex count x 8 bytes) and indices numbered from its value.
void FillItem(void* userData)
{
    FillJob& job = *static_cast<FillJob*>(userData);
    ++*job.runs;
    // For ExecuteAsyncMany size[0] counts vertices, not bytes. The factor 8 is fixed, so an item
    // of 2 vertices with stride 12 gets 16 of its 24 bytes written.
    if (job.outputs.data[0] != nullptr)
        memset(job.outputs.data[0], job.value, static_cast<size_t>(job.outputs.size[0]) * 8);
    // This may be null; the loop below then relies on size[1] being 0 and never touches it.
    auto* indices = static_cast<uint16_t*>(job.outputs.data[1]);
    for (int i = 0; i < job.outputs.size[1]; ++i)
        indices[i] = static_cast<uint16_t>(job.value + i);
}

// Passes no initial data, and the tests expect untouched bytes to read as 0. The caller gives the
// buffer back with DeleteBuffer.
GfxBuffer* MakeBuffer(RecordingGfxDevice& device, size_t size)
{
    GfxBuffer* buffer = device.CreateVertexBuffer();
    device.UpdateBuffer(buffer, 1, 0, size, nullptr, 0);
    return buffer;
}

class GfxDeviceAsync : public ::testing::TestWithParam<int>
{
protected:
    // A parameter of 0 leaves the job system uncreated, so the same expectations have to hold with
    // no worker threads.
    void SetUp() override
    {
        if (GetParam() > 0)
            JobSystem::Create("Orvex Job System", "Worker Thread", GetParam());
    }
    void TearDown() override
    {
        // Pending jobs are finished before the job system goes away. Jobs that live in a test body
        // are already gone by now, so each test also waits before it returns.
        device.WaitOnAllAsync();
        DestroyJobSystem();
    }
    // Takes a new fence for each argument and stores the address of the job, so the job must
    // neither move nor die before the wait. Without a second buffer the argument describes a
    // single range.
    GfxDeviceAsyncCommand::Arg ArgFor(FillJob& job, GfxBuffer* first, size_t offset, size_t size,
                                      GfxBuffer* second = nullptr, size_t secondSize = 0)
    {
        GfxDeviceAsyncCommand::Arg arg{};
        arg.fence = device.AllocateAsyncFence();
        arg.userData = &job;
        arg.buffers[0] = {first, offset, size};
        arg.buffers[1] = {second, 0, secondSize};
        return arg;
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    std::atomic<int> runs{0};
};

TEST_P(GfxDeviceAsync, JobsWriteMappedBuffersAndTheWaitEndsTheWrites)
{
    GfxBuffer* a = MakeBuffer(device, 32);
    GfxBuffer* b = MakeBuffer(device, 16);
    GfxBuffer* c = MakeBuffer(device, 8);
    FillJob first{{}, 0x10, &runs};
    FillJob second{{}, 0x20, &runs};
    // Three ranges in two commands: bytes 8 to 31 of a and 0 to 15 of b for the first, bytes 4 to
    // 7 of c for the second.
    GfxDeviceAsyncCommand::Arg args[] = {ArgFor(first, a, 8, 24, b, 16), ArgFor(second, c, 4, 4)};
    device.calls.clear();
    device.ExecuteAsync(Fill, args, 2);

    // Checked before any wait: all three ranges are mapped inside ExecuteAsync itself, not when a
    // job starts.
    EXPECT_EQ(device.CountCalls("BeginBufferWrite"), 3);
    device.WaitOnAsyncFence(args[0].fence);
    device.WaitOnAsyncFence(args[1].fence);
    EXPECT_EQ(runs.load(), 2);
    EXPECT_EQ(first.outputs.size[0], 24);
    EXPECT_EQ(first.outputs.size[1], 16);
    const std::vector<uint8_t>& aBytes = static_cast<RecordingGfxBuffer*>(a)->bytes;
    const std::vector<uint8_t>& bBytes = static_cast<RecordingGfxBuffer*>(b)->bytes;
    const std::vector<uint8_t>& cBytes = static_cast<RecordingGfxBuffer*>(c)->bytes;
    // Byte 7 lies just before the range at offset 8, so it shows that the offset was applied; byte
    // 31 is the last one, 8 + 24 - 1.
    EXPECT_EQ(aBytes[7], 0);
    EXPECT_EQ(aBytes[8], 0x10);
    EXPECT_EQ(aBytes[31], 0x10);
    EXPECT_EQ(bBytes[15], 0x11);
    EXPECT_EQ(cBytes[3], 0);
    EXPECT_EQ(cBytes[4], 0x20);
    // Each wait ends only the writes of its own command, in buffer order and with the mapped size,
    // so the second command's buffer stays mapped until its own wait.
    const std::vector<std::string> tail(device.calls.end() - 5, device.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"WaitOnAsyncFence", "EndBufferWrite(24)", "EndBufferWrite(16)",
                                              "WaitOnAsyncFence", "EndBufferWrite(4)"}));
    device.DeleteBuffer(a);
    device.DeleteBuffer(b);
    device.DeleteBuffer(c);
}

TEST_P(GfxDeviceAsync, UnmappableBufferGivesTheJobNullAndIsNotEnded)
{
    GfxBuffer* small = MakeBuffer(device, 8);
    FillJob job{{}, 1, &runs};
    // Offset 4 plus size 8 ends at byte 12 of an 8-byte buffer, so the range cannot be mapped.
    GfxDeviceAsyncCommand::Arg arg = ArgFor(job, small, 4, 8);
    device.ExecuteAsync(Fill, &arg, 1);
    device.WaitOnAsyncFence(arg.fence);
    EXPECT_EQ(runs.load(), 1) << "the job still runs to free what it owns";
    EXPECT_EQ(job.outputs.data[0], nullptr);
    EXPECT_EQ(job.outputs.size[0], 0);
    EXPECT_EQ(device.CountCalls("EndBufferWrite"), 0);
    device.DeleteBuffer(small);
}

TEST_P(GfxDeviceAsync, StaleOrUnknownHandlesDoNothing)
{
    GfxBuffer* buffer = MakeBuffer(device, 8);
    FillJob job{{}, 1, &runs};
    GfxDeviceAsyncCommand::Arg arg = ArgFor(job, buffer, 0, 8);
    device.ExecuteAsync(Fill, &arg, 1);
    device.WaitOnAsyncFence(arg.fence);
    // The first wait ended the write and retired the handle. Repeating it must not end the same
    // write again, which the count of 1 below confirms.
    device.WaitOnAsyncFence(arg.fence);
    device.WaitOnAsyncFence(0);
    device.WaitOnAsyncFence(0x00FFFFF0);
    EXPECT_EQ(device.CountCalls("EndBufferWrite"), 1);
    // A stale handle in a new command schedules nothing.
    device.ExecuteAsync(Fill, &arg, 1);
    device.WaitOnAllAsync();
    // Still 1 from the first command, although the second ExecuteAsync named the same job.
    EXPECT_EQ(runs.load(), 1);
    device.DeleteBuffer(buffer);
}

TEST_P(GfxDeviceAsync, WaitOnAllPublishesEveryLiveCommandAndFreesTheirHandles)
{
    std::vector<GfxBuffer*> buffers;
    // Sized up front, because the arguments keep the address of each element and a growing vector
    // would move them.
    std::vector<FillJob> jobs(200, FillJob{{}, 3, &runs});
    std::vector<GfxDeviceAsyncCommand::Arg> args;
    for (FillJob& job : jobs)
    {
        buffers.push_back(MakeBuffer(device, 4));
        args.push_back(ArgFor(job, buffers.back(), 0, 4));
    }
    device.ExecuteAsync(Fill, args.data(), static_cast<int>(args.size()));
    device.WaitOnAllAsync();
    EXPECT_EQ(runs.load(), 200);
    EXPECT_EQ(device.CountCalls("EndBufferWrite"), 200);
    for (GfxBuffer* buffer : buffers)
    {
        EXPECT_EQ(static_cast<RecordingGfxBuffer*>(buffer)->bytes[3], 3);
        device.DeleteBuffer(buffer);
    }
    // Any of the 200 handles would do: WaitOnAllAsync has released them, so this wait adds no
    // 201st EndBufferWrite.
    device.WaitOnAsyncFence(args[7].fence);
    EXPECT_EQ(device.CountCalls("EndBufferWrite"), 200);
}

TEST_P(GfxDeviceAsync, ManyItemsShareOneChunkSplitAtTheirStridesCommonMultiple)
{
    // Strides 8 and 12: chunk stride 24; 5 vertices of 8 bytes round up to 48 bytes.
    FillJob first{{}, 0x40, &runs};
    FillJob second{{}, 0x50, &runs};
    const uint32_t fence = device.AllocateAsyncFence();
    // Both items carry the same fence, so a single wait covers both jobs.
    GfxDeviceAsyncCommand::ManyItem items[] = {{fence, &first, 8, 5, 3}, {fence, &second, 12, 2, 0}};
    DynamicVBOChunkHandle chunk;
    device.ExecuteAsyncMany(FillItem, items, 2, kPrimitiveTriangles, chunk);
    device.WaitOnAsyncFence(fence);

    EXPECT_EQ(runs.load(), 2);
    // With the common multiple as stride, the second item's start at byte 48 is a whole vertex for
    // either layout: vertex 6 at stride 8, vertex 4 at stride 12.
    EXPECT_EQ(chunk.stride, 24u);
    EXPECT_EQ(chunk.vertexCount, 3u); // (48 + 24) / 24
    EXPECT_EQ(chunk.indexCount, 3u);
    auto* bytes = static_cast<uint8_t*>(chunk.vertexData);
    EXPECT_EQ(first.outputs.data[0], bytes);
    EXPECT_EQ(second.outputs.data[0], bytes + 48);
    // An item that asks for no indices gets a null index pointer, even though the chunk has
    // indices for the other item.
    EXPECT_EQ(second.outputs.data[1], nullptr);
    EXPECT_EQ(first.outputs.size[0], 5);
    // Byte 39 is the last of the first item's 5 x 8 bytes; bytes 40 to 47 are padding that neither
    // job writes.
    EXPECT_EQ(bytes[39], 0x40);
    EXPECT_EQ(bytes[48], 0x50);
    // Indices count up from the job's value, so the third is 0x40 + 2.
    EXPECT_EQ(chunk.indexData[2], 0x42);
}

TEST_P(GfxDeviceAsync, ManyItemsWithoutAChunkStillRunWithNullOutputs)
{
    device.GetHostDynamicVBO().failReservations = true;
    FillJob job{{}, 1, &runs};
    const uint32_t fence = device.AllocateAsyncFence();
    GfxDeviceAsyncCommand::ManyItem item{fence, &job, 24, 4, 0};
    DynamicVBOChunkHandle chunk;
    device.ExecuteAsyncMany(FillItem, &item, 1, kPrimitiveTriangles, chunk);
    device.WaitOnAsyncFence(fence);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(job.outputs.data[0], nullptr);
    // The size has to drop to 0 with the pointer, because jobs such as FillItem loop by size.
    EXPECT_EQ(job.outputs.size[0], 0);
    EXPECT_EQ(chunk.vertexData, nullptr);
}

// Notes what the device handed it and writes nothing.
void RecordOutputs(void* userData)
{
    FillJob& job = *static_cast<FillJob*>(userData);
    // The device has already stored the outputs in the job, so counting the run is all that is
    // left.
    ++*job.runs;
}

TEST_P(GfxDeviceAsync, ManyItemsWhoseStrideMultipleOrTotalsPassThirtyTwoBitsGetNoChunk)
{
    struct Case
    {
        const char* name;
        std::vector<std::array<uint32_t, 3>> items; // stride, vertices, indices
    };
    // The first two strides multiply to 4292870399, which still fits 32 bits; the third passes it.
    // Wrapped sums would look small: 0xFFFFFFFF + 2 vertices become 1, and 0xFFFFFFFF + 3 indices
    // become 2. In the fourth case the chunk would need only 2^30 vertices of stride 16, but the
    // item's own count of 2^31 does not fit a signed int.
    const Case cases[] = {
        {"three primes near 2^16", {{65521, 1, 0}, {65519, 1, 0}, {65497, 1, 0}}},
        {"vertices past 2^32", {{4, 0xFFFFFFFFu, 0}, {4, 2, 0}}},
        {"vertices past 2^31", {{1, 0x80000000u, 0}}},
        {"one item's vertices past 2^31", {{8, 0x80000000u, 0}, {16, 0, 0}}},
        {"indices past 2^32", {{0, 0, 0xFFFFFFFFu}, {0, 0, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one device and one counter, so both are reset before each case.
        device.GetHostDynamicVBO().requests.clear();
        runs = 0;
        const uint32_t fence = device.AllocateAsyncFence();
        std::vector<FillJob> jobs(c.items.size(), FillJob{{}, 0, &runs});
        std::vector<GfxDeviceAsyncCommand::ManyItem> items;
        for (size_t i = 0; i < c.items.size(); ++i)
            items.push_back({fence, &jobs[i], c.items[i][0], c.items[i][1], c.items[i][2]});
        DynamicVBOChunkHandle chunk;
        device.ExecuteAsyncMany(RecordOutputs, items.data(), static_cast<int>(items.size()), kPrimitiveTriangles,
                                chunk);
        device.WaitOnAsyncFence(fence);
        // The totals are rejected before any space is requested, so the dynamic buffer sees no
        // call at all.
        EXPECT_TRUE(device.GetHostDynamicVBO().requests.empty());
        EXPECT_EQ(runs.load(), static_cast<int>(items.size())) << "the jobs still run to free what they own";
        EXPECT_EQ(chunk.vertexData, nullptr);
        for (const FillJob& job : jobs)
        {
            EXPECT_EQ(job.outputs.data[0], nullptr);
            EXPECT_EQ(job.outputs.data[1], nullptr);
            EXPECT_EQ(job.outputs.size[0], 0);
            EXPECT_EQ(job.outputs.size[1], 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, GfxDeviceAsync, ::testing::Values(0, 3));
} // namespace
