#include "Runtime/GfxDevice/GLES/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <array>
#include <map>
#include <memory>
#include <random>

namespace
{
class DataBufferPool : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        GLApiOnMesa::SetUp();
        pool = std::make_unique<DataBufferPoolGLES>(api);
    }
    void TearDown() override
    {
        if (m_DroppedFenceSync != nullptr)
            api.gl.FenceSync = m_DroppedFenceSync;
        pool.reset();
        GLApiOnMesa::TearDown();
    }
    // A frame ends: its commands are submitted (an unflushed fence need never
    // signal), then the pool advances.
    void EndFrame(int submitMode = 0)
    {
        api.Submit(submitMode);
        pool->AdvanceFrame();
    }
    // Until tear-down the pool has no fences and takes the GPU to be four
    // frames behind.
    void DropFences()
    {
        m_DroppedFenceSync = api.gl.FenceSync;
        api.gl.FenceSync = nullptr;
    }
    // Without fences, `count` buffers of 128 bytes (usage 1) acquired, then
    // six frames ended before the test uses them.
    template <size_t count>
    std::array<DataBufferGLES*, count> AcquireWithoutFences()
    {
        DropFences();
        std::array<DataBufferGLES*, count> buffers;
        for (DataBufferGLES*& buffer : buffers)
            buffer = pool->Acquire(128, 1, false);
        for (int frame = 0; frame < 6; ++frame)
            EndFrame();
        return buffers;
    }

    std::unique_ptr<DataBufferPoolGLES> pool;

private:
    decltype(api.gl.FenceSync) m_DroppedFenceSync = nullptr;
};

TEST_F(DataBufferPool, AcquireTakesTheSmallestFreeBufferBelowOneAndAHalfTimes)
{
    const struct
    {
        std::vector<uint32_t> free;
        uint32_t request;
        int reusedIndex; // -1: a new buffer
    } cases[] = {
        {{1600, 1400}, 1000, 1},
        {{1600}, 1000, -1},
        {{1499}, 1000, 0},
        {{900}, 1000, -1},
    };
    for (const auto& c : cases)
    {
        pool = std::make_unique<DataBufferPoolGLES>(api);
        std::vector<DataBufferGLES*> released;
        for (uint32_t size : c.free)
            released.push_back(pool->Acquire(size, 1, false));
        for (DataBufferGLES* buffer : released)
            buffer->Release();
        DataBufferGLES* acquired = pool->Acquire(c.request, 1, false);
        if (c.reusedIndex >= 0)
            EXPECT_EQ(acquired, released[static_cast<size_t>(c.reusedIndex)]) << c.request;
        else
        {
            EXPECT_EQ(std::count(released.begin(), released.end(), acquired), 0) << c.request;
            EXPECT_EQ(acquired->GetSize(), c.request);
        }
        acquired->Release();
        DataBufferGLES* other = pool->Acquire(c.request, 2, false);
        EXPECT_EQ(other->GetUsage(), 2u) << "free lists are per usage";
        other->Release();
    }
}

