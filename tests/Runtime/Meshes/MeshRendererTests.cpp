/*
 * Follows a mesh from a filter or a direct assignment into its renderer, and from there into
 * recorded draws, bounds and render nodes. Draws are identified by the byte where their index
 * range starts, which tells the sub-meshes apart. Several cases delete a mesh in use, to check
 * that renderers let go of it while queued nodes keep its buffers alive.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderData.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "tests/Runtime/Meshes/MeshRendererFixture.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
class MeshRendererTest : public MeshRendererFixture
{
protected:
    // A mesh of three sub-meshes: triangles (0, 1, 2) near the origin, (1, 2, 3)
    // and (3, 4, 5) far along x.
    Mesh& MakeMesh()
    {
        Mesh& mesh = Produce<Mesh>();
        const Vector3f positions[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {11, 0, 0}, {10, 1, 0}};
        mesh.SetVertices(positions, 6);
        // The count has to be raised first, since SetIndices refuses a sub-mesh that does not
        // exist.
        mesh.SetSubMeshCount(3, false);
        // Each sub-mesh takes three 2-byte indices, so they start at bytes 0, 6 and 12.
        const uint16_t triangles[9] = {0, 1, 2, 1, 2, 3, 3, 4, 5};
        for (uint32_t subMesh = 0; subMesh < 3; ++subMesh)
            mesh.SetIndices(triangles + 3 * subMesh, 3, subMesh, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        return mesh;
    }

    MeshRenderer& AddRenderer(GameObject& gameObject)
    {
        return *static_cast<MeshRenderer*>(AddComponent(gameObject, ClassID::MeshRenderer));
    }
    MeshFilter& AddFilter(GameObject& gameObject)
    {
        return *static_cast<MeshFilter*>(AddComponent(gameObject, ClassID::MeshFilter));
    }

    // Where each recorded draw's index range starts.
    std::vector<int32_t> DrawnFirstIndexBytes() const
    {
        std::vector<int32_t> firstBytes;
        // The at(0) call throws on a draw without ranges, so such a draw fails the test instead of
        // being read out of bounds.
        for (const RecordedDraw& draw : device.draws)
            firstBytes.push_back(draw.ranges.at(0).firstIndexByte);
        return firstBytes;
    }
};

TEST_F(MeshRendererTest, ARendererAddedAfterItsFilterGetsTheMesh)
{
    Mesh& mesh = MakeMesh();
    GameObject& gameObject = MakeObject("Box", Listener::kNone);
    MeshFilter& filter = AddFilter(gameObject);
    // The filter gets its mesh before there is a renderer to notify, so the renderer has to pick
    // it up when it is added.
    filter.SetSharedMesh(mesh.GetInstanceID());
    MeshRenderer& renderer = AddRenderer(gameObject);
    EXPECT_EQ(renderer.GetMesh(), &mesh);

    filter.SetInstantiatedMesh(nullptr);
    EXPECT_EQ(renderer.GetMesh(), nullptr);
}

TEST_F(MeshRendererTest, MaterialsPastTheLastSubMeshDrawItAgain)
{
    Mesh& mesh = MakeMesh();
    mesh.SetSubMeshCount(2, false);
    GameObject& gameObject = MakeObject("Box", Listener::kNone);
    AddFilter(gameObject).SetSharedMesh(mesh.GetInstanceID());
    MeshRenderer& renderer = AddRenderer(gameObject);
    renderer.SetMaterialCount(3);
    BindingSlotSet channels;
    channels.Bind(kShaderChannelVertex, 0);
    // Three materials over two sub-meshes map to sub-meshes 0, 1 and 1, because the index stops at
    // the last one. The draws therefore start at bytes 0, 6 and 6.
    for (int32_t material = 0; material < renderer.GetMaterialCount(); ++material)
        renderer.Render(renderer.GetSubsetIndex(material), channels);
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(DrawnFirstIndexBytes(), (std::vector<int32_t>{0, 6, 6}));
}

TEST_F(MeshRendererTest, LocalBoundsFollowTheSubMeshesItDraws)
{
    GameObject& gameObject = MakeObject("Box", Listener::kNone);
    MeshRenderer& renderer = AddRenderer(gameObject);
    EXPECT_EQ(renderer.GetLocalAABB(), AABB::zero) << "no mesh";

    Mesh& mesh = MakeMesh();
    renderer.SetSharedMesh(mesh.GetInstanceID());
    EXPECT_EQ(renderer.GetLocalAABB(), mesh.GetLocalAABB());
    renderer.SetMaterialCount(2);
    renderer.SetMaterialSubsetIndex(0, 0);
    renderer.SetMaterialSubsetIndex(1, 2);
    // Sub-meshes 0 and 2 together span x from 0 to 11 and y from 0 to 1, hence centre 5.5 and 0.5.
    // The skipped sub-mesh 1 adds nothing outside that box.
    EXPECT_EQ(renderer.GetLocalAABB(), AABB(Vector3f(5.5f, 0.5f, 0), Vector3f(5.5f, 0.5f, 0)));

    renderer.SetSharedMesh(MakeMesh().GetInstanceID());
    EXPECT_TRUE(renderer.GetSubsetIndices().empty()) << "another mesh drops the static-batch sub-meshes";
}

TEST_F(MeshRendererTest, MeshChangesAndDestructionReachTheRenderer)
{
    Mesh& mesh = MakeMesh();
    GameObject& gameObject = MakeObject("Box", Listener::kNone);
    MeshRenderer& renderer = AddRenderer(gameObject);
    renderer.SetSharedMesh(mesh.GetInstanceID());
    const AABB before = renderer.GetWorldAABB();
    const Vector3f far[6] = {{100, 0, 0}, {101, 0, 0}, {100, 1, 0}, {100, 0, 1}, {101, 1, 1}, {100, 2, 0}};
    mesh.SetVertices(far, 6);
    // Needed because the count is still six: SetVertices alone keeps the old bounds when the count
    // does not change.
    mesh.RecalculateBounds(true);
    EXPECT_NE(renderer.GetWorldAABB(), before) << "\"OnDidModifyMeshBounds\" made the bounds dirty";

    DeleteObjectUnderLock(&mesh);
    EXPECT_EQ(renderer.GetMesh(), nullptr);
    BindingSlotSet channels;
    // Rendering after the mesh is gone must be harmless and record no draw.
    renderer.Render(0, channels);
    EXPECT_TRUE(device.draws.empty());
    Mesh& other = MakeMesh();
    renderer.SetSharedMesh(other.GetInstanceID());
    EXPECT_EQ(renderer.GetMesh(), &other);
}

TEST_F(MeshRendererTest, AFiltersOwnMeshIsMadeOnceAndSharedAfterwards)
{
    Mesh& mesh = MakeMesh();
    GameObject& gameObject = MakeObject("Box", Listener::kNone);
    MeshFilter& filter = AddFilter(gameObject);
    MeshRenderer& renderer = AddRenderer(gameObject);
    filter.SetSharedMesh(mesh.GetInstanceID());
    // The first call makes the copy and puts it in place of the shared mesh in both filter and
    // renderer. Later calls find that copy and return it again.
    Mesh* own = filter.GetInstantiatedMesh();
    ASSERT_NE(own, &mesh);
    EXPECT_EQ(filter.GetInstantiatedMesh(), own);
    EXPECT_EQ(filter.GetSharedMesh(), own);
    EXPECT_EQ(renderer.GetMesh(), own);
    EXPECT_EQ(own->GetVertexCount(), mesh.GetVertexCount());
    // The copy was made by the filter and not by Produce, so the test deletes it.
    DeleteObjectUnderLock(own);
}
} // namespace

namespace
{
TEST_F(MeshRendererTest, RenderNodesDrawTheirSubMeshesAndHoldTheMeshUntilCleared)
{
    Mesh& mesh = MakeMesh();
    mesh.SetSubMeshCount(2, false);
    GameObject& gameObject = MakeObject("Box", Listener::kNone);
    AddFilter(gameObject).SetSharedMesh(mesh.GetInstanceID());
    MeshRenderer& renderer = AddRenderer(gameObject);
    renderer.SetMaterialCount(3);

    RenderNodeQueue queue;
    MeshRenderer& empty = AddRenderer(MakeObject("Empty", Listener::kNone));
    EXPECT_EQ(empty.AddAsRenderNode(queue, -1, -1, 0), -1) << "no mesh, no node";
    const int32_t node = renderer.AddAsRenderNode(queue, -1, -1, 0);
    // Index 0 also shows that the empty renderer added nothing to the queue.
    ASSERT_EQ(node, 0);
    EXPECT_EQ(queue.GetNode(0).rendererType, kRendererMesh);
    EXPECT_EQ(queue.GetNode(0).meshHandle, mesh.GetInternalHandle());
    EXPECT_NE(queue.GetMaterial(0, 2).shared, nullptr) << "an empty slot draws with the default material";

    // Counted after the node was queued, so that a drop on deleting the mesh could only come from
    // buffers the node failed to hold.
    const int liveBuffers = device.liveBuffers;
    DeleteObjectUnderLock(&mesh);
    EXPECT_EQ(device.liveBuffers, liveBuffers) << "the node still holds the mesh's buffers";
    BindingSlotSet channels;
    channels.Bind(kShaderChannelVertex, 0);
    // These draws run after the mesh was deleted and use only what the node kept. The three slots
    // again resolve to sub-meshes 0, 1 and 1.
    for (int32_t slot = 0; slot < queue.GetNode(0).materialCount; ++slot)
        queue.GetNode(0).draw(queue, 0, channels, queue.GetSubMesh(0, slot));
    EXPECT_EQ(DrawnFirstIndexBytes(), (std::vector<int32_t>{0, 6, 6}));
    queue.Cleanup();
    // Clearing the queue gives up the last hold on the buffers, and only then does the live count
    // fall.
    EXPECT_LT(device.liveBuffers, liveBuffers);
}
} // namespace
