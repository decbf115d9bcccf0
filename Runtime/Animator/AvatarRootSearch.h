#pragma once

// Where in an animator's hierarchy its avatar's skeleton lies: the transform
// whose children (and, for an animator that keeps its transforms, their
// descendants by path) best match the skeleton's node name hashes.

#include <cstdint>
#include <span>

class Transform;

namespace halvane::animation
{
struct Skeleton;
}

enum class AvatarRootMatch
{
    // Children's names against any node's hash.
    kChildNames = 0,
    // The skeleton's tree against the transforms' paths below the candidate.
    kSkeletonPaths = 1,
};

// Candidates are `start` and its descendants in pre-order; the first with
// the highest score wins. Null when nothing matches. `nodeNameHashes` holds
// one CRC-32 per skeleton node.
Transform* FindAvatarRoot(const halvane::animation::Skeleton& skeleton,
                          std::span<const uint32_t> nodeNameHashes, Transform& start, AvatarRootMatch match);
