#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Meshes/SharedMeshData.h"

#include <atomic>
#include <new>

namespace
{
// Read by the main thread when it schedules a job; the module sets it at
// start-up and clears it at clean-up, with no skin in flight.
std::atomic<AnimatorPoseJobFunction> g_PoseJobFunction{nullptr};
} // namespace

AnimatorPoseJob* AnimatorPoseJob::Allocate()
{
    void* block = AllocateWithLabel(sizeof(AnimatorPoseJob), 16, kMemTempJobAlloc, kAllocateOptionNone,
                                    __FILE__, __LINE__);
    return block != nullptr ? new (block) AnimatorPoseJob{} : nullptr;
}

void AnimatorPoseJob::Free(AnimatorPoseJob* job)
{
    if (job == nullptr)
        return;
    if (job->bindPoses != nullptr)
        job->bindPoses->Release();
    FreeWithLabel(job, kMemTempJobAlloc);
}

void SetAnimatorPoseJobFunction(AnimatorPoseJobFunction function)
{
    g_PoseJobFunction.store(function);
}

AnimatorPoseJobFunction GetAnimatorPoseJobFunction()
{
    return g_PoseJobFunction.load();
}
