/*
 * Turns parameter values into a weight for each leaf clip of a blend tree, and from those weights
 * into one duration. EvaluateBlendTree makes a single forward pass: the root starts at weight 1,
 * an inner node splits its weight among its children, and a weighted leaf is written out and adds
 * its length to the duration. ComputeBlendNodeWeights picks the split by blend type, except for
 * direct nodes, whose children WeightsDirect weighs from a parameter each. The nodes of a pass
 * share the workspace arrays, so one node's child weights must be used before the next node
 * overwrites them.
 */
#include "Runtime/Animator/Halvane/BlendTree.h"

#include "Runtime/Animator/Halvane/AllocatorRecords.h"

#include <algorithm>
#include <cmath>

namespace halvane::animation
{
namespace
{
// Turns an angle in radians into a share of a half turn: pi / 2 becomes 0.5.
constexpr float kInversePi = 0.31830987f;

using memory::ConstructElements;
using memory::ConstructRecord;

// The elements of an array when it holds at least `count` of them, else null.
template <class T>
const T* Covering(const OffsetArray<T>& array, uint64_t count)
{
    return array.size() >= count ? array.data() : nullptr;
}

// Compares exactly, so a child a hair away from the centre still counts as having a direction.
bool IsOrigin(const BlendPoint& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

float Length(const BlendPoint& p)
{
    return std::sqrt(p.x * p.x + p.y * p.y);
}

void Fill(float* weights, uint32_t count, float value)
{
    std::fill(weights, weights + count, value);
}

// Each weight times 1 / sum; a sum of nothing shares equally.
void Normalise(float* weights, uint32_t count)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // Negated so that a sum that is no number takes the equal split too. With 4 children each then
    // gets 0.25.
    if (!(sum > 0.0f))
    {
        Fill(weights, count, 1.0f / static_cast<float>(count));
        return;
    }
    const float scale = 1.0f / sum;
    for (uint32_t i = 0; i < count; ++i)
        weights[i] *= scale;
}

// Each child is judged alone, against the one neighbour on the side where x lies. With thresholds
// 0, 1, 3 and x = 2 the first child is passed by and gets 0, the second gets (2 - 3) / (1 - 3) =
// 0.5 and the third (2 - 1) / (3 - 1) = 0.5. The clamp gives x outside the range to the end child,
// and its argument order turns an x that is no number into the first threshold.
void Weights1d(const float* thresholds, uint32_t count, float* weights, float x)
{
    // Thresholds out of order bound nothing sensible, but must not fault.
    x = std::max(thresholds[0], std::min(x, thresholds[count - 1]));
    for (uint32_t i = 0; i < count; ++i)
    {
        const float t = thresholds[i];
        float neighbour;
        if (x >= t)
        {
            if (i == count - 1)
            {
                weights[i] = 1.0f;
                continue;
            }
            neighbour = thresholds[i + 1];
            // x lies past the next threshold, so this child is not one of the two around it.
            if (x > neighbour)
            {
                weights[i] = 0.0f;
                continue;
            }
        }
        else
        {
            if (i == 0)
            {
                weights[i] = 1.0f;
                continue;
            }
            neighbour = thresholds[i - 1];
            if (x < neighbour)
            {
                weights[i] = 0.0f;
                continue;
            }
        }
        const float denominator = t - neighbour;
        // Falls in a straight line from 1 at the child's own threshold to 0 at the neighbour's.
        // Equal thresholds are reached only with x on both, which would be 0 / 0, so the child
        // takes 1.
        weights[i] = denominator != 0.0f ? (x - neighbour) / denominator : 1.0f;
    }
}

// Finds the nearest child by direction on either side of p, writes p as a mix of those two
// positions, and hands what is left of 1 to the child at the centre, or to all children equally
// when there is none. Needs at least one child.
void WeightsSimpleDirectional(const BlendPoint* positions, uint32_t count, float* weights, BlendPoint p)
{
    // The early returns and the children not chosen below rely on these zeros.
    Fill(weights, count, 0.0f);
    if (count < 2)
    {
        weights[0] = 1.0f;
        return;
    }
    if (IsOrigin(p))
    {
        // p has no direction here, so a child at the centre takes everything; without one all
        // share equally.
        const BlendPoint* centre = std::find_if(positions, positions + count, IsOrigin);
        if (centre != positions + count)
            weights[centre - positions] = 1.0f;
        else
            Fill(weights, count, 1.0f / static_cast<float>(count));
        return;
    }
    int64_t centre = -1;
    int64_t f = -1;
    int64_t g = -1;
    float bestF = -100000.0f;
    float bestG = -100000.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendPoint& c = positions[i];
        if (IsOrigin(c))
        {
            // Two centres leave no way to share between them.
            if (centre != -1)
                return;
            centre = i;
            continue;
        }
        const float length = Length(c);
        const BlendPoint d{c.x / length, c.y / length};
        // d has length 1, so dot is the length of p times the cosine of the angle between them:
        // the largest dot is the smallest angle, however far out the child lies.
        const float dot = p.x * d.x + p.y * d.y;
        // The sign tells on which side of the child's direction p lies. A child exactly in line
        // with p gives 0 and competes for f.
        const float side = p.y * d.x - p.x * d.y;
        if (side > 0.0f)
        {
            if (dot > bestG)
            {
                bestG = dot;
                g = i;
            }
        }
        else if (dot > bestF)
        {
            bestF = dot;
            f = i;
        }
    }
    float rest = 1.0f;
    // With children on one side only there is no pair to solve for, and the whole weight stays in
    // rest.
    if (f != -1 && g != -1)
    {
        const BlendPoint& cf = positions[f];
        const BlendPoint& cg = positions[g];
        // Solves p = alpha * cg + beta * cf by Cramer's rule. With cg = (1, 0), cf = (0, 1) and p
        // = (0.25, 0.5), det is 1, alpha 0.25, beta 0.5 and r 0.25.
        const float det = cf.y * cg.x - cf.x * cg.y;
        const float alpha = (p.x * cf.y - p.y * cf.x) / det;
        const float beta = (p.y * cg.x - p.x * cg.y) / det;
        const float r = 1.0f - alpha - beta;
        // p lies beyond the line through the two children, so they share all the weight in
        // proportion: alpha = beta = 1 gives r = -1 and 0.5 each.
        if (r < 0.0f)
        {
            weights[g] = alpha / (alpha + beta);
            weights[f] = beta / (alpha + beta);
            rest = 0.0f;
        }
        else if (r > 1.0f)
        {
            // alpha + beta is negative, so p points away from the pair and neither child takes
            // part.
            rest = 1.0f;
        }
        else
        {
            weights[g] = alpha;
            weights[f] = beta;
            rest = r;
        }
    }
    if (centre != -1)
    {
        weights[centre] += rest;
        return;
    }
    // This is added on top of the pair's own weights: a rest of 0.25 over 5 children gives each
    // 0.05 more.
    const float share = rest / static_cast<float>(count);
    for (uint32_t i = 0; i < count; ++i)
        weights[i] += share;
}

// The arrays a freeform node reads, present only when they cover its children.
struct FreeformData
{
    const BlendPoint* positions = nullptr;
    const float* magnitudes = nullptr;
    const BlendPoint* pairVectors = nullptr;
    const float* pairInverseMagnitudes = nullptr;
    const BlendNeighbourList* neighbours = nullptr;

