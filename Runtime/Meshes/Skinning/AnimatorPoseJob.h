#pragma once

#include <cstdint>

class Matrix4x4f;
class Object;
class SharedMeshData;

// The request a skin without bone transforms hands to the animation module:
// turn the bound animator's evaluated skeleton into `boneCount` matrices.
// The skinning library allocates it and never reads it back; the function
// the animation module installs consumes it, fills the output and frees it.
struct AnimatorPoseJob
{
    enum OutputKind : uint8_t
    {
        // Relative to the skeleton node of the renderer's own transform,
        // rigidly (its scale is the renderer's), times each bind pose.
        kRootRelative = 0,
        // The skeleton's world matrices as they are.
        kWorld = 1,
    };

    Object* animator;
    const uint16_t* skeletonIndices; // per bone, its node in the animator's skeleton
    uint32_t rootSkeletonIndex;
    int32_t boneCount;
    const SharedMeshData* bindPoses; // a counted reference while set
    OutputKind outputKind;
    Matrix4x4f* output;

    // From the job temporary allocator; null when the memory cannot be had.
    static AnimatorPoseJob* Allocate();
    // Drops the bind poses' reference and frees the record.
    static void Free(AnimatorPoseJob* job);
};

// Runs one job (a JobFunc over an AnimatorPoseJob). The animation module
// installs it while it lives; without it no skin is driven by an animator.
using AnimatorPoseJobFunction = void (*)(void* job);
void SetAnimatorPoseJobFunction(AnimatorPoseJobFunction function);
AnimatorPoseJobFunction GetAnimatorPoseJobFunction();
