// Mesh particles built and drawn through the recording device.
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/Rendering/ParticleDraw.h"
#include "tests/Runtime/Particles/ParticleRendererFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

// Builds small meshes and renderers that draw them, and reads the result back from the recorded
// vertices. Vertices are 16 bytes here, not the 52 of billboards, because fewer channels are asked
// for.
class ParticleMeshTest : public ParticleRendererTest
{
protected:
    // `count` vertices along x, each run of three a triangle.
    Mesh& MakeStrip(uint32_t count)
    {
        Mesh& mesh = Produce<Mesh>();
        std::vector<Vector3f> positions;
        for (uint32_t i = 0; i < count; ++i)
            positions.emplace_back(float(i) * 0.001f, float(i % 2), 0.0f);
        mesh.SetVertices(positions.data(), count);
        mesh.SetSubMeshCount(1, false);
        std::vector<uint16_t> triangles;
        // Vertices left over after the last full triangle are not indexed: 1000 vertices give 333
        // triangles and 999 indices. Testing i + 2 against the count avoids subtracting from an
        // unsigned count, which would wrap for counts below 2. The 16-bit casts keep usable counts
        // to 65536 at most.
        for (uint32_t i = 0; i + 2 < count; i += 3)
            triangles.insert(triangles.end(), {uint16_t(i), uint16_t(i + 1), uint16_t(i + 2)});
        mesh.SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        mesh.RecalculateBounds(false);
        return mesh;
    }

    // The renderer refers to its mesh by instance ID and not by address, so a test can destroy the
    // mesh while the slot still names it.
    ParticleSystemRenderer& MeshRenderer(Mesh& mesh)
    {
        ParticleSystemRenderer& renderer = MakeRenderer("meshes");
        renderer.GetSettings().renderMode = kParticleRenderMesh;
        renderer.SetMesh(0, PPtr<Mesh>(mesh.GetInstanceID()));
        renderer.AwakeFromLoad(kDidLoadFromDisk);
        return renderer;
    }

    static BindingSlotSet Channels()
    {
        BindingSlotSet channels{};
        // Bits 0 and 2 select the position and the colour: 12 + 4 = 16 bytes a vertex.
        channels.channelMask = 0x05;
        return channels;
    }

    // Reads from offset 0, where the position lies in each vertex. The index runs across the
    // particles' copies, so with a mesh of three vertices, vertex 3 is the first of the second
    // particle.
    static Vector3f PositionAt(const RecordedDraw& draw, int vertex)
    {
        Vector3f position;
        std::memcpy(&position, draw.vertices.data() + vertex * draw.stride, sizeof(position));
        return position;
    }
};

TEST_F(ParticleMeshTest, AThousandVertexMeshOnAHundredParticlesDrawsInFourSections)
{
    Camera& camera = MakeCamera();
    Mesh& mesh = MakeStrip(1000);
    ParticleSystemRenderer& renderer = MeshRenderer(mesh);
    ParticleGeometryRequest request = Request(renderer, &MakeParticles(100));
    ASSERT_TRUE(PrepareParticleGeometry(&request, 1, camera));
    ParticleSystemRenderer* list[] = {&renderer};
    DrawParticleRenderers(list, 1, Channels());

    const ParticleMeshSections& sections = renderer.GetDrawState().meshSections;
    ASSERT_EQ(sections.count, 4);
    // The ends are running totals, not sizes. 32 copies take 32000 vertices and one more would
    // pass the limit, so the last section is left with 100 - 96 = 4 particles.
    EXPECT_EQ(std::vector<int32_t>(sections.particleEnd, sections.particleEnd + 4),
              (std::vector<int32_t>{32, 64, 96, 100}));
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    // Position, colour: 16 bytes a vertex.
    EXPECT_EQ(draw.stride, 16);
    ASSERT_EQ(draw.ranges.size(), 4u);
    const int32_t indicesPerMesh = 999;
    for (int j = 0; j < 4; ++j)
    {
        const int32_t particles = j < 3 ? 32 : 4;
        EXPECT_EQ(draw.ranges[j].baseVertex, 32000 * j) << j;
        EXPECT_EQ(draw.ranges[j].vertexCount, 1000 * particles) << j;
        // Sections do not share indices as quads do. Each starts in the index buffer after the
        // earlier ones, at two bytes an index: section 1 begins at byte 2 * 999 * 32 = 63936.
        EXPECT_EQ(draw.ranges[j].firstIndexByte, 2 * indicesPerMesh * 32 * j) << j;
        EXPECT_EQ(draw.ranges[j].indexCount, indicesPerMesh * particles) << j;
        // Each section's indices start again from its own first vertex.
        EXPECT_EQ(draw.indices[size_t(indicesPerMesh) * 32 * j], 0) << j;
    }
    // This is the fourth index of the second copy. The mesh's own index 3 is moved by the 1000
    // vertices of the first copy, not by its 999 indices, which gives 1003.
    EXPECT_EQ(draw.indices[size_t(indicesPerMesh) + 3], 1003);
}

