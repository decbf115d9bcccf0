#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/BlendTreeConstant.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "Runtime/Serialize/BlobWrite.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Builds the animator's read-only constants for tests, either as blocks (each
// record and array an allocation of its own, joined by offsets) or as one blob
// laid out by BlobWrite and used in place at another 16-byte aligned address.
namespace animator_constants
{
struct StreamedKey
{
    uint32_t curve = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

struct StreamedFrame
{
    float time = 0.0f;
    std::vector<StreamedKey> keys;
};

// The key stream's words: each frame's time and key count, then its keys.
inline std::vector<uint32_t> EncodeKeyStream(const std::vector<StreamedFrame>& frames)
{
    std::vector<uint32_t> words;
    auto push = [&words](const auto& value)
    {
        uint32_t word;
        std::memcpy(&word, &value, 4);
        words.push_back(word);
    };
    for (const StreamedFrame& frame : frames)
    {
        push(frame.time);
        push(static_cast<uint32_t>(frame.keys.size()));
        for (const StreamedKey& key : frame.keys)
        {
            push(key.curve);
            push(key.a);
            push(key.b);
            push(key.c);
            push(key.d);
        }
    }
    return words;
}

struct ClipDescription
{
    uint32_t streamedCurveCount = 0;
    std::vector<uint32_t> keyStream;
    int32_t denseFrameCount = 0;
    uint32_t denseCurveCount = 0;
    float sampleRate = 0.0f;
    float beginTime = 0.0f;
    std::vector<float> samples;
    std::vector<float> constants;
};

template <class T>
void PointAt(OffsetArray<T>& array, std::vector<T>& elements)
{
    array.m_Count = static_cast<uint32_t>(elements.size());
    array.m_Data.Set(elements.empty() ? nullptr : elements.data());
}

// A clip whose arrays live in blocks of their own.
class ClipBlocks
{
public:
    explicit ClipBlocks(ClipDescription description) : m_Description(std::move(description))
    {
        m_Clip->m_StreamedClip.curveCount = m_Description.streamedCurveCount;
        PointAt(m_Clip->m_StreamedClip.data, m_Description.keyStream);
        m_Clip->m_DenseClip.m_FrameCount = m_Description.denseFrameCount;
        m_Clip->m_DenseClip.m_CurveCount = m_Description.denseCurveCount;
        m_Clip->m_DenseClip.m_SampleRate = m_Description.sampleRate;
        m_Clip->m_DenseClip.m_BeginTime = m_Description.beginTime;
        PointAt(m_Clip->m_DenseClip.m_SampleArray, m_Description.samples);
        PointAt(m_Clip->m_ConstantClip.data, m_Description.constants);
    }
    ClipBlocks(const ClipBlocks&) = delete;
    ClipBlocks& operator=(const ClipBlocks&) = delete;

    Clip& Get() { return *m_Clip; }

private:
    ClipDescription m_Description;
    std::unique_ptr<Clip> m_Clip = std::make_unique<Clip>();
};

// A compiled clip with its muscle-clip settings: which built-in channel reads
// which curve, each curve's start and stop values, the reference pose and
// the clip's times; the other settings are the caller's to set on Get().
struct MuscleClipDescription
{
    ClipDescription clip;
    std::vector<ValueDelta> deltas; // one per curve
    std::vector<float> referencePose;
    std::vector<std::pair<uint32_t, int32_t>> channels; // built-in channel, curve
    float startTime = 0.0f;
    float stopTime = 1.0f;
};

// A muscle clip constant over a clip, each array in a block of its own.
class MuscleClipBlocks
{
public:
    explicit MuscleClipBlocks(MuscleClipDescription description)
        : m_Clip(std::move(description.clip)), m_Description(std::move(description))
    {
        m_Constant->m_Clip.Set(&m_Clip.Get());
        m_Constant->m_StartTime = m_Description.startTime;
        m_Constant->m_StopTime = m_Description.stopTime;
        for (const auto& [channel, curve] : m_Description.channels)
            m_Constant->m_IndexArray[channel] = curve;
        PointAt(m_Constant->m_ValueArrayDelta, m_Description.deltas);
        PointAt(m_Constant->m_ValueArrayReferencePose, m_Description.referencePose);
    }
    MuscleClipBlocks(const MuscleClipBlocks&) = delete;
    MuscleClipBlocks& operator=(const MuscleClipBlocks&) = delete;

