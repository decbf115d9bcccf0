// Particles born on meshes: mesh assets, mesh renderers and skinned renderers.
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Serves both as the particle cap MeshSystem sets and as the default batch size of Births, so a
// full batch just fits. Raising only one of the two would make the count check in Births fail.
constexpr int kBirths = 2000;

// Filled by position in the braces, so the order of the members matters. SetGeometry passes the
// number of positions for the normals and colours too: each of those arrays must be empty or hold
// one element per position, or the mesh would read past its end.
struct MeshParts
{
    std::vector<Vector3f> positions;
    std::vector<std::vector<uint16_t>> subMeshes; // triangle lists
    std::vector<Vector3f> normals;                // empty: none
    std::vector<ColorRGBA32> colors;              // empty: none
};

// The unit right triangle in the plane z = 0, its normals along +z.
MeshParts OneTriangle()
{
    return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {}};
}

class ShapeMeshTest : public ParticleSceneTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterParticleClasses();
    }

    Mesh& MakeMesh(const MeshParts& parts)
    {
        Mesh& mesh = Produce<Mesh>();
        SetGeometry(mesh, parts);
        return mesh;
    }

    // Works on a fresh mesh and on one that a system already samples; the tests that change a mesh
    // under a live system rely on the second use. An empty normal or colour array leaves that
    // channel of the mesh as it was, it does not clear it.
    static void SetGeometry(Mesh& mesh, const MeshParts& parts)
    {
        const uint32_t count = uint32_t(parts.positions.size());
        mesh.SetVertices(parts.positions.data(), count);
        if (!parts.normals.empty())
            mesh.SetNormals(parts.normals.data(), count);
        if (!parts.colors.empty())
            mesh.SetColors32(parts.colors.data(), count);
        // The sub-mesh count is set before the loop because SetIndices addresses a sub-mesh by its
        // index. The bounds come last, when the positions and indices they depend on are in place.
        mesh.SetSubMeshCount(uint32_t(parts.subMeshes.size()), false);
        for (size_t s = 0; s < parts.subMeshes.size(); ++s)
            mesh.SetIndices(parts.subMeshes[s].data(), uint32_t(parts.subMeshes[s].size()), uint32_t(s),
                            kPrimitiveTriangles, kMeshIndicesAre16Bit);
        mesh.RecalculateBounds(false);
    }

    // A system emitting from the mesh asset; it resolves the mesh on awake.
    ParticleSystem& MeshSystem(Mesh& mesh, int32_t placement)
    {
        // Type, placement and mesh are set before the awake call, since the triangles are gathered
        // there. Tests that change only the normal offset, the random direction or the use of mesh
        // colours do so afterwards, and expect the next births to follow without another awake.
        ParticleSystem& system = MakeSystem("on mesh");
        system.GetInitialModule().maxNumParticles = kBirths;
        ShapeModule& shape = system.GetShapeModule();
        shape.type = kShapeMeshAsset;
        shape.placementMode = placement;
        shape.m_Mesh = PPtr<Mesh>(mesh.GetInstanceID());
        system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return system;
    }

    // Clears first, so the count checked is that of this batch alone and the indices from 0 up are
    // all new births. The ASSERT leaves only this helper when it fails; the calling test goes on.
    static void Births(ParticleSystem& system, int count = kBirths)
    {
        system.Clear();
        system.Emit(count);
        ASSERT_EQ(system.GetParticleCount(), size_t(count));
    }
};

