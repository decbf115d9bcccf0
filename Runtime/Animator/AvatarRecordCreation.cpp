/*
 * Builds and frees the records an animator evaluates its avatar with: constant, input, memory,
 * workspace and output. The constant comes first, since the workspace and output creators read
 * from it which poses, matrices and motion records are needed. It only borrows the skeletons,
 * poses and human it points at, but owns its node index maps. A creator that fails halfway passes
 * the partial record to the matching destroy function, so each record must be released through the
 * allocator that made it.
 */
#include "Runtime/Animator/AvatarRecordCreation.h"

#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/SkeletonIndexArrays.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/Serialize/FieldRenameTable.h"

#include <algorithm>
#include <vector>

namespace halvane::animation
{
namespace
{
using memory::ConstructRecord;
using memory::DestroyRecord;

// The cast is there because the record's pointer is to non-const data. The target is borrowed: it
// must outlive the record, and DestroyAvatarConstant does not free it.
template <class T>
void PointAt(OffsetPtr<T>& pointer, const T* target)
{
    pointer.Set(const_cast<T*>(target));
}

// `indices` as an array of the record tree. False when the allocator ran dry.
bool StoreMap(const std::vector<int32_t>& indices, OffsetArray<int32_t>& map, memory::Allocator& allocator)
{
    // Having nothing to store counts as success, and the map is left as it was, so false can only
    // mean a failed allocation.
    if (indices.empty())
        return true;
    auto* stored =
        static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t) * indices.size(), alignof(int32_t)));
    if (stored == nullptr)
        return false;
    std::copy(indices.begin(), indices.end(), stored);
    // Count and data are set only once the copy is in place, so a failed allocation never leaves a
    // count without data behind it.
    map.m_Count = uint32_t(indices.size());
    map.m_Data.Set(stored);
    return true;
}

// For each node of `from`, the index of the node of `to` with the same id,
// -1 where `to` has none.
std::vector<int32_t> MapNodesById(const Skeleton& from, const Skeleton* to)
{
    // Without a target skeleton the map still has one entry per node, all -1, so it can be indexed
    // by any node of `from`.
    if (to == nullptr)
        return std::vector<int32_t>(from.NodeCount(), -1);
    std::vector<int32_t> indices = BuildNodeIndexArray(from.m_ID, *to);
    // A skeleton with fewer ids than nodes leaves the rest unmapped.
    indices.resize(from.NodeCount(), -1);
    return indices;
}

// Stores both directions. If the human's nodes have ids 7 and 9 and the avatar's have 5, 7 and 9,
// human to avatar is {1, 2}. Without an avatar skeleton the first map is all -1 and the second is
// empty. When the first cannot be stored the second is not tried, and the caller frees what there
// is.
bool MapHuman(const Skeleton& humanSkeleton, const Skeleton* avatarSkeleton, AvatarConstant& constant,
              memory::Allocator& allocator)
{
    const std::vector<int32_t> humanToAvatar = MapNodesById(humanSkeleton, avatarSkeleton);
    std::vector<int32_t> avatarToHuman;
    if (avatarSkeleton != nullptr)
        BuildReverseIndexArray(avatarToHuman, humanToAvatar.data(), uint32_t(humanToAvatar.size()),
                               *avatarSkeleton);
    return StoreMap(humanToAvatar, constant.m_HumanToAvatarIndex, allocator) &&
           StoreMap(avatarToHuman, constant.m_AvatarToHumanIndex, allocator);
}

// The skeleton when it is there and has nodes to pose.
const Skeleton* PosedSkeleton(const Skeleton* skeleton)
{
    return skeleton != nullptr && skeleton->NodeCount() != 0 ? skeleton : nullptr;
}

// Pointer and count are reset after the release, so the map reads as empty and no longer refers to
// freed memory.
void ReleaseMap(OffsetArray<int32_t>& map, memory::Allocator& allocator)
{
    allocator.Deallocate(map.m_Data.Get());
    map.m_Data.Set(nullptr);
    map.m_Count = 0;
}
} // namespace

AvatarConstant* CreateAvatarConstant(const Skeleton* avatarSkeleton, const SkeletonPose* avatarSkeletonPose,
                                     const SkeletonPose* defaultPose, const human::HumanConstant* human,
                                     const Skeleton* rootMotionSkeleton, int32_t rootMotionNodeIndex,
                                     const xform& rootMotionNodeX, memory::Allocator& allocator)
{
    AvatarConstant* constant = ConstructRecord<AvatarConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    constant->m_RootMotionNodeX = rootMotionNodeX;
    PointAt(constant->m_AvatarSkeleton, avatarSkeleton);
    PointAt(constant->m_AvatarSkeletonPose, avatarSkeletonPose);
    PointAt(constant->m_DefaultPose, defaultPose);
    PointAt(constant->m_Human, human);
    PointAt(constant->m_RootMotionSkeleton, rootMotionSkeleton);
    constant->m_RootMotionNodeIndex = rootMotionNodeIndex;
    const Skeleton* humanSkeleton = human != nullptr ? human->m_HumanSkeleton.Get() : nullptr;
    bool mapped = true;
    // The choice hangs on the human, not on its skeleton: a human without a skeleton gets no maps
    // at all and does not fall back to the root-motion map. That one is made only without a human,
    // for a node index other than -1 and a root-motion skeleton that is there.
    if (human != nullptr)
        mapped = humanSkeleton == nullptr || MapHuman(*humanSkeleton, avatarSkeleton, *constant, allocator);
    else if (rootMotionNodeIndex != -1 && rootMotionSkeleton != nullptr)
        mapped = StoreMap(MapNodesById(*rootMotionSkeleton, avatarSkeleton),
                          constant->m_RootMotionToAvatarIndex, allocator);
    if (!mapped)
    {
        // One map may already be stored when the next fails, so the constant goes through the full
        // destroy function and not just DestroyRecord.
        DestroyAvatarConstant(constant, allocator);
        return nullptr;
    }
    return constant;
}

