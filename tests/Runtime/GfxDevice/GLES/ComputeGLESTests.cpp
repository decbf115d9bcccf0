/*
 * Drives the compute side of a GLES device from shader source to values read back, and checks what
 * it refuses. The fixture makes a headless device at the level given by the suite's parameter: at
 * level 3 kernels really run, at level 2 the same calls must do nothing. A typical test creates a
 * program and a buffer, binds the buffer with UpdateComputeResources, dispatches, and reads with
 * GetComputeBufferData. Where the result alone would not tell, TracingGL counts the GL calls made
 * and LogCapture collects the messages.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/TracingGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace
{
// The device made straight at a level (the shell only asks levels 1 and 2;
// compute needs Mesa's ES 3.1 context at level 3).
class ComputeOnMesa : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        device = std::make_unique<GfxDeviceGLES>();
        ASSERT_TRUE(device->Init(GetParam()));
    }
    void TearDown() override { device.reset(); }

    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceGLES> device;
};

// Makes missing compute support a failure in SetUp, so the test bodies can rely on it.
class ComputeAtLevel3 : public ComputeOnMesa
{
protected:
    void SetUp() override
    {
        ComputeOnMesa::SetUp();
        ASSERT_TRUE(caps->hasComputeShaders);
    }
};

const char* const kDoubling = "#version 310 es\n"
                              "layout(local_size_x = 64) in;\n"
                              "layout(std430, binding = 0) buffer Values { int v[]; };\n"
                              "void main() { v[gl_GlobalInvocationID.x] *= 2; }\n";

TEST_P(ComputeAtLevel3, DispatchesDoubleTheBufferAndEachSeesTheOnesBefore)
{
    ComputeProgram* program = device->CreateComputeProgram(kDoubling);
    ASSERT_NE(program, nullptr);
    const int id = device->CreateComputeBufferID();
    device->CreateComputeBuffer(id, 1024, 4, 0);
    std::vector<int32_t> values(1024);
    std::iota(values.begin(), values.end(), -300);
    device->SetComputeBufferData(id, values.data(), values.size() * 4);
    const ComputeBufferBinding binding{id, 0, true};

    // The buffer is not refilled between the rounds, so the second doubles the result of the
    // first: element 0 goes from -300 to -600 and then to -1200.
    for (int factor : {2, 4})
    {
        device->UpdateComputeResources(&binding, 1);
        // 16 groups of 64 invocations cover the 1024 elements exactly.
        device->DispatchComputeProgram(program, 16, 1, 1);
        std::vector<int32_t> read(values.size());
        ASSERT_TRUE(device->GetComputeBufferData(id, read.data(), read.size() * 4));
        for (size_t i = 0; i < read.size(); ++i)
            ASSERT_EQ(read[i], values[i] * factor) << "element " << i << " after doubling to " << factor;
    }
    device->DestroyComputeBuffer(id);
    device->DestroyComputeProgram(program);
    // Destroying the program also sets the caller's pointer to null.
    EXPECT_EQ(program, nullptr);
}

TEST_P(ComputeAtLevel3, ReadingMoreThanTheBufferHoldsIsRefusedAndTouchesNothing)
{
    const int id = device->CreateComputeBufferID();
    device->CreateComputeBuffer(id, 16, 4, 0);
    // The buffer holds 16 * 4 = 64 bytes, so 64 is the largest read allowed and 65 is one too
    // many. The last case asks for an id that was not created here.
    const struct
    {
        int id;
        size_t bytes;
        bool read;
    } cases[] = {{id, 64, true}, {id, 65, false}, {id, 1u << 20, false}, {id + 1000, 4, false}};
    for (const auto& c : cases)
    {
        // The 0xAB filling tells an untouched output from one that was read, since a new buffer
        // would give zeros.
        std::vector<uint8_t> out(c.bytes, 0xAB);
        EXPECT_EQ(device->GetComputeBufferData(c.id, out.data(), c.bytes), c.read) << c.bytes << " bytes";
        const uint8_t expected = c.read ? 0 : 0xAB; // a new buffer reads as zeros
        EXPECT_EQ(std::count(out.begin(), out.end(), expected), static_cast<long>(c.bytes))
            << c.bytes << " bytes";
    }
}

TEST_P(ComputeAtLevel3, RandomWriteSlotsOutsideZeroToSevenAreRefused)
{
    // Textures and buffers share the same range of eight slots. The 5 passed below is not created
    // in this test: the slot index alone decides whether the target is accepted.
    const struct
    {
        int index;
        bool accepted;
    } cases[] = {{0, true}, {7, true}, {8, false}, {-1, false}, {-8, false}, {1000, false}};
    for (const auto& c : cases)
        for (bool texture : {true, false})
        {
            SCOPED_TRACE(::testing::Message() << "slot " << c.index << (texture ? " texture" : " buffer"));
            LogCapture log;
            if (texture)
                device->SetRandomWriteTargetTexture(c.index, 5);
            else
                device->SetRandomWriteTargetBuffer(c.index, 5);
            EXPECT_EQ(device->HasRandomWriteTargets(), c.accepted);
            const std::vector<std::string> messages = log.TakeMessages();
            if (c.accepted)
                EXPECT_TRUE(messages.empty());
            else
                EXPECT_EQ(messages, std::vector<std::string>{"Random write target index out of bounds"});
            // Without this, a target accepted in one round would still be set in the next, and a
            // refused index would seem to have been accepted.
            device->ClearRandomWriteTargets();
            EXPECT_FALSE(device->HasRandomWriteTargets());
        }
}

TEST_P(ComputeAtLevel3, ATextureWrittenThroughASlotGetsOneFetchBarrierBeforeItIsSampled)
{
    const TextureID texture = 41;
    const GLuint name = device->PrepareTextureForUpload(texture, 2);
    GLApi& api = device->GetApi();
    api.AllocateTextureStorage(name, 2, api.GetTables().TextureFormatRow(kTexFormatRGBA32, false), 1, 4, 4,
                               1);
    // Tracing starts after the texture is set up, so the counts below come from the calls that
    // follow. They add up over the whole test and are not reset between draws.
    TracingGL trace(api);
    const TextureBinding sampled{0, 0, texture};

    // Sampled before any write: nothing to wait for.
    device->SetTextures(4, 1, &sampled);
    device->BeforeDrawCall();
    EXPECT_EQ(trace.Count("glMemoryBarrier"), 0);

    // Binding the texture for writing needs no barrier yet; that is due only when the texture is
    // next sampled.
    device->SetRandomWriteTargetTexture(0, texture);
    device->BeforeDrawCall();
    EXPECT_EQ(trace.Count("glBindImageTexture"), 1);
    EXPECT_EQ(trace.Count("glMemoryBarrier"), 0);
    device->ClearRandomWriteTargets();

    // The total stays at 1 through all three draws: the first issues the barrier, and the later
    // ones find no new write to wait for.
    for (int draw = 0; draw < 3; ++draw)
    {
        device->SetTextures(4, 1, &sampled);
        device->BeforeDrawCall();
        EXPECT_EQ(trace.Count("glMemoryBarrier"), 1) << "draw " << draw;
    }
}

TEST_P(ComputeAtLevel3, AUniformTakesWhatItHoldsCutsTheExcessAndRefusesTooLittle)
{
    ComputeProgram* program =
        device->CreateComputeProgram("#version 310 es\n"
                                     "layout(local_size_x = 1) in;\n"
                                     "layout(location = 3) uniform mat4 m;\n"
                                     "layout(std430, binding = 0) buffer Out { mat4 r; };\n"
                                     "void main() { r = m; }\n");
    ASSERT_NE(program, nullptr);
    const int id = device->CreateComputeBufferID();
    device->CreateComputeBuffer(id, 16, 4, 0);
    const ComputeBufferBinding binding{id, 0, true};
    // Location 3 as in the shader, with 4 x 4 = 16 floats.
    const ComputeUniform matrix{3, 0, 4, 4, 1};
    // The cases depend on their order. 16 floats fill the matrix, and of 20 the first 16 are used,
    // 101 to 116. 12 are too few, so nothing is set and the kernel still reads the 101 to 116 of
    // the case before.
    const struct
    {
        int floats;
        float first;
        const char* message;
        float firstRead;
    } cases[] = {
        {16, 1.0f, nullptr, 1.0f},
        {20, 101.0f,
         "ComputeShader: Trying to set uniform with 20 elements whereas only 16 were expected. The excess "
         "data is "
         "being discarded.",
         101.0f},
        {12, 201.0f,
         "ComputeShader: Trying to set uniform with 12 elements whereas 16 were expected. Could not set "
         "uniform.",
         101.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.floats << " floats");
        std::vector<float> values(static_cast<size_t>(c.floats));
        std::iota(values.begin(), values.end(), c.first);
        LogCapture log;
        device->SetComputeUniform(program, matrix, values.data(), values.size() * 4);
        const std::vector<std::string> messages = log.TakeMessages();
        if (c.message == nullptr)
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
        // Running the kernel copies the uniform into the buffer, which shows the value the shader
        // really sees and not just what was passed in.
        device->UpdateComputeResources(&binding, 1);
        device->DispatchComputeProgram(program, 1, 1, 1);
        float read[17] = {};
        ASSERT_TRUE(device->GetComputeBufferData(id, read, 64));
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ(read[k], c.firstRead + static_cast<float>(k)) << "element " << k;
    }
    device->DestroyComputeBuffer(id);
    device->DestroyComputeProgram(program);
}

INSTANTIATE_TEST_SUITE_P(Level3, ComputeAtLevel3, ::testing::Values(3));

using ComputeAtLevel2 = ComputeOnMesa;

// At this level the calls may be made as usual, but they have no effect: no program comes back,
// the read fails, and the trace shows that no shader or buffer was ever created in GL.
TEST_P(ComputeAtLevel2, EveryComputeOperationAnswersNothingWithoutCompiling)
{
    ASSERT_FALSE(caps->hasComputeShaders);
    TracingGL trace(device->GetApi());
    EXPECT_EQ(device->CreateComputeProgram(kDoubling), nullptr);
    // An id can still be requested and passed on here, so callers do not need a separate path for
    // devices without compute.
    const int id = device->CreateComputeBufferID();
    device->CreateComputeBuffer(id, 16, 4, 0);
    const int32_t word = 7;
    device->SetComputeBufferData(id, &word, 4);
    int32_t out = 0;
    EXPECT_FALSE(device->GetComputeBufferData(id, &out, 4));
    EXPECT_EQ(trace.Count("glCreateShader"), 0);
    EXPECT_EQ(trace.Count("glCompileShader"), 0);
    EXPECT_EQ(trace.Count("glGenBuffers"), 0);
}

// Level 2 is the case without compute shaders, which the test asserts before anything else.
INSTANTIATE_TEST_SUITE_P(Level2, ComputeAtLevel2, ::testing::Values(2));
} // namespace