TEST_F(ShapeMeshTest, PlacementModesSampleCornersEdgesAndAreas)
{
    // Two triangles of areas 3 and 1, far apart.
    const MeshParts pair{{{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {10, 0, 0}, {11, 0, 0}, {10, 2, 0}},
                         {{3, 4, 5, 0, 1, 2}},
                         {},
                         {}};
    {
        ParticleSystem& system = MeshSystem(MakeMesh(pair), kPlaceOnTriangles);
        EXPECT_FLOAT_EQ(system.GetShapeModule().meshArea, 4.0f);
        // The areas are 3 * 2 / 2 = 3 and 1 * 2 / 2 = 1. The index list names the small triangle
        // first, so finding 3 at index 0 shows a sorted list and not just the order of the
        // indices.
        EXPECT_FLOAT_EQ(system.GetShapeModule().GetTriangles()[0].area, 3.0f) << "the largest first";
        Births(system);
        // The larger triangle spans x from 0 to 3 and the smaller from 10 to 11, so x = 5
        // separates them with no doubtful points.
        int inLarger = 0;
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
            inLarger += system.GetParticles().position[i].x < 5.0f ? 1 : 0;
        // Births fall in proportion to area: 3 / 4 = 0.75. For 2000 independent draws the standard
        // deviation of the share is about 0.01, so 0.03 allows three of them.
        EXPECT_NEAR(float(inLarger) / kBirths, 0.75f, 0.03f);
    }
    {
        ParticleSystem& system = MeshSystem(MakeMesh(OneTriangle()), kPlaceOnVertices);
        Births(system);
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
        {
            const Vector3f p = system.GetParticles().position[i];
            EXPECT_TRUE(p == Vector3f(0, 0, 0) || p == Vector3f(1, 0, 0) || p == Vector3f(0, 1, 0)) << i;
        }
    }
    {
        ParticleSystem& system = MeshSystem(MakeMesh(OneTriangle()), kPlaceOnEdges);
        Births(system);
        // A birth close to a corner lies on two edges and is counted for both, so the three counts
        // may add up to more than kBirths.
        int onEdge[3] = {}; // y = 0, x = 0, x + y = 1
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
        {
            const Vector3f p = system.GetParticles().position[i];
            const bool bottom = std::fabs(p.y) < 1e-5f, left = std::fabs(p.x) < 1e-5f,
                       slope = std::fabs(p.x + p.y - 1.0f) < 1e-5f;
            EXPECT_TRUE(bottom || left || slope) << "particle " << i << " is off the edges";
            onEdge[0] += bottom;
            onEdge[1] += left;
            onEdge[2] += slope;
        }
        // An even choice gives each edge about 667 of the 2000 births. The bound of 2000 / 5 = 400
        // leaves ample room for chance but still catches an edge that is left out.
        for (int e = 0; e < 3; ++e)
            EXPECT_GT(onEdge[e], kBirths / 5) << "edge " << e << " is chosen as often as the others";
    }
}

TEST_F(ShapeMeshTest, BirthsFollowTheNormalAndMoveOutAlongIt)
{
    ParticleSystem& system = MeshSystem(MakeMesh(OneTriangle()), kPlaceOnTriangles);
    ShapeModule& shape = system.GetShapeModule();
    // The triangle lies in z = 0 with normals along +z, so an offset of 0.5 must put each birth at
    // z = 0.5 wherever it falls on the triangle.
    shape.m_MeshNormalOffset = 0.5f;
    Births(system);
    // The second batch is read through this same reference, so the test depends on it naming the
    // system's own buffer and not a copy.
    const ParticleBuffer& particles = system.GetParticles();
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        EXPECT_NEAR(particles.position[i].z, 0.5f, 1e-5f) << i;
        EXPECT_NEAR(particles.velocity[i].x, 0.0f, 1e-5f) << "the start speed along the normal";
        EXPECT_NEAR(particles.velocity[i].z, 1.0f, 1e-5f);
    }

    shape.randomDirection = true;
    Births(system);
    // Starts at the largest z a direction of unit length can have, so the minimum comes from the
    // births. If directions spread evenly over the sphere, z is even between -1 and 1 and a tenth
    // of the 2000 births, about 200, fall below -0.8.
    float lowestZ = 1.0f;
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        EXPECT_NEAR(particles.position[i].z, 0.5f, 1e-5f) << "the offset still follows the normal";
        lowestZ = std::min(lowestZ, particles.velocity[i].z);
    }
    EXPECT_LT(lowestZ, -0.8f) << "directions are random";
}

