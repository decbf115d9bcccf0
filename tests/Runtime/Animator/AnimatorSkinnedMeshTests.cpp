// A skinned mesh without bone transforms under an animator that keeps no
// transform hierarchy: the animation module hands the skin the animator's
// skeleton pose, frame by frame, and lets go when the animator's bindings go.

#include "Runtime/Animator/AnimationModuleInterface.h"
#include "Runtime/Animator/AnimatorPoseJobCallback.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Modules/IAnimation.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "tests/Runtime/Animator/AnimatorRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The generic avatar's node i has id 100 + i: node 0 is the animator's own
// object, node 1 the child "a" the clips move.
constexpr uint32_t kRootNode = 100;
constexpr uint32_t kChildNode = 101;

// The module as it answers skins, without the engine's module start-up.
class AnimatorModule final : public IAnimation
{
public:
    void RegisterAnimationBinding(int32_t, int32_t, IAnimationBinding*) override {}
    void UnregisterAnimationBinding(int32_t, IAnimationBinding*) override {}
    bool MapBonesToSkeleton(Object& animator, const uint32_t* hashes, int32_t count,
                            uint16_t* indices) override
    {
        return MapBonesToAnimatorSkeleton(animator, hashes, count, indices);
    }
    JobFence* GetEvaluationFence(Object& animator) override { return FindAnimatorEvaluationFence(animator); }
};

class AnimatorSkinnedMesh : public AnimatorFixture
{
protected:
    void RegisterExtraClasses() override
    {
        AnimatorFixture::RegisterExtraClasses();
        RegisterShaderClasses();
        RegisterMeshClasses();
    }
    void SetUp() override
    {
        AnimatorFixture::SetUp();
        CreateRendererScene();
        SetGfxDevice(&device);
        SetIAnimation(&module);
        SetAnimatorPoseJobFunction(&SkinningPoseCallback);
    }
    void TearDown() override
    {
        AnimatorFixture::TearDown();
        // After the renderers and animators: they may still hold fences of its jobs.
        DestroyJobSystem();
        SetSkinOnGPUSettingSource(nullptr);
        SetAnimatorPoseJobFunction(nullptr);
        SetIAnimation(nullptr);
        DestroyRendererScene();
        SetGfxDevice(nullptr);
    }

    // A bar of three vertices along x: (0, 0, 0) and (1, 0, 0) on bone 0,
    // (2, 0, 0) on bone 1, whose joint is at x = 1.
    Mesh& MakeBar(std::vector<uint32_t> boneNames)
    {
        Mesh& mesh = Produce<Mesh>();
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        mesh.SetVertices(positions, 3);
        mesh.SetSubMeshCount(1, false);
        const uint16_t triangle[3] = {0, 1, 2};
        mesh.SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        Matrix4x4f secondBindPose;
        secondBindPose.SetTranslate(Vector3f(-1, 0, 0));
        mesh.SetBindPoses({Matrix4x4f(), secondBindPose});
        mesh.SetSkin({BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}}, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}},
                      BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}}});
        mesh.SetBoneNameHashes(std::move(boneNames), 0);
        mesh.RecalculateBounds(false);
        return mesh;
    }

    SkinnedMeshRenderer& AddRenderer(GameObject& gameObject, Mesh& mesh)
    {
        auto& renderer = Produce<SkinnedMeshRenderer>();
        renderer.Reset();
        gameObject.AddComponentInternal(&renderer);
        renderer.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        renderer.SetMesh(mesh.GetInstanceID());
        renderer.SetQuality(1);
        return renderer;
    }

    // A root with child "a" held at x = 4 in state A and x = 6 in state B.
    Scene MakeSkinScene()
    {
        Scene scene;
        scene.root = &MakeObject("root", Listener::kNone);
        scene.a = &MakeTransform("a", &scene.root->GetTransform(), Listener::kNone);
        AnimationClip& first = HoldAtX(4.0f);
        AnimationClip& second = HoldAtX(6.0f);
        scene.controller = &Produce<HeldController>();
        scene.controller->Compile(TwoStateController(), {&first, &second});
        return scene;
    }

    HeldAvatar& MakeAvatar(const std::vector<const char*>& children)
    {
        HeldAvatar& avatar = Produce<HeldAvatar>();
        avatar.MakeGeneric(children, std::vector<xform>(children.size() + 1));
        return avatar;
    }

    Animator& AddOptimizedAnimator(Scene& scene, HeldAvatar& avatar)
    {
        return AddAnimator(*scene.root, scene.controller,
                           [&](Animator& a)
                           {
                               a.SetAvatarReference(PPtr<Avatar>(&avatar));
                               a.Settings().m_HasTransformHierarchy = false;
                           });
    }

    // Skins on the CPU as a draw would and reads the positions back.
    static std::vector<Vector3f> Skin(SkinnedMeshRenderer& renderer)
    {
        if (!renderer.SkinSingle())
            return {};
        renderer.WaitForSkinFence();
        const std::vector<uint8_t>& bytes =
            static_cast<RecordingGfxBuffer*>(renderer.GetSkinnedVertexBuffer())->bytes;
        std::vector<Vector3f> positions(bytes.size() / sizeof(Vector3f));
        memcpy(positions.data(), bytes.data(), positions.size() * sizeof(Vector3f));
        return positions;
    }

    static void ExpectBarAt(const std::vector<Vector3f>& skinned, float secondBoneX)
    {
        ASSERT_EQ(skinned.size(), 3u);
        EXPECT_NEAR(skinned[0].x, 0.0f, 1e-4f);
        EXPECT_NEAR(skinned[1].x, 1.0f, 1e-4f);
        EXPECT_NEAR(skinned[2].x, secondBoneX + 1.0f, 1e-4f);
        for (const Vector3f& position : skinned)
            EXPECT_NEAR(position.y, 0.0f, 1e-4f)
                << "relative to the animator's object, which stands at y = 2";
    }

    // Unbound, the renderer draws the mesh as it is.
    static void ExpectDrawnAsTheMesh(SkinnedMeshRenderer& renderer)
    {
        SkinMeshInfo* info = renderer.PrepareSkin(0);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->boneCount, 0);
        SkinMeshInfo::Release(info);
        EXPECT_EQ(renderer.GetAnimatorBinding().GetAnimator(), nullptr);
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    AnimatorModule module;
};

