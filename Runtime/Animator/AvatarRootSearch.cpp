/*
 * Finds the transform below which a skeleton best fits, by scoring a start transform and its
 * descendants one after another. CollectPreOrder lists the candidates, and the match mode picks
 * one of two scores: child names against all node hashes, or the skeleton's tree against transform
 * paths. Both hash names with CRC-32 through PathHash, so the ids passed in must have been made
 * from the same strings. FindAvatarRoot keeps the best score and may stop before the list ends.
 */
#include "Runtime/Animator/AvatarRootSearch.h"

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstring>

using halvane::animation::Skeleton;

namespace
{
// The running CRC-32 of a transform path, names joined by '/'.
struct PathHash
{
    uint32_t state = Crc32Begin();
    bool empty = true;

    // Returns a new hash and leaves this one unchanged, so siblings can all extend the same parent
    // path. Appending "Hips" to an empty path and then "Spine" gives the hash of "Hips/Spine": the
    // separator is left out only before the first name.
    PathHash Append(const char* name) const
    {
        PathHash next{state, false};
        if (!empty)
            next.state = Crc32Update(next.state, "/", 1);
        next.state = Crc32Update(next.state, name, strlen(name));
        return next;
    }
    // Finishes a copy of the running state, so the path can still be extended after its value was
    // read.
    uint32_t Value() const { return Crc32Finish(state); }
};

uint32_t NameHash(const Transform& transform)
{
    return PathHash{}.Append(transform.GetName()).Value();
}

// The skeleton below `node` matched against the transforms below
// `transform` by path. Siblings usually come in the skeleton's order, so
// each search starts where the last match left off.
int32_t CountSkeletonMatches(const Skeleton& skeleton, std::span<const uint32_t> ids,
                             const Transform& transform, uint32_t node, const PathHash& path)
{
    const size_t childCount = transform.GetChildrenCount();
    int32_t total = 0;
    size_t matched = 0;
    // The search for children starts behind `node`, so it relies on parents being stored before
    // their children. The candidate itself stands for node 0, and its own name is neither hashed
    // nor compared.
    for (uint32_t j = node + 1; j < skeleton.NodeCount() && j < ids.size(); ++j)
    {
        if (skeleton.m_Node.data()[j].m_ParentId != static_cast<int32_t>(node))
            continue;
        for (size_t step = 0; step < childCount; ++step)
        {
            // With 3 children and 1 match so far the order is 1, 2, 0, so every child is still
            // tried once. Without children the loop does not run and the modulo never sees a zero.
            const Transform& child = transform.GetChild((matched + step) % childCount);
            const PathHash childPath = path.Append(child.GetName());
            if (childPath.Value() != ids[j])
                continue;
            ++matched;
            // Only a matched node is descended into. Where a node has no counterpart its whole
            // branch adds nothing, even if names further down would fit.
            total += 1 + CountSkeletonMatches(skeleton, ids, child, j, childPath);
            break;
        }
    }
    return total;
}

int32_t CountChildNameMatches(std::span<const uint32_t> ids, uint32_t nodeCount, const Transform& candidate)
{
    // The count is cut to the number of ids there are, because first() must not be asked for more
    // than the span holds.
    const std::span<const uint32_t> nodes = ids.first(std::min<size_t>(nodeCount, ids.size()));
    int32_t total = 0;
    for (size_t c = 0; c < candidate.GetChildrenCount(); ++c)
    {
        const uint32_t hash = NameHash(candidate.GetChild(c));
        // Each equal pair counts: a child whose name hash occurs at two nodes adds 2. The node's
        // place in the tree plays no part.
        for (const uint32_t id : nodes)
            total += id == hash ? 1 : 0;
    }
    return total;
}

void CollectPreOrder(Transform& start, dynamic_array<Transform*>& out)
{
    dynamic_array<Transform*> pending(kMemTempAlloc);
    pending.push_back(&start);
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        out.push_back(transform);
        // Children are pushed last to first so that the first is popped next. This gives
        // pre-order, on which the choice between equal scores depends.
        for (size_t child = transform->GetChildrenCount(); child > 0; --child)
            pending.push_back(&transform->GetChild(child - 1));
    }
}
} // namespace

Transform* FindAvatarRoot(const Skeleton& skeleton, std::span<const uint32_t> nodeNameHashes,
                          Transform& start, AvatarRootMatch match)
{
    dynamic_array<Transform*> candidates(kMemTempAlloc);
    candidates.reserve(2 * static_cast<size_t>(skeleton.NodeCount()));
    CollectPreOrder(start, candidates);
    Transform* best = nullptr;
    int32_t bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const Transform& candidate = *candidates[i];
        const int32_t score = match == AvatarRootMatch::kSkeletonPaths
                                  ? (skeleton.NodeCount() > 0 ? CountSkeletonMatches(skeleton, nodeNameHashes,
                                                                                     candidate, 0, PathHash{})
                                                              : 0)
                                  : CountChildNameMatches(nodeNameHashes, skeleton.NodeCount(), candidate);
        // The comparison is strict, so the earliest candidate keeps a tie and a score of 0 never
        // sets a result.
        if (score > bestScore)
        {
            best = candidates[i];
            bestScore = score;
        }
        // A score as large as the number of candidates still unscored is
        // taken as the answer: the search stays short in deep hierarchies.
        if (static_cast<size_t>(bestScore) >= candidates.size() - i - 1)
            break;
    }
    return best;
}