TEST_F(ShapeMeshTest, OnlyTheChosenSubMeshIsUsedAndItsIndexIsClampedToTheMesh)
{
    // The second triangle has its own vertices 3 to 5 at x = 10 and beyond, so a birth's x alone
    // tells which sub-mesh it came from.
    MeshParts two = OneTriangle();
    two.positions.insert(two.positions.end(), {{10, 0, 0}, {11, 0, 0}, {10, 1, 0}});
    two.normals.insert(two.normals.end(), 3, Vector3f(0, 0, 1));
    two.subMeshes.push_back({3, 4, 5});
    Mesh& mesh = MakeMesh(two);
    ParticleSystem& system = MakeSystem("on sub-mesh");
    ShapeModule& shape = system.GetShapeModule();
    shape.type = kShapeMeshAsset;
    shape.placementMode = kPlaceOnTriangles;
    shape.m_Mesh = PPtr<Mesh>(mesh.GetInstanceID());
    shape.m_UseMeshMaterialIndex = true;
    // The mesh has sub-meshes 0 and 1, so 7 is out of range. The awake brings it down to 1, the
    // last one, and writes that back into the field, which is why the test can read it there.
    shape.m_MeshMaterialIndex = 7;
    system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(shape.m_MeshMaterialIndex, 1);
    EXPECT_EQ(shape.GetTriangles().size(), 1u);
    Births(system, 100);
    for (size_t i = 0; i < system.GetParticleCount(); ++i)
        EXPECT_GE(system.GetParticles().position[i].x, 10.0f) << i;
}

