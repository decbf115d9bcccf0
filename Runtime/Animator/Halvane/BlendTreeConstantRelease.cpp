/*
 * Frees a blend tree from the inside out: the tree walks its node slots, each node hands its data
 * records to their helpers, and each helper frees its arrays before the record. The order matters
 * because the pointers to inner blocks are stored in the outer ones, and would be lost once those
 * were given back.
 */
#include "Runtime/Animator/Halvane/BlendTreeConstantRelease.h"

#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"

namespace halvane::animation
{
namespace
{
using memory::FreeOffsetArray;

void Destroy1dData(Blend1dDataConstant* data, memory::Allocator& allocator)
{
    if (data == nullptr)
        return;
    FreeOffsetArray(data->m_Thresholds, allocator);
    allocator.Deallocate(data);
}

void DestroyDirectData(BlendDirectDataConstant* data, memory::Allocator& allocator)
{
    if (data == nullptr)
        return;
    FreeOffsetArray(data->m_ChildParameterIds, allocator);
    allocator.Deallocate(data);
}

void Destroy2dData(Blend2dDataConstant* data, memory::Allocator& allocator)
{
    if (data == nullptr)
        return;
    FreeOffsetArray(data->m_Positions, allocator);
    FreeOffsetArray(data->m_Magnitudes, allocator);
    FreeOffsetArray(data->m_PairVectors, allocator);
    FreeOffsetArray(data->m_PairInverseMagnitudes, allocator);
    // Each neighbour list owns a block of its own, reachable only through this array, so the lists
    // go before it.
    for (uint32_t i = 0; i < data->m_Neighbours.size(); ++i)
        FreeOffsetArray(data->m_Neighbours.data()[i].m_Children, allocator);
    FreeOffsetArray(data->m_Neighbours, allocator);
    allocator.Deallocate(data);
}

void DestroyNode(BlendTreeNodeConstant* node, memory::Allocator& allocator)
{
    if (node == nullptr)
        return;
    FreeOffsetArray(node->m_ChildIndices, allocator);
    // All three are tried whatever the blend type; the helpers return at once on null.
    Destroy1dData(node->m_Blend1dData.Get(), allocator);
    DestroyDirectData(node->m_BlendDirectData.Get(), allocator);
    Destroy2dData(node->m_Blend2dData.Get(), allocator);
    allocator.Deallocate(node);
}
} // namespace

void DestroyBlendTreeConstant(BlendTreeConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // An empty slot yields a null node, which DestroyNode passes over.
    for (uint32_t i = 0; i < constant->m_Nodes.size(); ++i)
        DestroyNode(constant->m_Nodes.data()[i].m_Node.Get(), allocator);
    FreeOffsetArray(constant->m_Nodes, allocator);
    allocator.Deallocate(constant);
}
} // namespace halvane::animation
