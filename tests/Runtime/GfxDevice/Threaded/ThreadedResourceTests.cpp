/*
 * Drives a client device through buffers, vertex declarations, surfaces, textures and settings,
 * and checks what arrives at the real device behind it. The client hands out objects of its own,
 * and RealBuffer, RealDeclaration and RealSurface lead from these to the real ones. Those links
 * are filled in when the creating command is played, so the tests call Flush before they follow a
 * link or read g_Real. Many tests run with flags 0 and 1 and expect the same result from both;
 * those that measure stream positions need a client that has a stream.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using gfx_command_stream::kRefSize;
constexpr int32_t kRenderer = 11;
// A client made directly has a worker whose thread never starts: the test
// reads the stream itself.
constexpr uint32_t kUnstartedWorker = 0;

// Counts the surfaces it allocates, and has a back buffer of 320 x 200 as a
// device made over a display would.
class SurfaceCountingDevice : public RecordingGfxDevice
{
public:
    explicit SurfaceCountingDevice(int32_t renderer) : RecordingGfxDevice(renderer)
    {
        RenderSurfaceBase color{};
        color.width = 320;
        color.height = 200;
        color.colorSurface = 1;
        // Copied from the color surface so that both back buffers have the same size; only the
        // color mark differs.
        RenderSurfaceBase depth = color;
        depth.colorSurface = 0;
        SetBackBufferColorDepthSurface(&color, &depth);
    }
    RenderSurfaceBase* AllocRenderSurface(bool isColor) override
    {
        ++liveSurfaces;
        return RecordingGfxDevice::AllocRenderSurface(isColor);
    }
    void DeallocRenderSurface(RenderSurfaceBase* surface) override
    {
        --liveSurfaces;
        RecordingGfxDevice::DeallocRenderSurface(surface);
    }

    // The upload overrides note the arguments as text in calls and the bytes in uploads, so a test
    // can compare the two separately. The data size is left out of the text, as the stored bytes
    // already show it.
    void UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override
    {
        NoteUpload(data, dataSize);
        Record("UploadTextureSubData2D", texture, mipLevel, x, y, width, height, format, colorSpace);
    }
    void UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize,
                           int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace) override
    {
        NoteUpload(data, dataSize);
        Record("UploadTextureCube", texture, faceDataSize, size, format, mipCount, uploadFlags, colorSpace);
    }
    void UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override
    {
        NoteUpload(data, dataSize);
        Record("UploadTexture3D", texture, width, height, depth, format, mipCount, uploadFlags);
    }
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override
    {
        // The surfaces are kept as pointers because the call text, which the base class notes,
        // does not tell which surfaces were given.
        resolved.emplace_back(source, destination);
        RecordingGfxDevice::ResolveColorSurface(source, destination);
    }

    // Names go to their own list and not to calls, so naming an object adds nothing to the
    // sequence of calls a test expects.
    void SetBufferName(GfxBuffer* buffer, const char* name) override { names.emplace_back(buffer, name); }
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override
    {
        names.emplace_back(surface, name);
    }

    // Changed on whichever thread plays the commands and not guarded by a lock, like the lists
    // below. A test may read these members only after Flush, when nothing is left to play.
    int liveSurfaces = 0;
    std::vector<std::pair<const void*, std::string>> names;
    std::vector<std::vector<uint8_t>> uploads;
    std::vector<std::pair<RenderSurfaceBase*, RenderSurfaceBase*>> resolved;

private:
    void NoteUpload(const void* data, size_t dataSize)
    {
        // The bytes are copied, so a comparison made after Flush does not depend on how long the
        // memory passed to the upload lives.
        const auto* bytes = static_cast<const uint8_t*>(data);
        uploads.emplace_back(bytes, bytes + dataSize);
    }
};

SurfaceCountingDevice* g_Real = nullptr;

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    g_Real = new SurfaceCountingDevice(renderer);
    return g_Real;
}

// The product repeats every 256 bytes and the shifted term moves each further run of 256 on by
// one: with seed 1, byte 0 is 1 and byte 256 is 2. Different seeds keep two buffers of one test
// from being taken for each other.
std::vector<uint8_t> Pattern(size_t length, uint8_t seed)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = uint8_t(i * 31 + seed + (i >> 8));
    return bytes;
}

std::string FlagsName(const testing::TestParamInfo<uint32_t>& info)
{
    return info.param == 1 ? "Threaded" : "WithoutThread";
}

class ThreadedResources : public testing::Test
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        // Cleared so that the check in Create proves that this test's client made a real device,
        // and not an earlier one.
        g_Real = nullptr;
    }
    void TearDown() override
    {
        // Several tests record deletions as their last step and do not flush. The client must
        // therefore be destroyed while the real device those commands refer to still exists.
        device.reset();
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
        SetRealGfxDevice(nullptr);
    }
    void Create(uint32_t flags, size_t streamSize = GfxDeviceClient::kMainStreamSize)
    {
        device.reset(CreateGfxDeviceClientOrDirect(kRenderer, flags, streamSize));
        ASSERT_NE(device, nullptr);
        ASSERT_NE(g_Real, nullptr);
        // Drops what making the client caused, so that the expected call lists start with the
        // test's own calls.
        g_Real->calls.clear();
    }
    GfxDeviceClient& Client() { return static_cast<GfxDeviceClient&>(*device); }
    // Everything recorded so far has run once this returns.
    void Flush() { device->FinishRendering(); }

    LogCapture log;
    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDevice> device;
};

class ThreadedResourcesByFlags : public ThreadedResources, public testing::WithParamInterface<uint32_t>
{
};

VertexChannelLayout PositionAndUV()
{
    // Value initialization leaves the channels not named here at zero, so two calls give equal
    // layouts. The texture coordinates start at byte 12, behind three position components of 4
    // bytes, and end at 20, the stride of the first stream in the drawing test.
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    layout.channels[kShaderChannelTexCoord0] = {0, 12, 0, 2};
    return layout;
}

// Two vertex streams and two ranges: every stream record and every range
// must arrive as given, and every proxy must be replaced by its real object.
TEST_P(ThreadedResourcesByFlags, DrawingBuffersReachesTheRealBuffersWithEveryStreamAndRange)
{
    Create(GetParam());
    // Four vertices of 20 bytes make 80, four colors of 4 bytes make 16, and six indices of 2
    // bytes make 12: these are the sizes in the UpdateBuffer calls expected below.
    const std::vector<uint8_t> positions = Pattern(20 * 4, 1);
    const std::vector<uint8_t> colors = Pattern(4 * 4, 2);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    GfxBuffer* first = device->CreateVertexBuffer();
    GfxBuffer* second = device->CreateVertexBuffer();
    GfxBuffer* index = device->CreateIndexBuffer();
    device->UpdateBuffer(first, 0, 0, positions.size(), positions.data(), 0);
    device->UpdateBuffer(second, 0, 0, colors.size(), colors.data(), 0);
    device->UpdateBuffer(index, 0, 0, sizeof(indices), indices, 0);
    const VertexStreamSource streams[2] = {{first, 20}, {second, 4}};
    const DrawBuffersRange ranges[2] = {{kPrimitiveTriangles, 0, 3, 0, 0, 3, 0},
                                        {kPrimitiveTriangles, 6, 3, 0, 1, 3, 2}};
    BindingSlotSet channels;
    channels.Bind(kShaderChannelVertex, 0);
    VertexDeclaration* declaration = device->GetVertexDeclaration(PositionAndUV());
    device->DrawBuffers(index, streams, 2, ranges, 2, declaration, channels);
    Flush();

    EXPECT_EQ(g_Real->calls,
              (std::vector<std::string>{"UpdateBuffer(80)", "UpdateBuffer(16)", "UpdateBuffer(12)",
                                        "DrawBuffers(2, 2)", "FinishRendering"}));
    ASSERT_EQ(g_Real->draws.size(), 1u);
    const RecordedDraw& draw = g_Real->draws[0];
    // The recorded draw holds the stride and the bytes of the first stream; that both streams
    // arrived shows in the first number of DrawBuffers(2, 2).
    EXPECT_EQ(draw.stride, 20);
    EXPECT_EQ(draw.vertices, positions);
    EXPECT_EQ(draw.indices, std::vector<uint16_t>(indices, indices + 6));
    ASSERT_EQ(draw.ranges.size(), 2u);
    EXPECT_EQ(memcmp(draw.ranges.data(), ranges, sizeof(ranges)), 0);
    EXPECT_EQ(draw.channels.slotMask, channels.slotMask);
    // The deletions are recorded after the draw and played after it, so the draw still finds its
    // buffers. The count of 0 shows that each real buffer was freed.
    for (GfxBuffer* buffer : {first, second, index})
        device->DeleteBuffer(buffer);
    Flush();
    EXPECT_EQ(g_Real->liveBuffers, 0);
}

// A draw without vertex streams (positions made in the shader) still
// carries its ranges past the empty run of stream records.
TEST_P(ThreadedResourcesByFlags, ADrawWithoutStreamsKeepsItsRanges)
{
    Create(GetParam());
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, 0, 0, 0, 6, 4};
    // With a stream count of 0 the streams may be null, and so may the index buffer and the
    // declaration.
    device->DrawBuffers(nullptr, nullptr, 0, &range, 1, nullptr, BindingSlotSet());
    Flush();
    ASSERT_EQ(g_Real->draws.size(), 1u);
    ASSERT_EQ(g_Real->draws[0].ranges.size(), 1u);
    EXPECT_EQ(memcmp(&g_Real->draws[0].ranges[0], &range, sizeof(range)), 0);
}

// The worker makes and deletes the real buffer in the order written, even
// when both commands are in the stream before it runs.
TEST_P(ThreadedResourcesByFlags, DeletingABufferRightAfterCreatingItMakesAndDeletesTheRealOne)
{
    Create(GetParam());
    const int before = g_Real->liveBuffers;
    // With a render thread the real buffer may not exist yet when the deletion is recorded. The
    // command can therefore name only the client's buffer, and the real one is looked up when the
    // deletion is played.
    device->DeleteBuffer(device->CreateIndexBuffer());
    GfxBuffer* kept = device->CreateVertexBuffer();
    Flush();
    EXPECT_EQ(g_Real->liveBuffers, before + 1);
    ASSERT_NE(RealBuffer(kept), nullptr);
    EXPECT_EQ(RealBuffer(kept)->GetKind(), GfxBuffer::kVertexBuffer);
    device->DeleteBuffer(kept);
    Flush();
    EXPECT_EQ(g_Real->liveBuffers, before);
}

TEST_P(ThreadedResourcesByFlags, OneChannelLayoutGivesOneDeclarationMadeOnce)
{
    Create(GetParam());
    VertexDeclaration* first = device->GetVertexDeclaration(PositionAndUV());
    VertexDeclaration* again = device->GetVertexDeclaration(PositionAndUV());
    VertexChannelLayout other = PositionAndUV();
    // One differing field is enough to make another layout, which must get a declaration of its
    // own.
    other.channels[kShaderChannelTexCoord0].dimension = 4;
    VertexDeclaration* different = device->GetVertexDeclaration(other);
    Flush();
    EXPECT_EQ(first, again);
    EXPECT_NE(first, different);
    // Three requests made two real declarations: the repeated layout was answered with the
    // client's existing one.
    EXPECT_EQ(g_Real->declarations.live, 2);
    ASSERT_NE(RealDeclaration(first), nullptr);
    // Asking the real device for the same layout returns the declaration it already made, so the
    // client's object must lead to that very one.
    EXPECT_EQ(RealDeclaration(first), g_Real->GetVertexDeclaration(PositionAndUV()));
}

// Flags 0 make a client without a render thread, flags 1 one with it. The expectations do not
// depend on the flags, so both ways must give the same result.
INSTANTIATE_TEST_SUITE_P(Flags, ThreadedResourcesByFlags, testing::Values(0u, 1u), FlagsName);

TEST_F(ThreadedResources, ALayoutAskedForAgainWritesNothing)
{
    Create(1);
    const BlockingRingStream& stream = *Client().GetMainStream();
    size_t before = stream.GetWritePosition();
    device->GetVertexDeclaration(PositionAndUV());
    // A 4-byte command id, the reference to the client's declaration and the layout itself. The
    // second request below is answered from what the client remembers and adds nothing.
    EXPECT_EQ(stream.GetWritePosition() - before, 4 + kRefSize + sizeof(VertexChannelLayout));
    before = stream.GetWritePosition();
    device->GetVertexDeclaration(PositionAndUV());
    EXPECT_EQ(stream.GetWritePosition(), before);
}

struct BufferWriteCase
{
    const char* name;
    size_t offset;
    // Zero together with offset 0 stands for the whole buffer; the test then fills all 256 bytes.
    size_t size;
    bool illegal;
};

class ThreadedBufferWrites : public ThreadedResources, public testing::WithParamInterface<BufferWriteCase>
{
};

// A recorded write fills a block of the client's; the worker checks it
// against the real buffer's size before it writes anything.
TEST_P(ThreadedBufferWrites, AWriteOutsideTheBufferIsReportedAndSkipped)
{
    const BufferWriteCase& c = GetParam();
    Create(1);
    const std::vector<uint8_t> original = Pattern(256, 5);
    GfxBuffer* buffer = device->CreateVertexBuffer();
    device->UpdateBuffer(buffer, 0, 0, original.size(), original.data(), 0);
    auto* block = static_cast<uint8_t*>(device->BeginBufferWrite(buffer, c.offset, c.size));
    // The client hands out a block even for a range outside the buffer, since the range is checked
    // only when the command is played. The caller's writes go to that block and not to the real
    // buffer.
    ASSERT_NE(block, nullptr);
    const size_t length = c.size != 0 ? c.size : original.size();
    const std::vector<uint8_t> written = Pattern(length, 77);
    memcpy(block, written.data(), length);
    device->EndBufferWrite(buffer, length);
    Flush();

    const std::vector<uint8_t>& real = static_cast<RecordingGfxBuffer*>(RealBuffer(buffer))->bytes;
    std::vector<std::string> errors = log.TakeMessages();
    if (c.illegal)
    {
        EXPECT_EQ(errors, std::vector<std::string>{"Illegal offset/size in BeginBufferWrite()"});
        EXPECT_EQ(real, original);
        // The real write must not be ended either, as it was never begun.
        EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(),
                             "EndBufferWrite(" + std::to_string(length) + ")"),
                  0);
    }
    else
    {
        EXPECT_TRUE(errors.empty());
        std::vector<uint8_t> expected = original;
        // Bytes in front of the offset must keep their old values: in EndingAtTheEnd the first 240
        // stay and the last 16 are replaced.
        std::copy(written.begin(), written.end(), expected.begin() + c.offset);
        EXPECT_EQ(real, expected);
    }
    device->DeleteBuffer(buffer);
}

// With 256 bytes in the buffer, 250 + 16 = 266 reaches past the end, while 240 + 16 = 256 just
// fits.
INSTANTIATE_TEST_SUITE_P(Ranges, ThreadedBufferWrites,
                         testing::Values(BufferWriteCase{"PastTheEnd", 250, 16, true},
                                         BufferWriteCase{"EndingAtTheEnd", 240, 16, false},
                                         BufferWriteCase{"WholeBufferByZeroOffsetAndSize", 0, 0, false}),
                         [](const testing::TestParamInfo<BufferWriteCase>& info) { return info.param.name; });

TEST_F(ThreadedResources, AWriteOfNoBytesSendsNothing)
{
    Create(1);
    GfxBuffer* buffer = device->CreateVertexBuffer();
    // Null data only gives the buffer its size, 64 bytes, so that there is a buffer for the write
    // to begin on.
    device->UpdateBuffer(buffer, 0, 0, 64, nullptr, 0);
    const size_t before = Client().GetMainStream()->GetWritePosition();
    ASSERT_NE(device->BeginBufferWrite(buffer, 0, 0), nullptr);
    device->EndBufferWrite(buffer, 0);
    EXPECT_EQ(Client().GetMainStream()->GetWritePosition(), before);
    // The block handed out for the write must be given up even though nothing was sent. This is
    // the client's own state, so no Flush is needed before the check.
    EXPECT_TRUE(static_cast<ThreadedBuffer*>(buffer)->pending.empty());
    device->DeleteBuffer(buffer);
}

// Notes how far the writer had published when the reader first had to wait,
// then publishes the rest so the reader goes on.
struct PublishedProbe
{
    BlockingRingStream* stream;
    // The largest value means that the reader has not had to wait yet. Only the first wait
    // replaces it, so later waits do not change the result.
    size_t seen = std::numeric_limits<size_t>::max();

    static bool Hook(void* data, size_t available)
    {
        auto& probe = *static_cast<PublishedProbe*>(data);
        if (probe.seen == std::numeric_limits<size_t>::max())
        {
            probe.seen = available;
            // Writer and reader run on one thread in this test, so nobody else could publish the
            // missing bytes while the reader waits for them.
            probe.stream->SubmitWrite();
        }
        return true;
    }
};

struct UpdateCase
{
    const char* name;
    size_t dataBytes; // 0: the buffer is only sized
    // Whether the update itself makes its bytes visible to the reader, without a later
    // publication.
    bool publishes;
};

class ThreadedBufferUpdates : public ThreadedResources, public testing::WithParamInterface<UpdateCase>
{
};

// Read back from a client without a worker: an update without data is one
// group that waits for the next publication; one with data goes out with it.
TEST_P(ThreadedBufferUpdates, AnUpdateWithoutDataWritesNoDataGroupAndDoesNotPublish)
{
    const UpdateCase& c = GetParam();
    // Declared before the client and so destroyed after it: the client refers to this device for
    // as long as it lives.
    RecordingGfxDevice real;
    GfxDeviceClient client(true, kUnstartedWorker, 4096);
    client.AttachRealDevice(&real);
    BlockingRingStream& stream = *client.GetMainStream();
    GfxBuffer* buffer = client.CreateVertexBuffer();
    const size_t start = stream.GetWritePosition();
    const std::vector<uint8_t> data = Pattern(c.dataBytes, 9);
    client.UpdateBuffer(buffer, 1, 2, 16, c.dataBytes != 0 ? data.data() : nullptr, 0);
    const size_t end = stream.GetWritePosition();
    // The command id, the reference to the buffer, five values of 4 bytes and then the data.
    // SizeOnly ends after the five values, and WithData is exactly 16 bytes longer.
    EXPECT_EQ(end - start, 4 + kRefSize + 5 * 4 + c.dataBytes);

    PublishedProbe probe{&stream};
    stream.SetReaderWorkHook(&PublishedProbe::Hook, &probe);
    GfxCommandReader reader(stream);
    // Passes over what creating the buffer wrote, so that the next Reserve returns the update
    // command.
    ASSERT_NE(reader.Reserve(start), nullptr);
    const void* command = reader.Reserve(end - start);
    ASSERT_NE(command, nullptr);
    // If the marker is still in place, neither Reserve had to wait, which means that the update
    // had published everything up to its own end.
    EXPECT_EQ(probe.seen == std::numeric_limits<size_t>::max(), c.publishes) << probe.seen;
    uint32_t id;
    memcpy(&id, command, sizeof(id));
    // Shows that the skip above ended exactly at the start of the update command.
    EXPECT_EQ(id, 10098u);
    // The probe is destroyed before the client and its stream, so the stream must not keep a
    // pointer to it.
    stream.SetReaderWorkHook(nullptr, nullptr);
    // No worker runs the deletion: free the proxy it would have freed.
    delete static_cast<ThreadedBuffer*>(buffer);
}

INSTANTIATE_TEST_SUITE_P(Data, ThreadedBufferUpdates,
                         testing::Values(UpdateCase{"SizeOnly", 0, false}, UpdateCase{"WithData", 16, true}),
                         [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });
} // namespace

namespace
{
struct TargetCase
{
    const char* name;
    int colorSize;
    int depthWidth;
    int depthHeight;
    // One differing dimension is enough: ShorterDepth has the color surface's width of 512 but
    // half its height.
    bool mismatch;
};

class ThreadedRenderTargets : public ThreadedResources,
                              public testing::WithParamInterface<std::tuple<TargetCase, uint32_t>>
{
};

// A mismatch is reported, not refused: both surfaces are still bound.
TEST_P(ThreadedRenderTargets, DepthOfAnotherSizeIsReportedAndBoundAnyway)
{
    const TargetCase& c = std::get<0>(GetParam());
    Create(std::get<1>(GetParam()));
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, c.colorSize, c.colorSize, 1, 1, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, c.depthWidth, c.depthHeight, 1, 2, 1, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    // Throws away what creating the surfaces may have logged, so that the comparison below sees
    // only messages from binding them.
    log.Take();
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.depth = depth;
    setup.cubeFace = -1;
    device->SetRenderTargets(setup);
    Flush();
    const std::vector<std::string> expected =
        c.mismatch
            ? std::vector<std::string>{"Dimensions of color surface does not match dimensions of depth "
                                       "surface"}
            : std::vector<std::string>{};
    // Compared after Flush, so a message logged while the commands are played is caught as well.
    // The matching case must log nothing at all.
    EXPECT_EQ(log.TakeMessages(), expected);
    EXPECT_EQ(g_Real->activeTargets.colorCount, 1);
    EXPECT_NE(g_Real->activeTargets.color[0], nullptr);
    EXPECT_NE(g_Real->activeTargets.depth, nullptr);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThreadedRenderTargets,
                         testing::Combine(testing::Values(TargetCase{"HalfSizeDepth", 512, 256, 256, true},
                                                          TargetCase{"ShorterDepth", 512, 512, 256, true},
                                                          TargetCase{"SameSize", 512, 512, 512, false}),
                                          testing::Values(0u, 1u)),
                         [](const testing::TestParamInfo<std::tuple<TargetCase, uint32_t>>& info)
                         {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 1 ? "Threaded" : "WithoutThread");
                         });
} // namespace

namespace
{
struct SurfaceCase
{
    const char* name;
    bool platformFails;
};

class ThreadedSurfaces : public ThreadedResources,
                         public testing::WithParamInterface<std::tuple<SurfaceCase, uint32_t>>
{
};

// A render texture's surfaces are the client's; the real device gets its own
// surfaces with the same description, and a failure to make them shows as
// the platform-failed flag on the client's surface.
TEST_P(ThreadedSurfaces, ASurfaceStandsForARealOneFromCreationToDeallocation)
{
    const SurfaceCase& c = std::get<0>(GetParam());
    Create(std::get<1>(GetParam()));
    const int surfacesBefore = g_Real->liveSurfaces;
    // Set before the surfaces are asked for, because a render thread may play their creation as
    // soon as it is recorded.
    g_Real->failSurfacePlatform = c.platformFails;
    // Width and height differ so that exchanged arguments would show, and the texture id 41 is
    // looked for again on the real surface.
    RenderSurfaceBase* color = device->CreateRenderColorSurface(41, 64, 32, 1, 1, 2, 7, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(41, 64, 32, 1, 2, 3, 0);
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.depth = depth;
    device->SetRenderTargets(setup);
    Flush();

    ASSERT_NE(RealSurface(color), nullptr);
    ASSERT_NE(RealSurface(depth), nullptr);
    EXPECT_EQ(g_Real->liveSurfaces, surfacesBefore + 2);
    EXPECT_EQ(RealSurface(color)->width, 64);
    EXPECT_EQ(RealSurface(color)->height, 32);
    EXPECT_EQ(RealSurface(color)->textureID, 41);
    // A failure leaves the real surfaces in place, as the checks above show, and appears only as
    // this flag. It is set when the creation is played, so it means nothing before Flush.
    EXPECT_EQ((color->flags & kSurfacePlatformFailed) != 0, c.platformFails);
    EXPECT_EQ((depth->flags & kSurfacePlatformFailed) != 0, c.platformFails);
    EXPECT_EQ(g_Real->activeTargets.color[0], RealSurface(color));
    EXPECT_EQ(g_Real->activeTargets.depth, RealSurface(depth));
    // Questions about the active targets are answered with the surfaces the caller bound, never
    // with the real device's.
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), depth);
    EXPECT_EQ(device->GetCurrentTargetWidth(), 64);

    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    // The call clears the caller's pointer at once, although the real surface goes only when the
    // command is played.
    EXPECT_EQ(color, nullptr);
    Flush();
    EXPECT_EQ(g_Real->liveSurfaces, surfacesBefore);
    // Both surfaces get the platform call on destruction, also in the case where making them
    // failed.
    EXPECT_EQ(std::count(g_Real->calls.begin(), g_Real->calls.end(), "DestroyRenderSurfacePlatform"), 2);
}

INSTANTIATE_TEST_SUITE_P(Platform, ThreadedSurfaces,
                         testing::Combine(testing::Values(SurfaceCase{"Made", false},
                                                          SurfaceCase{"PlatformFails", true}),
                                          testing::Values(0u, 1u)),
                         [](const testing::TestParamInfo<std::tuple<SurfaceCase, uint32_t>>& info)
                         {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 1 ? "Threaded" : "WithoutThread");
                         });

// Deriving from the parameterized fixture makes a separate suite: it takes over the flags
// parameter but needs an instantiation of its own.
class ThreadedBackBuffers : public ThreadedResourcesByFlags
{
};

// The client answers with surfaces of its own for the back buffers; binding
// none for depth binds the real back buffer's.
TEST_P(ThreadedBackBuffers, BackBuffersAreClientSurfacesOfTheRealOnes)
{
    Create(GetParam());
    RenderSurfaceBase* color = device->GetBackBufferColorSurface();
    ASSERT_NE(color, nullptr);
    EXPECT_NE(color, g_Real->GetBackBufferColorSurface());
    EXPECT_EQ(RealSurface(color), g_Real->GetBackBufferColorSurface());
    EXPECT_EQ(RealSurface(device->GetBackBufferDepthSurface()), g_Real->GetBackBufferDepthSurface());
    EXPECT_EQ(color->backBuffer, 1);

    // Bound, it has the size of the real back buffer, whatever the display
    // made that since.
    RenderTargetSetup toScreen{};
    toScreen.color[0] = color;
    toScreen.colorCount = 1;
    device->SetRenderTargets(toScreen);
    Flush();
    // Changed directly on the real surface, behind the client's back and after Flush, when no
    // command is being played. The height of 240 read below shows that the client looks the size
    // up when asked and does not keep a copy from the time of binding.
    g_Real->GetBackBufferColorSurface()->height = 240;
    EXPECT_EQ(device->GetCurrentTargetWidth(), 320);
    EXPECT_EQ(device->GetCurrentTargetHeight(), 240);

    RenderSurfaceBase* target = device->CreateRenderColorSurface(0, 16, 16, 1, 1, 2, 0, 0);
    RenderTargetSetup setup{};
    setup.color[0] = target;
    setup.colorCount = 1;
    device->SetRenderTargets(setup);
    Flush();
    EXPECT_EQ(g_Real->activeTargets.color[0], RealSurface(target));
    // No depth was given for a 16 x 16 target, and the real back buffer's depth is bound with it.
    // The current height still comes from the color target: 16, not the back buffer's 240.
    EXPECT_EQ(g_Real->activeTargets.depth, g_Real->GetBackBufferDepthSurface());
    EXPECT_EQ(device->GetCurrentTargetHeight(), 16);
    // Never destroyed through the engine's call.
    device->DestroyRenderSurface(color);
    // For an ordinary surface the call would have set the pointer to null; here it must leave both
    // pointer and surface alone.
    EXPECT_NE(color, nullptr);
    device->DestroyRenderSurface(target);
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedBackBuffers, testing::Values(0u, 1u), FlagsName);
} // namespace

namespace
{
class ThreadedSettings : public ThreadedResourcesByFlags
{
};

// The settings reach the real device in order, and reading them back is
// answered by the client without a word to the render thread.
TEST_P(ThreadedSettings, SettingsReachTheRealDeviceAndReadBackFromTheClient)
{
    Create(GetParam());
    const TextureBinding bindings[2] = {{0, 0, 31}, {3, 1, 32}};
    device->SetSRGBWrite(true);
    device->SetWireframe(true);
    device->SetUserBackfaceMode(true);
    device->SetForceCullMode(1);
    device->SetInvertProjectionMatrix(true);
    device->SetTextures(1, 2, bindings);
    device->SetBackfaceFromTransform(true);
    device->DeleteTexture(9);

    const BlockingRingStream* stream = Client().GetMainStream();
    // Without a render thread there is no main stream, so the check that reading back writes
    // nothing applies only to the threaded case.
    const size_t before = stream != nullptr ? stream->GetWritePosition() : 0;
    EXPECT_TRUE(device->GetSRGBWrite());
    EXPECT_TRUE(device->GetWireframe());
    if (stream != nullptr)
    {
        EXPECT_EQ(stream->GetWritePosition(), before);
    }
    Flush();

    EXPECT_TRUE(g_Real->GetSRGBWrite());
    EXPECT_TRUE(g_Real->GetWireframe());
    EXPECT_TRUE(g_Real->GetUserBackfaceMode());
    EXPECT_EQ(g_Real->GetForcedCullMode(), 1);
    EXPECT_TRUE(g_Real->GetInvertProjectionMatrix());
    // The first five settings add no entry to calls, so they are checked through the getters
    // above. The three calls that are noted must keep the order in which they were made.
    EXPECT_EQ(g_Real->calls, (std::vector<std::string>{"SetTextures(1, 2)", "SetBackfaceFromTransform(1)",
                                                       "DeleteTexture(9)", "FinishRendering"}));
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedSettings, testing::Values(0u, 1u), FlagsName);

void Translation(float matrix[16], float x, float y, float z)
{
    // Multiples of 5 are the diagonal of a 4 x 4 matrix: 0, 5, 10 and 15. The translation goes to
    // elements 12 to 14, none of which lies on it.
    for (int i = 0; i < 16; ++i)
        matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    matrix[12] = x;
    matrix[13] = y;
    matrix[14] = z;
}

// A new view starts a new camera: the world is the identity again until the
// next object sets its own.
TEST_F(ThreadedResources, TheWorldViewProductFollowsTheClientsMatrices)
{
    Create(1);
    float world[16];
    float view[16];
    Translation(world, 1, 2, 3);
    Translation(view, 0, 0, -5);
    device->SetWorldMatrix(world);
    device->SetViewMatrix(view);
    const float* product = device->UpdateWorldViewProjection();
    // The world matrix was set before the view, so it must have been reset. The product is then
    // the view matrix itself, equal byte for byte.
    EXPECT_EQ(memcmp(product, view, sizeof(view)), 0);

    // Set again after the view, the world now counts: the translations add up to 1 + 0, 2 + 0 and
    // 3 - 5 = -2.
    device->SetWorldMatrix(world);
    product = device->UpdateWorldViewProjection();
    EXPECT_FLOAT_EQ(product[12], 1.0f);
    EXPECT_FLOAT_EQ(product[13], 2.0f);
    EXPECT_FLOAT_EQ(product[14], -2.0f);
    Flush();
}
} // namespace

namespace
{
class ThreadedTextureAndSurfaceCalls : public ThreadedResourcesByFlags
{
};

// Every argument arrives, and every surface the engine names is replaced by
// the real device's own.
TEST_P(ThreadedTextureAndSurfaceCalls, CallsArriveWithTheirArgumentsAndRealSurfaces)
{
    Create(GetParam());
    RenderSurfaceBase* first = device->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    RenderSurfaceBase* second = device->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
    // Creating the surfaces has to be played before the list is cleared, or its calls could still
    // arrive afterwards and mix with the expected ones.
    Flush();
    g_Real->calls.clear();
    const std::vector<uint8_t> sub = Pattern(300, 1);
    const std::vector<uint8_t> cube = Pattern(6 * 64, 2);
    const std::vector<uint8_t> volume = Pattern(512, 3);
    device->SetTextureParams(5, 2, 1, 0, 4, 0.5f, true, 1, 0);
    device->UploadTextureSubData2D(5, sub.data(), sub.size(), 1, 2, 3, 10, 7, 4, 1);
    device->UploadTextureCube(6, cube.data(), cube.size(), 64, 4, 4, 1, 0, 0);
    device->UploadTexture3D(7, volume.data(), volume.size(), 8, 8, 2, 4, 1, 0);
    device->ResolveColorSurface(first, second);
    // Leaves no entry in calls; its effect is checked on the flags of the real surface.
    device->SetSurfaceFlags(first, 0x80, 0xFFFF);
    device->GrabIntoRenderTexture(first, nullptr, 1, 2, 3, 4);
    GfxBuffer* buffer = device->CreateVertexBuffer();
    device->SetBufferName(buffer, "ribbon vertices");
    device->SetRenderSurfaceName(first, "shadow map");
    device->DrawNullGeometry(kPrimitiveTriangles, 6, 2);
    Flush();

    EXPECT_EQ(
        g_Real->calls,
        (std::vector<std::string>{
            "SetTextureParams(5, 2, 1, 0, 4, 0.5, 1, 1, 0)",
            "UploadTextureSubData2D(5, 1, 2, 3, 10, 7, 4, 1)", "UploadTextureCube(6, 64, 4, 4, 1, 0, 0)",
            "UploadTexture3D(7, 8, 8, 2, 4, 1, 0)", "ResolveColorSurface",
            "GrabIntoRenderTexture(1, 2, 3, 4)",
            "DrawNullGeometry(" + std::to_string(int(kPrimitiveTriangles)) + ", 6, 2)", "FinishRendering"}));
    // Compared before the buffer is deleted, because RealBuffer reads the client's object, which
    // is freed when the deletion is played.
    EXPECT_EQ(g_Real->names,
              (std::vector<std::pair<const void*, std::string>>{{RealBuffer(buffer), "ribbon vertices"},
                                                                {RealSurface(first), "shadow map"}}));
    device->DeleteBuffer(buffer);
    EXPECT_EQ(g_Real->uploads, (std::vector<std::vector<uint8_t>>{sub, cube, volume}));
    ASSERT_EQ(g_Real->resolved.size(), 1u);
    // Source and destination are checked in order, which the plain text ResolveColorSurface could
    // not show. The surfaces are destroyed only after these lookups.
    EXPECT_EQ(g_Real->resolved[0].first, RealSurface(first));
    EXPECT_EQ(g_Real->resolved[0].second, RealSurface(second));
    EXPECT_EQ(RealSurface(first)->flags & 0x80, 0x80u);
    device->DestroyRenderSurface(first);
    device->DestroyRenderSurface(second);
}

INSTANTIATE_TEST_SUITE_P(Flags, ThreadedTextureAndSurfaceCalls, testing::Values(0u, 1u), FlagsName);

TEST_F(ThreadedResources, ASubImageLargerThanTheRingArrivesWholeAndLeavesNoScratchMemory)
{
    // The ring holds 64 KiB and the image has 256 * 256 * 4 bytes, or 256 KiB, so at most a
    // quarter of it fits into the stream at one time.
    Create(1, 64 * 1024);
    const std::vector<uint8_t> image = Pattern(256 * 1024, 4);
    device->UploadTextureSubData2D(5, image.data(), image.size(), 0, 0, 0, 256, 256, 4, 0);
    Flush();
    ASSERT_EQ(g_Real->uploads.size(), 1u);
    EXPECT_TRUE(g_Real->uploads[0] == image);
    // The worker needs memory outside the ring to hand over such an image in one piece. A capacity
    // of 0 after Flush shows that it does not keep that memory once the upload is done.
    EXPECT_EQ(Client().GetWorker()->GetScratchCapacity(), 0u);
}
} // namespace