// Many buffers of equal and neighbouring sizes (and the edges: 0, a request
// at exactly one and a half times a free size, the largest size) go out and
// back in mixed order; every request must get the buffer a size-ordered
// multimap picks (the earliest returned of the smallest size that holds the
// request and is below 1.5 times it), or a new one when it picks none.
TEST_F(DataBufferPool, MixedTakesAndReturnsPickLikeASizeOrderedMultimap)
{
    const uint32_t sizes[] = {0, 1, 2, 3, 100, 149, 150, 151, 200, 201, 300, 1000, 1499, 1500, 0xFFFFFFFFu};
    const uint32_t usages[] = {1, 4};
    std::map<uint32_t, std::multimap<uint32_t, DataBufferGLES*>> model;
    std::vector<DataBufferGLES*> held;
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step)
    {
        const uint32_t usage = usages[random() % 2];
        if (held.empty() || random() % 2 == 0)
        {
            const uint32_t size = sizes[random() % std::size(sizes)];
            auto& free = model[usage];
            auto expected = free.lower_bound(size);
            DataBufferGLES* wanted = nullptr;
            if (expected != free.end() && expected->first < static_cast<uint64_t>(size) * 3 / 2)
            {
                wanted = expected->second;
                free.erase(expected);
            }
            DataBufferGLES* got = pool->Acquire(size, usage, false);
            if (wanted != nullptr)
                ASSERT_EQ(got, wanted) << "step " << step << " size " << size;
            else
            {
                ASSERT_EQ(got->GetSize(), size) << "step " << step;
                for (const auto& [modelUsage, list] : model)
                    for (const auto& [freeSize, buffer] : list)
                        ASSERT_NE(buffer, got) << "step " << step << ": a free buffer the pick skipped";
            }
            held.push_back(got);
        }
        else
        {
            const size_t which = random() % held.size();
            DataBufferGLES* buffer = held[which];
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(which));
            model[buffer->GetUsage()].emplace(buffer->GetSize(), buffer);
            buffer->Release();
        }
        size_t modelFree = 0;
        for (const auto& [modelUsage, list] : model)
            modelFree += list.size();
        ASSERT_EQ(pool->GetFreeCount(), modelFree) << "step " << step;
    }
    // Under the address sanitizer: the pool deletes each buffer once.
    for (DataBufferGLES* buffer : held)
        buffer->Release();
    pool.reset();
}

TEST_F(DataBufferPool, AReleasedBufferReturnsOnlyAfterItsFramesFenceSignals)
{
    DataBufferGLES* buffer = pool->Acquire(256, 1, false);
    buffer->Upload(0, 256, std::vector<uint8_t>(256, 7).data());
    buffer->MarkUsed();
    buffer->Release();
    EXPECT_EQ(pool->GetInFlightCount(), 1u);
    DataBufferGLES* meanwhile = pool->Acquire(256, 1, false);
    EXPECT_NE(meanwhile, buffer) << "the GPU may still read it";
    meanwhile->Release();

    EndFrame(1); // the fence of the buffer's frame is created now
    EXPECT_EQ(pool->GetInFlightCount(), 1u);
    EndFrame(1);
    EXPECT_EQ(pool->GetInFlightCount(), 0u);
    DataBufferGLES* again = pool->Acquire(256, 1, false);
    EXPECT_TRUE(again == buffer || again == meanwhile);
    again->Release();
}

TEST_F(DataBufferPool, WithoutFencesTheGPUIsAssumedFourFramesBehind)
{
    DropFences();
    DataBufferGLES* buffer = pool->Acquire(64, 0, false);
    for (int frame = 0; frame < 6; ++frame)
        EndFrame();
    buffer->MarkUsed();
    buffer->Release();
    for (int frame = 0; frame < 3; ++frame)
    {
        EndFrame();
        EXPECT_EQ(pool->GetInFlightCount(), 1u) << frame;
    }
    EndFrame();
    EXPECT_EQ(pool->GetInFlightCount(), 0u);
}

// Buffers of consecutive frames leave the in-flight list one frame apart:
// the one whose frame is done is free again, the later one is never handed
// out while the GPU may still read it.
TEST_F(DataBufferPool, OnlyTheBuffersWhoseFramesAreDoneLeaveTheInFlightList)
{
    const auto [earlier, later, latest] = AcquireWithoutFences<3>();
    for (DataBufferGLES* buffer : {earlier, later, latest})
    {
        buffer->MarkUsed();
        buffer->Release();
        EndFrame();
    }
    EndFrame();
    ASSERT_EQ(pool->GetInFlightCount(), 2u);
    DataBufferGLES* reused = pool->Acquire(128, 1, false);
    EXPECT_EQ(reused, earlier);
    DataBufferGLES* fresh = pool->Acquire(128, 1, false);
    EXPECT_NE(fresh, later) << "its frame may still be drawing";
    EXPECT_NE(fresh, latest) << "its frame may still be drawing";
    EndFrame();
    EXPECT_EQ(pool->GetInFlightCount(), 1u);
    DataBufferGLES* next = pool->Acquire(128, 1, false);
    EXPECT_EQ(next, later);
    for (DataBufferGLES* buffer : {reused, fresh, next})
        buffer->Release();
}