    ClipMuscleConstant& Get() { return *m_Constant; }
    Clip& GetClip() { return m_Clip.Get(); }

private:
    ClipBlocks m_Clip;
    MuscleClipDescription m_Description;
    std::unique_ptr<ClipMuscleConstant> m_Constant = std::make_unique<ClipMuscleConstant>();
};

// A node's transform from its parts, the rotation normalised.
inline xform MakeXform(float4 t, float4 q, float4 s)
{
    xform x;
    x.t = t;
    x.q = halvane::math::QuatNormalize(q);
    x.s = s;
    return x;
}

struct SkeletonDescription
{
    std::vector<halvane::animation::SkeletonNode> nodes;
    std::vector<uint32_t> ids; // one per node; left empty, node i gets id 100 + i
    std::vector<halvane::animation::SkeletonAxes> axes;
};

// A skeleton whose arrays live in blocks of their own.
class SkeletonBlocks
{
public:
    explicit SkeletonBlocks(SkeletonDescription description) : m_Description(std::move(description))
    {
        for (size_t i = m_Description.ids.size(); i < m_Description.nodes.size(); ++i)
            m_Description.ids.push_back(static_cast<uint32_t>(100 + i));
        PointAt(m_Skeleton->m_Node, m_Description.nodes);
        PointAt(m_Skeleton->m_ID, m_Description.ids);
        PointAt(m_Skeleton->m_AxesArray, m_Description.axes);
    }
    SkeletonBlocks(const SkeletonBlocks&) = delete;
    SkeletonBlocks& operator=(const SkeletonBlocks&) = delete;

    halvane::animation::Skeleton& Get() { return *m_Skeleton; }

private:
    SkeletonDescription m_Description;
    std::unique_ptr<halvane::animation::Skeleton> m_Skeleton =
        std::make_unique<halvane::animation::Skeleton>();
};

// A value array constant of one slot per listed kind, in order: slot i gets
// id 100 + i and the next index of its kind (bools and triggers share one).
inline ValueArrayConstant* ValueConstantOfKinds(const std::vector<uint32_t>& kinds,
                                                halvane::memory::Allocator& allocator)
{
    using namespace halvane::animation;
    ValueArrayConstant* constant =
        CreateValueArrayConstant(kUnsetValue, static_cast<uint32_t>(kinds.size()), allocator);
    uint32_t next[kUnsetValue] = {};
    uint32_t i = 0;
    for (uint32_t kind : kinds)
    {
        const uint32_t shared = kind == kTriggerValue ? kBoolValue : kind;
        ValueConstant& slot = constant->m_ValueArray.data()[i];
        slot.m_Type = kind;
        slot.m_ID = 100 + i++;
        slot.m_Index = shared < kUnsetValue ? next[shared]++ : 0;
    }
    return constant;
}
inline ValueArrayConstant* ValueConstantOfKinds(std::initializer_list<uint32_t> kinds,
                                                halvane::memory::Allocator& allocator)
{
    return ValueConstantOfKinds(std::vector<uint32_t>(kinds), allocator);
}
// A humanoid: its skeleton and, per human bone, the node carrying it.
struct HumanDescription
{
    SkeletonDescription skeleton;
    std::vector<int32_t> boneNodes;        // per human bone; missing ones read -1
    std::vector<float> boneMasses;         // per human bone; missing ones read 0
    std::vector<int32_t> leftFingerNodes;  // 15 when the avatar has the hand, else empty
    std::vector<int32_t> rightFingerNodes; // likewise
    xform restRoot;
    float bodyScale = 1.0f;
    std::vector<xform> restPose; // local, one per skeleton node; may be left empty
};

// A human constant whose skeleton and hands live in blocks of their own.
class HumanBlocks
{
public:
    explicit HumanBlocks(HumanDescription description)
        : m_Skeleton(std::move(description.skeleton)), m_Description(std::move(description))
    {
        halvane::human::HumanConstant& human = *m_Human;
        human.m_RestRootX = m_Description.restRoot;
        human.m_BodyScale = m_Description.bodyScale;
        human.m_HumanSkeleton.Set(&m_Skeleton.Get());
        for (size_t bone = 0; bone < halvane::human::kBoneCount; ++bone)
        {
            human.m_BoneNode[bone] =
                bone < m_Description.boneNodes.size() ? m_Description.boneNodes[bone] : -1;
            human.m_BoneMass[bone] =
                bone < m_Description.boneMasses.size() ? m_Description.boneMasses[bone] : 0.0f;
        }
        human.m_LeftHandPresent = FillHand(*m_LeftHand, m_Description.leftFingerNodes);
        human.m_RightHandPresent = FillHand(*m_RightHand, m_Description.rightFingerNodes);
        human.m_LeftHandData.Set(human.m_LeftHandPresent ? m_LeftHand.get() : nullptr);
        human.m_RightHandData.Set(human.m_RightHandPresent ? m_RightHand.get() : nullptr);
        PointAt(human.m_HumanRestPose, m_Description.restPose);
    }
    HumanBlocks(const HumanBlocks&) = delete;
    HumanBlocks& operator=(const HumanBlocks&) = delete;

