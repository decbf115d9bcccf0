/*
 * Tests what a mesh derives from its skin: a bounding box per bone, and influence data for four,
 * two or one bones per vertex. All tests but the last start from MakeSkinnedMesh, with three
 * vertices, two bones and, as a rule, the influences of SharedSkin. The results are cached in the
 * mesh, so the tests also change the skin or the positions and check that stale boxes and buffers
 * are dropped.
 */
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using MeshSkin = MeshDeviceFixture<RecordingGfxDevice>;

// Compared as a whole, so it must match the logged text exactly.
constexpr const char* kBadBonesMessage = "Bone influences index is not within the number of bones.";

// Three vertices at x = 0, 1, 2 (from MakeLineOfVertices: (0,0,0), (1,1,-1),
// (2,2,-2)); bone 0 rests at the origin, bone 1 ten units along x.
class SkinnedMesh : public MeshSkin
{
protected:
    Mesh* MakeSkinnedMesh(std::vector<BoneInfluence> skin)
    {
        Mesh* mesh = MakeLineOfVertices(3);
        Matrix4x4f shifted;
        shifted.SetTranslate(Vector3f(10, 0, 0));
        mesh->SetBindPoses({Matrix4x4f(), shifted});
        mesh->SetSkin(std::move(skin));
        return mesh;
    }

    // The weights of the third vertex add up to 0.8, not 1, which shows whether the two-bone form
    // scales them.
    static std::vector<BoneInfluence> SharedSkin()
    {
        return {
            BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}}, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
            BoneInfluence{{0.6f, 0.2f, 0, 0}, {1, 0, 0, 0}}, // bone 0 weighs in too
        };
    }

    // The cast relies on the fixture's device being a RecordingGfxDevice. The tests assert that a
    // buffer is not null before passing it here.
    static std::vector<uint8_t> BufferBytes(GfxBuffer* buffer)
    {
        return static_cast<RecordingGfxBuffer*>(buffer)->bytes;
    }
};

TEST_F(SkinnedMesh, EachBoneBoxHoldsItsWeightedVerticesInBoneSpace)
{
    Mesh* mesh = MakeSkinnedMesh(SharedSkin());
    const uint16_t triangle[3] = {0, 1, 2};
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
    std::vector<BoneInfluence> skin = SharedSkin();
    skin[2].weight[1] = 0.0f; // an unweighted influence does not count
    mesh->SetSkin(skin);
    std::vector<MinMaxAABB> bounds = mesh->GetCachedBonesBounds();
    ASSERT_EQ(bounds.size(), 2u);
    // Bone 0 holds vertices 0 and 1 as they stand. Bone 1 holds vertices 1 and 2 moved by its bind
    // pose, so x runs from 1 + 10 to 2 + 10.
    EXPECT_EQ(bounds[0], MinMaxAABB(Vector3f(0, 0, -1), Vector3f(1, 1, 0)));
    EXPECT_EQ(bounds[1], MinMaxAABB(Vector3f(11, 1, -2), Vector3f(12, 2, -1)));

    // A blend shape moving vertex 2 up by 5 widens bone 1's box, not bone 0's.
    BlendShapeData shapes;
    BlendShapeVertex up;
    up.vertex = Vector3f(0, 5, 0);
    up.index = 2;
    shapes.vertices.push_back(up);
    mesh->SetBlendShapeData(shapes);
    mesh->SetSkin(skin);
    bounds = mesh->GetCachedBonesBounds();
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[0], MinMaxAABB(Vector3f(0, 0, -1), Vector3f(1, 1, 0)));
    // The top of the box rises from 2 to 2 + 5 = 7, while the bottom stays at vertex 1.
    EXPECT_EQ(bounds[1], MinMaxAABB(Vector3f(11, 1, -2), Vector3f(12, 7, -1)));

    const Vector3f moved[3] = {{0, 0, 0}, {1, 1, -1}, {3, 2, -2}};
    mesh->SetVertices(moved, 3);
    // Vertex 2 now lies at x = 3, and 3 + 10 = 13.
    EXPECT_EQ(mesh->GetCachedBonesBounds()[1].m_Max.x, 13.0f) << "moved positions drop the cached boxes";
}

