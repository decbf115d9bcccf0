/*
 * Checks how pose data moves between a ValueArray and a skeleton's xforms, along a parent chain
 * and for a whole skeleton. In a chain two lookups lie between a node and its value: nodeIndexMap
 * turns the node into an entry, and that entry's indices name the slots, with the entry's defaults
 * standing in where a slot is absent. The fixture fills values, defaults and pose with different
 * markers, so the number found in a lane tells where it came from.
 */
#include "Runtime/Animator/Halvane/SkeletonPoseValues.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace halvane::animation;
using namespace animator_constants;

std::vector<float> Lanes(const float4& v)
{
    return {v.x, v.y, v.z, v.w};
}

float4 Marker(float n)
{
    return float4{n, n, n, n};
}

// A chain 0 <- 1 <- 2 <- 3 whose nodes reach their transform entries in
// reverse (node b uses entry 3 - b). Entry j's position is value j, its
// rotation value j only for entries 0 and 1, its scale never.
class PoseValues : public testing::Test
{
protected:
    PoseValues()
    {
        for (int32_t j = 0; j < 4; ++j)
        {
            indices[j].m_PositionIndex = j;
            indices[j].m_RotationIndex = j < 2 ? j : -1;
            values->m_PositionValues.data()[j] = Marker(10.0f + j);
            values->m_QuaternionValues.data()[j] = Marker(20.0f + j);
            // Defaults are negative and belong to the entry, not the node: node 1 reaches entry 2
            // and so falls back to -12, -22 and -32.
            defaults[j].t = Marker(-10.0f - j);
            defaults[j].q = Marker(-20.0f - j);
            defaults[j].s = Marker(-30.0f - j);
        }
        // 99 matches no value and no default, so a lane that still holds it was not written.
        for (xform& node : pose)
            node.t = node.q = node.s = Marker(99);
    }