    halvane::human::HumanConstant& Get() { return *m_Human; }
    const halvane::human::HumanConstant& Get() const { return *m_Human; }
    halvane::animation::Skeleton& Skeleton() { return m_Skeleton.Get(); }
    const halvane::animation::Skeleton& Skeleton() const { return *m_Human->m_HumanSkeleton.Get(); }

private:
    static bool FillHand(halvane::human::HandConstant& hand, const std::vector<int32_t>& nodes)
    {
        for (size_t i = 0; i < halvane::human::kHandBoneCount; ++i)
            hand.m_FingerNode[i] = i < nodes.size() ? nodes[i] : -1;
        return !nodes.empty();
    }

    SkeletonBlocks m_Skeleton;
    HumanDescription m_Description;
    std::unique_ptr<halvane::human::HandConstant> m_LeftHand =
        std::make_unique<halvane::human::HandConstant>();
    std::unique_ptr<halvane::human::HandConstant> m_RightHand =
        std::make_unique<halvane::human::HandConstant>();
    std::unique_ptr<halvane::human::HumanConstant> m_Human =
        std::make_unique<halvane::human::HumanConstant>();
};

// A humanoid standing in a T-pose, facing +z with its left towards -x: node 0
// carries the body frame and every human bone but the toes, fingers and jaw
// has a node of its own, chained as a body is. Each node's axes point its
// bone along x (the limbs' own lengths), so muscles and IK find real limbs;
// the head's and eyes' look forward (+z) along the axes their look-at reads.
struct HumanoidNode
{
    halvane::human::Bone bone;
    int32_t parent;  // node index
    float4 position; // local to the parent
};

inline const std::vector<HumanoidNode>& HumanoidNodes()
{
    using namespace halvane::human;
    static const std::vector<HumanoidNode> nodes = {
        {kHips, 0, {0, 1, 0, 0}},
        {kLeftUpperLeg, 1, {-0.1f, 0, 0, 0}},
        {kLeftLowerLeg, 2, {0, -0.45f, 0, 0}},
        {kLeftFoot, 3, {0, -0.45f, 0, 0}},
        {kRightUpperLeg, 1, {0.1f, 0, 0, 0}},
        {kRightLowerLeg, 5, {0, -0.45f, 0, 0}},
        {kRightFoot, 6, {0, -0.45f, 0, 0}},
        {kSpine, 1, {0, 0.1f, 0, 0}},
        {kChest, 8, {0, 0.2f, 0, 0}},
        {kNeck, 9, {0, 0.2f, 0, 0}},
        {kHead, 10, {0, 0.1f, 0, 0}},
        {kLeftEye, 11, {-0.03f, 0.05f, 0.1f, 0}},
        {kRightEye, 11, {0.03f, 0.05f, 0.1f, 0}},
        {kLeftShoulder, 9, {-0.05f, 0.15f, 0, 0}},
        {kLeftUpperArm, 14, {-0.15f, 0, 0, 0}},
        {kLeftLowerArm, 15, {-0.3f, 0, 0, 0}},
        {kLeftHand, 16, {-0.3f, 0, 0, 0}},
        {kRightShoulder, 9, {0.05f, 0.15f, 0, 0}},
        {kRightUpperArm, 18, {0.15f, 0, 0, 0}},
        {kRightLowerArm, 19, {0.3f, 0, 0, 0}},
        {kRightHand, 20, {0.3f, 0, 0, 0}},
    };
    return nodes;
}

// The rotation turning +x onto the unit direction d.
inline float4 AxisTowards(const float4& d)
{
    return halvane::math::QuatFromTo(float4{1, 0, 0, 0}, d);
}

// The humanoid above; `missing` bones get no node.
inline HumanDescription DescribeHumanoid(std::initializer_list<halvane::human::Bone> missing = {})
{
    using namespace halvane::human;
    using namespace halvane::math;
    HumanDescription description;
    description.skeleton.nodes.push_back(halvane::animation::SkeletonNode{-1, -1});
    description.restPose.push_back(xform{});
    description.boneNodes.assign(kBoneCount, -1);
    const std::vector<HumanoidNode>& nodes = HumanoidNodes();
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const int32_t node = static_cast<int32_t>(i + 1);
        description.skeleton.nodes.push_back(
            halvane::animation::SkeletonNode{nodes[i].parent, static_cast<int32_t>(i)});
        xform rest;
        rest.t = nodes[i].position;
        description.restPose.push_back(rest);
        // A bone points at its first child, an end bone on along its own line.
        float4 along = nodes[i].position;
        for (const HumanoidNode& child : nodes)
            if (child.parent == node)
            {
                along = child.position;
                break;
            }
        const Bone bone = nodes[i].bone;
        halvane::animation::SkeletonAxes axes;
        const float length = std::sqrt(Dot3(along, along));
        axes.m_Length = length;
        axes.m_PostQ = length > 0.0f ? AxisTowards(Scale(along, 1.0f / length)) : Identity();
        if (bone == kHead)
            axes.m_PostQ = QuatNormalize(float4{-0.70710678f, 0, 0, 0.70710678f}); // -y looks along +z
        if (bone == kLeftEye || bone == kRightEye)
            axes.m_PostQ = AxisTowards(float4{0, 0, 1, 0}); // x looks along +z
        if (bone == kLeftFoot || bone == kRightFoot)
        {
            axes.m_PostQ = AxisTowards(float4{0, 0, 1, 0});
            axes.m_Length = 0.1f;
        }
        axes.m_PreQ = axes.m_PostQ;
        description.skeleton.axes.push_back(axes);
        description.boneNodes[bone] = node;
    }
    for (Bone bone : missing)
        description.boneNodes[bone] = -1;
    description.boneMasses.assign(kBoneCount, 1.0f);
    return description;
}

// A record graph written as one blob, copied to fresh 16-byte aligned memory.
template <class Root>
class Blob
{
public:
    explicit Blob(Root& source)
    {
        dynamic_array<uint8_t> bytes;
        BlobWrite writer(bytes);
        writer.Transfer(source, "Base");
        m_Chunks.resize((bytes.size() + sizeof(Chunk) - 1) / sizeof(Chunk) + 1);
        if (!bytes.empty())
            std::memcpy(m_Chunks.data(), bytes.data(), bytes.size());
        m_Size = bytes.size();
    }

