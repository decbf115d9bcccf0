#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/RecordingPhysics.h"

#include <gtest/gtest.h>

namespace
{
using MeshCollisionShapes = MeshFixture;
using Calls = std::vector<std::string>;

TEST_F(MeshCollisionShapes, AShapeIsCookedOnceAndAFailedCookIsTriedAgain)
{
    RecordingPhysics physics;
    Mesh* mesh = MakeRichMesh();
    physics.failCooking = true;
    EXPECT_EQ(mesh->GetCollisionTriangleShape(), nullptr);
    physics.failCooking = false;
    PhysicsMeshShape* triangles = mesh->GetCollisionTriangleShape();
    EXPECT_NE(triangles, nullptr);
    EXPECT_EQ(mesh->GetCollisionTriangleShape(), triangles);
    PhysicsMeshShape* convex = mesh->GetCollisionConvexShape();
    EXPECT_EQ(mesh->GetCollisionConvexShape(), convex);
    EXPECT_EQ(physics.calls, (Calls{"cook triangles", "cook triangles", "cook convex"}));

    DeleteObjectUnderLock(mesh);
    EXPECT_EQ(physics.calls.back(), "release convex 2");
    EXPECT_EQ(physics.calls[physics.calls.size() - 2], "release triangles 1");
}

TEST_F(MeshCollisionShapes, ChangedGeometryMakesOnlyCookedShapesOutOfDate)
{
    RecordingPhysics physics;
    Mesh* mesh = MakeRichMesh();
    const Vector3f moved[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    mesh->SetVertices(moved, 4);
    EXPECT_FALSE(mesh->GetCollisionCache().outOfDate) << "nothing cooked, nothing out of date";

    mesh->GetCollisionConvexShape();
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->SetNormals(normals, 4);
    EXPECT_FALSE(mesh->GetCollisionCache().outOfDate) << "normals do not shape collisions";
    const uint16_t triangle[3] = {0, 1, 2};
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    EXPECT_TRUE(mesh->GetCollisionCache().outOfDate);
    EXPECT_NE(mesh->GetCollisionCache().convex, nullptr) << "the shape stays until colliders cook again";
}

TEST_F(MeshCollisionShapes, LoadingCooksWhatTheUsageFlagsAskFor)
{
    const struct
    {
        int32_t usage;
        Calls cooked;
    } cases[] = {
        {0, {}},
        {kMeshUsageCookConvex, {"cook convex"}},
        {kMeshUsageCookTriangles, {"cook triangles"}},
        {kMeshUsageCookConvex | kMeshUsageCookTriangles, {"cook triangles", "cook convex"}},
    };
    for (const auto& c : cases)
    {
        RecordingPhysics physics;
        Mesh* mesh = MakeRichMesh();
        mesh->SetMeshUsageFlags(c.usage);
        mesh->AwakeFromLoad(kDidLoadFromDisk);
        mesh->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(physics.calls, c.cooked) << c.usage;
        DeleteObjectUnderLock(mesh);
    }
}

TEST_F(MeshCollisionShapes, WithoutAPhysicsModuleNothingIsCooked)
{
    Mesh* mesh = MakeRichMesh();
    mesh->SetMeshUsageFlags(kMeshUsageCookConvex | kMeshUsageCookTriangles);
    mesh->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(mesh->GetCollisionTriangleShape(), nullptr);
    EXPECT_EQ(mesh->GetCollisionConvexShape(), nullptr);
}
} // namespace