TEST_F(AnimatorSkinnedMesh, TheSkinFollowsTheAnimatorsPoseFrameByFrame)
{
    Scene scene = MakeSkinScene();
    scene.root->GetTransform().SetPosition(Vector3f(0.0f, 2.0f, 0.0f));
    Animator& animator = AddOptimizedAnimator(scene, MakeAvatar({"a"}));
    SkinnedMeshRenderer& renderer = AddRenderer(*scene.root, MakeBar({kRootNode, kChildNode}));

    RunFrame();
    ExpectBarAt(Skin(renderer), 4.0f);
    EXPECT_EQ(renderer.GetAnimatorBinding().GetAnimator(), &animator);

    // The skin waits on and replaces the animator's own fence, not a copy.
    EXPECT_EQ(module.GetEvaluationFence(animator), &animator.GetEvaluationFence());
    ASSERT_EQ(animator.GetControllerPlayable()->SetTrigger(kGoTrigger),
              AnimatorControllerPlayable::kParameterDone);
    for (int i = 0; i < 6; ++i)
        RunFrame();
    ExpectBarAt(Skin(renderer), 6.0f);
}

bool AllowGPUSkinning()
{
    return true;
}

// Skinned on the device, the bar gets the same pose as bone matrices.
TEST_F(AnimatorSkinnedMesh, ADeviceSkinIsHandedTheAnimatorsPose)
{
    JobSystem::Create("skins", "worker", 0); // jobs run when waited for
    SetSkinOnGPUSettingSource(&AllowGPUSkinning);
    caps->hasTransformFeedback = true;
    Scene scene = MakeSkinScene();
    AddOptimizedAnimator(scene, MakeAvatar({"a"}));
    SkinnedMeshRenderer& renderer = AddRenderer(*scene.root, MakeBar({kRootNode, kChildNode}));
    RunFrame();
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();

    ASSERT_EQ(device.gpuSkins.size(), 1u);
    const std::vector<float>& pose = static_cast<RecordingSkinPose*>(device.gpuSkins[0].pose)->matrices;
    ASSERT_EQ(pose.size(), 32u);
    // Column-major translations: bone 0 at the animator's own node, bone 1
    // at "a" (x = 4) less its bind pose's 1.
    EXPECT_NEAR(pose[12], 0.0f, 1e-4f);
    EXPECT_NEAR(pose[16 + 12], 3.0f, 1e-4f);
}

// The avatar changes under a bound skin: the animator's cleared bindings
// unbind it, and the next draw binds against the new skeleton, which may
// lack its bones. Kept bound, it would read the old node indices past the
// new, smaller pose.
TEST_F(AnimatorSkinnedMesh, AnAvatarChangeRebindsTheSkinAgainstTheNewSkeleton)
{
    LogCapture log;
    Scene scene = MakeSkinScene();
    Animator& animator = AddOptimizedAnimator(scene, MakeAvatar({"a"}));
    SkinnedMeshRenderer& renderer = AddRenderer(*scene.root, MakeBar({kRootNode, kChildNode}));
    RunFrame();
    ExpectBarAt(Skin(renderer), 4.0f);

    animator.SetAvatarReference(PPtr<Avatar>(&MakeAvatar({})));
    animator.Rebind();
    EXPECT_FALSE(renderer.GetAnimatorBinding().IsBound());
    RunFrame();
    ExpectDrawnAsTheMesh(renderer);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries[0].message.find("The input bones do not match the skeleton of the Avatar"),
              std::string::npos);
}

TEST_F(AnimatorSkinnedMesh, WithoutAFittingAnimatorTheSkinIsDrawnAsTheMesh)
{
    const struct
    {
        const char* name;
        bool animator;
        bool keepsHierarchy;
        std::vector<uint32_t> bones;
        const char* error;
    } cases[] = {
        {"no animator", false, false, {kRootNode, kChildNode}, nullptr},
        {"animator keeps its transforms", true, true, {kRootNode, kChildNode}, nullptr},
        {"names and bind poses differ", true, false, {kRootNode}, "Bones do not match bindpose."},
        {"a bone the skeleton lacks", true, false, {kRootNode, 999}, "The input bones do not match"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Scene scene = MakeSkinScene();
        if (c.animator)
            AddAnimator(*scene.root, scene.controller,
                        [&](Animator& a)
                        {
                            a.SetAvatarReference(PPtr<Avatar>(&MakeAvatar({"a"})));
                            a.Settings().m_HasTransformHierarchy = c.keepsHierarchy;
                        });
        SkinnedMeshRenderer& renderer = AddRenderer(*scene.root, MakeBar(c.bones));
        RunFrame();
        ExpectDrawnAsTheMesh(renderer);
        const std::vector<LogCapture::Entry> entries = log.Take();
        if (c.error == nullptr)
        {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_FALSE(entries.empty());
        EXPECT_NE(entries[0].message.find(c.error), std::string::npos) << entries[0].message;
    }
}
} // namespace
