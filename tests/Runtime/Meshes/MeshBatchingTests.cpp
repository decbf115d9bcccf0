/*
 * Draws runs of mesh renderers on a recording device and checks which runs become one draw and
 * which vertices, indices and ranges that draw holds. A test fills `items` through Add, then Draw
 * hands the whole list to the first item's renderer or, for render nodes, to the first node's
 * batch function. Items and recorded draws pile up until a test clears them, so a test with
 * several runs clears both or relies on the same items being drawn again. A few tests call
 * CopyBatchIndices and GetDynamicBatchFilledChannels directly.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshBatching.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/PrimitiveMeshes.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Transform/TransformTypes.h"
#include "tests/Runtime/Meshes/MeshRendererFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
constexpr uint32_t Bit(int channel)
{
    return 1u << channel;
}
// The layout most tests ask for: 12 + 12 + 8 = 32 bytes per vertex and three channels towards the
// batching limit.
constexpr uint32_t kPositionNormalUV =
    Bit(kShaderChannelVertex) | Bit(kShaderChannelNormal) | Bit(kShaderChannelTexCoord0);

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, y, z));
    return matrix;
}

class MeshBatchingTest : public MeshRendererFixture
{
protected:
    // The queue holds nodes made from the fixture's renderers, so it is emptied before the base
    // class tears down.
    void TearDown() override
    {
        queue.Cleanup();
        MeshRendererFixture::TearDown();
    }

    // A cube has 24 vertices, four per face so that each face has its own normals, and 36 indices;
    // the counts expected below build on that.
    Mesh& Cube()
    {
        Mesh& mesh = Produce<Mesh>();
        BuildCubeMesh(mesh);
        return mesh;
    }
    // `vertexCount` vertices along x with normals and uv; triangles over them.
    Mesh& Strip(uint32_t vertexCount, int32_t topology = kPrimitiveTriangles, uint32_t indexCount = 0)
    {
        // Vertex i lies at (i, i % 2, 0), so a test can tell from a copied position which vertex
        // it was. The indices are 16-bit, which limits the vertex count.
        Mesh& mesh = Produce<Mesh>();
        std::vector<Vector3f> positions, normals;
        std::vector<float> uv;
        for (uint32_t i = 0; i < vertexCount; ++i)
        {
            positions.emplace_back(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
            normals.emplace_back(0.0f, 0.0f, 1.0f);
            uv.push_back(0.5f);
            uv.push_back(0.25f);
        }
        mesh.SetVertices(positions.data(), vertexCount);
        mesh.SetNormals(normals.data(), vertexCount);
        mesh.SetUV(0, uv.data(), 2, vertexCount);
        std::vector<uint16_t> indices;
        // An indexCount of 0 means three indices for each vertex after the second, so vertexCount
        // must be at least 3: six vertices give 12 indices. The modulo below keeps them within the
        // mesh.
        const uint32_t count = indexCount != 0 ? indexCount : (vertexCount - 2) * 3;
        for (uint32_t i = 0; i < count; ++i)
            indices.push_back(static_cast<uint16_t>(i % vertexCount));
        mesh.SetIndices(indices.data(), count, 0, topology, kMeshIndicesAre16Bit);
        return mesh;
    }

    // Makes a new object on each call, so two items with the same mesh still have renderers of
    // their own.
    MeshRenderer& Renderer(Mesh& mesh)
    {
        GameObject& gameObject = MakeObject("Item", Listener::kNone);
        MeshRenderer& renderer = *static_cast<MeshRenderer*>(AddComponent(gameObject, ClassID::MeshRenderer));
        renderer.SetSharedMesh(mesh.GetInstanceID());
        return renderer;
    }
    // The returned reference points into the vector and holds only until the next Add, which may
    // move the elements. The node index is left unset here; Draw fills it in for the render-node
    // path.
    BatchDrawItem& Add(MeshRenderer& renderer, const Matrix4x4f& matrix = Matrix4x4f(), int32_t subMesh = 0,
                       int32_t transformType = 0)
    {
        BatchDrawItem item;
        item.worldMatrix = matrix;
        item.renderer = &renderer;
        item.subMeshIndex = subMesh;
        item.transformType = transformType;
        return items.emplace_back(item);
    }
    BatchDrawItem& Add(Mesh& mesh, const Matrix4x4f& matrix = Matrix4x4f(), int32_t transformType = 0)
    {
        return Add(Renderer(mesh), matrix, 0, transformType);
    }

    // Draws the items as mesh renderers, or as render nodes of one queue.
    void Draw(bool nodes, uint32_t channelMask = kPositionNormalUV, bool dynamicBatching = true)
    {
        // Needs at least one item, since the first one's renderer or node draws the whole list.
        channels.channelMask = channelMask;
        if (nodes)
            for (BatchDrawItem& item : items)
                item.nodeIndex = item.renderer->AddAsRenderNode(queue, -1, -1, 0);
        // The list points into `items` without copying, so it is built after the node indices are
        // written and used before anything is added.
        const BatchDrawList list{items.data(), items.size(), dynamicBatching};
        if (nodes)
            queue.GetNode(static_cast<uint32_t>(items[0].nodeIndex)).drawBatched(queue, list, channels, true);
        else
            items[0].renderer->RenderMultiple(list, channels);
    }

    // A draw through the dynamic buffer is counted by the vertices it recorded; another draw by
    // its first range, as its buffer may hold more than is drawn.
    std::vector<int> DrawnVertexCounts() const
    {
        std::vector<int> counts;
        for (const RecordedDraw& draw : device.draws)
            counts.push_back(draw.viaDynamicVBO ? draw.VertexCount() : draw.ranges.at(0).vertexCount);
        return counts;
    }

    RenderNodeQueue queue;
    // The run in drawing order. Batches are formed from neighbours, so the order of the Add calls
    // matters.
    std::vector<BatchDrawItem> items;
    BindingSlotSet channels;
};

// The parameter picks the path: false draws through the renderers, true through the render nodes,
// and both must give the same batches.
class MeshBatchingPaths : public MeshBatchingTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(MeshBatchingPaths, TwoCubesDrawAsOneDynamicBatch)
{
    Mesh& cube = Cube();
    Add(cube, Translation(-2, 0, 0));
    Add(cube, Translation(3, 0, 0));
    Draw(GetParam());

    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    EXPECT_TRUE(draw.viaDynamicVBO);
    // 2 x 24 vertices and 2 x 36 indices, which is 12 triangles per cube and 24 in all.
    ASSERT_EQ(draw.VertexCount(), 48);
    EXPECT_EQ(draw.stride, 32); // position, normal, uv
    EXPECT_EQ(draw.indices.size(), 72u);
    const GfxDeviceStats::Counters& stats = device.GetFrameStats().counters;
    EXPECT_EQ(stats.dynamicBatches, 1);
    EXPECT_EQ(stats.dynamicBatchedVertices, 48);
    EXPECT_EQ(stats.dynamicBatchedDraws, 2);
    EXPECT_EQ(stats.dynamicBatchedPrimitives, 24);

    // Each cube in world space; the second's indices follow its vertices.
    const Vector3f first(draw.FloatAt(0, 0), draw.FloatAt(0, 4), draw.FloatAt(0, 8));
    // FloatAt takes a vertex and a byte offset. Vertex 24 is the second cube's copy of vertex 0,
    // so the two differ by the translations alone: 3 - (-2) = 5 in x.
    const Vector3f second(draw.FloatAt(24, 0), draw.FloatAt(24, 4), draw.FloatAt(24, 8));
    EXPECT_FLOAT_EQ(second.x - first.x, 5.0f);
    EXPECT_FLOAT_EQ(second.y, first.y);
    // Index 36 is the second cube's first; it is raised by the 24 vertices that come before it.
    EXPECT_EQ(draw.indices[36], draw.indices[0] + 24);
    // The matrices are already applied to the copied vertices, so any other world matrix on the
    // device would move them twice.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_THAT(std::vector<float>(device.GetWorldMatrix(), device.GetWorldMatrix() + 16),
                ::testing::ElementsAreArray(identity))
        << "the batch is drawn in world space";
}

// A long run of two meshes of different sizes: every item's vertices land at
// its place in the batch, moved by its own matrix, past the items whose
// geometry the run keeps from when it was found as well as among them.
TEST_P(MeshBatchingPaths, ALongRunOfMixedMeshesCopiesEachItemsOwnVertices)
{
    Mesh& six = Strip(6);
    Mesh& four = Strip(4);
    // 15 items of six vertices and 30 of four make 210, and all of them are expected in one draw.
    constexpr int kItems = 45;
    for (int i = 0; i < kItems; ++i)
        Add(i % 3 == 0 ? six : four, Translation(0, 0, static_cast<float>(i)));
    Draw(GetParam());

    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    int vertex = 0;
    for (int i = 0; i < kItems; ++i)
    {
        const int count = i % 3 == 0 ? 6 : 4;
        // `vertex` counts through the whole batch and `v` within one item. x and y identify the
        // source vertex and z the item's matrix, so a copy from the wrong item or with the wrong
        // matrix shows.
        for (int v = 0; v < count; ++v, ++vertex)
        {
            ASSERT_LT(vertex, draw.VertexCount());
            EXPECT_EQ(draw.FloatAt(vertex, 0), static_cast<float>(v)) << "item " << i << " vertex " << v;
            EXPECT_EQ(draw.FloatAt(vertex, 4), static_cast<float>(v % 2)) << "item " << i << " vertex " << v;
            EXPECT_EQ(draw.FloatAt(vertex, 8), static_cast<float>(i)) << "item " << i << " vertex " << v;
        }
    }
    EXPECT_EQ(draw.VertexCount(), vertex);
    EXPECT_EQ(device.GetFrameStats().counters.dynamicBatchedDraws, kItems);
}

INSTANTIATE_TEST_SUITE_P(RenderersAndNodes, MeshBatchingPaths, ::testing::Bool());

// Both items must then appear as ordinary draws, in order and with their own vertex counts.
TEST_F(MeshBatchingTest, RunsThatMayNotBatchDrawEachItemAlone)
{
    struct Case
    {
        const char* name;
        uint32_t vertices;     // of the second mesh; the first is a cube
        uint32_t channelMask;  // requested
        int32_t transformType; // of the second item
        bool dynamicBatching;
    };
    const uint32_t withTexCoord2 = kPositionNormalUV | Bit(kShaderChannelTexCoord2); // D gains TexCoord1: 5
    // The limit is 900 for vertices times channels: 301 x 3 = 903 and 200 x 5 = 1000 both pass it.
    // The last two cases are small enough and fail for the transform or the switch alone.
    const Case cases[] = {
        {"301 vertices", 301, kPositionNormalUV, 0, true},
        {"200 vertices x 5 channels", 200, withTexCoord2, 0, true},
        {"mirrored", 24, kPositionNormalUV, kOddNegativeScaleTransform, true},
        {"batching off", 24, kPositionNormalUV, 0, false},
    };
    for (const Case& c : cases)
    {
        device.draws.clear();
        items.clear();
        Add(Cube());
        Add(Strip(c.vertices), Matrix4x4f(), c.transformType);
        Draw(false, c.channelMask, c.dynamicBatching);
        EXPECT_THAT(DrawnVertexCounts(), ElementsAre(24, static_cast<int>(c.vertices))) << c.name;
        EXPECT_EQ(device.draws.at(0).viaDynamicVBO, false) << c.name;
    }

    // 150 vertices with the same five channels fit (750 <= 900).
    device.draws.clear();
    items.clear();
    Add(Cube());
    Add(Strip(150));
    Draw(false, withTexCoord2);
    // 24 + 150 = 174 vertices in a single draw: the limit is applied to each mesh, as 174 x 5 =
    // 870 would fit in any case.
    EXPECT_THAT(DrawnVertexCounts(), ElementsAre(174));
}

TEST_F(MeshBatchingTest, ARunOfOneIsDrawnAloneWithItsMatrix)
{
    Add(Cube(), Translation(4, 0, 0));
    Draw(false);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_FALSE(device.draws[0].viaDynamicVBO);
    // Element 12 is the x translation. An item drawn alone keeps its vertices as they are and is
    // placed by the device's matrix, unlike a batch.
    EXPECT_FLOAT_EQ(device.GetWorldMatrix()[12], 4.0f);
    EXPECT_EQ(device.GetFrameStats().counters.dynamicBatches, 0);
}

TEST_F(MeshBatchingTest, FilledChannelsCloseTheGapsBetweenTexCoords)
{
    // Asking for TexCoord0 and TexCoord2 brings in TexCoord1, so the coordinates follow one
    // another without a hole.
    EXPECT_EQ(GetDynamicBatchFilledChannels(kPositionNormalUV | Bit(kShaderChannelTexCoord2)),
              kPositionNormalUV | Bit(kShaderChannelTexCoord1) | Bit(kShaderChannelTexCoord2));
    // 0x7C is bits 2 to 6: colour and TexCoord0 to TexCoord3. The three lower coordinates are
    // added because the fourth is asked for. Without any coordinate, as in the next check, nothing
    // is added.
    EXPECT_EQ(GetDynamicBatchFilledChannels(Bit(kShaderChannelColor) | Bit(kShaderChannelTexCoord3)), 0x7Cu);
    EXPECT_EQ(GetDynamicBatchFilledChannels(Bit(kShaderChannelVertex) | Bit(kShaderChannelTangent)),
              Bit(kShaderChannelVertex) | Bit(kShaderChannelTangent));
}

TEST_F(MeshBatchingTest, StaticRunIsOneDrawWithARangePerItemUpToTheIndexLimit)
{
    // One combined mesh whose sub-meshes belong to three renderers.
    Mesh& combined = Strip(600);
    combined.SetSubMeshCount(3, false);
    const auto setIndices = [&](uint32_t subMesh, uint32_t count)
    {
        std::vector<uint16_t> indices(count);
        for (uint32_t i = 0; i < count; ++i)
            indices[i] = static_cast<uint16_t>(i % 600);
        combined.SetIndices(indices.data(), count, subMesh, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    };
    setIndices(0, 600);
    setIndices(1, 900);
    setIndices(2, 48000); // 1500 + 48000 passes 49152
    // The three renderers share one mesh and one matrix and differ in the sub-mesh their single
    // material draws, which is what lets them go out as ranges of one draw.
    for (int32_t subMesh = 0; subMesh < 3; ++subMesh)
    {
        MeshRenderer& renderer = Renderer(combined);
        renderer.SetMaterialCount(1);
        renderer.SetMaterialSubsetIndex(0, static_cast<uint32_t>(subMesh));
        Add(renderer, Translation(9, 0, 0), subMesh);
    }
    Draw(false);

    // The first two items hold 600 + 900 = 1500 indices. Adding the third gives 49500, above
    // 49152, so it starts a second draw.
    EXPECT_EQ(device.CountCalls("DrawBuffers"), 2);
    ASSERT_EQ(device.draws.size(), 2u);
    ASSERT_EQ(device.draws[0].ranges.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[0].indexCount, 600);
    EXPECT_EQ(device.draws[0].ranges[1].indexCount, 900);
    // The second range starts after 600 indices of two bytes each.
    EXPECT_EQ(device.draws[0].ranges[1].firstIndexByte, 1200);
    EXPECT_EQ(device.draws[1].ranges.size(), 1u);
    const GfxDeviceStats::Counters& stats = device.GetFrameStats().counters;
    // The counters follow the items, not the draws: three batches although the device was called
    // twice.
    EXPECT_EQ(stats.addedBatches, 3);
    EXPECT_EQ(stats.addedPrimitives, 200 + 300 + 16000);
}

TEST_F(MeshBatchingTest, LongStaticRunsKeepEveryRange)
{
    // More items than the ranges kept on the stack.
    constexpr uint32_t kItems = 80;
    Mesh& combined = Strip(3);
    combined.SetSubMeshCount(kItems, false);
    const uint16_t triangle[3] = {0, 1, 2};
    for (uint32_t subMesh = 0; subMesh < kItems; ++subMesh)
    {
        combined.SetIndices(triangle, 3, subMesh, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        MeshRenderer& renderer = Renderer(combined);
        renderer.SetMaterialCount(1);
        renderer.SetMaterialSubsetIndex(0, subMesh);
        Add(renderer, Matrix4x4f(), static_cast<int32_t>(subMesh));
    }
    Draw(false);
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].ranges.size(), kItems);
    // Each sub-mesh is three 16-bit indices, 6 bytes, so the last of 80 starts at byte 79 x 6 =
    // 474.
    EXPECT_EQ(device.draws[0].ranges[kItems - 1].firstIndexByte, static_cast<int32_t>((kItems - 1) * 6));
    EXPECT_EQ(device.GetFrameStats().counters.addedBatches, static_cast<int32_t>(kItems));
}

TEST_F(MeshBatchingTest, StripsAreStitchedAndPadded)
{
    const uint16_t five[5] = {0, 1, 2, 3, 4};
    const uint16_t four[4] = {10, 11, 12, 13};
    uint16_t out[32] = {};
    // Each call writes straight after the one before and returns how many indices it wrote: 6,
    // then 2 + 4 = 6, then 2 + 5 + 1 = 8. Keeping the counts even makes each strip start at an
    // even position, which preserves its winding. The first, at base 0, has nothing before it to
    // stitch to.
    uint32_t written = CopyBatchIndices(out, five, 5, 0, 0, true);
    written += CopyBatchIndices(out + written, four, 4, 10, 5, true);
    written += CopyBatchIndices(out + written, five, 5, 0, 9, true);
    EXPECT_THAT(std::vector<uint16_t>(out, out + written),
                ElementsAre(0, 1, 2, 3, 4, 4, // odd: the last repeated
                            4, 5, 5, 6, 7, 8, // stitched to the first, rebased by 5 - 10
                            8, 9, 9, 10, 11, 12, 13, 13));
    const uint16_t triangles[3] = {7, 8, 9};
    // Plain triangles need neither stitching nor padding: 7 - 7 + 100 = 100, and the count is
    // unchanged.
    EXPECT_EQ(CopyBatchIndices(out, triangles, 3, 7, 100, false), 3u);
    EXPECT_THAT(std::vector<uint16_t>(out, out + 3), ElementsAre(100, 101, 102));
}

// Rebasing goes several indices at a time with the rest one by one: every
// count around those steps lands each index at its own place, rebased
// modulo 16 bits either way (a sub-mesh starting above the batch's base, or
// far below it), and in place as quads rewritten as triangles are.
TEST_F(MeshBatchingTest, IndicesAreRebasedWhateverTheirCount)
{
    struct Rebase
    {
        // Subtracted from each source index; `base` is then added to give the index within the
        // batch.
        uint32_t firstVertex;
        uint32_t base;
    };
    // 60000 onto 10 needs a negative shift and 3 onto 65000 passes 65535 at the higher counts, so
    // both rely on 16-bit wrapping. The counts lie on and beside 8 and 16, and 65 leaves one over.
    for (const Rebase rebase : {Rebase{0, 0}, Rebase{60000, 10}, Rebase{3, 65000}, Rebase{65535, 65534}})
        for (const uint32_t count : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 65u})
            for (const bool inPlace : {false, true})
            {
                std::vector<uint16_t> source(count);
                // A step of 37 makes the indices of a run all different, so one written to the
                // wrong place is noticed.
                for (uint32_t i = 0; i < count; ++i)
                    source[i] = static_cast<uint16_t>(rebase.firstVertex + i * 37u);
                // Eight extra marker values stand behind the output, to catch a copy that writes a
                // whole group where fewer indices are left.
                std::vector<uint16_t> out(count + 8, 0xBEEF);
                if (inPlace)
                    std::copy(source.begin(), source.end(), out.begin());
                // In place, source and destination are the same memory, so an index must be read
                // before its place is overwritten.
                const uint16_t* from = inPlace ? out.data() : source.data();
                ASSERT_EQ(CopyBatchIndices(out.data(), from, count, rebase.firstVertex, rebase.base, false),
                          count);
                for (uint32_t i = 0; i < count; ++i)
                    ASSERT_EQ(out[i], static_cast<uint16_t>(rebase.base + i * 37u))
                        << count << " indices from " << rebase.firstVertex << " onto " << rebase.base
                        << (inPlace ? " in place" : "") << ": index " << i;
                for (uint32_t i = count; i < out.size(); ++i)
                    ASSERT_EQ(out[i], 0xBEEF) << "written past " << count << " indices";
            }
}

TEST_F(MeshBatchingTest, StripAndQuadMeshesBatchInTheirOwnTopology)
{
    Mesh& strip = Strip(5, kPrimitiveTriangleStrip, 5);
    Add(strip);
    Add(strip, Translation(0, 5, 0));
    Draw(false);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(device.draws[0].indices.size(), 14u); // 5 + 1 padding, 2 stitching + 5 + 1 padding

    device.draws.clear();
    items.clear();
    // Eight indices are two quads, or 12 triangle indices per item and 24 for both.
    Mesh& quads = Strip(8, kPrimitiveQuads, 8);
    Add(quads);
    Add(quads, Translation(0, 5, 0));
    Draw(false);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveTriangles);
    EXPECT_THAT(std::vector<uint16_t>(device.draws[0].indices.begin(), device.draws[0].indices.begin() + 6),
                ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_EQ(device.draws[0].indices.size(), 24u);
    // The second item's indices start at 12 and are raised by the first item's eight vertices.
    EXPECT_EQ(device.draws[0].indices[12], 8);
}

TEST_F(MeshBatchingTest, MissingColourIsWhiteAndScaledNormalsUseTheInverseTranspose)
{
    Mesh& cube = Cube();
    Matrix4x4f stretched;
    stretched.SetScale(Vector3f(2, 1, 1));
    Add(cube);
    Add(cube, stretched, kNonUniformScaleTransform);
    Draw(false, kPositionNormalUV | Bit(kShaderChannelColor));
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    // 12 + 12 + 4 + 8 bytes, with the colour at byte 24. Vertices 0 and 47 are the first of one
    // cube and the last of the other.
    ASSERT_EQ(draw.stride, 36); // position, normal, colour, uv
    for (int vertex : {0, 47})
    {
        uint32_t colour;
        memcpy(&colour, draw.vertices.data() + vertex * draw.stride + 24, 4);
        EXPECT_EQ(colour, 0xFFFFFFFFu);
    }
    // A +x face normal of the stretched cube: (1/2, 0, 0) by the inverse
    // transpose, not (2, 0, 0).
    bool foundXFace = false;
    // Vertices 24 to 47 belong to the stretched cube. The result is left at length 0.5, not
    // normalised.
    for (int vertex = 24; vertex < 48; ++vertex)
        if (draw.FloatAt(vertex, 12) > 0.0f)
        {
            EXPECT_FLOAT_EQ(draw.FloatAt(vertex, 12), 0.5f);
            foundXFace = true;
        }
    // Without this the loop would pass if no normal pointed towards +x at all.
    EXPECT_TRUE(foundXFace);
}

// Channels the shader asks for and the meshes lack are filled, and the
// channels the meshes have still come from their own bytes: a normal of
// +Z and a tangent of +X turned by the item's rotation, white, and the
// mesh's uv after the filled colour.
TEST_F(MeshBatchingTest, FilledChannelsLeaveTheMeshsOwnChannelsInPlace)
{
    ScopedGraphicsCaps caps;
    // The mesh below has positions and uv alone. These capability bits make the other three
    // channels count as available, so the batch has to supply their values itself.
    caps->alwaysAvailableChannels = static_cast<int32_t>(
        Bit(kShaderChannelNormal) | Bit(kShaderChannelColor) | Bit(kShaderChannelTangent));
    Mesh& mesh = Produce<Mesh>();
    const Vector3f positions[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const float uv[6] = {0.5f, 0.25f, 0.75f, 0.125f, 0.375f, 0.625f};
    mesh.SetVertices(positions, 3);
    mesh.SetUV(0, uv, 2, 3);
    const uint16_t triangle[3] = {0, 1, 2};
    mesh.SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    Matrix4x4f turned; // a quarter turn about y: +Z to +X, +X to -Z
    turned.SetQV(Vector3f(0, 0, 0), Quaternionf(0.0f, 0.70710678f, 0.0f, 0.70710678f));
    Add(mesh, turned);
    Add(mesh, turned);
    Draw(false, Bit(kShaderChannelVertex) | Bit(kShaderChannelNormal) | Bit(kShaderChannelColor) |
                    Bit(kShaderChannelTexCoord0) | Bit(kShaderChannelTangent));
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    // 12 + 12 + 4 + 8 + 16 bytes: normal at 12, colour at 24, uv at 28 and tangent at 36, whose z
    // and w are at 44 and 48.
    ASSERT_EQ(draw.stride, 52); // position, normal, colour, uv, tangent
    ASSERT_EQ(draw.VertexCount(), 6);
    for (int vertex = 0; vertex < 6; ++vertex)
    {
        const Vector3f position = turned.MultiplyPoint3(positions[vertex % 3]);
        // Exact equality holds if the batch does the same arithmetic as MultiplyPoint3; the turned
        // directions below get a tolerance.
        EXPECT_EQ(draw.FloatAt(vertex, 0), position.x) << vertex;
        EXPECT_NEAR(draw.FloatAt(vertex, 12), 1.0f, 1e-6f) << "normal x of " << vertex;
        EXPECT_NEAR(draw.FloatAt(vertex, 20), 0.0f, 1e-6f) << "normal z of " << vertex;
        uint32_t colour;
        memcpy(&colour, draw.vertices.data() + vertex * draw.stride + 24, 4);
        EXPECT_EQ(colour, 0xFFFFFFFFu) << vertex;
        EXPECT_EQ(draw.FloatAt(vertex, 28), uv[(vertex % 3) * 2]) << "u of " << vertex;
        EXPECT_EQ(draw.FloatAt(vertex, 32), uv[(vertex % 3) * 2 + 1]) << "v of " << vertex;
        // The filled tangent +X ends up as -Z after the quarter turn, while its w stays 1 because
        // it is not part of the direction.
        EXPECT_NEAR(draw.FloatAt(vertex, 44), -1.0f, 1e-6f) << "tangent z of " << vertex;
        EXPECT_EQ(draw.FloatAt(vertex, 48), 1.0f) << "tangent w of " << vertex;
    }
}

// Positions and normals alone take their own copy loop: it must write what
// the copy writes when other channels come along, rotated and stretched items
// alike (the stretched one's normals by the inverse transpose).
TEST_F(MeshBatchingTest, PositionsAndNormalsAloneCopyAsInAnyOtherLayout)
{
    Mesh& cube = Cube();
    Matrix4x4f turned;
    // An eighth of a turn about y, with a translation, so a normal that was wrongly moved as a
    // point would not match.
    turned.SetQV(Vector3f(1, 2, 3), Quaternionf(0.0f, 0.3826834f, 0.0f, 0.9238795f));
    Matrix4x4f stretched;
    stretched.SetScale(Vector3f(2, 1, 1));
    Add(cube, turned);
    Add(cube, stretched, kNonUniformScaleTransform);
    const uint32_t positionNormal = Bit(kShaderChannelVertex) | Bit(kShaderChannelNormal);
    Draw(false, positionNormal);
    // `items` is not cleared, so the same run is drawn again with uv added.
    Draw(false, kPositionNormalUV);
    ASSERT_EQ(device.draws.size(), 2u);
    const RecordedDraw& alone = device.draws[0];
    const RecordedDraw& withUV = device.draws[1];
    ASSERT_EQ(alone.stride, 24);
    ASSERT_EQ(withUV.stride, 32);
    ASSERT_EQ(alone.VertexCount(), 48);
    ASSERT_EQ(withUV.VertexCount(), 48);
    // The first 24 bytes, position and normal, are compared bit for bit; the strides differ, so
    // each side steps by its own.
    for (int vertex = 0; vertex < 48; ++vertex)
        EXPECT_EQ(memcmp(alone.vertices.data() + vertex * alone.stride,
                         withUV.vertices.data() + vertex * withUV.stride, 24),
                  0)
            << vertex;
    // The comparison alone would pass if both copies were wrong in the same way, so the normals
    // and one corner are also checked against known values.
    bool foundXFace = false;
    for (int vertex = 24; vertex < 48; ++vertex)
        if (alone.FloatAt(vertex, 12) > 0.0f)
        {
            EXPECT_FLOAT_EQ(alone.FloatAt(vertex, 12), 0.5f);
            foundXFace = true;
        }
    EXPECT_TRUE(foundXFace);
    float position[3];
    // The first 12 bytes of the cube's vertex data are the position of vertex 0, which the first
    // item moves by `turned`.
    memcpy(position, cube.GetVertexData().GetDataPtr(), sizeof(position));
    const Vector3f cornerIn(position[0], position[1], position[2]);
    const Vector3f cornerOut = turned.MultiplyPoint3(cornerIn);
    EXPECT_FLOAT_EQ(alone.FloatAt(0, 0), cornerOut.x);
    EXPECT_FLOAT_EQ(alone.FloatAt(0, 4), cornerOut.y);
    EXPECT_FLOAT_EQ(alone.FloatAt(0, 8), cornerOut.z);
}

TEST_F(MeshBatchingTest, MeshesTheCopyCannotReadAreDrawnAlone)
{
    // Byte normals: the batch copy reads Float normals only.
    Mesh& byteNormals = Cube();
    ChannelFormatTable formats;
    // Starts from the default formats and changes the normal alone; ResizeVertices then keeps the
    // 24 vertices and their channels but lays them out in the new format.
    memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[kShaderChannelNormal] = ChannelFormat{kChannelFormatSNorm8, 4};
    ASSERT_TRUE(byteNormals.ResizeVertices(24, byteNormals.GetVertexData().GetChannelMask(),
                                           Bit(kShaderChannelNormal), &formats));
    Add(byteNormals);
    Add(byteNormals);
    Draw(false);
    // The same two cubes with Float normals would merge into one draw of 48.
    EXPECT_THAT(DrawnVertexCounts(), ElementsAre(24, 24));
    EXPECT_EQ(device.GetFrameStats().counters.dynamicBatches, 0);
}

TEST_F(MeshBatchingTest, ItemsWithoutAMeshDrawNothing)
{
    Mesh& cube = Cube();
    Add(cube);
    // Made with a mesh first and then given ID 0, so the renderer itself is valid and lacks just
    // the mesh.
    MeshRenderer& empty = Renderer(cube);
    empty.SetSharedMesh(0);
    Add(empty);
    Add(cube);
    Draw(false);
    // The empty item breaks the run: each cube alone.
    EXPECT_THAT(DrawnVertexCounts(), ElementsAre(24, 24));
}
} // namespace
