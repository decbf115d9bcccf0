/*
 * Checks the index arrays that link a list of ids to skeleton nodes, in both directions, and the
 * pose copies that stop at the shorter side or scatter elements through such an index.
 */
#include "Runtime/Animator/Halvane/SkeletonIndexArrays.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvane::animation;
using namespace animator_constants;

// Nodes 0 and 2 share id 7, so a lookup of 7 has two candidates.
SkeletonDescription FourNodes()
{
    SkeletonDescription d;
    d.nodes = {{-1, -1}, {0, -1}, {1, -1}, {0, -1}};
    d.ids = {7, 9, 7, 11};
    return d;
}

TEST(SkeletonIndexArrays, IdsMapToTheirLowestNodeAndBack)
{
    SkeletonBlocks blocks(FourNodes());
    std::vector<uint32_t> idList = {11, 7, 40, 9};
    OffsetArray<uint32_t> ids;
    PointAt(ids, idList);
    const std::vector<int32_t> index = BuildNodeIndexArray(ids, blocks.Get());
    // Id 11 is on node 3, 7 resolves to node 0 rather than 2, 40 is on no node, and 9 is on node
    // 1.
    EXPECT_EQ(index, (std::vector<int32_t>{3, 0, -1, 1}));

    // Wrong in both size and content on purpose: the result must have one entry for each of the
    // four nodes.
    std::vector<int32_t> reverse = {5, 5};
    BuildReverseIndexArray(reverse, index.data(), static_cast<uint32_t>(index.size()), blocks.Get());
    EXPECT_EQ(reverse, (std::vector<int32_t>{1, 3, -1, 0}));

    // Node 9 does not exist and is skipped, while node 2 gets position 0.
    const int32_t pastTheSkeleton[] = {2, 9};
    BuildReverseIndexArray(reverse, pastTheSkeleton, 2, blocks.Get());
    EXPECT_EQ(reverse, (std::vector<int32_t>{-1, -1, 0, -1}));
}

xform At(float x)
{
    xform t;
    t.t.x = x;
    return t;
}

TEST(SkeletonIndexArrays, PoseCopiesStopAtTheShorterAndFollowTheIndex)
{
    std::vector<xform> elements = {At(1), At(2), At(3)};
    OffsetArray<xform> blob;
    PointAt(blob, elements);
    std::vector<xform> shorter(2);
    CopyPoseFromBlob(blob, shorter);
    EXPECT_EQ(shorter[1].t.x, 2.0f);
    std::vector<xform> longer(4, At(9));
    CopyPoseFromBlob(blob, longer);
    EXPECT_EQ(longer[2].t.x, 3.0f);
    EXPECT_EQ(longer[3].t.x, 9.0f);

    std::vector<xform> destination(4, At(9));
    // Element 0 goes to slot 3, element 1 is dropped, and element 2 goes to slot 0.
    const int32_t index[] = {3, -1, 0};
    CopyPoseByIndex(elements, destination, 3, index);
    EXPECT_EQ(destination[3].t.x, 1.0f);
    EXPECT_EQ(destination[0].t.x, 3.0f);
    EXPECT_EQ(destination[1].t.x, 9.0f);
    EXPECT_EQ(destination[2].t.x, 9.0f);
}
} // namespace