    bool Complete() const
    {
        // Magnitudes are left out because the cartesian layout does not read them; the directional
        // one has them checked by its caller.
        return positions != nullptr && pairVectors != nullptr && pairInverseMagnitudes != nullptr &&
               neighbours != nullptr;
    }
};

FreeformData FreeformOf(const Blend2dDataConstant& data, uint32_t count)
{
    // Multiplied in 64 bits: 65536 children would wrap to 0 pairs in 32 bits, and even an empty
    // array would seem to cover them.
    const uint64_t pairs = uint64_t{count} * count;
    FreeformData f;
    f.positions = Covering(data.m_Positions, count);
    f.magnitudes = Covering(data.m_Magnitudes, count);
    f.pairVectors = Covering(data.m_PairVectors, pairs);
    f.pairInverseMagnitudes = Covering(data.m_PairInverseMagnitudes, pairs);
    f.neighbours = Covering(data.m_Neighbours, count);
    return f;
}

// A child's weight: the smallest of `weight` and its weight against each of
// its neighbours that is one of the children (pairWeight(j)), and 0 as soon
// as one neighbour bounds it away entirely.
template <class PairWeight>
float BoundByNeighbours(const BlendNeighbourList& list, uint32_t count, float weight, PairWeight pairWeight)
{
    const uint32_t* children = list.m_Children.data();
    for (uint32_t n = 0; children != nullptr && n < list.m_Children.size(); ++n)
    {
        // An index past the children would read outside the positions, the scratch and the pair
        // arrays.
        if (children[n] >= count)
            continue;
        const float against = pairWeight(children[n]);
        if (against <= 0.0f)
            return 0.0f;
        // A pair weight that is no number fails the test above and, with the arguments in this
        // order, leaves weight as it was.
        weight = std::min(weight, against);
    }
    return weight;
}

// Works in angle and magnitude instead of x and y. The first loop must finish for all children
// before the second starts, since weighing child i also reads the angle of its neighbour j.
void WeightsFreeformDirectional(const FreeformData& data, uint32_t count, float* weights, BlendPoint* polar,
                                BlendPoint p)
{
    const bool atOrigin = IsOrigin(p);
    const float pLength = Length(p);
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendPoint& c = data.positions[i];
        float angle = 0.0f;
        // Without a direction on both sides there is no angle to measure, and it stays 0.
        if (!atOrigin && !IsOrigin(c))
        {
            const float cosine = (c.x * p.x + c.y * p.y) / (Length(c) * pLength);
            // Rounding can push the cosine of two parallel vectors just past 1, where acos gives
            // no number.
            angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
            if (c.x * p.y - c.y * p.x < 0.0f)
                angle = -angle;
        }
        // The angle runs from the child to p, signed by the turn; y is how much farther out than
        // the child p lies, negative when nearer.
        polar[i] = BlendPoint{angle, pLength - data.magnitudes[i]};
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // The starting bound depends on the angle alone: 1 for a child in the direction of p,
        // about 0 for one opposite.
        weights[i] =
            BoundByNeighbours(data.neighbours[i], count, 1.0f - std::fabs(polar[i].x) * kInversePi,
                              [&](uint32_t j)
                              {
                                  const uint64_t pair = i + uint64_t{j} * count;
                                  const BlendPoint& uv = data.pairVectors[pair];
                                  const float k = data.pairInverseMagnitudes[pair];
                                  float a;
                                  float b;
                                  if (IsOrigin(data.positions[i]))
                                  {
                                      // Child i sits at the centre, so b is 0 and only the
                                      // magnitude moves the numerator; the neighbour's angle to p
                                      // still widens the denominator.
                                      a = polar[j].x;
                                      b = polar[i].x;
                                  }
                                  else if (IsOrigin(data.positions[j]))
                                  {
                                      // The neighbour at the centre has no angle, so the turn from
                                      // child i to p serves for both.
                                      a = b = polar[i].x;
                                  }
                                  else
                                  {
                                      a = uv.x;
                                      // A p at the origin has no angle, so the pair's own is used
                                      // for it.
                                      b = uv.x == 0.0f || atOrigin ? uv.x : polar[i].x;
                                  }
                                  // One minus how far p has moved from child i towards j, as a
                                  // share of the squared length of (a, uv.y). With uv = (1, 0) and
                                  // p turned by 0.25 the weight is 1 - 0.25 / 1 = 0.75.
                                  return 1.0f - (a * b + uv.y * polar[i].y * k) / (uv.y * uv.y + a * a);
                              });
    }
    Normalise(weights, count);
}

