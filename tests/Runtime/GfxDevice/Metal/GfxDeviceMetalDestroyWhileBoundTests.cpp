// Objects freed while the device still names them: a bound program, the
// chosen render target, a drawn buffer. Nothing the device keeps may point at
// them afterwards, or whatever is made next at the same address inherits it.
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceDrawsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float kColor[4] = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kRenderTextureARGB32 = 0;

// A vertex program that differs from the fixture's by its name only.
std::string VertexSourceNumbered(int number)
{
    std::string source = kVertexSource;
    source += "// variant " + std::to_string(number) + "\n";
    return source;
}

class MetalDeviceDestroyWhileBound : public MetalDeviceDraws
{
};

// Programs come and go with materials. Every pipeline made for a destroyed
// program must go with it: kept, its key names a freed address, so the next
// program made there draws with the old program's functions, and a game that
// loads materials for hours grows the cache without end.
TEST_F(MetalDeviceDestroyWhileBound, ADestroyedProgramsPipelinesGoWithIt)
{
    StartFrame();
    constexpr int kPrograms = 40;
    std::vector<const metalkit::Function*> expected;
    for (int i = 0; i < kPrograms; ++i)
    {
        CreateGpuProgramOutput output;
        device->DestroyGpuProgram(vertexProgram.release());
        vertexProgram.reset(
            device->CreateGpuProgram(kShaderGpuProgramMetalVS, VertexSourceNumbered(i), output));
        ASSERT_NE(vertexProgram, nullptr);
        expected.push_back(MetalProgram(vertexProgram).Function().get());
        BindMaterial(kColor);
        DrawMesh();
        EXPECT_LE(device->PipelineStateCount(), 1u) << "after program " << i;
    }
    const auto draws = Draws(FinishFrame());

    ASSERT_EQ(draws.size(), expected.size());
    for (size_t i = 0; i < draws.size(); ++i)
        EXPECT_EQ(draws[i].bound->pipeline->descriptor.vertexFunction.get(), expected[i]) << "draw " << i;
}

// Releasing a render texture while it is the chosen target (a camera's
// target freed mid-frame) leaves the display's back buffer chosen: the
// device must not keep the freed record, whose texture a pass reads when it
// opens.
TEST_F(MetalDeviceDestroyWhileBound, ARenderTargetFreedWhileChosenGivesWayToTheBackBuffer)
{
    StartFrame();
    RenderSurfaceBase* const backBuffer = device->GetActiveRenderColorSurface(0);
    const TextureID id = device->CreateTextureID();
    RenderSurfaceBase* target = device->CreateRenderColorSurface(id, 16, 8, 1, 1, 2, kRenderTextureARGB32, 0);
    ASSERT_NE(target, nullptr);
    device->SetRenderTargets(MakeRenderTargetSetup(1, &target, nullptr, 0, -1, 0));
    BindMaterial(kColor);
    DrawMesh();
    const auto freed = reinterpret_cast<uintptr_t>(target);
    device->DestroyRenderSurface(target);

    EXPECT_NE(reinterpret_cast<uintptr_t>(device->GetActiveRenderColorSurface(0)), freed);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), backBuffer);
    DrawMesh();
    const metalkit::RecordedCommandBuffer recorded = FinishFrame();

    ASSERT_EQ(recorded.encoders.size(), 2u);
    EXPECT_EQ(recorded.encoders[1].pass.colorAttachments[0].texture, displayColor.texture);
    EXPECT_EQ(Draws(recorded).size(), 2u);
}

// A buffer deleted after a draw that used it, then another made and drawn:
// the first draw keeps its storage to the end of the frame, the second binds
// its own even where the allocator hands out the same address.
TEST_F(MetalDeviceDestroyWhileBound, ABufferDeletedAfterItsDrawLeavesTheDrawItsStorage)
{
    StartFrame();
    BindMaterial(kColor);
    DrawMesh();
    const std::weak_ptr<metalkit::Buffer> first = static_cast<BufferMetal*>(vertexBuffer)->Storage();
    device->DeleteBuffer(vertexBuffer);
    vertexBuffer = device->CreateVertexBuffer();
    device->UpdateBuffer(vertexBuffer, 0, 0, kVertices * kStride, nullptr, 0);
    DrawMesh();
    const metalkit::Buffer* second = MeshStorage();
    const auto draws = Draws(FinishFrame());

    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].bound->vertexBuffers.at(1).buffer, first.lock());
    EXPECT_EQ(draws[1].bound->vertexBuffers.at(1).buffer.get(), second);
}
// Everything a committed frame uses freed while the queue has not run it:
// the frame still runs on the objects it recorded, and the engine's
// objects go once it has.
TEST_F(MetalDeviceDestroyWhileBound, ObjectsFreedWhileTheQueueHoldsTheirFrameLiveUntilItRuns)
{
    queue->Hold();
    StartFrame();
    const TextureID id = device->CreateTextureID();
    RenderSurfaceBase* target = device->CreateRenderColorSurface(id, 16, 8, 1, 1, 2, kRenderTextureARGB32, 0);
    ASSERT_NE(target, nullptr);
    device->SetRenderTargets(MakeRenderTargetSetup(1, &target, nullptr, 0, -1, 0));
    BindMaterial(kColor);
    DrawMesh();
    const std::weak_ptr<metalkit::Texture> targetTexture = static_cast<RenderSurfaceMetal*>(target)->texture;
    const std::weak_ptr<metalkit::Buffer> mesh = static_cast<BufferMetal*>(vertexBuffer)->Storage();
    const std::weak_ptr<metalkit::Function> function = MetalProgram(vertexProgram).Function();
    device->EndFrame();
    device->PresentFrame();
    device->EndFrameCommandBuffer()->commit();

    device->DestroyRenderSurface(target);
    device->DeleteBuffer(vertexBuffer);
    vertexBuffer = nullptr;
    device->DestroyGpuProgram(vertexProgram.release());
    EXPECT_FALSE(targetTexture.expired());
    EXPECT_FALSE(mesh.expired());
    queue->Release();
    const auto committed = Committed();

    ASSERT_EQ(committed.size(), 1u);
    const auto draws = Draws(committed[0]);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(committed[0].encoders[0].pass.colorAttachments[0].texture, targetTexture.lock());
    EXPECT_EQ(draws[0].bound->vertexBuffers.at(1).buffer, mesh.lock());
    EXPECT_EQ(draws[0].bound->pipeline->descriptor.vertexFunction, function.lock());
}
} // namespace
