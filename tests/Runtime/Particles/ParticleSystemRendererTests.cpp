// The particle renderer component: defaults, what loading makes of stored
// settings, the byte-exact round trip and how its meshes are resolved.
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/Runtime/Particles/ParticleRendererFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// The object's stored form as a standard vector, which tests can compare with == and keep after
// the temporary array is gone.
std::vector<uint8_t> Written(Object& object)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(object, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The reverse of Written: copies the bytes into the engine's array type and loads the object from
// them.
void Read(Object& object, const std::vector<uint8_t>& bytes)
{
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    stored.assign(bytes.begin(), bytes.end());
    ReadObjectFromVector(object, stored, 0);
}

class ParticleSystemRendererComponentTest : public ParticleRendererTest
{
protected:
    // One triangle, or a strip of two, as a single sub-mesh.
    Mesh& MakeMesh(int32_t topology, uint32_t subMeshes = 1)
    {
        Mesh& mesh = Produce<Mesh>();
        // The fourth corner sits at z = 3, so the mesh has depth and its bounds are not flat.
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 3}};
        mesh.SetVertices(positions, 4);
        mesh.SetSubMeshCount(subMeshes, false);
        const uint16_t triangle[3] = {0, 1, 2};
        // Read as a strip, this gives the triangles 0 1 2, 1 2 3 and 2 3 3. The last repeats a
        // vertex and covers no area, which leaves the two real ones.
        const uint16_t strip[5] = {0, 1, 2, 3, 3};
        // Every sub-mesh gets the same indices. Only their number matters, as a mesh with two is
        // refused.
        for (uint32_t s = 0; s < subMeshes; ++s)
        {
            if (topology == kPrimitiveTriangleStrip)
                mesh.SetIndices(strip, 5, s, kPrimitiveTriangleStrip, kMeshIndicesAre16Bit);
            else
                mesh.SetIndices(triangle, 3, s, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        }
        // Done once vertices and indices are in place, since the renderer's largest mesh extent is
        // later compared with these bounds.
        mesh.RecalculateBounds(false);
        return mesh;
    }
};

TEST_F(ParticleSystemRendererComponentTest, AFreshRendererHasTheDefaultsAndStaysOutOfTheSceneAlone)
{
    ParticleSystemRenderer& renderer = MakeRenderer("system");
    const ParticleRendererSettings& s = renderer.GetSettings();
    EXPECT_EQ(s.renderMode, kParticleRenderBillboard);
    EXPECT_EQ(s.minParticleSize, 0.0f);
    EXPECT_EQ(s.maxParticleSize, 0.5f);
    EXPECT_EQ(s.lengthScale, 2.0f);
    EXPECT_EQ(s.normalDirection, 1.0f);
    EXPECT_EQ(renderer.GetResolvedMesh(0), nullptr);
    EXPECT_EQ(renderer.GetReflectionProbeUsage(), 0);
    // Registration is requested explicitly, and a renderer with no particle system on its game
    // object must still stay out.
    renderer.UpdateSceneRegistration();
    EXPECT_FALSE(renderer.ShouldBeInScene());
}

