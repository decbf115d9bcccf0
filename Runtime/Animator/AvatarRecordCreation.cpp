#include "Runtime/Animator/AvatarRecordCreation.h"

#include <new>

namespace halvane::animation
{
namespace
{
template <class T>
T* Construct(memory::Allocator& allocator)
{
    void* block = allocator.Allocate(sizeof(T), alignof(T));
    return block != nullptr ? new (block) T() : nullptr;
}

template <class T>
void Destruct(T* record, memory::Allocator& allocator)
{
    if (record != nullptr)
        record->~T();
    allocator.Deallocate(record);
}

template <class T>
void PointAt(OffsetPtr<T>& pointer, const T* target)
{
    pointer.Set(const_cast<T*>(target));
}

// For each node of `from`, the index of the node of `to` with the same id,
// -1 where `to` has none. False when the allocator ran dry.
bool MapNodesById(const Skeleton& from, const Skeleton* to, OffsetArray<int32_t>& map,
                  memory::Allocator& allocator)
{
    const uint32_t count = from.NodeCount();
    if (count == 0)
        return true;
    auto* indices = static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t) * count, alignof(int32_t)));
    if (indices == nullptr)
        return false;
    const uint32_t* ids = from.m_ID.data();
    for (uint32_t i = 0; i < count; ++i)
        indices[i] =
            to != nullptr && ids != nullptr && i < from.m_ID.size() ? FindNodeIndex(*to, ids[i]) : -1;
    map.m_Count = count;
    map.m_Data.Set(indices);
    return true;
}

void ReleaseMap(OffsetArray<int32_t>& map, memory::Allocator& allocator)
{
    allocator.Deallocate(map.m_Data.Get());
    map.m_Data.Set(nullptr);
    map.m_Count = 0;
}
} // namespace

AvatarConstant* CreateAvatarConstant(const Skeleton* avatarSkeleton, const SkeletonPose* avatarSkeletonPose,
                                     const SkeletonPose* defaultPose, const Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionNodeIndex, const xform& rootMotionNodeX,
                                     memory::Allocator& allocator)
{
    AvatarConstant* constant = Construct<AvatarConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    constant->m_RootMotionNodeX = rootMotionNodeX;
    PointAt(constant->m_AvatarSkeleton, avatarSkeleton);
    PointAt(constant->m_AvatarSkeletonPose, avatarSkeletonPose);
    PointAt(constant->m_DefaultPose, defaultPose);
    PointAt(constant->m_RootMotionSkeleton, rootMotionSkeleton);
    constant->m_RootMotionNodeIndex = rootMotionNodeIndex;
    if (rootMotionNodeIndex != -1 && rootMotionSkeleton != nullptr &&
        !MapNodesById(*rootMotionSkeleton, avatarSkeleton, constant->m_RootMotionToAvatarIndex, allocator))
    {
        DestroyAvatarConstant(constant, allocator);
        return nullptr;
    }
    return constant;
}

void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    ReleaseMap(constant->m_HumanToAvatarIndex, allocator);
    ReleaseMap(constant->m_AvatarToHumanIndex, allocator);
    ReleaseMap(constant->m_RootMotionToAvatarIndex, allocator);
    Destruct(constant, allocator);
}

AvatarInput* CreateAvatarInput(memory::Allocator& allocator)
{
    return Construct<AvatarInput>(allocator);
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    Destruct(input, allocator);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator)
{
    return Construct<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    Destruct(memory, allocator);
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant&, memory::Allocator& allocator)
{
    return Construct<AvatarWorkspace>(allocator);
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    Destruct(workspace, allocator);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool applyRootMotion,
                                 memory::Allocator& allocator)
{
    AvatarOutput* output = Construct<AvatarOutput>(allocator);
    if (output == nullptr || !(constant.HasRootMotionNode() || applyRootMotion))
        return output;
    output->m_MotionOutput = Construct<MotionOutput>(allocator);
    if (output->m_MotionOutput != nullptr)
        return output;
    DestroyAvatarOutput(output, allocator);
    return nullptr;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    Destruct(output->m_MotionOutput, allocator);
    Destruct(output->m_HumanPose, allocator);
    Destruct(output->m_BaseHumanPose, allocator);
    Destruct(output, allocator);
}
} // namespace halvane::animation