void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The maps are the only allocations the constant owns, and they must go before the record that
    // holds their pointers.
    ReleaseMap(constant->m_HumanToAvatarIndex, allocator);
    ReleaseMap(constant->m_AvatarToHumanIndex, allocator);
    ReleaseMap(constant->m_RootMotionToAvatarIndex, allocator);
    DestroyRecord(constant, allocator);
}

AvatarInput* CreateAvatarInput(memory::Allocator& allocator)
{
    return ConstructRecord<AvatarInput>(allocator);
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    DestroyRecord(input, allocator);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator)
{
    return ConstructRecord<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    DestroyRecord(memory, allocator);
}

// The poses are made only if the human skeleton has nodes and the constant has an avatar skeleton;
// otherwise the bare workspace is a valid result. Null therefore means only that an allocation
// failed.
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = ConstructRecord<AvatarWorkspace>(allocator);
    const human::HumanConstant* human = constant.m_Human.Get();
    const Skeleton* humanSkeleton = human != nullptr ? PosedSkeleton(human->m_HumanSkeleton.Get()) : nullptr;
    if (workspace == nullptr || humanSkeleton == nullptr || constant.m_AvatarSkeleton.IsNull())
        return workspace;
    // Each pose is made only if the one before it succeeded. After a failure on the second, the
    // third field still has the value it was constructed with, and DestroyAvatarWorkspace is
    // handed that field too.
    if ((workspace->m_HumanPoseA = CreateSkeletonPose(*humanSkeleton, allocator)) != nullptr &&
        (workspace->m_HumanPoseB = CreateSkeletonPose(*humanSkeleton, allocator)) != nullptr &&
        (workspace->m_HumanPoseC = CreateSkeletonPose(*humanSkeleton, allocator)) != nullptr)
        return workspace;
    DestroyAvatarWorkspace(workspace, allocator);
    return nullptr;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroySkeletonPose(workspace->m_HumanPoseC, allocator);
    DestroySkeletonPose(workspace->m_HumanPoseB, allocator);
    DestroySkeletonPose(workspace->m_HumanPoseA, allocator);
    DestroyRecord(workspace, allocator);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool writesTransformHierarchy,
                                 bool applyRootMotion, memory::Allocator& allocator)
{
    AvatarOutput* output = ConstructRecord<AvatarOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    // Only the human pointer counts here, not its skeleton's nodes. A human with an empty skeleton
    // gets its human poses in the output though its workspace has none.
    const bool isHuman = !constant.m_Human.IsNull();
    const Skeleton* avatarSkeleton = PosedSkeleton(constant.m_AvatarSkeleton.Get());
    bool complete = true;
    // A hierarchy written back takes the human's retargeted pose; without
    // one the avatar's matrices are what skinning reads.
    if (writesTransformHierarchy && isHuman && avatarSkeleton != nullptr)
        complete = (output->m_OutputSkeletonPose = CreateSkeletonPose(*avatarSkeleton, allocator)) != nullptr;
    else if (!writesTransformHierarchy && avatarSkeleton != nullptr)
        complete =
            (output->m_SkeletonMatrices = CreateSkeletonMatrices(*avatarSkeleton, allocator)) != nullptr;
    // Every step asks `complete` first, so the first failure skips all later allocations and leads
    // to the clean-up below. A non-human avatar that writes its hierarchy, has no root-motion node
    // and applies no root motion ends with none of these parts, which is still a complete output.
    if (complete && (isHuman || constant.HasRootMotionNode() || applyRootMotion))
        complete = (output->m_MotionOutput = ConstructRecord<MotionOutput>(allocator)) != nullptr;
    if (complete && isHuman)
        complete = (output->m_BaseHumanPose = ConstructRecord<HumanPose>(allocator)) != nullptr &&
                   (output->m_HumanPose = ConstructRecord<HumanPose>(allocator)) != nullptr;
    if (complete)
        return output;
    DestroyAvatarOutput(output, allocator);
    return nullptr;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // CreateAvatarOutput does not make the values and their mask, yet they are released here, so
    // whoever fills them in must take them from this same allocator.
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValuesMask, allocator);
    DestroySkeletonPose(output->m_OutputSkeletonPose, allocator);
    DestroySkeletonMatrices(output->m_SkeletonMatrices, allocator);
    DestroyRecord(output->m_MotionOutput, allocator);
    DestroyRecord(output->m_HumanPose, allocator);
    DestroyRecord(output->m_BaseHumanPose, allocator);
    DestroyRecord(output, allocator);
}

void RegisterAvatarConstantRenames()
{
    // The stored name comes first, the present field name second.
    RegisterFieldRenameConversion("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldRenameConversion("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}
} // namespace halvane::animation
