// A blend tree's constant as a loaded controller hands it over: read from a
// stream of fields into blocks of the runtime's allocator, then evaluated.
// The first byte bounds the workspace (0: as many nodes as the tree has),
// the next four floats (big-endian) are parameters 1 to 4, the rest is the
// constant's stream. Every node is also weighed alone at far points.
#include "FuzzSupport.h"

#include "Runtime/Animator/Halvane/BlendTree.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/StreamReadTransfer.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace
{
using namespace halvane::animation;

constexpr uint32_t kParameterCount = 4;
// Trees larger than any controller builds are not worth the memory.
constexpr uint32_t kNodeLimit = 1u << 14;

float TakeFloat(fuzz::InputBytes& input)
{
    const uint32_t bits = input.TakeU32();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

BlendTreeConstant* ReadTree(const uint8_t* bytes, size_t size, ChainedAllocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(BlendTreeConstant), alignof(BlendTreeConstant));
    if (memory == nullptr)
        return nullptr;
    auto* tree = new (memory) BlendTreeConstant();
    dynamic_array<uint8_t> stream;
    stream.assign(bytes, bytes + size);
    MemoryCacheReader provider(stream);
    StreamReadTransfer reader;
    reader.SetUserData(&allocator);
    reader.GetCachedReader().InitRead(provider, 0, stream.size());
    reader.Transfer(*tree, "Base");
    reader.GetCachedReader().End();
    return tree;
}

// The tree at the input's parameters, then each node alone at far points.
void Weigh(const BlendTreeConstant& tree, ValueArrayConstant& layout, ValueArray& values,
           BlendTreeInput& treeInput, BlendTreeOutput& output, BlendTreeWorkspace& workspace,
           const float (&parameters)[kParameterCount])
{
    for (uint32_t i = 0; i < kParameterCount; ++i)
    {
        layout.m_ValueArray.data()[i].m_ID = i + 1;
        values.m_FloatValues.data()[i] = parameters[i];
    }
    treeInput.m_Parameters = &layout;
    treeInput.m_Values = &values;

    ClipMuscleConstant shortClip;
    shortClip.m_StopTime = 0.5f;
    ClipMuscleConstant longClip;
    longClip.m_StartTime = -1.0f;
    longClip.m_StopTime = 1e30f;
    const ClipMuscleConstant* const clips[] = {&shortClip, nullptr, &longClip};
    EvaluateBlendTree(tree, treeInput, output, workspace, clips);

    std::vector<float> childWeights(workspace.m_NodeCount + 1);
    const float huge = std::numeric_limits<float>::max();
    for (uint32_t i = 0; i < tree.m_Nodes.size(); ++i)
        if (const BlendTreeNodeConstant* node = tree.m_Nodes.data()[i].m_Node.Get())
            for (const auto& [x, y] :
                 {std::pair{parameters[0], parameters[1]}, std::pair{0.0f, 0.0f}, std::pair{huge, -huge}})
                ComputeBlendNodeWeights(*node, workspace, childWeights.data(), x, y);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const uint32_t room = input.TakeByte();
    float parameters[kParameterCount];
    for (float& parameter : parameters)
        parameter = TakeFloat(input);

    ChainedAllocator allocator(4096);
    BlendTreeConstant* tree = ReadTree(input.Rest(), input.RestSize(), allocator);
    if (tree == nullptr || tree->m_Nodes.size() > kNodeLimit)
        return 0;
    const uint32_t nodeCount = tree->m_Nodes.size();

    // The run-time records go back to their allocator whatever the tree
    // did, as an animator's do.
    halvane::memory::HalvaneAllocator records(kMemAnimation);
    ValueArrayConstant* layout = CreateValueArrayConstant(kFloatValue, kParameterCount, records);
    ValueArray* values = layout != nullptr ? CreateValueArray(*layout, records) : nullptr;
    BlendTreeInput* treeInput = CreateBlendTreeInput(records);
    BlendTreeOutput* output = CreateBlendTreeOutput(nodeCount, records);
    BlendTreeWorkspace* workspace =
        CreateBlendTreeWorkspace(room != 0 && room < nodeCount ? room : nodeCount, records);
    if (values != nullptr && treeInput != nullptr && output != nullptr && workspace != nullptr)
        Weigh(*tree, *layout, *values, *treeInput, *output, *workspace, parameters);
    DestroyBlendTreeWorkspace(workspace, records);
    DestroyBlendTreeOutput(output, records);
    DestroyBlendTreeInput(treeInput, records);
    DestroyValueArray(values, records);
    DestroyValueArrayConstant(layout, records);
    return 0;
}
