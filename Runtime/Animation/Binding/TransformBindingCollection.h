#pragma once

#include <cstdint>
#include <vector>

class Transform;

namespace halvane::animation
{
struct AvatarConstant;
}

// A transform under an animated root, named by the CRC-32 of its path below
// the root (0 for the root), and the avatar skeleton node of that path.
struct TransformBinding
{
    uint32_t pathHash = 0;
    Transform* transform = nullptr;
    int32_t node = -1;
};

enum class NodeLookup
{
    // By the avatar skeleton's node ids.
    kSkeleton,
    // By the avatar's table of path ids.
    kPathTable,
};

// The root, then every descendant, parents before their children and
// children in order.
std::vector<TransformBinding> CollectTransformBindings(Transform& root,
                                                       const halvane::animation::AvatarConstant* avatar,
                                                       NodeLookup lookup);

// The avatar skeleton's node whose path id is `pathHash` in the table of path
// ids, or -1.
int32_t FindNodeByPath(const halvane::animation::AvatarConstant* avatar, uint32_t pathHash);
