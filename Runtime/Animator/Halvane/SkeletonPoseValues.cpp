/*
 * Copies node transforms between a pose and flat value arrays. The chain functions walk up from a
 * node and map each one through nodeIndexMap to a transform entry, which names the value slots of
 * its three parts. The whole-pose function uses the node index itself as the entry, so its indices
 * must be in node order. A part without a slot comes from the default pose on the way in and is
 * left out on the way out.
 */
#include "Runtime/Animator/Halvane/SkeletonPoseValues.h"

#include <algorithm>

namespace halvane::animation
{
namespace
{
// Node b's transform entry, or -1 when the map or the indices have none.
int32_t EntryOf(std::span<const int32_t> nodeIndexMap, std::span<const TransformValueIndices> indices,
                uint32_t node)
{
    if (node >= nodeIndexMap.size())
        return -1;
    const int32_t entry = nodeIndexMap[node];
    // The entry is checked against indices here, so callers can subscript indices with any result
    // that is not negative.
    return entry >= 0 && static_cast<size_t>(entry) < indices.size() ? entry : -1;
}

// `node` and its ancestors up to, not including, `stop`. Every node is
// written from its own slots alone, so the order does not matter; walking
// up needs no stack however deep the chain is.
template <class Visit>
void WalkBelowStop(const Skeleton& skeleton, size_t poseCount, int32_t node, int32_t stop, Visit visit)
{
    const size_t count = std::min(size_t{skeleton.NodeCount()}, poseCount);
    // The stop test comes before the visit: for the chain 7, 4, 1 with stop 1, nodes 7 and 4 are
    // visited. A stop of -1 lets the walk include the root. An index at or past count ends the
    // walk, ancestors included.
    for (int32_t i = node; i >= 0 && i != stop && static_cast<size_t>(i) < count;
         i = skeleton.ParentOf(static_cast<uint32_t>(i)))
        visit(static_cast<uint32_t>(i));
}

void PoseToValues(const xform& transform, const TransformValueIndices& slots, ValueArray& values)
{
    // A null element means the part has no slot, and nothing is written for it.
    if (float4* t = ElementAt(values.m_PositionValues, slots.m_PositionIndex))
        *t = transform.t;
    if (float4* q = ElementAt(values.m_QuaternionValues, slots.m_RotationIndex))
        *q = transform.q;
    if (float4* s = ElementAt(values.m_ScaleValues, slots.m_ScaleIndex))
        *s = transform.s;
}
} // namespace

void ValuesToSkeletonPoseChain(const Skeleton& skeleton, std::span<const xform> defaultPose,
                               const ValueArray& values, std::span<const TransformValueIndices> indices,
                               std::span<const int32_t> nodeIndexMap, std::span<xform> pose, int32_t node,
                               int32_t stop)
{
    WalkBelowStop(skeleton, pose.size(), node, stop,
                  [&](uint32_t b)
                  {
                      const int32_t j = EntryOf(nodeIndexMap, indices, b);
                      // EntryOf has not compared j with defaultPose, so that bound is tested here.
                      // Returning skips this node only; the walk carries on with its parent.
                      if (j < 0 || static_cast<size_t>(j) >= defaultPose.size())
                          return;
                      const TransformValueIndices& slots = indices[j];
                      // The default pose is laid out by transform entry, not by node: if
                      // nodeIndexMap[4] is 9, node 4 falls back to defaultPose[9].
                      const xform& fallback = defaultPose[j];
                      const float4* t = ElementAt(values.m_PositionValues, slots.m_PositionIndex);
                      const float4* q = ElementAt(values.m_QuaternionValues, slots.m_RotationIndex);
                      const float4* s = ElementAt(values.m_ScaleValues, slots.m_ScaleIndex);
                      // Each part is settled separately, so a node with just a rotation slot takes
                      // default translation and scale. All three are written, and nothing of the
                      // earlier pose survives.
                      pose[b].t = t != nullptr ? *t : fallback.t;
                      pose[b].q = q != nullptr ? *q : fallback.q;
                      pose[b].s = s != nullptr ? *s : fallback.s;
                  });
}

void SkeletonPoseChainToValues(const Skeleton& skeleton, std::span<const xform> pose,
                               std::span<const TransformValueIndices> indices,
                               std::span<const int32_t> nodeIndexMap, ValueArray& values, int32_t node,
                               int32_t stop)
{
    WalkBelowStop(skeleton, pose.size(), node, stop,
                  [&](uint32_t a)
                  {
                      const int32_t j = EntryOf(nodeIndexMap, indices, a);
                      if (j >= 0)
                          PoseToValues(pose[a], indices[j], values);
                  });
}

void SkeletonPoseToValues(const Skeleton& skeleton, std::span<const xform> pose,
                          std::span<const TransformValueIndices> indices, ValueArray& values)
{
    // Nodes beyond the end of indices are not copied out.
    const size_t count = std::min({size_t{skeleton.NodeCount()}, pose.size(), indices.size()});
    for (size_t i = 0; i < count; ++i)
        PoseToValues(pose[i], indices[i], values);
}
} // namespace halvane::animation
