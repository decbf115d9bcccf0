#pragma once

// The animator side of the animation module's interface: what a skin asks
// of the animator it found, for any object that may or may not be one.

#include <cstdint>

class Object;
struct JobFence;

// Per bone name hash, its node in the animator's avatar skeleton. False when
// the object is no animator, the animator keeps its transforms or has no
// avatar, or a hash names no node (reported with the avatar's name).
bool MapBonesToAnimatorSkeleton(Object& animator, const uint32_t* boneNameHashes, int32_t count,
                                uint16_t* skeletonIndices);
// The animator's evaluation fence, or null for an object that is no animator.
JobFence* FindAnimatorEvaluationFence(Object& animator);
