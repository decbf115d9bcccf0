#pragma once

// The pose a skin bound to an animator without transforms of its own draws
// with: the avatar skeleton as global matrices. Once the write-back of the
// frame filled the output's matrices they are the answer; before that, the
// skeleton's default pose placed where the animator stands, built for the
// caller and given back through the token.

namespace halvane::animation
{
struct AvatarConstant;
struct AvatarMemory;
struct AvatarOutput;
struct SkeletonMatrices;
} // namespace halvane::animation

// Null, with a null token, when the output keeps no matrices (an animator
// with its transform hierarchy, or a skeleton without nodes) or the
// temporary pose cannot be made.
const halvane::animation::SkeletonMatrices*
AcquireAnimatorSkinningPose(const halvane::animation::AvatarConstant& constant,
                            const halvane::animation::AvatarOutput& output,
                            const halvane::animation::AvatarMemory& memory,
                            halvane::animation::SkeletonMatrices*& token);
// A null token does nothing.
void ReleaseAnimatorSkinningPose(halvane::animation::SkeletonMatrices* token);
