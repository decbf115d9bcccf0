// Frame calls out of their order and read-backs inside a pass: the device
// records nothing twice, loses no draw and keeps what was drawn.
#include "Runtime/GfxDevice/Metal/MetalPassDescriptor.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceDrawsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace
{
const float kColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

class MetalDeviceFrameOrder : public MetalDeviceDraws
{
};

// Whatever came before it, a frame started the player loop's way records its
// draws once, in one pass of its own command buffer.
TEST_F(MetalDeviceFrameOrder, AFrameAfterStrayFrameCallsRecordsItsDrawsOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(GfxDeviceMetal&)> before;
    };
    const auto draw = [this](GfxDeviceMetal&) { DrawMesh(); };
    const Case cases[] = {
        {"present with no command buffer", [](GfxDeviceMetal& d) { d.PresentFrame(); }},
        {"end without begin", [](GfxDeviceMetal& d) { d.EndFrame(); }},
        {"the command buffer taken twice",
         [](GfxDeviceMetal& d)
         {
             d.EndFrameCommandBuffer();
             d.EndFrameCommandBuffer();
         }},
        {"begin twice",
         [](GfxDeviceMetal& d)
         {
             d.BeginFrame();
             d.BeginFrame();
         }},
        {"a draw outside any frame", draw},
        {"a draw outside any frame, then begin",
         [draw](GfxDeviceMetal& d)
         {
             draw(d);
             d.BeginFrame();
         }},
    };
    for (const Case& c : cases)
    {
        BindMaterial(kColor);
        c.before(*device);
        const size_t committedBefore = Committed().size();
        StartFrame();
        BindMaterial(kColor);
        DrawMesh();
        device->BeginFrame();
        DrawMesh();
        const metalkit::RecordedCommandBuffer recorded = FinishFrame();

        EXPECT_EQ(Committed().size(), committedBefore + 1) << c.name;
        EXPECT_EQ(recorded.encoders.size(), 1u) << c.name;
        EXPECT_EQ(Draws(recorded).size(), 2u) << c.name;
    }
}

// Work that is not the player loop's (a render texture drawn while loading)
// begins a frame without starting one: its draws are recorded once the frame
// has a command buffer, even after a draw that had none.
TEST_F(MetalDeviceFrameOrder, DrawsOfABegunFrameAfterADrawWithNoCommandBufferAreRecorded)
{
    BindMaterial(kColor);
    DrawMesh();
    device->BeginFrame();
    DrawMesh();
    DrawMesh();
    device->EndFrame();
    device->PresentFrame();
    auto buffer = device->EndFrameCommandBuffer();
    ASSERT_NE(buffer, nullptr);
    buffer->commit();
    const auto committed = Committed();

    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(Draws(committed.back()).size(), 2u);
}

// A screenshot in the middle of a pass runs what was recorded, then the
// pass goes on in a new one that keeps the pixels and binds everything again.
TEST_F(MetalDeviceFrameOrder, AScreenshotMidPassKeepsThePixelsAndTheDrawsAfterIt)
{
    StartFrame();
    device->Clear(kMetalClearColor, kRed, 1.0f, 0);
    BindMaterial(kColor);
    DrawMesh();
    uint8_t rgba[4] = {};
    EXPECT_TRUE(device->CaptureScreenshot(0, 0, 1, 1, rgba));
    EXPECT_EQ(rgba[0], 0xFF);
    EXPECT_EQ(rgba[1], 0x00);
    DrawMesh();
    const metalkit::RecordedCommandBuffer recorded = FinishFrame();

    const auto committed = Committed();
    ASSERT_EQ(committed.size(), 2u) << "the screenshot's share of the frame, then the rest";
    EXPECT_EQ(Draws(committed[0]).size(), 1u);
    ASSERT_EQ(recorded.encoders.size(), 1u);
    const auto& pass = recorded.encoders[0].pass.colorAttachments[0];
    EXPECT_EQ(pass.texture, displayColor.texture);
    EXPECT_EQ(pass.loadAction, metalkit::LoadAction::Load);
    const auto draws = Draws(recorded);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].bound->pipeline, nullptr);
    EXPECT_EQ(draws[0].bound->vertexBuffers.count(0), 1u);
    EXPECT_EQ(draws[0].bound->vertexBuffers.count(1), 1u);
    EXPECT_EQ(draws[0].bound->fragmentBuffers.count(0), 1u);
}
} // namespace
