/*
 * Checks the way from a render mesh to a kit collision mesh: equal vertices are welded, the data
 * is extracted, then cooked into a shape or into bytes that load back into one. Welding and the
 * memory stream are also checked alone. Input that cannot be used gives false or a null shape, and
 * for a bad vertex or topology the start of the logged message is compared.
 */
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsMemoryStream.h"
#include "Runtime/Physics/PhysicsMeshShape.h"
#include "Runtime/Physics/PhysicsModuleInterface.h"
#include "Runtime/Physics/WeldVertices.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"

#include "platform/physicskit/KitMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
class CookingTest : public PhysicsTest
{
protected:
    void RegisterExtraClasses() override
    {
        PhysicsTest::RegisterExtraClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
    }

    // A unit quad of two triangles whose second copy of each shared corner
    // is a separate vertex.
    Mesh& MakeQuadWithDuplicates()
    {
        Mesh& mesh = Produce<Mesh>();
        // Vertices 3 and 4 repeat 0 and 2, so six vertices weld to four.
        const Vector3f positions[6] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh.SetVertices(positions, 6);
        const uint16_t triangles[6] = {0, 1, 2, 3, 4, 5};
        mesh.SetIndices(triangles, 6, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        return mesh;
    }
};

TEST(WeldVertices, EqualPositionsMergeKeepingFirstOccurrencesInOrder)
{
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}};
    // Positions 0, 1 and 3 are first occurrences and become 0, 1 and 2; remap gives the new index
    // for each old one, and the indices are sent through it, so 4 becomes 1 and 3 becomes 2.
    std::vector<uint16_t> indices = {0, 1, 2, 3, 4, 2};
    std::vector<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions, (std::vector<Vector3f>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 0, 2, 1, 0}));
    EXPECT_EQ(remap, (std::vector<uint16_t>{0, 1, 0, 2, 1}));

    // 0 and -0 compare equal as floats but differ in the sign bit, so they stay apart, and false
    // says that nothing merged.
    std::vector<Vector3f> distinct = {{0, 0, 0}, {-0.0f, 0, 0}};
    std::vector<uint16_t> untouched = {0, 1};
    EXPECT_FALSE(WeldVertices(distinct, untouched, remap)) << "only exactly equal bits merge";
    EXPECT_EQ(distinct.size(), 2u);
}

TEST(PhysicsMemoryStream, GrowsBySmallStepsOrTwiceALargeWriteAndReadsBackWhatWasWritten)
{
    PhysicsMemoryStream stream(nullptr, 0);
    std::vector<uint8_t> bytes(5000, 7);
    // A write of 5000 into the empty stream reserves twice its size, which leaves room for the 10
    // bytes after it. Reading starts at the first byte in spite of the writes and stops at the
    // 5010 there are.
    EXPECT_EQ(stream.Write(bytes.data(), 5000), 5000u);
    EXPECT_EQ(stream.GetCapacity(), 10000u);
    EXPECT_EQ(stream.Write(bytes.data(), 10), 10u);
    EXPECT_EQ(stream.GetCapacity(), 10000u);
    std::vector<uint8_t> read(6000);
    EXPECT_EQ(stream.Read(read.data(), 6000), 5010u);

    const uint8_t given[3] = {1, 2, 3};
    PhysicsMemoryStream view(given, 3);
    uint8_t out[4] = {};
    EXPECT_EQ(view.Read(out, 4), 3u);
    EXPECT_EQ(out[2], 3);
}

TEST_F(CookingTest, DuplicateVerticesWeldBeforeCooking)
{
    CollisionMeshData data;
    ASSERT_TRUE(ExtractCollisionData(MakeQuadWithDuplicates(), data));
    EXPECT_EQ(data.vertices.size(), 4u);
    // Old indices 3, 4 and 5 become 0, 2 and 3.
    EXPECT_EQ(data.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    PhysicsMeshShape* shape = CookKitMesh(MakeQuadWithDuplicates(), false, Matrix4x4f(), 0);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->triangles, nullptr);
    EXPECT_EQ(shape->triangles->GetVertexCount(), 4u);
    // The caller owns the cooked shape and must release it.
    ReleasePhysicsMeshShape(shape);
}

