/*
 * Builds the small scene that the skinning tests share: a bar mesh whose skinned positions can be
 * worked out by hand, a renderer with two bone transforms, and helpers that read the result back.
 * A test makes the mesh first, may add blend shapes to it, and then passes it to the renderer,
 * which finds it by instance ID. The positions come from the test device's recording buffer, so a
 * skin still in flight must be waited for before they are read.
 */
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Meshes/MeshRendererFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

inline constexpr float kQuarterTurn = 1.5707963f;

// A bar of three vertices along x: (0, 0, 0) and (1, 0, 0) on bone 0 at the
// origin, (2, 0, 0) on bone 1 at x = 1; bone 1 can be turned about z.
class SkinnedRenderer : public MeshRendererFixture
{
protected:
    Mesh& MakeBar(std::vector<BoneInfluence> skin = DefaultSkin())
    {
        Mesh& mesh = Produce<Mesh>();
        mesh.SetSkin(std::vector<BoneInfluence>(3));
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        mesh.SetVertices(positions, 3);
        mesh.SetSubMeshCount(1, false);
        const uint16_t triangle[3] = {0, 1, 2};
        mesh.SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        Matrix4x4f secondBindPose;
        // Takes vertex 2 from x = 2 to x = 1 in the space of bone 1. With the bone straight at x =
        // 1 it lands on (2, 0, 0) again; with a quarter turn (1, 0, 0) becomes (0, 1, 0) and the
        // joint moves it to (1, 1, 0).
        secondBindPose.SetTranslate(Vector3f(-1, 0, 0));
        mesh.SetBindPoses({Matrix4x4f(), secondBindPose});
        mesh.SetSkin(std::move(skin));
        mesh.RecalculateBounds(false);
        return mesh;
    }
    static std::vector<BoneInfluence> DefaultSkin()
    {
        // Weights come first, then bone indices. Each vertex follows a single bone with weight 1,
        // so no blending enters the expected positions.
        return {BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}}, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}},
                BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}}};
    }
    // `count` channels of one frame each (full weight 100) moving vertex 2 up by 1.
    static void AddBlendShapes(Mesh& mesh, int count)
    {
        BlendShapeData shapes;
        for (int c = 0; c < count; ++c)
        {
            BlendShapeVertex moved;
            moved.vertex = Vector3f(0, 1, 0);
            moved.index = 2;
            shapes.vertices.push_back(moved);
            // Shape c covers the one entry at index c of the shared vertex list, so the vertex and
            // the shape must be pushed in step.
            shapes.shapes.push_back(MeshBlendShape{static_cast<uint32_t>(c), 1, false, false});
            MeshBlendShapeChannel channel;
            channel.name = ("shape" + std::to_string(c)).c_str();
            channel.frameIndex = c;
            channel.frameCount = 1;
            shapes.channels.push_back(channel);
            shapes.fullWeights.push_back(100.0f);
        }
        mesh.SetBlendShapeData(std::move(shapes));
    }

    SkinnedMeshRenderer& MakeRenderer(Mesh& mesh, bool turnSecondBone)
    {
        GameObject& root = MakeObject("Bar", Listener::kNone);
        Transform& first = MakeTransform("Bone0", &root.GetTransform(), Listener::kNone);
        Transform& second = MakeTransform("Bone1", &first, Listener::kNone);
        second.SetLocalPosition(Vector3f(1, 0, 0));
        if (turnSecondBone)
            second.SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), kQuarterTurn));
        // Produced here, so that the fixture destroys it with the others.
        auto& renderer = Produce<SkinnedMeshRenderer>();
        renderer.Reset();
        root.AddComponentInternal(&renderer);
        renderer.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // The order has to match the mesh's bind poses, because influence index 1 picks both the
        // second bone and the second bind pose.
        renderer.SetBones({PPtr<Transform>(&first), PPtr<Transform>(&second)});
        renderer.SetMesh(mesh.GetInstanceID());
        renderer.SetQuality(1);
        return renderer;
    }

    static BindingSlotSet Positions()
    {
        BindingSlotSet channels;
        channels.Bind(kShaderChannelVertex, 0);
        return channels;
    }

    // The skinned positions the renderer's own buffer holds.
    static std::vector<Vector3f> SkinnedPositions(const SkinnedMeshRenderer& renderer)
    {
        // The bytes are read as tightly packed positions, 36 bytes giving three of them, so this
        // suits only meshes without other vertex channels.
        const std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(renderer.GetSkinnedVertexBuffer())->bytes;
        std::vector<Vector3f> positions(bytes.size() / sizeof(Vector3f));
        memcpy(positions.data(), bytes.data(), positions.size() * sizeof(Vector3f));
        return positions;
    }
};

// The tolerance absorbs the rounding of kQuarterTurn and of the matrix products, which keep a
// turned vertex from landing on whole numbers.
inline void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
