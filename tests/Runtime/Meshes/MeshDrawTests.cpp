#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAre;

namespace
{
// Records the world matrix's translation at each draw; tessellation stages
// can be made active.
class DrawRecordingDevice : public RecordingGfxDevice
{
public:
    bool IsShaderActive(int stage) const override { return stage == activeStage; }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const BindingSlotSet& channels) override
    {
        drawnAtX.push_back(GetWorldMatrix()[12]);
        RecordingGfxDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration,
                                        channels);
    }

    int activeStage = -1;
    std::vector<float> drawnAtX;
};

class MeshDraw : public MeshDeviceFixture<DrawRecordingDevice>
{
protected:
    std::vector<int32_t> DrawnTopologies() const
    {
        std::vector<int32_t> topologies;
        for (const RecordedDraw& draw : device.draws)
            topologies.push_back(draw.ranges.at(0).topology);
        return topologies;
    }

    BindingSlotSet channels{};
};

TEST_F(MeshDraw, SubMeshIndicesClampAndTessellationTakesTheStripAsTriangles)
{
    channels.channelMask = 1u << kShaderChannelVertex;
    Mesh* mesh = MakeRichMesh();
    DrawMeshSubmesh(channels, *mesh, 7, nullptr);
    device.activeStage = 5; // a domain program
    DrawMeshSubmesh(channels, *mesh, 1, nullptr);
    EXPECT_THAT(DrawnTopologies(), ElementsAre(kPrimitiveTriangleStrip, kPrimitiveTriangles))
        << "index 7 of 2 sub-meshes draws the last";
}

TEST_F(MeshDraw, DrawWithMatrixDrawsEverySubMeshAndRestoresTheMatrices)
{
    channels.channelMask = 1u << kShaderChannelVertex;
    Mesh* mesh = MakeRichMesh();
    Matrix4x4f view;
    view.SetIdentity();
    view.GetPtr()[13] = 7.0f;
    device.SetViewMatrix(view.GetPtr());
    Matrix4x4f world;
    world.SetIdentity();
    world.GetPtr()[12] = 3.0f;
    device.SetWorldMatrix(world.GetPtr());

    Matrix4x4f placed;
    placed.SetIdentity();
    placed.GetPtr()[12] = -2.0f;
    DrawMeshWithMatrix(channels, *mesh, placed, 0, -1);
    EXPECT_THAT(device.drawnAtX, ElementsAre(-2.0f, -2.0f));
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(memcmp(device.GetViewMatrix(), view.GetPtr(), sizeof(float) * 16), 0);
    EXPECT_EQ(memcmp(device.GetWorldMatrix(), world.GetPtr(), sizeof(float) * 16), 0);

    DrawMeshWithMatrix(channels, *mesh, placed, 0, 1);
    EXPECT_EQ(device.draws.size(), 3u);
}
} // namespace