    Root& Get() { return *reinterpret_cast<Root*>(m_Chunks.data()); }
    size_t Size() const { return m_Size; }

private:
    struct alignas(16) Chunk
    {
        unsigned char bytes[16];
    };
    std::vector<Chunk> m_Chunks;
    size_t m_Size = 0;
};

// A record graph as a stream of fields, as an asset stores its constants.
template <class Root>
dynamic_array<uint8_t> WriteStream(Root& source)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(provider);
    writer.Transfer(source, "Base");
    writer.GetCachedWriter().CompleteWriting();
    return bytes;
}

// Reads a stream into `root`, its arrays placed in blocks of `allocator`
// (none: the arrays are left unplaced).
template <class Root>
void ReadStreamInto(Root& root, const dynamic_array<uint8_t>& bytes, ChainedAllocator* allocator)
{
    MemoryCacheReader provider(bytes);
    StreamReadTransfer reader;
    reader.SetUserData(allocator);
    reader.GetCachedReader().InitRead(provider, 0, bytes.size());
    reader.Transfer(root, "Base");
    reader.GetCachedReader().End();
}

// Reads a record graph from a stream into blocks of `allocator`, as a loaded
// asset's constants are read; null when the allocator runs dry.
template <class Root>
Root* ReadStream(const dynamic_array<uint8_t>& bytes, ChainedAllocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(Root), alignof(Root));
    if (memory == nullptr)
        return nullptr;
    Root* root = new (memory) Root();
    ReadStreamInto(*root, bytes, &allocator);
    return root;
}

// A record graph written as a stream and read back into fresh blocks.
template <class Root>
class Streamed
{
public:
    explicit Streamed(Root& source) : m_Root(ReadStream<Root>(WriteStream(source), m_Allocator)) {}

    Root& Get() { return *m_Root; }

private:
    ChainedAllocator m_Allocator{4096};
    Root* m_Root;
};

// One blend-tree node; a type's data block exists when its arrays are given
// (the direct block whenever the type is direct).
struct BlendNodeDescription
{
    uint32_t type = halvane::animation::kBlend1d;
    uint32_t parameter = halvane::animation::kNoBlendParameter;
    uint32_t parameterY = halvane::animation::kNoBlendParameter;
    std::vector<uint32_t> children;
    std::vector<float> thresholds;
    std::vector<halvane::animation::BlendPoint> positions;
    std::vector<float> magnitudes;
    std::vector<halvane::animation::BlendPoint> pairVectors;
    std::vector<float> pairInverseMagnitudes;
    std::vector<std::vector<uint32_t>> neighbours;
    std::vector<uint32_t> childParameters;
    bool normalizeWeights = false;
    uint32_t clip = halvane::animation::kNoBlendClip;
    float durationScale = 1.0f;
    float cycleOffset = 0.0f;
    bool mirror = false;
};