TEST_F(ParticleSystemRendererComponentTest, LoadingKeepsSettingsInTheirRanges)
{
    // Each row lists five stored values, then the five expected after the check. In the first, the
    // minimum 0.2 exceeds the maximum 0.1, so the maximum rises to 0.2, and a normal direction of
    // 1.5 drops to 1.
    const struct
    {
        uint16_t renderMode, sortMode;
        float minSize, maxSize, normal;
        uint16_t keptRenderMode, keptSortMode;
        float keptMin, keptMax, keptNormal;
    } cases[] = {
        {3, 2, 0.2f, 0.1f, 1.5f, 3, 2, 0.2f, 0.2f, 1.0f},
        // Modes nothing answers to read as the first one.
        {5, 4, -1.0f, 0.5f, -0.2f, 0, 0, 0.0f, 0.5f, 0.0f},
        {0xFFFF, 0xFFFF, 0.0f, 0.0f, 0.5f, 0, 0, 0.0f, 0.0f, 0.5f},
        // Stored NaNs read as the smallest sizes and the full bend.
        {1, 1, std::nanf(""), std::nanf(""), std::nanf(""), 1, 1, 0.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        // A fresh renderer per row, so nothing repaired in one case carries into the next.
        ParticleSystemRenderer& renderer = MakeRenderer("system");
        // A reference to the live settings, so the repairs made by CheckConsistency show up in s.
        ParticleRendererSettings& s = renderer.GetSettings();
        s.renderMode = c.renderMode;
        s.sortMode = c.sortMode;
        s.minParticleSize = c.minSize;
        s.maxParticleSize = c.maxSize;
        s.normalDirection = c.normal;
        renderer.CheckConsistency();
        EXPECT_EQ(s.renderMode, c.keptRenderMode) << c.renderMode;
        EXPECT_EQ(s.sortMode, c.keptSortMode) << c.sortMode;
        EXPECT_EQ(s.minParticleSize, c.keptMin);
        EXPECT_EQ(s.maxParticleSize, c.keptMax);
        EXPECT_EQ(s.normalDirection, c.keptNormal);
    }
}

TEST_F(ParticleSystemRendererComponentTest, SettingsAndMeshesSurviveARoundTripByteForByte)
{
    ParticleSystemRenderer& source = MakeRenderer("source");
    ParticleRendererSettings& s = source.GetSettings();
    s.renderMode = kParticleRenderStretchedBillboard;
    // The sort mode, sizes and normal direction all lie within their allowed ranges. Otherwise
    // loading would repair them and the bytes could not match.
    s.sortMode = 3;
    s.minParticleSize = 0.01f;
    s.maxParticleSize = 0.25f;
    s.cameraVelocityScale = 0.5f;
    s.velocityScale = 0.125f;
    s.lengthScale = 3.0f;
    s.sortingFudge = -7.0f;
    s.normalDirection = 0.75f;
    s.renderAlignment = kParticleAlignLocal;
    s.pivot = {0.1f, -0.2f, 0.3f};
    Mesh& mesh = MakeMesh(kPrimitiveTriangles);
    // Slots 0 and 1 stay empty on purpose: the stored slots must keep their gaps, even though
    // resolving packs meshes to the front.
    source.SetMesh(2, PPtr<Mesh>(mesh.GetInstanceID()));
    const std::vector<uint8_t> bytes = Written(source);

    ParticleSystemRenderer& copy = MakeRenderer("copy");
    Read(copy, bytes);
    // Compares length and contents at once. The checks after it catch a field that neither write
    // contains.
    EXPECT_EQ(Written(copy), bytes);
    EXPECT_EQ(copy.GetSettings().renderAlignment, kParticleAlignLocal);
    EXPECT_EQ(copy.GetSettings().pivot.z, 0.3f);
    EXPECT_EQ(copy.GetSettings().sortingFudge, -7.0f);
}

TEST_F(ParticleSystemRendererComponentTest, MeshesResolvePackedFromTheFrontAsTriangleLists)
{
    ParticleSystemRenderer& renderer = MakeRenderer("system");
    Mesh& strip = MakeMesh(kPrimitiveTriangleStrip);
    Mesh& split = MakeMesh(kPrimitiveTriangles, 2);
    Mesh& triangle = MakeMesh(kPrimitiveTriangles);
    // Slot 2 is left empty, so packing has to skip both a refused mesh and a missing one.
    renderer.SetMesh(0, PPtr<Mesh>(strip.GetInstanceID()));
    renderer.SetMesh(1, PPtr<Mesh>(split.GetInstanceID()));
    renderer.SetMesh(3, PPtr<Mesh>(triangle.GetInstanceID()));
    // Resolving happens here, so the meshes have to be assigned first.
    renderer.AwakeFromLoad(kDidLoadFromDisk);

    // The two-sub-mesh mesh is refused; slot 3's mesh moves up to slot 1.
    EXPECT_EQ(renderer.GetResolvedMesh(0), &strip);
    EXPECT_EQ(renderer.GetResolvedMesh(1), &triangle);
    EXPECT_EQ(renderer.GetResolvedMesh(2), nullptr);
    // The strip's degenerate triangle is dropped.
    EXPECT_EQ(renderer.GetMeshIndices(0).size(), 6u);
    // A mesh that is already a triangle list keeps its indices unchanged.
    EXPECT_EQ(renderer.GetMeshIndices(1), (std::vector<uint16_t>{0, 1, 2}));
    // Both accepted meshes share the same four vertices, so either gives the largest extent. Half
    // sizes of 0.5, 0.5 and 1.5 have a length of about 1.66.
    EXPECT_NEAR(renderer.GetLargestMeshExtent(), Magnitude(strip.GetLocalAABB().m_Extent), 1e-6f);

    // Deleting the first mesh leaves a hole until the next load.
    DestroyObjectByInstanceID(strip.GetInstanceID());
    // Nothing is repacked on deletion, so a null can come before a valid mesh and does not mark
    // the end of the list.
    EXPECT_EQ(renderer.GetResolvedMesh(0), nullptr);
    EXPECT_EQ(renderer.GetResolvedMesh(1), &triangle);
}

TEST_F(ParticleSystemRendererComponentTest, BoundsFromTheSystemAreTheWorldBounds)
{
    ParticleSystemRenderer& renderer = MakeRenderer("system");
    // Moved off the origin so that world and local bounds differ. If the box were taken as local,
    // its world centre would be at x = 6 rather than 1.
    renderer.GetGameObject().GetTransform().SetPosition(Vector3f(5, 0, 0));
    renderer.SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)));
    renderer.UpdateTransformInfo();
    EXPECT_EQ(renderer.GetWorldAABB().m_Center, Vector3f(1, 2, 3));
    // The local box is the world box seen from the object: 1 - 5 = -4 on x, with y and z
    // unchanged.
    EXPECT_EQ(renderer.GetRefreshedLocalAABB().m_Center, Vector3f(-4, 2, 3));
}

} // namespace