TEST_F(SkinnedMesh, ASkinNamingMissingBonesGivesNoBoxes)
{
    // With two bones the valid indices are 0 and 1, so 2 is the first one past the end.
    const int32_t badBones[] = {2, -1, 1000000};
    for (int32_t bad : badBones)
    {
        LogCapture log;
        std::vector<BoneInfluence> skin = SharedSkin();
        skin[1].boneIndex[3] = bad; // even with weight 0
        Mesh* mesh = MakeSkinnedMesh(skin);
        EXPECT_TRUE(mesh->GetCachedBonesBounds().empty()) << bad;
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{kBadBonesMessage}) << bad;
        EXPECT_EQ(mesh->GetSkin()[1].boneIndex[3], bad) << "the skin itself is left alone";
    }
}

TEST_F(SkinnedMesh, SkinBuffersHoldEachInfluenceFormAndFollowTheSkin)
{
    Mesh* mesh = MakeSkinnedMesh(SharedSkin());
    EXPECT_EQ(mesh->GetSkinInfluenceBuffer(4), nullptr) << "no indices uploaded";
    const uint16_t triangle[3] = {0, 1, 2};
    mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);

    const std::vector<BoneInfluence> skin = SharedSkin();
    std::vector<uint8_t> four(sizeof(BoneInfluence) * 3);
    memcpy(four.data(), skin.data(), four.size());
    GfxBuffer* fourBones = mesh->GetSkinInfluenceBuffer(4);
    ASSERT_NE(fourBones, nullptr);
    EXPECT_EQ(BufferBytes(fourBones), four);
    EXPECT_EQ(mesh->GetSkinInfluenceBuffer(4), fourBones) << "made once";

    GfxBuffer* twoBones = mesh->GetSkinInfluenceBuffer(2);
    ASSERT_NE(twoBones, nullptr);
    ASSERT_EQ(BufferBytes(twoBones).size(), sizeof(BoneInfluence2) * 3);
    BoneInfluence2 third;
    // BufferBytes returns a copy that lives until the end of this statement, so the bytes are
    // copied out here instead of keeping a pointer.
    memcpy(&third, BufferBytes(twoBones).data() + 2 * sizeof(BoneInfluence2), sizeof(third));
    // Scaled to add up to 1: 0.6 / 0.8 = 0.75 and 0.2 / 0.8 = 0.25.
    EXPECT_FLOAT_EQ(third.weight[0], 0.75f);
    EXPECT_FLOAT_EQ(third.weight[1], 0.25f);
    EXPECT_EQ(third.boneIndex[0], 1);

    GfxBuffer* oneBone = mesh->GetSkinInfluenceBuffer(1);
    ASSERT_NE(oneBone, nullptr);
    // One 32-bit bone index per vertex and no weight: 0, 0, 1. Vertex 1 is split evenly and keeps
    // its first bone.
    EXPECT_EQ(BufferBytes(oneBone), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(mesh->GetSkinInfluenceBuffer(3), nullptr);

    const int live = device.liveBuffers;
    std::vector<BoneInfluence> changed = skin;
    changed[0].boneIndex[0] = 1;
    mesh->SetSkin(changed);
    // The three are the four-, two- and one-bone buffers; the mesh's other buffers stay.
    EXPECT_EQ(device.liveBuffers, live - 3) << "a new skin drops the old buffers";
    GfxBuffer* again = mesh->GetSkinInfluenceBuffer(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(BufferBytes(again)[0], 1);

    DeleteObjectUnderLock(mesh);
    EXPECT_EQ(device.liveBuffers, 0);
}

TEST_F(SkinnedMesh, TwoBoneWeightsOfAnUnweightedVertexStayZero)
{
    std::vector<BoneInfluence> skin = SharedSkin();
    // The first two weights are zero and the rest is cut off in the two-bone form. Scaling by
    // their sum would divide by zero.
    skin[1] = BoneInfluence{{0, 0, 0.5f, 0.5f}, {0, 1, 0, 1}};
    Mesh* mesh = MakeSkinnedMesh(skin);
    const BoneInfluence2* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two[1].weight[0], 0.0f);
    EXPECT_EQ(two[1].weight[1], 0.0f);
    EXPECT_FLOAT_EQ(two[2].weight[0], 0.75f);
}

// Having no skin is an ordinary state: it gives a null buffer and an empty list of boxes.
TEST_F(SkinnedMesh, AMeshWithoutSkinHasNoSkinBuffer)
{
    Mesh* mesh = MakeRichMesh();
    EXPECT_EQ(mesh->GetSkinInfluenceBuffer(4), nullptr);
    EXPECT_TRUE(mesh->GetCachedBonesBounds().empty());
}
} // namespace
