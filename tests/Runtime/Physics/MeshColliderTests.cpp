/*
 * Checks which collision shape a MeshCollider gets from its mesh, its transform's scale and the
 * body it hangs on. MakeTetrahedron supplies a small closed mesh and AddMeshCollider takes a
 * collider through reset, attachment, set-up and awake, so the object's scale and Rigidbody must
 * be in place before it is called. The tests then look at the resulting kit geometry, at the
 * logged refusals, and at what happens when a mesh is destroyed or edited.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsMeshShape.h"
#include "Runtime/Physics/PhysicsModuleInterface.h"
#include "Runtime/Physics/PhysicsStep.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"

#include <gtest/gtest.h>

namespace
{
RenderingTime FixedStep()
{
    return RenderingTime{0.0, 0.02f, 50.0f};
}

class MeshColliderTest : public PhysicsTest
{
protected:
    void RegisterExtraClasses() override
    {
        PhysicsTest::RegisterExtraClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
    }
    void SetUp() override
    {
        PhysicsTest::SetUp();
        SetIPhysics(&m_Module);
    }
    void TearDown() override
    {
        // The base tears down while the module is still installed, since colliders left over from
        // the test are destroyed there; the pointer is cleared afterwards because m_Module dies
        // with the fixture.
        PhysicsTest::TearDown();
        SetIPhysics(nullptr);
    }

    // A closed tetrahedron.
    Mesh& MakeTetrahedron()
    {
        Mesh& mesh = Produce<Mesh>();
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        mesh.SetVertices(positions, 4);
        // Four faces wind consistently: each edge occurs twice, once in each direction, as 0-2 in
        // the first face and 2-0 in the third. That is what closes the surface.
        const uint16_t triangles[12] = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
        mesh.SetIndices(triangles, 12, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        return mesh;
    }

    MeshCollider& AddMeshCollider(GameObject& object, Mesh& mesh, bool convex = false)
    {
        MeshCollider& collider = Produce<MeshCollider>();
        collider.Reset();
        object.AddComponentInternal(&collider);
        // Convexity is set before the mesh, so the collider already knows which kind of shape it
        // needs when the mesh arrives.
        collider.SetConvex(convex);
        collider.SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        collider.AwakeFromLoad(kDidLoadFromDisk);
        return collider;
    }

    PhysicsModuleInterface m_Module;
};

TEST_F(MeshColliderTest, APlainScaleUsesTheMeshsSharedTrianglesScaledByTheGeometry)
{
    Mesh& mesh = MakeTetrahedron();
    GameObject& object = MakeObject("mesh", Listener::kNone);
    object.GetTransform().SetLocalScale(Vector3f(2.0f, 3.0f, 4.0f));
    MeshCollider& collider = AddMeshCollider(object, mesh);
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_TRUE(collider.UsesSharedMesh());
    const physicskit::TriangleMeshGeometry& geometry = collider.GetShape()->GetGeometry().Triangles();
    // Comparing pointers proves sharing: the geometry refers to the triangles in the mesh's own
    // cache, and the scale 2, 3, 4 is carried by the geometry instead of being baked into
    // vertices.
    EXPECT_EQ(geometry.mesh, mesh.GetCollisionCache().triangles->triangles);
    EXPECT_EQ(geometry.scale.x, 2.0f);
    EXPECT_EQ(geometry.scale.y, 3.0f);
    EXPECT_EQ(geometry.scale.z, 4.0f);
}

TEST_F(MeshColliderTest, AMirroringScaleCooksAPrivateCopyOfAReadableMeshOnly)
{
    Mesh& mesh = MakeTetrahedron();
    GameObject& object = MakeObject("mirrored", Listener::kNone);
    object.GetTransform().SetLocalScale(Vector3f(-1.0f, 1.0f, 1.0f));
    MeshCollider& collider = AddMeshCollider(object, mesh);
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_FALSE(collider.UsesSharedMesh());
    EXPECT_NE(collider.GetShape()->GetGeometry().Triangles().mesh, nullptr);
    // The mirroring is baked into the private copy's vertices, so the geometry's scale is 1 and
    // not -1; applying both would undo the mirroring.
    EXPECT_EQ(collider.GetShape()->GetGeometry().Triangles().scale.x, 1.0f);

    Mesh& locked = MakeTetrahedron();
    // Cooking a private copy needs the mesh's vertices, so a mesh that is not readable ends with a
    // logged message and no shape. With a plain scale the shared triangles would do.
    locked.SetIsReadable(false);
    GameObject& other = MakeObject("locked", Listener::kNone);
    other.GetTransform().SetLocalScale(Vector3f(-1.0f, 1.0f, 1.0f));
    LogCapture log;
    MeshCollider& refused = AddMeshCollider(other, locked);
    EXPECT_EQ(refused.GetShape(), nullptr);
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "This MeshCollider requires the mesh to be marked as readable in order to be usable with "
                           "the given transform.");
}

TEST_F(MeshColliderTest, AConcaveColliderIsNoTriggerAndOnAMovingBodyHasNoShapeWarnedOnceAtTheNextStep)
{
    Mesh& mesh = MakeTetrahedron();
    GameObject& object = MakeObject("concave", Listener::kNone);
    MeshCollider& collider = AddMeshCollider(object, mesh);
    {
        LogCapture log;
        collider.SetIsTrigger(true);
        EXPECT_FALSE(collider.GetIsTrigger());
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Triggers on concave MeshColliders are not supported"});
    }

    GameObject& moving = MakeObject("moving", Listener::kNone);
    // The body is added before the collider and is left non-kinematic, which is the combination
    // that a concave mesh does not support.
    AddComponent<Rigidbody>(moving);
    MeshCollider& onBody = AddMeshCollider(moving, mesh);
    EXPECT_EQ(onBody.GetShape(), nullptr);
    SetRenderingTimeSource(&FixedStep);
    // Capturing starts after the collider was added, so the single message comes from the steps.
    // Two steps are run to show that the second one does not repeat it.
    LogCapture log;
    FixedUpdatePhysics();
    FixedUpdatePhysics();
    SetRenderingTimeSource(nullptr);
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match at the start of the string alone, so this tests a prefix;
    // the rest of the message holds the object's path.
    EXPECT_EQ(messages[0].rfind("Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported", 0), 0u);
    EXPECT_NE(messages[0].find("Scene hierarchy path \"moving\""), std::string::npos) << messages[0];

    // Convex, it hangs on the body.
    onBody.SetConvex(true);
    ASSERT_NE(onBody.GetShape(), nullptr);
    EXPECT_EQ(onBody.GetShape()->GetGeometryType(), physicskit::kGeometryConvexMesh);
}

TEST_F(MeshColliderTest, OnlyTheMeshTheColliderIsBuiltFromTakesItsShapeAwayWhenDestroyed)
{
    Mesh& first = MakeTetrahedron();
    Mesh& second = MakeTetrahedron();
    GameObject& object = MakeObject("mesh", Listener::kNone);
    MeshCollider& collider = AddMeshCollider(object, first);
    ASSERT_NE(collider.GetShape(), nullptr);
    // Switching meshes has to end the collider's tie to the first one, or destroying the first
    // below would take away a shape built from the second.
    collider.SetMesh(PPtr<Mesh>(second.GetInstanceID()));
    ASSERT_NE(collider.GetShape(), nullptr);

    DestroyObjectWithChecks(&first);
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetShape()->GetGeometry().Triangles().mesh, second.GetCollisionCache().triangles->triangles);

    DestroyObjectWithChecks(&second);
    EXPECT_EQ(collider.GetShape(), nullptr);
}

TEST_F(MeshColliderTest, AMeshEditedAfterCookingIsRebuiltFromItsNewVertices)
{
    Mesh& mesh = MakeTetrahedron();
    GameObject& object = MakeObject("edited", Listener::kNone);
    MeshCollider& collider = AddMeshCollider(object, mesh);
    ASSERT_NE(collider.GetShape(), nullptr);

    const Vector3f larger[4] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    mesh.SetVertices(larger, 4);
    // Setting the same mesh again must not be skipped as unchanged, because its vertices were
    // replaced after the first cooking.
    collider.SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
    ASSERT_NE(collider.GetShape(), nullptr);
    Vector3f center, extents;
    collider.GetBounds(center, extents);
    // The new vertices span 0 to 10 on each axis, giving a half size and a centre of 5; a stale
    // cooked mesh would still give 0.5.
    EXPECT_NEAR(extents.x, 5.0f, 0.01f);
    EXPECT_NEAR(center.y, 5.0f, 0.01f);
}
} // namespace