inline BlendNodeDescription BlendLeaf(uint32_t clip, float durationScale = 1.0f)
{
    BlendNodeDescription leaf;
    leaf.clip = clip;
    leaf.durationScale = durationScale;
    return leaf;
}

// What a controller's builder works out for a freeform node from its child
// positions: every other child bounds each child. Cartesian pairs hold the
// offset to the other child and its inverse squared length; directional pairs
// hold the signed angle to the other child and the difference of their
// lengths, both over the pair's mean length, with the inverse of that mean.
inline void PrecomputeFreeform(BlendNodeDescription& node)
{
    using halvane::animation::BlendPoint;
    const size_t count = node.positions.size();
    const bool cartesian = node.type == halvane::animation::kBlend2dFreeformCartesian;
    node.magnitudes.clear();
    for (const BlendPoint& p : node.positions)
        node.magnitudes.push_back(std::sqrt(p.x * p.x + p.y * p.y));
    node.pairVectors.assign(count * count, BlendPoint{});
    node.pairInverseMagnitudes.assign(count * count, 0.0f);
    node.neighbours.assign(count, {});
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j)
        {
            if (i == j)
                continue;
            node.neighbours[i].push_back(static_cast<uint32_t>(j));
            const BlendPoint& a = node.positions[i];
            const BlendPoint& b = node.positions[j];
            const size_t pair = i + j * count;
            if (cartesian)
            {
                const BlendPoint d{b.x - a.x, b.y - a.y};
                node.pairVectors[pair] = d;
                node.pairInverseMagnitudes[pair] = 1.0f / (d.x * d.x + d.y * d.y);
                continue;
            }
            const float angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
            const float inverseMean = 2.0f / (node.magnitudes[i] + node.magnitudes[j]);
            node.pairVectors[pair] =
                BlendPoint{angle, (node.magnitudes[j] - node.magnitudes[i]) * inverseMean};
            node.pairInverseMagnitudes[pair] = inverseMean;
        }
}

// A blend tree whose nodes and their arrays live in blocks of their own.
class BlendTreeBlocks
{
public:
    explicit BlendTreeBlocks(std::vector<BlendNodeDescription> nodes) : m_Description(std::move(nodes))
    {
        using namespace halvane::animation;
        const size_t count = m_Description.size();
        m_Slots = std::make_unique<BlendTreeNodeSlot[]>(count);
        for (size_t i = 0; i < count; ++i)
        {
            BlendNodeDescription& d = m_Description[i];
            auto& node = m_Nodes.emplace_back(std::make_unique<BlendTreeNodeConstant>());
            node->m_BlendType = d.type;
            node->m_BlendParameterId = d.parameter;
            node->m_BlendParameterYId = d.parameterY;
            PointAt(node->m_ChildIndices, d.children);
            node->m_ClipIndex = d.clip;
            node->m_DurationScale = d.durationScale;
            node->m_CycleOffset = d.cycleOffset;
            node->m_Mirror = d.mirror;
            if (!d.thresholds.empty())
            {
                auto& data = m_Data1d.emplace_back(std::make_unique<Blend1dDataConstant>());
                PointAt(data->m_Thresholds, d.thresholds);
                node->m_Blend1dData.Set(data.get());
            }
            if (!d.positions.empty())
            {
                auto& data = m_Data2d.emplace_back(std::make_unique<Blend2dDataConstant>());
                PointAt(data->m_Positions, d.positions);
                PointAt(data->m_Magnitudes, d.magnitudes);
                PointAt(data->m_PairVectors, d.pairVectors);
                PointAt(data->m_PairInverseMagnitudes, d.pairInverseMagnitudes);
                auto& lists =
                    m_Neighbours.emplace_back(std::make_unique<BlendNeighbourList[]>(d.neighbours.size()));
                for (size_t n = 0; n < d.neighbours.size(); ++n)
                    PointAt(lists[n].m_Children, d.neighbours[n]);
                data->m_Neighbours.m_Count = static_cast<uint32_t>(d.neighbours.size());
                data->m_Neighbours.m_Data.Set(d.neighbours.empty() ? nullptr : lists.get());
                node->m_Blend2dData.Set(data.get());
            }
            if (d.type == kBlendDirect)
            {
                auto& data = m_DataDirect.emplace_back(std::make_unique<BlendDirectDataConstant>());
                PointAt(data->m_ChildParameterIds, d.childParameters);
                data->m_NormalizeWeights = d.normalizeWeights;
                node->m_BlendDirectData.Set(data.get());
            }
            m_Slots[i].m_Node.Set(node.get());
        }
        m_Tree->m_Nodes.m_Count = static_cast<uint32_t>(count);
        m_Tree->m_Nodes.m_Data.Set(count != 0 ? m_Slots.get() : nullptr);
    }
    BlendTreeBlocks(const BlendTreeBlocks&) = delete;
    BlendTreeBlocks& operator=(const BlendTreeBlocks&) = delete;