    SkeletonBlocks skeleton{SkeletonDescription{{{-1, -1}, {0, -1}, {1, -1}, {2, -1}}, {}, {}}};
    // Must stand before constant and values: members are initialised in declaration order, and
    // both initialisers allocate through it.
    CountingAllocator allocator;
    ValueArrayConstant* constant = ValueConstantOfKinds({kPositionValue, kPositionValue, kPositionValue,
                                                         kPositionValue, kQuaternionValue, kQuaternionValue,
                                                         kQuaternionValue, kQuaternionValue, kScaleValue},
                                                        allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    std::vector<TransformValueIndices> indices = std::vector<TransformValueIndices>(4);
    const std::vector<int32_t> nodeIndexMap = {3, 2, 1, 0};
    std::vector<xform> defaults = std::vector<xform>(4);
    std::vector<xform> pose = std::vector<xform>(4);
};

TEST_F(PoseValues, AChainFromTheLastNodeToTheRootWritesEveryNodeButTheRoot)
{
    ValuesToSkeletonPoseChain(skeleton.Get(), defaults, *values, indices, nodeIndexMap, pose, 3, 0);
    EXPECT_EQ(Lanes(pose[0].t), Lanes(Marker(99))); // the stop node
    // Node 1 reaches entry 2: position from its value, rotation and scale
    // from its default.
    EXPECT_EQ(Lanes(pose[1].t), Lanes(Marker(12)));
    EXPECT_EQ(Lanes(pose[1].q), Lanes(Marker(-22)));
    EXPECT_EQ(Lanes(pose[1].s), Lanes(Marker(-32)));
    // Node 3 reaches entry 0, whose rotation is a value.
    EXPECT_EQ(Lanes(pose[3].t), Lanes(Marker(10)));
    EXPECT_EQ(Lanes(pose[3].q), Lanes(Marker(20)));
    EXPECT_EQ(Lanes(pose[3].s), Lanes(Marker(-30)));
}

// The walk writes the starting node and its ancestors but not the stop, so 3 to 1 covers nodes 3
// and 2, and a node that is its own stop covers none. Starting points outside the skeleton, -1 and
// 9, write nothing.
TEST_F(PoseValues, TheChainEndsBelowTheStopNodeOrNowhere)
{
    struct Case
    {
        int32_t node, stop;
        std::vector<bool> written;
    };
    const Case cases[] = {
        {3, 1, {false, false, true, true}},
        {2, 2, {false, false, false, false}},
        {-1, 0, {false, false, false, false}},
        {2, -1, {true, true, true, false}}, // no stop on the way: up to the root
        {9, 0, {false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        // Resetting t is enough because the check below reads t.x alone; position values run from
        // 10 to 13, so none can be mistaken for 99.
        for (xform& node : pose)
            node.t = Marker(99);
        ValuesToSkeletonPoseChain(skeleton.Get(), defaults, *values, indices, nodeIndexMap, pose, c.node,
                                  c.stop);
        for (size_t b = 0; b < pose.size(); ++b)
            EXPECT_EQ(pose[b].t.x != 99.0f, c.written[b]) << c.node << " to " << c.stop << ", node " << b;
    }
}

TEST_F(PoseValues, PoseToValuesFillsOnlyTheSlotsThatExist)
{
    for (size_t b = 0; b < pose.size(); ++b)
    {
        pose[b].t = Marker(40.0f + b);
        pose[b].q = Marker(50.0f + b);
    }
    // Node 3 writes 43 through entry 0 and node 2 writes 52 through entry 1. Had the stop, node 1,
    // been written too, position 2 would no longer be 12.
    SkeletonPoseChainToValues(skeleton.Get(), pose, indices, nodeIndexMap, *values, 3, 1);
    // Nodes 3 and 2 reach entries 0 and 1; nodes 1 and 0 are not in the chain.
    EXPECT_EQ(Lanes(values->m_PositionValues.data()[0]), Lanes(Marker(43)));
    EXPECT_EQ(Lanes(values->m_QuaternionValues.data()[1]), Lanes(Marker(52)));
    EXPECT_EQ(Lanes(values->m_PositionValues.data()[2]), Lanes(Marker(12)));
    EXPECT_EQ(Lanes(values->m_ScaleValues.data()[0]), Lanes(Marker(1)));

    // The whole skeleton through node i's own entry.
    SkeletonPoseToValues(skeleton.Get(), pose, indices, *values);
    // Without the map node j writes entry j, so slot 0 goes from 43 to 40.
    for (uint32_t j = 0; j < 4; ++j)
        EXPECT_EQ(values->m_PositionValues.data()[j].x, 40.0f + j);
    EXPECT_EQ(values->m_QuaternionValues.data()[1].x, 51.0f);
    EXPECT_EQ(values->m_QuaternionValues.data()[2].x, 20.0f + 2); // entry 2 has no rotation slot
}

TEST_F(PoseValues, EntriesAndSlotsThatNameNothingArePassedOver)
{
    // Node 0 reaches entry 3, whose slots lie past the values.
    indices[3].m_PositionIndex = 4;
    indices[3].m_RotationIndex = 900;
    // Node 1 maps to no entry, node 2 to entry 7 of four, and node 3 has no element in the map.
    // The walk must go on past all three to reach node 0.
    const std::vector<int32_t> shortMap = {3, -1, 7};
    ValuesToSkeletonPoseChain(skeleton.Get(), defaults, *values, indices, shortMap, pose, 3, -1);
    EXPECT_EQ(Lanes(pose[0].t), Lanes(Marker(-13)));
    EXPECT_EQ(Lanes(pose[0].q), Lanes(Marker(-23)));
    EXPECT_EQ(pose[1].t.x, 99.0f); // entry -1
    EXPECT_EQ(pose[2].t.x, 99.0f); // entry past the indices
    EXPECT_EQ(pose[3].t.x, 99.0f); // past the map
    // The same gaps in the other direction: node 0's position slot 4 is one past the end, so the
    // four values keep 10 to 13.
    SkeletonPoseChainToValues(skeleton.Get(), pose, indices, shortMap, *values, 3, -1);
    for (uint32_t j = 0; j < 4; ++j)
        EXPECT_EQ(values->m_PositionValues.data()[j].x, 10.0f + j);
}

// Recursion with one frame for each of the 100,000 nodes could exhaust the call stack, so the walk
// has to manage without it.
TEST(SkeletonPoseValuesDeep, AHundredThousandNodeChainIsWalkedWithoutAStack)
{
    constexpr int32_t kNodes = 100000;
    SkeletonDescription description;
    for (int32_t i = 0; i < kNodes; ++i)
        description.nodes.push_back({i - 1, -1});
    SkeletonBlocks skeleton(std::move(description));
    CountingAllocator allocator;
    ValueArray& values = *CreateValueArray(*ValueConstantOfKinds({kPositionValue}, allocator), allocator);
    values.m_PositionValues.data()[0] = float4{1, 2, 3, 0};
    std::vector<TransformValueIndices> indices(kNodes);
    // Node 1 is the last ancestor below the stop, so finding its value in the pose shows that the
    // walk from node 99999 came all the way.
    indices[1].m_PositionIndex = 0;
    std::vector<int32_t> map(kNodes);
    for (int32_t i = 0; i < kNodes; ++i)
        map[i] = i;
    std::vector<xform> defaults(kNodes), pose(kNodes);
    ValuesToSkeletonPoseChain(skeleton.Get(), defaults, values, indices, map, pose, kNodes - 1, 0);
    EXPECT_EQ(pose[1].t.y, 2.0f);
    EXPECT_EQ(pose[0].t.y, 0.0f);
}
} // namespace