void WeightsFreeformCartesian(const FreeformData& data, uint32_t count, float* weights, BlendPoint p)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendPoint d{p.x - data.positions[i].x, p.y - data.positions[i].y};
        weights[i] =
            BoundByNeighbours(data.neighbours[i], count, 1.0f,
                              [&](uint32_t j)
                              {
                                  const uint64_t pair = i + uint64_t{j} * count;
                                  const BlendPoint& w = data.pairVectors[pair];
                                  // 1 at the child's own position, falling as p moves along the
                                  // pair vector. With w = (2, 0), a factor of 0.25 and d = (0.5,
                                  // 0) it is 1 - 0.25 * 1 = 0.75.
                                  return 1.0f - data.pairInverseMagnitudes[pair] * (d.x * w.x + d.y * w.y);
                              });
    }
    // Every child bounded away leaves nothing to divide by: they share, as
    // the directional layout's children do.
    Normalise(weights, count);
}

// The node's children the workspace has room to weigh.
uint32_t ChildCount(const BlendTreeNodeConstant& node, const BlendTreeWorkspace& workspace)
{
    if (node.m_ChildIndices.data() == nullptr)
        return 0;
    // The child weights and the point scratch hold m_NodeCount elements each, so no split may
    // write more than that.
    return std::min(node.m_ChildIndices.size(), workspace.m_NodeCount);
}

