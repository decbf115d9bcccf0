/*
 * Matches the transforms below an animated root to nodes of an avatar's skeleton and keeps the
 * matches in a record made with the caller's allocator. One entry point fills a per-node array and
 * a starting pose, the other a list of direct children of the root. Both register a destroy
 * callback that holds the set's address, so the set must stay in place until
 * DestroySkeletonBindingSet unregisters it.
 */
#include "Runtime/Animation/Binding/SkeletonBindingSet.h"

#include "Runtime/Animation/Binding/TransformBindingCollection.h"
#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

namespace
{
using halvane::animation::AvatarConstant;
using halvane::animation::Skeleton;
using halvane::memory::Allocator;

// Slots are nulled in place, so counts and node indices stay valid and readers of the arrays have
// to accept null. The scans do not stop at the first match, so a transform held in several slots
// is cleared from each, and one registration per transform is enough.
void ForgetDestroyed(void* userData, Object* sender, int32_t eventID)
{
    if (eventID != kWillDestroyEvent)
        return;
    SkeletonBindingSet& set = *static_cast<SkeletonBindingSet*>(userData);
    for (uint32_t i = 0; i < set.nodeCount; ++i)
        if (set.nodeTransforms[i] == sender)
            set.nodeTransforms[i] = nullptr;
    for (uint32_t i = 0; i < set.exposedCount; ++i)
        if (set.exposed[i].transform == sender)
            set.exposed[i].transform = nullptr;
}

void Watch(SkeletonBindingSet& set, Transform* transform)
{
    if (transform != nullptr && !Object::HasEvent(transform, ForgetDestroyed, &set))
        Object::AddEvent(transform, ForgetDestroyed, &set);
}

// The first human bone, every ancestor of it and every other human bone.
std::vector<bool> WantedNodes(const AvatarConstant& avatar, const Skeleton& skeleton)
{
    // Indices outside the skeleton are skipped and do not count as the first bone. In a chain
    // 0-1-2-3 with bones {-1, 2, 3}, -1 is ignored, 2 marks itself, 1 and 0, and 3 marks just
    // itself.
    std::vector<bool> wanted(skeleton.NodeCount(), false);
    const OffsetArray<int32_t>& bones = avatar.m_HumanToAvatarIndex;
    bool first = true;
    for (uint32_t i = 0; i < bones.size(); ++i)
    {
        const int32_t node = bones.data()[i];
        if (node < 0 || static_cast<uint32_t>(node) >= wanted.size())
            continue;
        wanted[node] = true;
        if (!first)
            continue;
        first = false;
        for (int32_t above = skeleton.ParentOf(node); above >= 0; above = skeleton.ParentOf(above))
            wanted[above] = true;
    }
    return wanted;
}

SkeletonBindingSet* NewSet(Transform& root, Allocator& allocator)
{
    SkeletonBindingSet* set = halvane::memory::ConstructRecord<SkeletonBindingSet>(allocator);
    if (set != nullptr)
        set->rootObjectInstanceID =
            root.GetGameObjectPtr() != nullptr ? root.GetGameObject().GetInstanceID() : 0;
    return set;
}

int32_t SkinningRootNode(Transform& transform, const Skeleton* skeleton, int32_t pathNode)
{
    const auto* renderer = transform.GetGameObject().QueryComponent<SkinnedMeshRenderer>();
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // A root bone hash of 0 counts as no root bone. In that case, and when the skeleton lacks the
    // bone, the node found by path is used.
    if (mesh == nullptr || mesh->GetRootBoneNameHash() == 0 || skeleton == nullptr)
        return pathNode;
    const int32_t node = halvane::animation::FindNodeIndex(*skeleton, mesh->GetRootBoneNameHash());
    return node >= 0 ? node : pathNode;
}
} // namespace

