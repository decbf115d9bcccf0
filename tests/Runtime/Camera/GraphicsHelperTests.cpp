/*
 * Checks two drawing helpers against a recording device. A clear goes to the device's own Clear
 * when the viewport covers the whole 200 by 100 target, while a smaller viewport takes the path
 * that draws a quad. The textured quad is checked corner by corner, with and without the vertical
 * flip. The device subclass pairs each vertex with the texture coordinate set before it and passes
 * both calls on to the base recorder.
 */
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/GraphicsHelper.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Keeps every immediate vertex with the texture coordinate it was given.
class ImmediateRecordingDevice : public RecordingGfxDevice
{
public:
    struct Vertex
    {
        std::array<float, 3> position;
        std::array<float, 2> uv;
        friend bool operator==(const Vertex&, const Vertex&) = default;
    };
    void ImmediateTexCoordAll(float x, float y, float z) override
    {
        // Immediate mode keeps a coordinate until the next one is set, so it is held here for the
        // vertices that follow. The third component is not recorded.
        m_UV = {x, y};
        RecordingGfxDevice::ImmediateTexCoordAll(x, y, z);
    }
    void ImmediateVertex(float x, float y, float z) override
    {
        vertices.push_back(Vertex{{x, y, z}, m_UV});
        RecordingGfxDevice::ImmediateVertex(x, y, z);
    }

    std::vector<Vertex> vertices;

private:
    std::array<float, 2> m_UV{};
};

class GraphicsHelperTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterCameraClasses(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        SetGfxDevice(&device);
        // Static, so the surface stays valid even if the device holds on to the pointer after
        // set-up returns.
        static RenderSurfaceBase target{};
        target.colorSurface = 1;
        target.width = 200;
        target.height = 100;
        RenderSurfaceBase* color = &target;
        device.SetRenderTargets(MakeRenderTargetSetup(1, &color, nullptr, 0, -1, 0));
    }
    void TearDown() override
    {
        // The objects go first, while the device they may still use is set.
        ObjectTablesFixture::TearDown();
        SetGfxDevice(nullptr);
    }
    void SetViewport(int x, int y, int width, int height)
    {
        const int rect[4] = {x, y, width, height};
        device.SetViewport(rect);
    }

    // Declared before the device, so the caps exist when it is constructed and outlast it.
    ScopedGraphicsCaps caps;
    ImmediateRecordingDevice device;
};

TEST_F(GraphicsHelperTest, OnlyAWholeTargetViewportClearsThroughTheDevice)
{
    SetViewport(0, 0, 200, 100);
    GraphicsHelper::Clear(3, ColorRGBAf(1, 0, 0, 1), 1.0f, 0, nullptr);
    EXPECT_EQ(device.CountCalls("Clear"), 1);
    EXPECT_EQ(device.calls.back(), "Clear(3, 1, 0)");

    // A part of the target is cleared with the clear shader's quad; without
    // that shader nothing is drawn.
    SetViewport(0, 0, 100, 50);
    // The viewport is now 100 by 50 of 200 by 100, so the device's Clear is not used and its count
    // stays at 1 from the first call.
    GraphicsHelper::Clear(3, ColorRGBAf(1, 0, 0, 1), 1.0f, 0, nullptr);
    EXPECT_EQ(device.CountCalls("Clear"), 1);
    EXPECT_TRUE(device.vertices.empty());
}

TEST_F(GraphicsHelperTest, TexturedQuadCoordinatesFlipVertically)
{
    using Vertex = ImmediateRecordingDevice::Vertex;
    // The scales 0.5 and 0.25 are the largest u and v. Without the flip, v grows with y from 0 to
    // 0.25.
    DrawTexturedQuad(device, nullptr, false, 0.5f, 0.25f);
    EXPECT_THAT(device.vertices,
                ElementsAre(Vertex{{0, 0, 0.1f}, {0, 0}}, Vertex{{0, 1, 0.1f}, {0, 0.25f}},
                            Vertex{{1, 1, 0.1f}, {0.5f, 0.25f}}, Vertex{{1, 0, 0.1f}, {0.5f, 0}}));
    device.vertices.clear();
    // Flipped, the corners at y = 0 get v = 0.25 and those at y = 1 get 0; positions and u stay
    // the same.
    DrawTexturedQuad(device, nullptr, true, 0.5f, 0.25f);
    EXPECT_THAT(device.vertices,
                ElementsAre(Vertex{{0, 0, 0.1f}, {0, 0.25f}}, Vertex{{0, 1, 0.1f}, {0, 0}},
                            Vertex{{1, 1, 0.1f}, {0.5f, 0}}, Vertex{{1, 0, 0.1f}, {0.5f, 0.25f}}));
    // Draws are kept by the base recorder, so this also needs the overrides to forward their
    // calls.
    EXPECT_FALSE(device.draws.empty());
}
} // namespace