// Buffers whose frame is done go free in the order they were released, past
// one that stays in flight between them: of equal sizes, the one released
// first is handed out first.
TEST_F(DataBufferPool, BuffersFreedTogetherKeepTheOrderTheyWereReleasedIn)
{
    const auto [first, second, third, drawnLater] = AcquireWithoutFences<4>();
    for (DataBufferGLES* buffer : {first, second, third})
        buffer->MarkUsed();
    first->Release();
    EndFrame();
    drawnLater->MarkUsed();
    for (DataBufferGLES* buffer : {drawnLater, second, third})
        buffer->Release();
    while (pool->GetInFlightCount() == 4)
        EndFrame();
    ASSERT_EQ(pool->GetInFlightCount(), 1u) << "only the later frame's buffer is still drawn from";
    DataBufferGLES* const expected[] = {first, second, third};
    for (DataBufferGLES* buffer : expected)
        EXPECT_EQ(pool->Acquire(128, 1, false), buffer);
    for (DataBufferGLES* buffer : expected)
        buffer->Release();
}

TEST_F(DataBufferPool, IdleBuffersAreDeletedSoonerTheBiggerTheyAre)
{
    DataBufferGLES* big = pool->Acquire(600000, 3, false);
    DataBufferGLES* small = pool->Acquire(64, 3, false);
    big->Release();
    small->Release();
    for (int frame = 0; frame < 16; ++frame)
        EndFrame();
    EXPECT_EQ(pool->GetFreeCount(), 1u) << "the big buffer went at the purge after 9 idle frames";
    for (int frame = 0; frame < 50; ++frame)
        EndFrame();
    EXPECT_EQ(pool->GetFreeCount(), 0u);
}

TEST_F(DataBufferPool, AnInvalidUsageIsReportedAndNeverPooled)
{
    LogCapture log;
    DataBufferGLES* buffer = pool->Acquire(32, 11, false);
    EXPECT_NE(log.TakeConsoleText().find("ERROR: Invalid DataBufferGLES usage: 11"), std::string::npos);
    buffer->Release();
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    while (api.gl.GetError() != GL_NO_ERROR)
    {
    }
}

TEST_F(DataBufferPool, ConstantDataUploadsOnlyWhenItChanged)
{
    ConstantBufferSetGLES constants(*pool);
    constants.Add(3, 64);
    constants.Add(3, 64);
    ASSERT_EQ(constants.GetCount(), 1);
    const int index = constants.Find(3, 2, 64);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(constants.Find(3, 2, 32), -1);
    const float values[4] = {1, 2, 3, 4};
    TracingGL trace(api);
    constants.SetData(index, 16, values, sizeof(values));
    constants.Commit();
    const int firstUploads = trace.Count("glBufferData") + trace.Count("glBufferSubData");
    EXPECT_EQ(firstUploads, 1);
    constants.SetData(index, 16, values, sizeof(values));
    constants.Commit();
    EXPECT_EQ(trace.Count("glBufferData") + trace.Count("glBufferSubData"), firstUploads);
    GLint bound = 0;
    api.gl.GetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 2, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), constants.GetBuffer(index)->GetBuffer());
    constants.SetData(index, 60, values, sizeof(values));
    constants.Commit();
    EXPECT_EQ(trace.Count("glBufferData") + trace.Count("glBufferSubData"), firstUploads)
        << "a range past the block is refused";
}

TEST_F(DataBufferPool, ADirtyBlockTheGPUMayReadGetsANewBuffer)
{
    ConstantBufferSetGLES constants(*pool);
    constants.Add(1, 16);
    const int index = constants.Find(1, 0, 16);
    const float first[4] = {1, 1, 1, 1};
    constants.SetData(index, 0, first, sizeof(first));
    constants.Commit();
    constants.MarkUsed();
    const DataBufferGLES* used = constants.GetBuffer(index);
    const float second[4] = {2, 2, 2, 2};
    constants.SetData(index, 0, second, sizeof(second));
    constants.Commit();
    EXPECT_NE(constants.GetBuffer(index), used);
    EXPECT_EQ(pool->GetInFlightCount(), 1u);
}
} // namespace
