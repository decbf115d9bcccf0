#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/BlendTreeConstant.h"
#include "Runtime/Animator/Halvane/ValueArray.h"

#include <cstdint>
#include <span>

// Turning a blend tree and the controller's parameter values into weighted
// leaf clips and a blended duration. The records are one set per motion set
// of a state machine, reused for whichever tree it plays, so they are sized
// for the largest tree and the evaluation allocates nothing.
namespace halvane::animation
{
// Filled by the state machine before each evaluation.
struct BlendTreeInput
{
    const ValueArrayConstant* m_Parameters = nullptr;
    const ValueArray* m_Values = nullptr;
};

struct BlendTreeLeaf
{
    float m_Weight = 0.0f;
    uint32_t m_ClipIndex = 0; // kNoBlendClip past the leaves the last evaluation wrote
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    // The leaf's position among all leaves of the tree in node order, weighted
    // or not, so a leaf keeps its number while others fade in and out.
    uint32_t m_LeafNumber = 0;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_Leaves = nullptr;
    uint32_t m_LeafCount = 0;
    float m_Duration = 0.0f;
};

// Scratch of one evaluation; every array null for a tree of no nodes.
struct BlendTreeWorkspace
{
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr; // one node's children at a time
    // Per child of one node: its polar angle and magnitude term (x, y).
    BlendPoint* m_PointScratch = nullptr;
    uint32_t m_NodeCount = 0;
};

// The clip each of the controller's clip indices names; null for none.
using BlendTreeClipTable = std::span<const ClipMuscleConstant* const>;

// Records come from `allocator` and go back to it with their destroy; null,
// with nothing left taken, when it runs dry. Destroys accept null.
BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCount, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// The weights a node of types 0 to 3 gives its children at the parameter
// point (x, y), one per child into `childWeights`; a direct node's are
// computed by the tree evaluation, here they are zeroed. A node whose data
// does not cover its children gives them all 0.
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                             float x, float y);

// A parameter the layout does not hold reads 0. Nodes and children the
// workspace or the tree cannot hold, and leaves past the output's room, are
// passed over.
void EvaluateBlendTree(const BlendTreeConstant& constant, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, BlendTreeClipTable clips);
} // namespace halvane::animation