    halvane::animation::BlendTreeConstant& Get() { return *m_Tree; }

private:
    std::vector<BlendNodeDescription> m_Description;
    std::vector<std::unique_ptr<halvane::animation::BlendTreeNodeConstant>> m_Nodes;
    std::vector<std::unique_ptr<halvane::animation::Blend1dDataConstant>> m_Data1d;
    std::vector<std::unique_ptr<halvane::animation::Blend2dDataConstant>> m_Data2d;
    std::vector<std::unique_ptr<halvane::animation::BlendNeighbourList[]>> m_Neighbours;
    std::vector<std::unique_ptr<halvane::animation::BlendDirectDataConstant>> m_DataDirect;
    std::unique_ptr<halvane::animation::BlendTreeNodeSlot[]> m_Slots;
    std::unique_ptr<halvane::animation::BlendTreeConstant> m_Tree =
        std::make_unique<halvane::animation::BlendTreeConstant>();
};

// Keeps the records and arrays of a constant put together from blocks alive
// at fixed addresses for as long as the store lives.
class RecordStore
{
public:
    template <class T>
    T& Make()
    {
        auto record = std::make_shared<T>();
        m_Kept.push_back(record);
        return *record;
    }

    template <class T>
    void Elements(OffsetArray<T>& array, std::vector<T> elements)
    {
        auto kept = std::make_shared<std::vector<T>>(std::move(elements));
        m_Kept.push_back(kept);
        PointAt(array, *kept);
    }

    template <class T>
    void Slots(OffsetArray<halvane::animation::RecordSlot<T>>& array, const std::vector<T*>& records)
    {
        auto slots = std::make_shared<std::vector<halvane::animation::RecordSlot<T>>>(records.size());
        m_Kept.push_back(slots);
        for (size_t i = 0; i < records.size(); ++i)
            (*slots)[i].m_Record.Set(records[i]);
        array.m_Count = static_cast<uint32_t>(records.size());
        array.m_Data.Set(records.empty() ? nullptr : slots->data());
    }

    void Keep(std::shared_ptr<void> block) { m_Kept.push_back(std::move(block)); }

private:
    std::vector<std::shared_ptr<void>> m_Kept;
};

struct ConditionDescription
{
    uint32_t mode = halvane::animation::kConditionIf;
    uint32_t parameter = 0;
    float threshold = 0.0f;
};

struct TransitionDescription
{
    uint32_t destination = 0; // a state, kFirstJunctionDestination + a junction, or kNoDestination
    std::vector<ConditionDescription> conditions;
    float duration = 0.0f;
    float offset = 0.0f;
    float exitTime = 0.0f;
    bool hasExitTime = false;
    bool fixedDuration = false;
    uint32_t interruption = halvane::animation::kInterruptionNone;
    bool ordered = false;
    bool toSelf = false;
};

// Hashes left at 0 become 1000 + 10 × the state's index (+ 1 path, + 2 full path).
struct StateDescription
{
    std::vector<TransitionDescription> transitions;
    // Per motion set: a tree of `trees`, or -1; left empty, motion set i
    // plays tree i.
    std::vector<int32_t> treeIndices;
    std::vector<std::vector<BlendNodeDescription>> trees;
    uint32_t name = 0;
    uint32_t path = 0;
    uint32_t fullPath = 0;
    uint32_t tag = 0;
    uint32_t speedParameter = 0;
    uint32_t mirrorParameter = 0;
    uint32_t cycleOffsetParameter = 0;
    float speed = 1.0f;
    float cycleOffset = 0.0f;
    bool ikOnFeet = false;
    bool writeDefaults = true;
    bool loop = true;
    bool mirror = false;
};

struct JunctionTransitionDescription
{
    uint32_t destination = 0;
    std::vector<ConditionDescription> conditions;
};

struct JunctionDescription
{
    std::vector<JunctionTransitionDescription> transitions;
    uint32_t fullPath = 0;
    bool entry = true;
};

