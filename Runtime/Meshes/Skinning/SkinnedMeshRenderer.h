#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/SkinAnimatorBinding.h"

#include <cstdint>
#include <vector>

class GfxBuffer;
class GfxDevice;
class GPUSkinPoseBuffer;
class Matrix4x4f;
class Transform;
struct SkinMeshInfo;

// Draws a mesh deformed every frame by its bones and blend-shape weights.
// While visible, enabled and active it is in the list the frame's skin batch
// walks; a draw before the batch reached it skins it on demand. The skinned
// stream 0 goes to its own device vertex buffer, the other streams are the mesh's.
class SkinnedMeshRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(SkinnedMeshRenderer, Renderer, ClassID::SkinnedMeshRenderer, false)
    ORVEX_DECLARE_SERIALIZE(SkinnedMeshRenderer)
public:
    // Preparation flags.
    enum : uint32_t
    {
        kSkinLeaveVertexBuffer = 1,
        kSkinIntoCPUCopy = 2,
        kSkinAllowGPU = 8,
    };

    SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void Render(int32_t subMeshIndex, const BindingSlotSet& channels) override;
    int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t sourceData, int32_t callbackData,
                            int32_t tag) override;
    uint32_t GetMeshHandle() const override;

    Mesh* GetMesh() const { return m_Mesh.Dereference(); }
    void SetMesh(int32_t meshInstanceID);
    void SetBones(std::vector<PPtr<Transform>> bones) { m_Bones = std::move(bones); }
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetRootBone(int32_t transformInstanceID) { m_RootBone = PPtr<Transform>(transformInstanceID); }
    void SetQuality(int32_t bonesPerVertex) { m_Quality = bonesPerVertex; }
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }
    const AABB& GetRootBoneAABB() const { return m_AABB; }
    bool IsRootBoneAABBDirty() const { return m_DirtyAABB; }
    float GetBlendShapeWeight(int32_t index) const;
    void SetBlendShapeWeight(int32_t index, float weight);
    const std::vector<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }
    // 1, 2 or 4: m_Quality, else the quality level's value; any other count skins as 4.
    int32_t GetBonesPerVertex() const;
    bool NeedsSkin() const { return m_NeedsSkin; }
    GfxBuffer* GetSkinnedVertexBuffer() const { return m_SkinnedVertexBuffer; }
    // Made by the first skin allowed on the device; null before.
    GPUSkinPoseBuffer* GetSkinPoseBuffer() const { return m_SkinPoseBuffer; }
    // `m_RootBone` while it is alive, else the transform drawn with.
    Transform* GetActualRootBone() const;

    // Skinning (SkinnedMeshRendererSkin.cpp).
    // Waits for the renderer's queued skin first: the record's buffer may be
    // resized. With kSkinAllowGPU the record skins on the device when the
    // player allows it, the device can and the skin needs no blend shape.
    SkinMeshInfo* PrepareSkin(uint32_t flags);
    // A record skinned on the device goes to it now (queued there until the
    // batch's last, `lastGPUSkin`) and is released. Any other is queued as the
    // next asynchronous write (the device maps the vertex buffer):
    // `args[recordCount]`, advancing the count.
    void SubmitSkin(SkinMeshInfo& info, bool lastGPUSkin, GfxDevice& device, GfxDeviceAsyncCommand::Arg* args,
                    int32_t& recordCount);
    bool SkinSingle();
    void WaitForSkinFence();
    // Skins every renderer of the visible list on the job workers.
    static void UpdateAllSkinnedMeshes();
    // Bones of the list (identity for a missing one): false without any.
    // Without bone transforms, the bound animator's skeleton: false unless
    // one binds and `count` is the mesh's bone count.
    bool GetBoneWorldMatrices(Matrix4x4f* out, int32_t count) const;
    // The animator that draws this renderer when it has no bones, once bound.
    const SkinAnimatorBinding& GetAnimatorBinding() const { return m_AnimatorBinding; }

    // The number of renderers in the visible list (for its users' checks).
    static int32_t GetVisibleSkinnedRendererCount();

private:
    void UpdateCachedMesh();
    void OnMeshDeleted(MessageData&);
    void UpdateSkinnedListMembership(bool active);
    int32_t ActiveBlendShapeChannelCount() const;
    bool CalculateBoneBounds(const Matrix4x4f* matrices, int32_t count, MinMaxAABB& bounds) const;
    bool CalculateRootLocalBounds(MinMaxAABB& bounds) const;
    bool IsBoneDriven() const;
    bool CanSkinOnGPU(GfxDevice& device);
    // The record's bone matrices from the bones, or from the bound animator.
    bool FillSkinMatrices(SkinMeshInfo& info, const Mesh& mesh);
    void SubmitSkinOnGPU(SkinMeshInfo& info, bool lastGPUSkin, GfxDevice& device);

    uint32_t m_SkinAsyncFence = 0;
    PPtr<Mesh> m_Mesh;
    int32_t m_CachedMeshID = 0;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    int32_t m_BlendShapeCount = 0;
    std::vector<float> m_BlendShapeWeights;
    AABB m_AABB = AABB::zero;
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_NeedsSkin = false;
    bool m_InVisibleList = false;
    GfxBuffer* m_SkinnedVertexBuffer = nullptr;
    GPUSkinPoseBuffer* m_SkinPoseBuffer = nullptr;
    int32_t m_SkinnedBufferUsage = -1;
    size_t m_SkinnedBufferSize = 0;
    std::vector<uint8_t> m_CPUVertexCopy;
    // Made on first need, from const bone-matrix reads too.
    mutable SkinAnimatorBinding m_AnimatorBinding;
    SkinnedMeshRenderer* m_PreviousVisible = nullptr;
    SkinnedMeshRenderer* m_NextVisible = nullptr;
};

// Where a renderer with m_Quality 0 reads the current quality level's bones
// per vertex; the player installs it. Without one, 4.
using SkinQualityBlendWeightsSource = int32_t (*)();
void SetSkinQualityBlendWeightsSource(SkinQualityBlendWeightsSource source);

// Whether the player allows skinning on the device; the player installs it.
// Without one, never.
using SkinOnGPUSettingSource = bool (*)();
void SetSkinOnGPUSettingSource(SkinOnGPUSettingSource source);