// A parameter the layout lacks, or one that is not a float, reads 0.
float ParameterValue(const BlendTreeInput& input, uint32_t id)
{
    const int32_t slot = FindValueIndex(input.m_Parameters, id);
    if (slot < 0 || input.m_Values == nullptr)
        return 0.0f;
    const ValueConstant& value = input.m_Parameters->m_ValueArray.data()[slot];
    const OffsetArray<float>& floats = input.m_Values->m_FloatValues;
    // The slot only describes the parameter; its value sits at m_Index in the array for its type,
    // so the type must be checked before the index means anything here.
    if (value.m_Type != kFloatValue || value.m_Index >= floats.size() || floats.data() == nullptr)
        return 0.0f;
    return floats.data()[value.m_Index];
}

void WeightsDirect(const BlendTreeNodeConstant& node, const BlendTreeInput& input, float* weights, uint32_t count)
{
    Fill(weights, count, 0.0f);
    const BlendDirectDataConstant* data = node.m_BlendDirectData.Get();
    if (data == nullptr)
        return;
    const uint32_t* ids = data->m_ChildParameterIds.data();
    // Children past the end of the id list weigh 0, as do those with no parameter.
    const uint32_t idCount = ids != nullptr ? data->m_ChildParameterIds.size() : 0;
    float total = 0.0f;
    for (uint32_t j = 0; j < count; ++j)
    {
        float v = j < idCount && ids[j] != kNoBlendParameter ? ParameterValue(input, ids[j]) : 0.0f;
        // An infinite weight would turn every value it scales into no number.
        if (!std::isfinite(v))
            v = 0.0f;
        weights[j] = std::max(v, 0.0f);
        total += v;
    }
    // Only a total above 1 is scaled down: values 1 and 3 become 0.25 and 0.75, while 0.2 and 0.3
    // stay as they are.
    if (total > 1.0f && data->m_NormalizeWeights)
        for (uint32_t j = 0; j < count; ++j)
            weights[j] /= total;
}

float ClipLength(BlendTreeClipTable clips, uint32_t index)
{
    // A leaf may name a clip the table lacks; it then adds no length, though its weight still
    // counts.
    if (index >= clips.size() || clips[index] == nullptr)
        return 0.0f;
    const float length = clips[index]->m_StopTime - clips[index]->m_StartTime;
    // A length that is no number counts as no clip: the duration divides
    // the state's time ever after.
    return std::isfinite(length) ? length : 0.0f;
}

// A scale that is not finite is taken as the default one.
float DurationScale(const BlendTreeNodeConstant& leaf)
{
    return std::isfinite(leaf.m_DurationScale) ? leaf.m_DurationScale : 1.0f;
}
} // namespace

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator)
{
    return ConstructRecord<BlendTreeInput>(allocator);
}