struct StateMachineDescription
{
    std::vector<StateDescription> states;
    std::vector<TransitionDescription> anyState;
    std::vector<JunctionDescription> junctions;
    uint32_t defaultState = 0;
    uint32_t motionSetCount = 1;
};

// A state machine whose records and arrays live in blocks of their own.
class StateMachineBlocks
{
public:
    explicit StateMachineBlocks(const StateMachineDescription& description)
    {
        using namespace halvane::animation;
        m_Machine = &m_Store.Make<StateMachineConstant>();
        std::vector<StateConstant*> states;
        for (size_t i = 0; i < description.states.size(); ++i)
            states.push_back(&MakeState(description.states[i], static_cast<uint32_t>(i)));
        m_Store.Slots(m_Machine->m_StateConstantArray, states);
        MakeTransitions(m_Machine->m_AnyStateTransitionConstantArray, description.anyState);
        std::vector<JunctionConstant*> junctions;
        for (const JunctionDescription& d : description.junctions)
        {
            JunctionConstant& junction = m_Store.Make<JunctionConstant>();
            junction.m_FullPathID = d.fullPath;
            junction.m_IsEntry = d.entry;
            std::vector<JunctionTransitionConstant*> transitions;
            for (const JunctionTransitionDescription& t : d.transitions)
            {
                JunctionTransitionConstant& transition = m_Store.Make<JunctionTransitionConstant>();
                transition.m_DestinationState = t.destination;
                MakeConditions(transition.m_ConditionConstantArray, t.conditions);
                transitions.push_back(&transition);
            }
            m_Store.Slots(junction.m_JunctionTransitionConstantArray, transitions);
            junctions.push_back(&junction);
        }
        m_Store.Slots(m_Machine->m_JunctionConstantArray, junctions);
        m_Machine->m_DefaultState = description.defaultState;
        m_Machine->m_MotionSetCount = description.motionSetCount;
    }
    StateMachineBlocks(const StateMachineBlocks&) = delete;
    StateMachineBlocks& operator=(const StateMachineBlocks&) = delete;

    halvane::animation::StateMachineConstant& Get() { return *m_Machine; }

private:
    void MakeConditions(halvane::animation::ConditionArray& array,
                        const std::vector<ConditionDescription>& list)
    {
        std::vector<halvane::animation::ConditionConstant*> conditions;
        for (const ConditionDescription& d : list)
        {
            auto& condition = m_Store.Make<halvane::animation::ConditionConstant>();
            condition.m_ConditionMode = d.mode;
            condition.m_ParameterID = d.parameter;
            condition.m_Threshold = d.threshold;
            conditions.push_back(&condition);
        }
        m_Store.Slots(array, conditions);
    }

    void MakeTransitions(halvane::animation::TransitionArray& array,
                         const std::vector<TransitionDescription>& list)
    {
        std::vector<halvane::animation::TransitionConstant*> transitions;
        for (const TransitionDescription& d : list)
        {
            auto& transition = m_Store.Make<halvane::animation::TransitionConstant>();
            MakeConditions(transition.m_ConditionConstantArray, d.conditions);
            transition.m_DestinationState = d.destination;
            transition.m_TransitionDuration = d.duration;
            transition.m_TransitionOffset = d.offset;
            transition.m_ExitTime = d.exitTime;
            transition.m_HasExitTime = d.hasExitTime;
            transition.m_HasFixedDuration = d.fixedDuration;
            transition.m_InterruptionSource = d.interruption;
            transition.m_OrderedInterruption = d.ordered;
            transition.m_CanTransitionToSelf = d.toSelf;
            transitions.push_back(&transition);
        }
        m_Store.Slots(array, transitions);
    }

    halvane::animation::StateConstant& MakeState(const StateDescription& d, uint32_t index)
    {
        auto& state = m_Store.Make<halvane::animation::StateConstant>();
        MakeTransitions(state.m_TransitionConstantArray, d.transitions);
        std::vector<int32_t> indices = d.treeIndices;
        if (indices.empty())
            for (size_t i = 0; i < d.trees.size(); ++i)
                indices.push_back(static_cast<int32_t>(i));
        m_Store.Elements(state.m_BlendTreeConstantIndexArray, indices);
        std::vector<halvane::animation::BlendTreeConstant*> trees;
        for (const std::vector<BlendNodeDescription>& nodes : d.trees)
        {
            auto tree = std::make_shared<BlendTreeBlocks>(nodes);
            m_Store.Keep(tree);
            trees.push_back(&tree->Get());
        }
        m_Store.Slots(state.m_BlendTreeConstantArray, trees);
        const uint32_t hash = 1000 + 10 * index;
        state.m_NameID = d.name != 0 ? d.name : hash;
        state.m_PathID = d.path != 0 ? d.path : hash + 1;
        state.m_FullPathID = d.fullPath != 0 ? d.fullPath : hash + 2;
        state.m_TagID = d.tag;
        state.m_SpeedParamID = d.speedParameter;
        state.m_MirrorParamID = d.mirrorParameter;
        state.m_CycleOffsetParamID = d.cycleOffsetParameter;
        state.m_Speed = d.speed;
        state.m_CycleOffset = d.cycleOffset;
        state.m_IKOnFeet = d.ikOnFeet;
        state.m_WriteDefaultValues = d.writeDefaults;
        state.m_Loop = d.loop;
        state.m_Mirror = d.mirror;
        return state;
    }

