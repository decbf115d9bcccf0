/*
 * Runs small compute kernels on a headless GLES device and checks how constant buffers reach them:
 * creation, upload by dirty mask, refusal of bad ranges, and the reflection that tells where
 * things bind. The fixture makes a new device for each test at the level its suite is instantiated
 * with. Data goes from a CPU block through UpdateComputeConstantBuffers to a uniform bind point;
 * UpdateComputeResources then binds the storage buffer, the dispatch runs, and
 * GetComputeBufferData brings back the result to compare.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// Every element becomes element * factor + add, both from the uniform block
// at binding 2.
const char* const kScaling =
    "#version 310 es\n"
    "layout(local_size_x = 16) in;\n"
    "layout(std140, binding = 2) uniform Scale { int factor; int add; };\n"
    "layout(std430, binding = 0) buffer Values { int v[]; };\n"
    "void main() { v[gl_GlobalInvocationID.x] = v[gl_GlobalInvocationID.x] * factor + add; }\n";

// The parameter is the level passed to Init. TEST_P names a suite after the token it is given, so
// the two aliases of this class form separate suites, each instantiated with its own level.
class ComputeConstantBuffers : public ::testing::TestWithParam<int>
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

    // Declared before the device, so it is constructed first and destroyed after it.
    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceGLES> device;
};

using ComputeConstantBuffersAtLevel3 = ComputeConstantBuffers;

// The block's two words come from the data at the buffer's offset; a clean
// buffer keeps what it was given last however the data changed.
TEST_P(ComputeConstantBuffersAtLevel3, ADispatchReadsTheUploadedRangeAndACleanBufferKeepsIt)
{
    ComputeProgram* program = device->CreateComputeProgram(kScaling);
    ASSERT_NE(program, nullptr);
    const int values = device->CreateComputeBufferID();
    device->CreateComputeBuffer(values, 16, 4, 0);
    const ComputeBufferBinding binding{values, 0, true};

    const uint32_t sizes[2] = {16, 16};
    int ids[2] = {};
    device->CreateComputeConstantBuffers(2, sizes, ids);
    // Zero is the id of a buffer that could not be made, so both ids must be nonzero as well as
    // different.
    ASSERT_NE(ids[0], 0);
    ASSERT_NE(ids[1], 0);
    ASSERT_NE(ids[0], ids[1]);
    const uint32_t offsets[2] = {16, 0};
    // The second buffer has no bind point: it is neither uploaded nor bound.
    const int bindPoints[2] = {2, -1};
    // Bit i of dirtyMask stands for ids[i]. Mask 0x3 uploads 3 and 5. Mask 0x2 marks only the
    // second buffer, so the first still holds 3 and 5 although the data now says 7 and 1. Mask 0x1
    // uploads 2 and -4.
    const struct
    {
        int32_t factor;
        int32_t add;
        uint32_t dirtyMask;
        int32_t expectedFactor;
        int32_t expectedAdd;
    } steps[] = {{3, 5, 0x3, 3, 5}, {7, 1, 0x2, 3, 5}, {2, -4, 0x1, 2, -4}};
    std::vector<int32_t> expected(16);
    for (int i = 0; i < 16; ++i)
        expected[size_t(i)] = i;
    device->SetComputeBufferData(values, expected.data(), expected.size() * 4);
    for (const auto& step : steps)
    {
        SCOPED_TRACE(::testing::Message() << "mask " << step.dirtyMask);
        // Words 4 and 5 are the first buffer's; words 0 and 1 the second's.
        const int32_t data[8] = {-100, -100, 0, 0, step.factor, step.add, 0, 0};
        // The first buffer's offset of 16 bytes is word 4 of the data. Had the offset been
        // ignored, the kernel would scale by the -100 in words 0 and 1 and the comparison would
        // fail.
        device->UpdateComputeConstantBuffers(2, ids, step.dirtyMask, data, sizeof(data), sizes, offsets,
                                             bindPoints);
        device->UpdateComputeResources(&binding, 1);
        device->DispatchComputeProgram(program, 1, 1, 1);
        // The storage buffer is not refilled between steps, so the expected values build up the
        // same way: element 1 becomes 1 * 3 + 5 = 8, then 8 * 3 + 5 = 29, then 29 * 2 - 4 = 54.
        for (int32_t& value : expected)
            value = value * step.expectedFactor + step.expectedAdd;
        std::vector<int32_t> read(16);
        ASSERT_TRUE(device->GetComputeBufferData(values, read.data(), read.size() * 4));
        EXPECT_EQ(read, expected);
    }
    device->DestroyComputeConstantBuffers(2, ids);
    // Destroying also clears the caller's ids, so a stale id cannot be used by mistake afterwards.
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 0);
    device->DestroyComputeBuffer(values);
    device->DestroyComputeProgram(program);
}

TEST_P(ComputeConstantBuffersAtLevel3, ARangeOutsideTheDataOrTheBufferIsRefused)
{
    const uint32_t sizes[1] = {16};
    int ids[1] = {};
    device->CreateComputeConstantBuffers(1, sizes, ids);
    GLApi& api = device->GetApi();
    const uint8_t data[32] = {};
    // The data has 32 bytes and the buffer 16. 16 bytes at 16 end exactly at 32 and pass; at 17
    // they would end at 33. 32 bytes at 0 fit the data but not the buffer, and the last offset
    // starts far beyond the data.
    const struct
    {
        uint32_t size;
        uint32_t offset;
        bool accepted;
    } cases[] = {{16, 16, true}, {16, 17, false}, {32, 0, false}, {4, 0xFFFFFFF0u, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.size << " bytes at " << c.offset);
        // Unbinding first means that a buffer found at bind point 3 afterwards was put there by
        // this case and not by an earlier one.
        api.BindBufferBase(GLApi::kIndexedUniform, 3, 0);
        LogCapture log;
        const int bindPoint = 3;
        device->UpdateComputeConstantBuffers(1, ids, 1, data, sizeof(data), &c.size, &c.offset, &bindPoint);
        EXPECT_EQ(log.TakeMessages().empty(), c.accepted);
        EXPECT_EQ(api.GetBoundBufferBase(GLApi::kIndexedUniform, 3) != 0, c.accepted);
    }
    device->DestroyComputeConstantBuffers(1, ids);
}

// A kernel reads a plain uniform, a uniform block and a storage buffer with
// a counter of the same name.
const char* const kReflected =
    "#version 310 es\n"
    "layout(local_size_x = 1) in;\n"
    "layout(location = 3) uniform float gain;\n"
    "layout(std140, binding = 2) uniform Scale { int factor; int add; };\n"
    "layout(std430, binding = 1) buffer Items { int v[]; };\n"
    "layout(binding = 0, offset = 4) uniform atomic_uint Items_counter;\n"
    "void main() { v[atomicCounterIncrement(Items_counter)] = int(gain) * factor + add; }\n";

// Compares name indices instead of text. The result is null when no buffer has the name, so a
// caller that is not sure of a match has to check it.
const GpuProgramParameters::BufferParameter* FindBuffer(const GpuProgramParameters& kernel, const char* name)
{
    for (const GpuProgramParameters::BufferParameter& buffer : kernel.GetBufferParams())
        if (buffer.name.index == FastPropertyName(name).index)
            return &buffer;
    return nullptr;
}

// The last argument of ReflectComputeProgram picks the mode: false replaces what the parameters
// held with what the kernel uses, true only updates the bindings of buffers already listed.
TEST_P(ComputeConstantBuffersAtLevel3, ReflectionListsWhatTheKernelReadsOrOnlyRebindsItsBuffers)
{
    ComputeProgram* program = device->CreateComputeProgram(kReflected);
    ASSERT_NE(program, nullptr);
    GpuProgramParameters kernel;
    // A leftover entry that must be gone after the reflection, which is why exactly one value
    // parameter, gain, is expected below.
    kernel.AddValueParam(9, 0, 1, "_Stale", -1, nullptr);
    ASSERT_TRUE(device->ReflectComputeProgram(program, kernel, false));

    ASSERT_EQ(kernel.GetValueParams().size(), 1u);
    const GpuProgramParameters::ValueParameter gain = kernel.GetValueParams()[0];
    EXPECT_EQ(gain.name.index, FastPropertyName("gain").index);
    EXPECT_EQ(gain.index, 3);
    ASSERT_EQ(kernel.GetConstantBuffers().size(), 1u);
    const GpuProgramParameters::ConstantBuffer& block = kernel.GetConstantBuffers()[0];
    EXPECT_EQ(block.name.index, FastPropertyName("Scale").index);
    EXPECT_EQ(block.values.size(), 2u);
    // The counter gets no entry of its own here: its binding and offset are found on the buffer
    // whose name it carries with the _counter suffix.
    const GpuProgramParameters::BufferParameter* items = FindBuffer(kernel, "Items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->index, 1);
    EXPECT_EQ(items->value1, 0); // the counter's binding
    EXPECT_EQ(items->value2, 4); // and its offset

    // Everything bound where the reflection says: the dispatch sees it all.
    const uint32_t size = uint32_t(block.size);
    int constants = 0;
    device->CreateComputeConstantBuffers(1, &size, &constants);
    const int32_t scale[4] = {3, 5, 0, 0};
    const uint32_t offset = 0;
    const int bindPoint = block.bindIndex;
    device->UpdateComputeConstantBuffers(1, &constants, 1, scale, sizeof(scale), &size, &offset, &bindPoint);
    const float two = 2.0f;
    device->SetComputeUniform(program, {gain.index, 0, 1, 1, 1}, &two, sizeof(two));
    const int values = device->CreateComputeBufferID();
    // Four elements of 4 bytes; flag 2 gives the buffer the counter that the kernel increments.
    device->CreateComputeBuffer(values, 4, 4, 2);
    const ComputeBufferBinding binding{values, items->index, true, items->value1, items->value2};
    device->UpdateComputeResources(&binding, 1);
    device->DispatchComputeProgram(program, 2, 1, 1);
    int32_t read[4] = {};
    ASSERT_TRUE(device->GetComputeBufferData(values, read, sizeof(read)));
    // Two groups of one invocation each take a different index, as the increment returns the value
    // before it: 0 and 1. Both write int(2.0) * 3 + 5 = 11, and element 2 keeps the zero of a new
    // buffer.
    EXPECT_EQ(read[0], 11);
    EXPECT_EQ(read[1], 11);
    EXPECT_EQ(read[2], 0);
    device->DestroyComputeBuffer(values);
    device->DestroyComputeConstantBuffers(1, &constants);

    // Kept: a buffer named before takes its binding, nothing else is added.
    GpuProgramParameters kept;
    kept.AddValueParam(9, 0, 1, "_Stale", -1, nullptr);
    kept.AddBufferParam(-1, "Items", nullptr, -1, 0, true);
    // The kernel has no buffer of this name, so its 7 has to survive, while the -1 bindings of
    // Items are replaced by the kernel's.
    kept.AddBufferParam(-1, "Elsewhere", nullptr, 7, 8, true);
    ASSERT_TRUE(device->ReflectComputeProgram(program, kept, true));
    ASSERT_EQ(kept.GetValueParams().size(), 1u);
    EXPECT_EQ(kept.GetValueParams()[0].name.index, FastPropertyName("_Stale").index);
    EXPECT_TRUE(kept.GetConstantBuffers().empty());
    ASSERT_EQ(kept.GetBufferParams().size(), 2u);
    EXPECT_EQ(FindBuffer(kept, "Items")->index, 1);
    EXPECT_EQ(FindBuffer(kept, "Items")->value2, 4);
    EXPECT_EQ(FindBuffer(kept, "Elsewhere")->value1, 7);
    device->DestroyComputeProgram(program);
}

INSTANTIATE_TEST_SUITE_P(Level3, ComputeConstantBuffersAtLevel3, ::testing::Values(3));

using ComputeConstantBuffersAtLevel2 = ComputeConstantBuffers;

// The ids start as 5 and 6, so the zeros can only have been written by the call itself.
TEST_P(ComputeConstantBuffersAtLevel2, WithoutComputeEveryIdIsZero)
{
    ASSERT_FALSE(caps->hasComputeShaders);
    const uint32_t sizes[2] = {16, 32};
    int ids[2] = {5, 6};
    device->CreateComputeConstantBuffers(2, sizes, ids);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Level2, ComputeConstantBuffersAtLevel2, ::testing::Values(2));
} // namespace
