/*
 * Drives vertex buffers through the device's update and begin/end write calls, then checks the GL
 * buffer's name, its size, its bytes and the copies made on the way. Most cases start from a
 * 64-byte ramp, overwrite part of it with one marker value and compare the whole result with a
 * vector built by hand. Where the GPU must look busy, the test advances the pool's frame and marks
 * the data buffer used instead of drawing. Tests that change the capability flag do so before
 * creating the buffer, which selects between the mapped path and the CPU copy.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace
{
// Buffers need ES 3 to be read back (map for reading), so they run at level 2.
class GLESDeviceBuffers : public GLESDeviceOnMesa
{
protected:
    // The GL buffer's bytes, read through a mapping.
    std::vector<uint8_t> Contents(GfxBuffer* buffer)
    {
        // The data buffer is looked up on each call because a write can give the same GfxBuffer
        // another GL buffer. The length comes from GetSize, so comparing the result with a vector
        // also checks the logical size.
        const DataBufferGLES* data = static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer();
        const size_t size = static_cast<DrawBufferGLES*>(buffer)->GetSize();
        // The map and unmap below act on whatever is bound to GL_ARRAY_BUFFER, so this bind has to
        // come first.
        Api().BindBuffer(kGLBufferArray, data->GetBuffer());
        const void* mapped =
            Api().gl.MapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(size), GL_MAP_READ_BIT);
        std::vector<uint8_t> bytes(size);
        // If the mapping fails the vector stays zeroed, and a comparison with ramp or marker bytes
        // fails instead of reading through null.
        if (mapped != nullptr)
            std::memcpy(bytes.data(), mapped, size);
        Api().gl.UnmapBuffer(GL_ARRAY_BUFFER);
        return bytes;
    }
    static std::array<uint8_t, 64> Ramp()
    {
        // Each byte equals its own index, 0 to 63, so a byte that is lost or lands at the wrong
        // offset shows up by its value.
        std::array<uint8_t, 64> bytes;
        std::iota(bytes.begin(), bytes.end(), uint8_t(0));
        return bytes;
    }
};

TEST_P(GLESDeviceBuffers, ANewUsageModeTakesANewBufferOfItsPoolUsage)
{
    const auto bytes = Ramp();
    GfxBuffer* buffer = device->CreateVertexBuffer();
    auto* draw = static_cast<DrawBufferGLES*>(buffer);
    device->UpdateBuffer(buffer, 0, 0, bytes.size(), bytes.data(), 0);
    EXPECT_EQ(draw->GetPoolUsage(), 0u);
    const GLuint first = draw->GetDataBuffer()->GetBuffer();
    // Size and data are the same as in the first update. The mode is the one thing that differs,
    // so a new GL name can be put down to it.
    device->UpdateBuffer(buffer, 1, 0, bytes.size(), bytes.data(), 0);
    EXPECT_EQ(draw->GetPoolUsage(), 1u);
    EXPECT_NE(draw->GetDataBuffer()->GetBuffer(), first);
    EXPECT_EQ(Contents(buffer), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    device->DeleteBuffer(buffer);
}

TEST_P(GLESDeviceBuffers, IndexBuffersMapUsageModesToTheirOwnPoolUsages)
{
    // The position in the array is the mode: 0, 1 and 2 give 4, 5 and 6, while modes 3 and 4 share
    // 5 with mode 1.
    const uint32_t expected[] = {4, 5, 6, 5, 5};
    for (int mode = 0; mode < 5; ++mode)
        EXPECT_EQ(IndexBufferPoolUsage(mode), expected[mode]) << mode;
}

TEST_P(GLESDeviceBuffers, AWriteFromAnOffsetWithSizeZeroRunsToTheEnd)
{
    // Mapped (the driver maps ranges) and through the CPU copy (caps without).
    for (bool mapped : {true, false})
    {
        // This steers the path the device takes. Contents calls MapBufferRange itself, so it can
        // read the result back in both rounds.
        caps->gles.hasMapBufferRange = mapped;
        const auto bytes = Ramp();
        GfxBuffer* buffer = device->CreateVertexBuffer();
        device->UpdateBuffer(buffer, 1, 0, bytes.size(), bytes.data(), 0);
        // Size 0 from offset 16 of a 64-byte buffer stands for 64 - 16 = 48 bytes, the count that
        // is filled and then passed to EndBufferWrite.
        auto* write = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, 16, 0));
        ASSERT_NE(write, nullptr);
        std::memset(write, 0xAB, 48);
        device->EndBufferWrite(buffer, 48);
        std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + 16);
        expected.resize(64, 0xAB);
        EXPECT_EQ(Contents(buffer), expected) << "mapped " << mapped;
        device->DeleteBuffer(buffer);
    }
}

// A dynamic buffer the GPU may still read is written into a fresh GL buffer.
// The mapping invalidates the written range, so only the bytes outside it are
// copied over from the old one.
TEST_P(GLESDeviceBuffers, AWriteWhileTheGPUReadsCarriesOverOnlyTheBytesOutsideIt)
{
    struct Case
    {
        size_t offset;
        size_t size;
        // Number of glCopyBufferSubData calls expected. Writing 0+64 leaves nothing outside, so 0;
        // 16+48 leaves bytes 0 to 15, so 1; 0+32 leaves bytes 32 to 63, so 1.
        int copies;
    };
    for (const Case& write : {Case{0, 64, 0}, Case{16, 48, 1}, Case{0, 32, 1}})
    {
        const auto bytes = Ramp();
        GfxBuffer* buffer = device->CreateVertexBuffer();
        auto* draw = static_cast<DrawBufferGLES*>(buffer);
        device->UpdateBuffer(buffer, 1, 0, bytes.size(), bytes.data(), 0);
        DataBufferPoolGLES::Instance().AdvanceFrame();
        // Takes the place of a draw: the buffer now counts as read by the GPU, which is what
        // pushes the next write into another GL buffer.
        draw->GetDataBuffer()->MarkUsed();
        const GLuint read = draw->GetDataBuffer()->GetBuffer();

        // Created after the upload, so the count covers the write under test and not the setup.
        TracingGL calls(Api());
        auto* target = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, write.offset, write.size));
        ASSERT_NE(target, nullptr);
        std::memset(target, 0xAB, write.size);
        device->EndBufferWrite(buffer, write.size);
        EXPECT_NE(draw->GetDataBuffer()->GetBuffer(), read) << write.offset << "+" << write.size;
        EXPECT_EQ(calls.Count("glCopyBufferSubData"), write.copies) << write.offset << "+" << write.size;
        std::vector<uint8_t> expected(bytes.begin(), bytes.end());
        std::fill_n(expected.begin() + write.offset, write.size, 0xAB);
        EXPECT_EQ(Contents(buffer), expected) << write.offset << "+" << write.size;
        device->DeleteBuffer(buffer);
    }
}

// A stream buffer is written in appends: a write past the start is taken for
// an append into bytes no draw reads yet and stays in the GL buffer the GPU
// reads; a write at the start takes fresh storage and keeps what the buffer
// held.
TEST_P(GLESDeviceBuffers, StreamWritesStayInTheBufferTheGPUReadsUntilOneStartsOver)
{
    struct Case
    {
        size_t offset;
        bool freshStorage;
    };
    for (const Case& write : {Case{16, false}, Case{0, true}})
    {
        const auto bytes = Ramp();
        GfxBuffer* buffer = device->CreateVertexBuffer();
        auto* draw = static_cast<DrawBufferGLES*>(buffer);
        // Usage 2 is the stream mode. With usage 1, the test above expects a write at offset 16 to
        // move to a new GL buffer; here the same offset has to stay.
        device->UpdateBuffer(buffer, 2, 0, bytes.size(), bytes.data(), 0);
        DataBufferPoolGLES::Instance().AdvanceFrame();
        draw->GetDataBuffer()->MarkUsed();
        const GLuint read = draw->GetDataBuffer()->GetBuffer();

        auto* target = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, write.offset, 16));
        ASSERT_NE(target, nullptr);
        std::memset(target, 0xAB, 16);
        device->EndBufferWrite(buffer, 16);
        // Compares two truths: the GL name changed exactly when the case expects fresh storage.
        // Offset 16 must keep the name and offset 0 must change it.
        EXPECT_EQ(draw->GetDataBuffer()->GetBuffer() != read, write.freshStorage) << write.offset;
        std::vector<uint8_t> expected(bytes.begin(), bytes.end());
        std::fill_n(expected.begin() + write.offset, 16, 0xAB);
        EXPECT_EQ(Contents(buffer), expected) << write.offset;
        device->DeleteBuffer(buffer);
    }
}

// The byte ranges (source offset, destination offset, size) copied between
// GL buffers while it lives.
class RecordedBufferCopies
{
public:
    // Swaps the copy entry in the GL function table for a recorder that still forwards to the real
    // function. Only one may live at a time: a second would save the recorder as the real
    // function, and the forwarding call would then call itself without end.
    explicit RecordedBufferCopies(GLApi& api) : m_Api(api), m_Real(api.gl.CopyBufferSubData)
    {
        Real() = m_Real;
        // The list is static and outlives each object, so ranges from an earlier case have to be
        // dropped here.
        Ranges().clear();
        // A lambda converts to a plain function pointer only if it captures nothing, which is why
        // the list and the real pointer are reached through static functions.
        api.gl.CopyBufferSubData = [](GLenum read, GLenum write, GLintptr from, GLintptr to, GLsizeiptr size)
        {
            Ranges().push_back({from, to, size});
            Real()(read, write, from, to, size);
        };
    }
    ~RecordedBufferCopies() { m_Api.gl.CopyBufferSubData = m_Real; }
    // A copy's destructor would restore the table entry while the first object still expects to be
    // recording.
    RecordedBufferCopies(const RecordedBufferCopies&) = delete;
    RecordedBufferCopies& operator=(const RecordedBufferCopies&) = delete;

    static std::vector<std::array<GLintptr, 3>>& Ranges()
    {
        static std::vector<std::array<GLintptr, 3>> ranges;
        return ranges;
    }

private:
    static PFNGLCOPYBUFFERSUBDATAPROC& Real()
    {
        static PFNGLCOPYBUFFERSUBDATAPROC real = nullptr;
        return real;
    }
    GLApi& m_Api;
    PFNGLCOPYBUFFERSUBDATAPROC m_Real;
};

// A mapped write the GPU may be reading around takes fresh storage and maps
// it without synchronisation, so no copy may still be queued into the mapped
// range: only the bytes before and after it are carried over.
TEST_P(GLESDeviceBuffers, NoCopyIsQueuedIntoTheRangeAMappedWriteTakes)
{
    using Ranges = std::vector<std::array<GLintptr, 3>>;
    struct Case
    {
        int usage;
        size_t offset;
        size_t size;
        // Expected copies in call order, the part before the write first. For 16+16 in 64 bytes
        // these are {0, 0, 16} and {32, 32, 32}; source and destination offsets match because the
        // bytes keep their place.
        Ranges copies;
    };
    for (const Case& write :
         {Case{1, 16, 16, Ranges{{0, 0, 16}, {32, 32, 32}}}, Case{1, 0, 48, Ranges{{48, 48, 16}}},
          Case{1, 48, 16, Ranges{{0, 0, 48}}}, Case{2, 0, 16, Ranges{{16, 16, 48}}}})
    {
        const auto bytes = Ramp();
        GfxBuffer* buffer = device->CreateVertexBuffer();
        auto* draw = static_cast<DrawBufferGLES*>(buffer);
        device->UpdateBuffer(buffer, write.usage, 0, bytes.size(), bytes.data(), 0);
        DataBufferPoolGLES::Instance().AdvanceFrame();
        draw->GetDataBuffer()->MarkUsed();
        const GLuint read = draw->GetDataBuffer()->GetBuffer();

        RecordedBufferCopies copies(Api());
        auto* target = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, write.offset, write.size));
        ASSERT_NE(target, nullptr);
        std::memset(target, 0xAB, write.size);
        device->EndBufferWrite(buffer, write.size);
        EXPECT_NE(draw->GetDataBuffer()->GetBuffer(), read) << write.offset << "+" << write.size;
        EXPECT_EQ(copies.Ranges(), write.copies)
            << "usage " << write.usage << ", " << write.offset << "+" << write.size;
        std::vector<uint8_t> expected(bytes.begin(), bytes.end());
        std::fill_n(expected.begin() + write.offset, write.size, 0xAB);
        EXPECT_EQ(Contents(buffer), expected) << write.offset << "+" << write.size;
        device->DeleteBuffer(buffer);
    }
}

TEST_P(GLESDeviceBuffers, AWritePastTheEndGrowsTheBufferAndAnOffsetPastItIsRefused)
{
    caps->gles.hasMapBufferRange = false;
    const auto bytes = Ramp();
    GfxBuffer* buffer = device->CreateVertexBuffer();
    auto* draw = static_cast<DrawBufferGLES*>(buffer);
    device->UpdateBuffer(buffer, 1, 0, bytes.size(), bytes.data(), 0);

    // The write starts inside the 64 bytes and ends at 48 + 64 = 112, which becomes the new size.
    auto* write = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, 48, 64));
    ASSERT_NE(write, nullptr);
    std::memset(write, 0xCD, 64);
    device->EndBufferWrite(buffer, 64);
    EXPECT_EQ(draw->GetSize(), 112u);
    const std::vector<uint8_t> contents = Contents(buffer);
    ASSERT_EQ(contents.size(), 112u);
    // Checks both sides of the seam, then the end: 47 is the last byte kept from the ramp, 48 the
    // first one written and 111 the last.
    EXPECT_EQ(contents[47], 47);
    EXPECT_EQ(contents[48], 0xCD);
    EXPECT_EQ(contents[111], 0xCD);

    LogCapture log;
    // 113 is one past the size of 112, the smallest offset that must be refused.
    EXPECT_EQ(device->BeginBufferWrite(buffer, 113, 0), nullptr);
    // SIZE_MAX + 16 wraps round to 15, so a check on the sum alone would take this range for one
    // inside the buffer.
    EXPECT_EQ(device->BeginBufferWrite(buffer, SIZE_MAX, 16), nullptr);
    device->EndBufferWrite(buffer, 16); // no write open: nothing
    // Two messages match the two refused begins; the end without an open write adds none.
    EXPECT_EQ(log.TakeMessages().size(), 2u);
    EXPECT_EQ(draw->GetSize(), 112u);
    EXPECT_EQ(Contents(buffer), contents);
    device->DeleteBuffer(buffer);
}

// The size counts only the bytes a write says it wrote: an index draw checks
// its range against it, and the rest of a mapped range holds nothing defined.
TEST_P(GLESDeviceBuffers, AShortWritePastTheEndGrowsTheBufferOnlyByWhatItWrote)
{
    struct Case
    {
        bool mapped;
        int usage;
    };
    for (const Case& write : {Case{true, 1}, Case{true, 2}, Case{false, 1}})
    {
        caps->gles.hasMapBufferRange = write.mapped;
        const auto bytes = Ramp();
        GfxBuffer* buffer = device->CreateVertexBuffer();
        auto* draw = static_cast<DrawBufferGLES*>(buffer);
        device->UpdateBuffer(buffer, write.usage, 0, bytes.size(), bytes.data(), 0);

        auto* target = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, 48, 64));
        ASSERT_NE(target, nullptr);
        std::memset(target, 0xCD, 24);
        // 64 bytes were asked for but 24 are reported, so the size becomes 48 + 24 = 72 and not
        // 112.
        device->EndBufferWrite(buffer, 24);
        EXPECT_EQ(draw->GetSize(), 72u) << "mapped " << write.mapped << ", usage " << write.usage;
        const std::vector<uint8_t> contents = Contents(buffer);
        ASSERT_EQ(contents.size(), 72u);
        EXPECT_EQ(contents[47], 47);
        EXPECT_EQ(contents[48], 0xCD);
        EXPECT_EQ(contents[71], 0xCD);

        // A write that wrote nothing leaves the size alone.
        ASSERT_NE(device->BeginBufferWrite(buffer, 72, 32), nullptr);
        // The begin at offset 72, exactly the current size, is accepted as an append. Ending it
        // with 0 bytes must leave 72, not 72 + 32 = 104.
        device->EndBufferWrite(buffer, 0);
        EXPECT_EQ(draw->GetSize(), 72u) << "mapped " << write.mapped << ", usage " << write.usage;
        device->DeleteBuffer(buffer);
    }
}

TEST_P(GLESDeviceBuffers, UnmappedWritesKeepTheCPUCopyOnlyForChangingBuffers)
{
    caps->gles.hasMapBufferRange = false;
    const auto bytes = Ramp();
    for (int mode : {0, 1})
    {
        GfxBuffer* buffer = device->CreateVertexBuffer();
        device->UpdateBuffer(buffer, mode, 0, bytes.size(), bytes.data(), 0);
        // Without mapping, even mode 0 accepts a write, unlike the mapped case in the next test.
        // The modes differ in what remains afterwards: mode 1 still has its CPU copy, mode 0 does
        // not.
        void* write = device->BeginBufferWrite(buffer, 0, 8);
        ASSERT_NE(write, nullptr);
        device->EndBufferWrite(buffer, 8);
        EXPECT_EQ(static_cast<DrawBufferGLES*>(buffer)->HasShadowCopy(), mode == 1) << mode;
        device->DeleteBuffer(buffer);
    }
}

TEST_P(GLESDeviceBuffers, MappedWritesInStaticModeAreRefused)
{
    const auto bytes = Ramp();
    GfxBuffer* buffer = device->CreateVertexBuffer();
    device->UpdateBuffer(buffer, 0, 0, bytes.size(), bytes.data(), 0);
    EXPECT_EQ(device->BeginBufferWrite(buffer, 0, 16), nullptr);
    // Ending a write that was refused must do nothing, so the ramp has to come back unchanged.
    device->EndBufferWrite(buffer, 16);
    EXPECT_EQ(Contents(buffer), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    device->DeleteBuffer(buffer);
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESDeviceBuffers, ::testing::Values(2), LevelName);
} // namespace