TEST_F(CookingTest, ANonFiniteVertexIsWarnedAboutAndGivesNoCollisionData)
{
    Mesh& mesh = MakeQuadWithDuplicates();
    const Vector3f positions[6] = {{0, 0, 0}, {1, 0, 0}, {1, NAN, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.SetVertices(positions, 6);
    LogCapture log;
    CollisionMeshData data;
    EXPECT_FALSE(ExtractCollisionData(mesh, data));
    EXPECT_EQ(CookKitMesh(mesh, true, Matrix4x4f(), 0), nullptr);
    // Both calls may log, so the first message is the one checked, and by its start: rfind with
    // position 0 returns 0 for a prefix match.
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].rfind("Collision mesh vertex at index 2 contains a non-finite value (1.000000, nan, "
                                "0.000000). This might cause a crash. ",
                                0),
              0u)
        << messages[0];
}

TEST_F(CookingTest, AnUnsupportedTopologyNamesItsSubMesh)
{
    Mesh& mesh = MakeQuadWithDuplicates();
    // The second submesh must exist before its indices are set. Submesh 0 still holds valid
    // triangles, yet one bad submesh makes the whole extraction fail.
    mesh.SetSubMeshCount(2, false);
    const uint16_t lines[2] = {0, 1};
    mesh.SetIndices(lines, 2, 1, kPrimitiveLines, kMeshIndicesAre16Bit);
    LogCapture log;
    CollisionMeshData data;
    EXPECT_FALSE(ExtractCollisionData(mesh, data));
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Failed to extract collision data: Submesh 1 uses unsupported primitive type "
                                "\"kPrimitiveLines\". Please use either \"TriangleStrip\" or \"Triangles\".",
                                0),
              0u)
        << messages[0];
}

TEST_F(CookingTest, TheModuleCooksMeshesSharedShapesAndRefusesForeignBytes)
{
    PhysicsModuleInterface module;
    Mesh& mesh = MakeQuadWithDuplicates();
    EXPECT_EQ(module.CookMeshShape(mesh, IPhysics::kConvexMeshShape), nullptr) << "a flat hull has no volume";
    Mesh& solid = MakeQuadWithDuplicates();
    // Lifting vertex 4 to z = 1 gives the points a volume; it no longer equals vertex 2, so five
    // points remain after welding.
    const Vector3f raised[6] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}};
    solid.SetVertices(raised, 6);
    PhysicsMeshShape* convex = module.CookMeshShape(solid, IPhysics::kConvexMeshShape);
    ASSERT_NE(convex, nullptr);
    EXPECT_NE(convex->convex, nullptr);
    module.ReleaseConvexMeshShape(convex);

    std::vector<uint8_t> bytes;
    CookToBytes(mesh, false, 3, bytes);
    ASSERT_FALSE(bytes.empty());
    // The bytes were cooked without the convex flag, so they are loaded as a triangle mesh.
    PhysicsMeshShape* loaded = module.CreateMeshFromCookedData(IPhysics::kTriangleMeshShape, bytes.data(), bytes.size());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->triangles->GetTriangleCount(), 2u);
    module.ReleaseTriangleMeshShape(loaded);

    // Cut short, the bytes no longer describe a mesh.
    EXPECT_EQ(module.CreateMeshFromCookedData(IPhysics::kTriangleMeshShape, bytes.data(), bytes.size() / 2), nullptr);
    const uint8_t noise[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(module.CreateMeshFromCookedData(IPhysics::kConvexMeshShape, noise, sizeof(noise)), nullptr);
}
} // namespace