SkeletonBindingSet* BindSkeletonTransforms(Transform& root, const AvatarConstant* avatar,
                                           Allocator& allocator)
{
    SkeletonBindingSet* set = NewSet(root, allocator);
    if (set == nullptr)
        return nullptr;
    const Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr || skeleton->NodeCount() == 0)
        return set;
    const uint32_t nodeCount = skeleton->NodeCount();
    set->nodeTransforms = halvane::memory::ConstructElements<Transform*>(allocator, nodeCount);
    set->pose = halvane::animation::CreateSkeletonPose(*skeleton, allocator);
    if (set->nodeTransforms == nullptr || set->pose == nullptr)
    {
        DestroySkeletonBindingSet(set, allocator);
        return nullptr;
    }
    // Set only once both allocations have succeeded: on the failure path above the count is still
    // 0, so cleanup does not walk a null array.
    set->nodeCount = nodeCount;
    const std::vector<bool> wanted = WantedNodes(*avatar, *skeleton);
    for (const TransformBinding& binding : CollectTransformBindings(root, avatar, NodeLookup::kSkeleton))
    {
        // A negative node means no match and must be tested before it is used as an index. When
        // several transforms map to one node, the first keeps it.
        if (binding.node < 0 || !wanted[binding.node] || set->nodeTransforms[binding.node] != nullptr)
            continue;
        set->nodeTransforms[binding.node] = binding.transform;
        set->changeBits = 3;
    }
    xform* pose = set->pose->m_X.data();
    for (uint32_t node = 0; node < nodeCount; ++node)
    {
        Transform* transform = set->nodeTransforms[node];
        if (transform == nullptr)
            continue;
        // Only position and rotation are copied; the scale, and nodes without a transform, keep
        // what CreateSkeletonPose put there.
        const Vector3f& t = transform->GetLocalPosition();
        const Quaternionf& q = transform->GetLocalRotation();
        pose[node].t = {t.x, t.y, t.z, 0.0f};
        pose[node].q = {q.x, q.y, q.z, q.w};
        Watch(*set, transform);
    }
    return set;
}

SkeletonBindingSet* BindExposedRenderers(Transform& root, const AvatarConstant* avatar, Allocator& allocator)
{
    SkeletonBindingSet* set = NewSet(root, allocator);
    if (set == nullptr)
        return nullptr;
    const Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    std::vector<ExposedRenderer> exposed;
    for (const TransformBinding& binding : CollectTransformBindings(root, avatar, NodeLookup::kPathTable))
    {
        if (binding.transform->GetParent() != &root)
            continue;
        const int32_t skinningRoot = SkinningRootNode(*binding.transform, skeleton, binding.node);
        // A child with no node of its own is still kept if its mesh's root bone is found: path
        // node -1 and root bone node 5 give {transform, -1, 5}.
        if (skinningRoot != -1)
            exposed.push_back({binding.transform, binding.node, skinningRoot});
    }
    const auto count = static_cast<uint32_t>(exposed.size());
    set->exposed = halvane::memory::ConstructElements<ExposedRenderer>(allocator, count);
    // With no exposed children a null array is a valid result, not a failed allocation.
    if (count != 0 && set->exposed == nullptr)
    {
        DestroySkeletonBindingSet(set, allocator);
        return nullptr;
    }
    set->exposedCount = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        set->exposed[i] = exposed[i];
        Watch(*set, exposed[i].transform);
    }
    return set;
}

void DestroySkeletonBindingSet(SkeletonBindingSet* set, Allocator& allocator)
{
    if (set == nullptr)
        return;
    // Callbacks are removed before any memory is released, since a later destroy event would
    // otherwise write into the freed set. Slots already nulled by ForgetDestroyed are skipped. The
    // allocator must be the one the set was built with.
    for (uint32_t i = 0; i < set->nodeCount; ++i)
        if (set->nodeTransforms[i] != nullptr)
            Object::RemoveEvent(set->nodeTransforms[i], ForgetDestroyed, set);
    for (uint32_t i = 0; i < set->exposedCount; ++i)
        if (set->exposed[i].transform != nullptr)
            Object::RemoveEvent(set->exposed[i].transform, ForgetDestroyed, set);
    allocator.Deallocate(set->nodeTransforms);
    allocator.Deallocate(set->exposed);
    halvane::animation::DestroySkeletonPose(set->pose, allocator);
    // The record goes last because the calls above still read its pointers.
    halvane::memory::DestroyRecord(set, allocator);
}