// Only the record goes back: the parameter layout and the values it points to are not released
// here.
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    if (input != nullptr)
        allocator.Deallocate(input);
}

BlendTreeOutput* CreateBlendTreeOutput(uint32_t leafCount, memory::Allocator& allocator)
{
    BlendTreeOutput* output = ConstructRecord<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Leaves = ConstructElements<BlendTreeLeaf>(allocator, leafCount);
    // Null for zero leaves is no failure, so the count is checked first.
    if (leafCount != 0 && output->m_Leaves == nullptr)
    {
        DestroyBlendTreeOutput(output, allocator);
        return nullptr;
    }
    // Set only once the leaves exist, so the count never promises elements that are not there.
    output->m_LeafCount = leafCount;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    if (output->m_Leaves != nullptr)
        allocator.Deallocate(output->m_Leaves);
    allocator.Deallocate(output);
}

BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t nodeCount, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = ConstructRecord<BlendTreeWorkspace>(allocator);
    // Hands back null when the record itself failed, and a record without arrays for a tree of no
    // nodes.
    if (workspace == nullptr || nodeCount == 0)
        return workspace;
    workspace->m_NodeWeights = ConstructElements<float>(allocator, nodeCount);
    workspace->m_ChildWeights = ConstructElements<float>(allocator, nodeCount);
    workspace->m_PointScratch = ConstructElements<BlendPoint>(allocator, nodeCount);
    if (workspace->m_NodeWeights == nullptr || workspace->m_ChildWeights == nullptr ||
        workspace->m_PointScratch == nullptr)
    {
        // Gives back whichever of the three arrays did succeed, along with the record.
        DestroyBlendTreeWorkspace(workspace, allocator);
        return nullptr;
    }
    workspace->m_NodeCount = nodeCount;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (void* block : {static_cast<void*>(workspace->m_NodeWeights), static_cast<void*>(workspace->m_ChildWeights),
                        static_cast<void*>(workspace->m_PointScratch)})
        if (block != nullptr)
            allocator.Deallocate(block);
    allocator.Deallocate(workspace);
}

void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                             float x, float y)
{
    // childWeights needs room for this many elements; with none, nothing is written.
    const uint32_t count = ChildCount(node, workspace);
    if (count == 0)
        return;
    const BlendPoint p{x, y};
    switch (node.m_BlendType)
    {
    case kBlend1d:
    {
        const Blend1dDataConstant* data = node.m_Blend1dData.Get();
        const float* thresholds = data != nullptr ? Covering(data->m_Thresholds, count) : nullptr;
        if (thresholds != nullptr)
            Weights1d(thresholds, count, childWeights, x);
        else
            Fill(childWeights, count, 0.0f);
        return;
    }
    case kBlend2dSimpleDirectional:
    case kBlend2dFreeformDirectional:
    case kBlend2dFreeformCartesian:
    {
        const Blend2dDataConstant* data = node.m_Blend2dData.Get();
        // Missing data becomes a set of null arrays, so it takes the same path to zero weights as
        // data that is too short.
        const FreeformData f = data != nullptr ? FreeformOf(*data, count) : FreeformData{};
        if (node.m_BlendType == kBlend2dSimpleDirectional && f.positions != nullptr)
            WeightsSimpleDirectional(f.positions, count, childWeights, p);
        else if (node.m_BlendType == kBlend2dFreeformDirectional && f.Complete() && f.magnitudes != nullptr)
            WeightsFreeformDirectional(f, count, childWeights, workspace.m_PointScratch, p);
        else if (node.m_BlendType == kBlend2dFreeformCartesian && f.Complete())
            WeightsFreeformCartesian(f, count, childWeights, p);
        else
            Fill(childWeights, count, 0.0f);
        return;
    }
    case kBlendDirect:
        // A direct node needs a value per child, which (x, y) cannot carry.
        Fill(childWeights, count, 0.0f);
        return;
    default:
        // An unknown type leaves childWeights untouched; the tree evaluation has zeroed them
        // beforehand.
        return;
    }
}