TEST_F(ShapeMeshTest, ColoursComeFromTheVerticesOrTheRenderersMaterial)
{
    const ColorRGBA32 startColor(200, 100, 50, 255);
    // Sets the start colour that the births are tinted from. 200, 100 and 50 differ from one
    // another, so a mix-up of channels would show in the result.
    auto startWith = [&](ParticleSystem& system)
    {
        system.GetInitialModule().startColor.maxColor = startColor;
    };
    MeshParts red = OneTriangle();
    red.colors.assign(3, ColorRGBA32(255, 0, 0, 255));
    {
        ParticleSystem& system = MeshSystem(MakeMesh(red), kPlaceOnTriangles);
        startWith(system);
        Births(system, 10);
        // The tint is a product per channel: red 200 * 255 / 255 = 200, green 100 * 0 = 0, blue 50
        // * 0 = 0.
        EXPECT_EQ(system.GetParticles().color[0], ColorRGBA32(200, 0, 0, 255)) << "tinted by the vertices";
        // Switched off after the awake. The vertex colours are still in the mesh, so the next
        // births must skip them by this flag alone.
        system.GetShapeModule().m_UseMeshColors = false;
        Births(system, 10);
        EXPECT_EQ(system.GetParticles().color[0], startColor) << "the start colour unchanged";
    }
    {
        // A mesh renderer whose material has a tint colour but no main colour.
        GameObject& holder = MakeObject("renderer", Listener::kNone);
        Mesh& plain = MakeMesh(OneTriangle());
        auto& renderer = *static_cast<MeshRenderer*>(AddComponent(holder, ClassID::MeshRenderer));
        renderer.SetSharedMesh(plain.GetInstanceID());
        Material& material = Produce<Material>();
        material.SetColor(FastPropertyName("_TintColor"), ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(0, material.GetInstanceID());
        ParticleSystem& system = MakeSystem("on renderer");
        startWith(system);
        ShapeModule& shape = system.GetShapeModule();
        shape.type = kShapeMeshRenderer;
        shape.m_MeshRenderer = PPtr<MeshRenderer>(renderer.GetInstanceID());
        system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        ASSERT_EQ(shape.GetTriangles().size(), 1u);
        // The material's colour is stored with the triangle when the system awakes: (0, 1, 0, 1)
        // becomes the bytes (0, 255, 0, 255). The births then multiply it in as they do vertex
        // colours, which leaves only the green 100 of the start colour.
        EXPECT_EQ(shape.GetTriangles()[0].color, ColorRGBA32(0, 255, 0, 255));
        Births(system, 10);
        EXPECT_EQ(system.GetParticles().color[0], ColorRGBA32(0, 100, 0, 255)) << "tinted by the material";
    }
}

// A shape without triangles must not hold births back: Births still asserts the full 20. They keep
// the position and direction they had before the shape, the origin and +z.
TEST_F(ShapeMeshTest, WithoutAUsableMeshBirthsStayAtTheEmitter)
{
    struct Case
    {
        const char* what;
        bool lines;  // the sub-mesh draws lines
        bool remove; // the mesh is destroyed after the system resolved it
    };
    const Case cases[] = {{"a line mesh", true, false}, {"a deleted mesh", false, true}};
    for (const Case& c : cases)
    {
        Mesh& mesh = MakeMesh(OneTriangle());
        if (c.lines)
        {
            // Replaces the triangle list of sub-mesh 0 with the segments 0-1 and 1-2. The vertices
            // are still there, but no triangle is left to sample.
            const uint16_t lines[] = {0, 1, 1, 2};
            mesh.SetIndices(lines, 4, 0, kPrimitiveLines, kMeshIndicesAre16Bit);
        }
        ParticleSystem& system = MeshSystem(mesh, kPlaceOnTriangles);
        // Destroyed only after MeshSystem has returned, so the system has already resolved the
        // mesh and has to notice that it is gone. From here on the reference must not be used.
        if (c.remove)
            DestroyObjectWithChecks(&mesh);
        Births(system, 20);
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
        {
            EXPECT_EQ(system.GetParticles().position[i], Vector3f(0, 0, 0)) << c.what;
            EXPECT_EQ(system.GetParticles().velocity[i], Vector3f(0, 0, 1)) << c.what << ": along the forward axis";
        }
    }
}

TEST_F(ShapeMeshTest, AChangedMeshIsSampledAfterTheFramesJobsEnd)
{
    // Workers sample the triangles while the main thread changes the mesh.
    JobSystem::Create("particles", "particle worker", 4);
    Mesh& mesh = MakeMesh(OneTriangle());
    ParticleSystem& system = MeshSystem(mesh, kPlaceOnVertices);
    // 100 a second over the step of 0.02 seconds makes about 2 births in the frame, so the job has
    // a reason to sample the mesh.
    system.GetEmissionModule().GetRate().scalar = 100.0f;
    system.GetEmissionModule().GetRate().Rebuild();
    system.Play();
    ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
    SteppedParticleClock().deltaTime = 0.02f;
    manager.BeginUpdateAll();
    // Without jobs in flight the later check that they have ended would hold trivially, so the
    // test stops here if none were started.
    ASSERT_TRUE(manager.JobsInFlight());
    MeshParts moved = OneTriangle();
    for (Vector3f& p : moved.positions)
        p.z += 3.0f;
    // Falls between the two halves of the update on purpose. The change itself has to end the
    // jobs; EndUpdateAll comes too late to protect the data they read.
    SetGeometry(mesh, moved);
    EXPECT_FALSE(manager.JobsInFlight()) << "the change waits for the jobs sampling the old triangles";
    manager.EndUpdateAll();
    // Removes the particles born on the old triangles during the frame. They lie near z = 0 and
    // would fail the check meant for the 50 new ones.
    system.Clear();
    system.Emit(50);
    for (size_t i = 0; i < system.GetParticleCount(); ++i)
        EXPECT_EQ(system.GetParticles().position[i].z, 3.0f) << "rebuilt from the changed mesh";
    system.Clear();
    DestroyJobSystem();
}

TEST_F(ShapeMeshTest, ACacheOfMoreVerticesThanTheHeldDataIsNotSampled)
{
    Mesh& mesh = MakeMesh(OneTriangle());
    ParticleSystem& system = MeshSystem(mesh, kPlaceOnVertices);
    ShapeModule& shape = system.GetShapeModule();
    // Held for an update, then the mesh grows and the cache follows it.
    shape.Prepare(Matrix4x4f());
    MeshParts grown{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {}, {}};
    for (uint16_t v = 3; v < 600; ++v)
    {
        grown.positions.emplace_back(7.0f, float(v), 0.0f);
        grown.subMeshes[0].push_back(v);
    }
    // Keeps whole triangles only. The 3 first indices and the 597 added ones make 600, so nothing
    // is cut here, but another loop bound might leave a remainder.
    grown.subMeshes[0].resize(grown.subMeshes[0].size() / 3 * 3);
    SetGeometry(mesh, grown);
    ParticleBuffer buffer;
    buffer.Resize(100);
    for (size_t i = 0; i < buffer.Count(); ++i)
    {
        buffer.position[i] = Vector3f(0, 0, 0);
        buffer.velocity[i] = Vector3f(0, 0, 1);
    }
    // Called on a hand-made buffer without a second Prepare. The held data is still that of three
    // vertices, while the cache names vertices up to 599. Start has to see the mismatch and leave
    // the births alone; an added vertex would show at once by its x of 7.
    shape.Start(system.GetState(), buffer, Matrix4x4f(), 0);
    shape.Finish();
    for (size_t i = 0; i < buffer.Count(); ++i)
        EXPECT_EQ(buffer.position[i], Vector3f(0, 0, 0)) << "no vertex read past the held ones";
}

TEST_F(ShapeMeshTest, SkinnedRenderersEmitFromTheirPose)
{
    GameObject& holder = MakeObject("skinned", Listener::kNone);
    Transform& bone0 = MakeObject("bone 0", Listener::kNone).GetTransform();
    Transform& bone1 = MakeObject("bone 1", Listener::kNone).GetTransform();
    bone1.SetPosition(Vector3f(5, 0, 0));
    Mesh& mesh = MakeMesh(OneTriangle());
    // With identity bind poses a vertex moves by exactly what its bone does: bone 0 leaves it in
    // place and bone 1 shifts it by 5 along x.
    mesh.SetBindPoses({Matrix4x4f(), Matrix4x4f()});
    auto& renderer = *static_cast<SkinnedMeshRenderer*>(AddComponent(holder, ClassID::SkinnedMeshRenderer));
    renderer.SetMesh(mesh.GetInstanceID());
    renderer.SetBones({PPtr<Transform>(bone0.GetInstanceID()), PPtr<Transform>(bone1.GetInstanceID())});
    ParticleSystem& system = MakeSystem("on skin");
    ShapeModule& shape = system.GetShapeModule();
    shape.type = kShapeSkinnedMeshRenderer;
    shape.placementMode = kPlaceOnVertices;
    shape.m_SkinnedMeshRenderer = PPtr<SkinnedMeshRenderer>(renderer.GetInstanceID());
    system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);

    struct Case
    {
        const char* what;
        int32_t bone;
        float expectedShift;
    };
    const Case cases[] = {
        {"every vertex on the moved bone", 1, 5.0f},
        {"a bone the pose does not have: read unskinned", 2, 0.0f},
    };
    for (const Case& c : cases)
    {
        // One influence per vertex, with the full weight on its first bone, so the triangle moves
        // as a rigid whole. The skin changes after the awake, and the births must follow it. Index
        // 2 is one past the two bones, 0 and 1.
        mesh.SetSkin(std::vector<BoneInfluence>(3, BoneInfluence{{1, 0, 0, 0}, {c.bone, 0, 0, 0}}));
        Births(system, 30);
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
        {
            // Taking the shift off lets both cases compare with the same corners: (6, 0, 0) - (5,
            // 0, 0) = (1, 0, 0).
            const Vector3f p = system.GetParticles().position[i] - Vector3f(c.expectedShift, 0, 0);
            EXPECT_TRUE(p == Vector3f(0, 0, 0) || p == Vector3f(1, 0, 0) || p == Vector3f(0, 1, 0))
                << c.what << ": " << p.x << " " << p.y << " " << p.z;
        }
    }
}
TEST_F(ShapeMeshTest, SubEmitterBirthsAfterTheJobsStillFindTheMesh)
{
    // The sub-emitter is first in the manager's list: its own update is
    // finished before its parent's deaths are delivered to it.
    Mesh& mesh = MakeMesh(OneTriangle());
    ParticleSystem& child = MeshSystem(mesh, kPlaceOnVertices);
    child.GetEmissionModule().GetRate().scalar = 0.0f;
    child.GetEmissionModule().GetRate().Rebuild();
    child.GetEmissionModule().SetBurstCount(1);
    child.GetEmissionModule().SetBurst(0, 0.0f, 4, 4);
    child.Emit(1); // into the manager, alive for the whole test
    ParticleSystem& parent = MakeSystem("parent");
    // With no shape the parent's particles start at its origin, which keeps their deaths apart
    // from the mesh's outer corners.
    parent.GetShapeModule().SetEnabled(false);
    parent.GetEmissionModule().GetRate().scalar = 30.0f;
    parent.GetEmissionModule().GetRate().Rebuild();
    // 0.15 seconds is four and a half frames, so the 20 frames below see many deaths.
    parent.GetInitialModule().startLifetime.scalar = 0.15f;
    parent.GetInitialModule().startLifetime.Rebuild();
    parent.GetSubModule().SetEnabled(true);
    parent.GetSubModule().SetSubEmitter(4, &child);
    parent.Play();
    Frames(20, 1.0f / 30.0f);
    // The case under test exists only in this order of the manager's list, so the test makes sure
    // of it before it looks at the births.
    ASSERT_LT(child.m_ManagerIndex, parent.m_ManagerIndex);
    ASSERT_GT(child.GetParticleCount(), 1u);
    int onCorner = 0;
    for (size_t i = 0; i < child.GetParticleCount(); ++i)
    {
        const Vector3f p = child.GetParticles().position[i];
        // Measures the distance from the z axis: 1 for the corners (1, 0, 0) and (0, 1, 0). The
        // corner at the origin gives 0 and cannot be told from the parent's path, so it is not
        // counted.
        onCorner += std::fabs(std::sqrt(p.x * p.x + p.y * p.y) - 1.0f) < 0.05f ? 1 : 0;
    }
    EXPECT_GT(onCorner, 0) << "births placed on the mesh's corners away from the parent's path";
}
TEST_F(ShapeMeshTest, TheClosedFormBoxCoversTheMesh)
{
    MeshParts far = OneTriangle();
    for (Vector3f& p : far.positions)
        p += Vector3f(10, 0, 0);
    ParticleSystem& system = MeshSystem(MakeMesh(far), kPlaceOnTriangles);
    system.GetEmissionModule().GetRate().scalar = 30.0f;
    system.GetEmissionModule().GetRate().Rebuild();
    system.Play();
    Frames(10, 1.0f / 30.0f);
    // The box is checked only for a system that may be computed in closed form; otherwise the
    // bounds would come about in another way and prove nothing here.
    ASSERT_TRUE(system.CanUseProcedural());
    ASSERT_GT(system.GetParticleCount(), 0u);
    const ParticleSystemState& state = system.GetState();
    for (size_t i = 0; i < system.GetParticleCount(); ++i)
        EXPECT_LE(system.GetParticles().position[i].x, state.boundsMax.x) << i;
    // The moved triangle reaches from x = 10 to x = 11 while the emitter stands at 0, so a box
    // built around the emitter alone would fall short.
    EXPECT_GE(state.boundsMax.x, 11.0f) << "the mesh's box, not the emitter's point";
}
} // namespace