TEST_F(ParticleMeshTest, APivotMovesTheMeshBySizeSquaredAlongTheParticlesAxes)
{
    Camera& camera = MakeCamera();
    Mesh& mesh = MakeStrip(3);
    ParticleSystemRenderer& renderer = MeshRenderer(mesh);
    renderer.GetSettings().pivot = Vector3f(1, 0, 0);
    ParticleBuffer& particles = MakeParticles(2);
    particles.position[1] = Vector3f(0, 5, 0);
    particles.size[0] = particles.size[1] = 2.0f;
    particles.color[1] = ColorRGBA32(10, 20, 30, 40);
    // A quarter turn about y takes x to -z.
    particles.EnableAxisOfRotation();
    particles.axisOfRotation[1] = Vector3f(0, 1, 0);
    particles.rotation[1] = 1.5707964f;
    ParticleGeometryRequest request = Request(renderer, &particles);
    ASSERT_TRUE(PrepareParticleGeometry(&request, 1, camera));
    ParticleSystemRenderer* list[] = {&renderer};
    DrawParticleRenderers(list, 1, Channels());

    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    // Vertex 1 of the mesh is (0.001, 1, 0): scaled by 2 and moved by 4.
    const Vector3f first = PositionAt(draw, 1);
    EXPECT_NEAR(first.x, 4.002f, 1e-4f);
    EXPECT_NEAR(first.y, 2.0f, 1e-4f);
    // The mesh's first vertex is at its origin, so only the particle's position and the pivot
    // remain. The pivot offset is 1 * 2 * 2 = 4 along x, which the quarter turn takes to z = -4,
    // and the height of 5 is the particle's own.
    const Vector3f turned = PositionAt(draw, 3);
    EXPECT_NEAR(turned.x, 0.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 5.0f, 1e-4f);
    EXPECT_NEAR(turned.z, -4.0f, 1e-4f);
    // A mesh without colours takes the particle's colour as it is.
    ColorRGBA32 color;
    // The colour follows the three position floats, at byte 12 of the vertex.
    std::memcpy(&color, draw.vertices.data() + 3 * draw.stride + 12, sizeof(color));
    EXPECT_EQ(color, ColorRGBA32(10, 20, 30, 40));
}

TEST_F(ParticleMeshTest, AnEmptyFirstSlotDrawsNothing)
{
    Camera& camera = MakeCamera();
    Mesh& mesh = MakeStrip(3);
    ParticleSystemRenderer& renderer = MeshRenderer(mesh);
    // The mesh goes only after the renderer has woken with it, so the slot holds an ID that no
    // longer leads to an object. Both preparing and drawing have to cope with that.
    DestroyObjectByInstanceID(mesh.GetInstanceID());
    ParticleGeometryRequest request = Request(renderer, &MakeParticles(5));
    EXPECT_FALSE(PrepareParticleGeometry(&request, 1, camera));
    ParticleSystemRenderer* list[] = {&renderer};
    DrawParticleRenderers(list, 1, Channels());
    EXPECT_TRUE(device.draws.empty());
}

} // namespace