void EvaluateBlendTree(const BlendTreeConstant& constant, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, BlendTreeClipTable clips)
{
    // Leaves are written from the front, so this marks the end of the list for readers and clears
    // those of the last evaluation.
    for (uint32_t i = 0; i < output.m_LeafCount; ++i)
        output.m_Leaves[i].m_ClipIndex = kNoBlendClip;
    output.m_Duration = 0.0f;
    const BlendTreeNodeSlot* slots = constant.m_Nodes.data();
    const uint32_t nodeCount = slots != nullptr ? std::min(constant.m_Nodes.size(), workspace.m_NodeCount) : 0;
    // A node no parent reaches must not keep the weight of an earlier tree.
    Fill(workspace.m_NodeWeights, workspace.m_NodeCount, 0.0f);
    if (nodeCount != 0)
        workspace.m_NodeWeights[0] = 1.0f;

    float weightSum = 0.0f;
    uint32_t leafNumber = 0;
    uint32_t written = 0;
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendTreeNodeConstant* node = slots[i].m_Node.Get();
        if (node == nullptr)
            continue;
        const float w = workspace.m_NodeWeights[i];
        // A clip index makes the node a leaf, whatever children it lists.
        if (node->m_ClipIndex != kNoBlendClip)
        {
            if (w > 0.0f)
            {
                const float scale = DurationScale(*node);
                // A leaf without room is not written, but still counts in the duration and the
                // weight sum below.
                if (written < output.m_LeafCount)
                {
                    BlendTreeLeaf& leaf = output.m_Leaves[written++];
                    leaf.m_Weight = w;
                    leaf.m_ClipIndex = node->m_ClipIndex;
                    // A scale of 2 plays at 0.5. A scale of 0 has no inverse and plays at normal
                    // speed.
                    leaf.m_Speed = scale != 0.0f ? 1.0f / scale : 1.0f;
                    leaf.m_Mirror = node->m_Mirror;
                    leaf.m_CycleOffset = node->m_CycleOffset;
                    leaf.m_LeafNumber = leafNumber;
                }
                // The absolute value keeps the duration from going negative for a negative scale,
                // which only turns the speed around.
                output.m_Duration += std::fabs(ClipLength(clips, node->m_ClipIndex) * scale) * w;
                weightSum += w;
            }
            // Counted for unweighted leaves too, so the number does not depend on the current
            // weights.
            ++leafNumber;
            continue;
        }
        const uint32_t count = ChildCount(*node, workspace);
        if (count == 0)
            continue;
        float* childWeights = workspace.m_ChildWeights;
        // Whatever a type leaves unset weighs nothing, never another node's.
        Fill(childWeights, count, 0.0f);
        if (node->m_BlendType == kBlendDirect)
            WeightsDirect(*node, input, childWeights, count);
        else
            ComputeBlendNodeWeights(*node, workspace, childWeights, ParameterValue(input, node->m_BlendParameterId),
                                    node->m_BlendType == kBlend1d ? 0.0f
                                                                  : ParameterValue(input, node->m_BlendParameterYId));
        const uint32_t* children = node->m_ChildIndices.data();
        // The index tests also keep a child from pointing back at its parent or the root, and from
        // writing past the nodes. The weight is assigned, not added, so if two parents named one
        // child the later one would win.
        for (uint32_t j = 0; j < count; ++j)
        {
            // Only a child after its parent is reached by this one pass.
            if (children[j] > i && children[j] < nodeCount)
                workspace.m_NodeWeights[children[j]] = childWeights[j] * w;
        }
    }
    // With no weighted leaf the duration is 1, so it can still be divided by. A sum below 1 is
    // averaged out: clips of 1 and 2 seconds at 0.25 each give 0.75 / 0.5 = 1.5. A sum above 1,
    // which direct nodes can produce, leaves the duration undivided.
    if (weightSum == 0.0f)
        output.m_Duration = 1.0f;
    else if (weightSum < 1.0f)
        output.m_Duration /= weightSum;
}
} // namespace halvane::animation