    RecordStore m_Store;
    halvane::animation::StateMachineConstant* m_Machine = nullptr;
};

struct LayerDescription
{
    uint32_t stateMachine = 0;
    uint32_t motionSet = 0; // above 0 for a synced layer
    uint32_t blendingMode = 0;
    float defaultWeight = 1.0f;
    bool ikPass = false;
    bool syncedAffectsTiming = false;
    uint32_t skeletonMask = 0; // an index in the controller asset's table of masks
};

// Parameters are ValueConstantOfKinds's: parameter i has id 100 + i.
struct ControllerDescription
{
    std::vector<LayerDescription> layers;
    std::vector<StateMachineDescription> machines;
    std::vector<uint32_t> parameterKinds;
    // Default values by kind, each in its kind's index order.
    std::vector<bool> defaultBools;
    std::vector<int32_t> defaultInts;
    std::vector<float> defaultFloats;
};

// A controller constant whose records and arrays live in blocks of their own.
class ControllerBlocks
{
public:
    explicit ControllerBlocks(const ControllerDescription& d)
    {
        using namespace halvane::animation;
        std::vector<LayerConstant*> layers;
        for (const LayerDescription& l : d.layers)
        {
            LayerConstant& layer = m_Store.Make<LayerConstant>();
            layer.m_StateMachineIndex = l.stateMachine;
            layer.m_StateMachineMotionSetIndex = l.motionSet;
            layer.m_LayerBlendingMode = l.blendingMode;
            layer.m_DefaultWeight = l.defaultWeight;
            layer.m_LayerIKPass = l.ikPass;
            layer.m_SyncedLayerAffectsTiming = l.syncedAffectsTiming;
            layer.m_SkeletonMaskIndex = l.skeletonMask;
            layers.push_back(&layer);
        }
        m_Store.Slots(m_Controller.m_LayerArray, layers);
        std::vector<StateMachineConstant*> machines;
        for (const StateMachineDescription& m : d.machines)
        {
            auto machine = std::make_shared<StateMachineBlocks>(m);
            m_Store.Keep(machine);
            machines.push_back(&machine->Get());
        }
        m_Store.Slots(m_Controller.m_StateMachineArray, machines);
        m_Parameters = ValueConstantOfKinds(d.parameterKinds, m_Allocator);
        m_Defaults = halvane::animation::CreateValueArray(*m_Parameters, m_Allocator);
        Fill(m_Defaults->m_BoolValues, d.defaultBools);
        Fill(m_Defaults->m_IntValues, d.defaultInts);
        Fill(m_Defaults->m_FloatValues, d.defaultFloats);
        m_Controller.m_ValueArrayConstant.Set(m_Parameters);
        m_Controller.m_DefaultValues.Set(m_Defaults);
    }
    ~ControllerBlocks()
    {
        halvane::animation::DestroyValueArray(m_Defaults, m_Allocator);
        halvane::animation::DestroyValueArrayConstant(m_Parameters, m_Allocator);
    }
    ControllerBlocks(const ControllerBlocks&) = delete;
    ControllerBlocks& operator=(const ControllerBlocks&) = delete;

    halvane::animation::ControllerConstant& Get() { return m_Controller; }
    halvane::animation::StateMachineConstant& Machine(uint32_t index)
    {
        return *m_Controller.m_StateMachineArray.data()[index].m_Record.Get();
    }

private:
    template <class T, class Values>
    static void Fill(OffsetArray<T>& array, const Values& values)
    {
        for (size_t i = 0; i < values.size() && i < array.size(); ++i)
            array.data()[i] = values[i];
    }

    halvane::memory::HalvaneAllocator m_Allocator{kMemAnimation};
    RecordStore m_Store;
    halvane::animation::ControllerConstant m_Controller;
    ValueArrayConstant* m_Parameters = nullptr;
    halvane::animation::ValueArray* m_Defaults = nullptr;
};
} // namespace animator_constants
