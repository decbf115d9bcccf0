#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/BlendTreeConstantRelease.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvane::animation;
using halvane::memory::ConstructElements;
using halvane::memory::ConstructRecord;

template <class T>
void Fill(OffsetArray<T>& array, CountingAllocator& allocator, uint32_t count)
{
    array.m_Data.Set(ConstructElements<T>(allocator, count));
    array.m_Count = count;
}

template <class T>
T* Attach(OffsetPtr<T>& pointer, CountingAllocator& allocator)
{
    T* record = ConstructRecord<T>(allocator);
    pointer.Set(record);
    return record;
}

// A freeform root over a one-dimensional node, a direct node and a leaf, with
// one node slot left empty: every kind of block a built tree holds.
BlendTreeConstant* BuildTree(CountingAllocator& allocator)
{
    auto* tree = ConstructRecord<BlendTreeConstant>(allocator);
    Fill(tree->m_Nodes, allocator, 5);
    for (uint32_t i = 0; i < 4; ++i)
        Attach(tree->m_Nodes.data()[i].m_Node, allocator);
    BlendTreeNodeConstant& root = *tree->m_Nodes.data()[0].m_Node.Get();
    root.m_BlendType = kBlend2dFreeformCartesian;
    Fill(root.m_ChildIndices, allocator, 3);
    Blend2dDataConstant* plane = Attach(root.m_Blend2dData, allocator);
    Fill(plane->m_Positions, allocator, 3);
    Fill(plane->m_Magnitudes, allocator, 3);
    Fill(plane->m_PairVectors, allocator, 9);
    Fill(plane->m_PairInverseMagnitudes, allocator, 9);
    Fill(plane->m_Neighbours, allocator, 3);
    Fill(plane->m_Neighbours.data()[0].m_Children, allocator, 2);
    Fill(plane->m_Neighbours.data()[2].m_Children, allocator, 1);

    BlendTreeNodeConstant& line = *tree->m_Nodes.data()[1].m_Node.Get();
    Fill(line.m_ChildIndices, allocator, 1);
    Fill(Attach(line.m_Blend1dData, allocator)->m_Thresholds, allocator, 1);

    BlendTreeNodeConstant& direct = *tree->m_Nodes.data()[2].m_Node.Get();
    direct.m_BlendType = kBlendDirect;
    Attach(direct.m_BlendDirectData, allocator);
    return tree;
}

TEST(BlendTreeConstantRelease, ATreeBuiltBlockByBlockGivesEveryBlockBack)
{
    CountingAllocator allocator;
    BlendTreeConstant* tree = BuildTree(allocator);
    // The tree, its node array and four nodes; the root's children, its data
    // and that data's five arrays and two neighbour lists; the line's
    // children, data and thresholds; the direct node's data.
    ASSERT_EQ(allocator.LiveBlocks(), 6u + 9u + 3u + 1u);
    DestroyBlendTreeConstant(tree, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
    DestroyBlendTreeConstant(nullptr, allocator);
}
} // namespace
