#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>

// A controller state's blend tree as its compiled, position-independent
// records: nodes in an array, each parent before its children, node 0 the
// root. Leaves name clips of the controller's clip table; inner nodes share
// their weight among their children from one or two float parameters, or
// from one parameter per child.
namespace halvane::animation
{
enum BlendType : uint32_t
{
    kBlend1d = 0,
    kBlend2dSimpleDirectional = 1,
    kBlend2dFreeformDirectional = 2,
    kBlend2dFreeformCartesian = 3,
    kBlendDirect = 4,
};

inline constexpr uint32_t kNoBlendClip = 0xFFFFFFFFu;
inline constexpr uint32_t kNoBlendParameter = 0xFFFFFFFFu;

struct BlendPoint
{
    float x = 0.0f;
    float y = 0.0f;

    static const char* GetTypeString() { return "float2"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(x);
        TRANSFER(y);
    }
};

struct Blend1dDataConstant
{
    OffsetArray<float> m_Thresholds; // one per child, ascending

    static const char* GetTypeString() { return "Blend1dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_Thresholds, "m_Thresholds", transfer);
    }
};

// The children that bound one child's influence.
struct BlendNeighbourList
{
    OffsetArray<uint32_t> m_Children;

    static const char* GetTypeString() { return "BlendNeighbourList"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_Children, "m_Children", transfer);
    }
};

// Everything but the positions is worked out when the controller is built;
// pair (i, j) of n children is element i + j * n.
struct Blend2dDataConstant
{
    OffsetArray<BlendPoint> m_Positions;
    OffsetArray<float> m_Magnitudes;
    OffsetArray<BlendPoint> m_PairVectors;
    OffsetArray<float> m_PairInverseMagnitudes;
    OffsetArray<BlendNeighbourList> m_Neighbours;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_Positions, "m_Positions", transfer);
        TransferOffsetArray(m_Magnitudes, "m_Magnitudes", transfer);
        TransferOffsetArray(m_PairVectors, "m_PairVectors", transfer);
        TransferOffsetArray(m_PairInverseMagnitudes, "m_PairInverseMagnitudes", transfer);
        TransferOffsetArray(m_Neighbours, "m_Neighbours", transfer);
    }
};

struct BlendDirectDataConstant
{
    OffsetArray<uint32_t> m_ChildParameterIds; // kNoBlendParameter for none
    bool m_NormalizeWeights = false;

    static const char* GetTypeString() { return "BlendDirectDataConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_ChildParameterIds, "m_ChildParameterIds", transfer);
        TRANSFER(m_NormalizeWeights);
        transfer.Align();
    }
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = kBlend1d;
    uint32_t m_BlendParameterId = kNoBlendParameter;
    uint32_t m_BlendParameterYId = kNoBlendParameter;
    OffsetArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    OffsetPtr<BlendDirectDataConstant> m_BlendDirectData;
    uint32_t m_ClipIndex = kNoBlendClip;
    // A leaf's clip length counts this many times in the blended duration;
    // the leaf plays at its inverse.
    float m_DurationScale = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_BlendType);
        TRANSFER(m_BlendParameterId);
        TRANSFER(m_BlendParameterYId);
        TransferOffsetArray(m_ChildIndices, "m_ChildIndices", transfer);
        TransferOffsetPtr(m_Blend1dData, "m_Blend1dData", transfer);
        TransferOffsetPtr(m_Blend2dData, "m_Blend2dData", transfer);
        TransferOffsetPtr(m_BlendDirectData, "m_BlendDirectData", transfer);
        TRANSFER(m_ClipIndex);
        TRANSFER(m_DurationScale);
        TRANSFER(m_CycleOffset);
        TRANSFER(m_Mirror);
        transfer.Align();
    }
};

// One element of the node array: the node lives in a block of its own.
struct BlendTreeNodeSlot
{
    OffsetPtr<BlendTreeNodeConstant> m_Node;

    static const char* GetTypeString() { return "BlendTreeNodeSlot"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(m_Node, "m_Node", transfer);
    }
};

struct BlendTreeConstant
{
    OffsetArray<BlendTreeNodeSlot> m_Nodes;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_Nodes, "m_Nodes", transfer);
    }
};
} // namespace halvane::animation
