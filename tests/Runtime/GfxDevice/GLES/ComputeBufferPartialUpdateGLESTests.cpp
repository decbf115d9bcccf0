#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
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
constexpr int kCount = 64;

const char* const kDoubling = "#version 310 es\n"
                              "layout(local_size_x = 64) in;\n"
                              "layout(std430, binding = 0) buffer Values { int v[]; };\n"
                              "void main() { v[gl_GlobalInvocationID.x] *= 2; }\n";

class ComputeBufferPartialUpdate : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        device = std::make_unique<GfxDeviceGLES>();
        ASSERT_TRUE(device->Init(GetParam()));
        ASSERT_TRUE(caps->hasComputeShaders);
    }
    void TearDown() override { device.reset(); }

    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceGLES> device;
};

// Data for the first elements of a buffer a dispatch has just used goes to
// another GL buffer (the GPU may still read the first); the buffer keeps its
// size and the elements after the new data, as the dispatch left them. More
// data than the buffer holds is refused and changes nothing.
TEST_P(ComputeBufferPartialUpdate, NewDataForTheFirstElementsKeepsTheRestAndTheSize)
{
    ComputeProgram* program = device->CreateComputeProgram(kDoubling);
    ASSERT_NE(program, nullptr);
    const int id = device->CreateComputeBufferID();
    device->CreateComputeBuffer(id, kCount, 4, 0);
    const std::vector<int32_t> sevens(kCount, 7);
    device->SetComputeBufferData(id, sevens.data(), sevens.size() * 4);
    const ComputeBufferBinding binding{id, 0, true};
    device->UpdateComputeResources(&binding, 1);
    device->DispatchComputeProgram(program, 1, 1, 1);

    const int32_t nines[4] = {9, 9, 9, 9};
    device->SetComputeBufferData(id, nines, sizeof(nines));
    std::vector<int32_t> read(kCount, 0);
    ASSERT_TRUE(device->GetComputeBufferData(id, read.data(), read.size() * 4));
    for (size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], i < 4 ? 9 : 14) << "element " << i;

    LogCapture log;
    const std::vector<int32_t> tooMany(kCount * 2, 5);
    device->SetComputeBufferData(id, tooMany.data(), tooMany.size() * 4);
    EXPECT_EQ(log.TakeMessages().size(), 1u);
    EXPECT_FALSE(device->GetComputeBufferData(id, read.data(), tooMany.size() * 4));
    ASSERT_TRUE(device->GetComputeBufferData(id, read.data(), kCount * 4));
    EXPECT_EQ(read[0], 9);
    EXPECT_EQ(read[kCount - 1], 14);

    device->DestroyComputeBuffer(id);
    device->DestroyComputeProgram(program);
}

INSTANTIATE_TEST_SUITE_P(Level3, ComputeBufferPartialUpdate, ::testing::Values(3));
} // namespace
