/*
 * Checks which draws the mesh drawing functions send to the device, with which matrices, and when
 * vertices are copied instead of drawn from the mesh's own buffers. DrawRecordingDevice notes
 * transform types and the world x translation, then forwards to RecordingGfxDevice, which keeps
 * the matrices and the list of draws. The MeshDraw fixture supplies that device and an initially
 * empty channel set, so each test sets a channel mask before drawing. Recorded draws pile up
 * within a test, so later counts include earlier calls unless the list is cleared.
 */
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
    void SetRenderer(int32_t renderer) { m_Renderer = renderer; }
    void SetWorldMatrixAndType(const float matrix[16], int transformType) override
    {
        transformTypes.push_back(transformType);
        // The base call has to stay: DrawBuffers reads the matrix back through GetWorldMatrix.
        RecordingGfxDevice::SetWorldMatrixAndType(matrix, transformType);
    }
    bool IsShaderActive(int stage) const override { return stage == activeStage; }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const BindingSlotSet& channels) override
    {
        // Element 12 is the x translation of a column-major matrix. It is sampled at draw time
        // because the functions under test put the old matrix back before they return.
        drawnAtX.push_back(GetWorldMatrix()[12]);
        RecordingGfxDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration,
                                        channels);
    }

    // The single stage reported as active; -1 matches no real stage, so tessellation is off by
    // default.
    int activeStage = -1;
    std::vector<float> drawnAtX;
    std::vector<int> transformTypes;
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
    // Same sub-mesh as the clamped draw above, so the change from strip to triangles comes from
    // the active stage alone.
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
    // View and world get different non-identity values, so a matrix that was reset or swapped
    // instead of restored would show up in the comparisons below.
    view.GetPtr()[13] = 7.0f;
    device.SetViewMatrix(view.GetPtr());
    Matrix4x4f world;
    world.SetIdentity();
    world.GetPtr()[12] = 3.0f;
    device.SetWorldMatrix(world.GetPtr());

    Matrix4x4f placed;
    placed.SetIdentity();
    placed.GetPtr()[12] = -2.0f;
    // A sub-mesh index of -1 means all of them: two draws here. Index 1 below adds one, and the
    // uniform variant with -1 adds two, giving 2, 3 and 5.
    DrawMeshWithMatrix(channels, *mesh, placed, 0, -1);
    EXPECT_THAT(device.drawnAtX, ElementsAre(-2.0f, -2.0f));
    EXPECT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(memcmp(device.GetViewMatrix(), view.GetPtr(), sizeof(float) * 16), 0);
    EXPECT_EQ(memcmp(device.GetWorldMatrix(), world.GetPtr(), sizeof(float) * 16), 0);

    DrawMeshWithMatrix(channels, *mesh, placed, 0, 1);
    EXPECT_EQ(device.draws.size(), 3u);

    DrawMeshWithMatrixUniform(channels, *mesh, placed, -1);
    EXPECT_EQ(device.draws.size(), 5u);
    // Three entries for five draws: the matrix and its type are set once per call, not once per
    // sub-mesh, and putting the old matrix back adds no entry.
    EXPECT_THAT(device.transformTypes, ElementsAre(0, 0, kUniformScaleTransform));
    EXPECT_EQ(memcmp(device.GetWorldMatrix(), world.GetPtr(), sizeof(float) * 16), 0);
}

TEST_F(MeshDraw, ImmediateMeshesDrawSubMeshZeroOrACopyWhereTheDeviceKeepsNoMeshBuffers)
{
    // Four positions (12 bytes each) and two sub-meshes in one index buffer.
    Mesh* mesh = MakeLineOfVertices(4);
    mesh->SetSubMeshCount(2, false);
    const uint16_t first[3] = {0, 1, 2};
    const uint16_t second[3] = {1, 2, 3};
    mesh->SetIndices(first, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    mesh->SetIndices(second, 3, 1, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    const VertexData& data = mesh->GetVertexData();
    // 4 vertices * 12 bytes = 48 bytes, kept to compare with what the copying path uploads.
    const std::vector<uint8_t> meshBytes(data.GetDataPtr(), data.GetDataPtr() + 4 * 12);
    const uint32_t positions = 1u << kShaderChannelVertex;
    const uint32_t positionsAndNormals = positions | (1u << kShaderChannelNormal);

    struct Case
    {
        int32_t renderer;
        uint32_t channelMask;
        // True where the draw is expected to go through the dynamic vertex buffer.
        bool copied;
        bool drawn;
    };
    const Case cases[] = {
        {kGfxRendererOpenGLES20, positions, false, true},
        {kGfxRendererOpenGLES3x, positions, false, true},
        {kGfxRendererOpenGLCore, positions, false, true},
        {kGfxRendererMetal, positions, false, true},
        {kGfxRendererNone, positions, true, true},
        {18, positions, true, true},
        // The mesh holds 48 bytes; 24-byte vertices would read 96.
        {kGfxRendererNone, positionsAndNormals, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "renderer " << c.renderer << " mask " << c.channelMask);
        // One device serves all cases, so earlier draws must go before counting.
        device.draws.clear();
        device.SetRenderer(c.renderer);
        channels.channelMask = c.channelMask;
        DrawMeshImmediate(channels, *mesh, c.channelMask);
        ASSERT_EQ(device.draws.size(), c.drawn ? 1u : 0u);
        if (!c.drawn)
            continue;
        const RecordedDraw& draw = device.draws[0];
        EXPECT_EQ(draw.viaDynamicVBO, c.copied);
        if (c.copied)
        {
            EXPECT_EQ(draw.stride, 12);
            EXPECT_EQ(draw.vertices, meshBytes);
            // The copy takes the whole index buffer, both sub-meshes with six indices, whereas the
            // direct path below draws only the three of sub-mesh 0.
            EXPECT_THAT(draw.indices, ElementsAre(0, 1, 2, 1, 2, 3));
        }
        else
        {
            ASSERT_EQ(draw.ranges.size(), 1u);
            EXPECT_EQ(draw.ranges[0].firstIndexByte, 0) << "sub-mesh 0";
            EXPECT_EQ(draw.ranges[0].indexCount, 3);
        }
    }

    // A dynamic buffer that cannot give a block draws nothing.
    device.draws.clear();
    device.SetRenderer(kGfxRendererNone);
    channels.channelMask = positions;
    // The renderer and mask match a case that drew above, so the failed reservation is the only
    // reason left for the empty list.
    device.GetHostDynamicVBO().failReservations = true;
    DrawMeshImmediate(channels, *mesh, positions);
    EXPECT_TRUE(device.draws.empty());
}
} // namespace
