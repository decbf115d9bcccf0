#include "Runtime/Animator/Halvane/BlendTree.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Parameters a script set to infinity or to no number, and constants whose
// scales or clip lengths are not finite: the weights and the duration a tree
// hands on stay numbers, or every pose and every later time they reach would
// be lost with them.
namespace
{
using namespace halvane::animation;
using namespace animator_constants;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class BlendTreeNonFinite : public testing::Test
{
protected:
    // Evaluates `nodes` with float parameters 1, 2, ... holding `values`,
    // and clips 0 and 1 of the given lengths.
    const BlendTreeOutput& Evaluate(std::vector<BlendNodeDescription> nodes, const std::vector<float>& values,
                                    std::vector<float> clipLengths = {1.0f, 1.0f})
    {
        const auto nodeCount = static_cast<uint32_t>(nodes.size());
        m_Blocks = std::make_unique<BlendTreeBlocks>(std::move(nodes));
        BlendTreeInput* input = CreateBlendTreeInput(m_Allocator);
        ValueArrayConstant* layout =
            CreateValueArrayConstant(kFloatValue, static_cast<uint32_t>(values.size()), m_Allocator);
        for (uint32_t i = 0; i < values.size(); ++i)
            layout->m_ValueArray.data()[i].m_ID = i + 1;
        ValueArray* parameters = CreateValueArray(*layout, m_Allocator);
        for (uint32_t i = 0; i < values.size(); ++i)
            parameters->m_FloatValues.data()[i] = values[i];
        input->m_Parameters = layout;
        input->m_Values = parameters;
        m_ClipConstants.clear();
        m_ClipPointers.clear();
        for (float length : clipLengths)
        {
            auto& clip = m_ClipConstants.emplace_back(std::make_unique<ClipMuscleConstant>());
            clip->m_StopTime = length;
            m_ClipPointers.push_back(clip.get());
        }
        BlendTreeOutput* output = CreateBlendTreeOutput(nodeCount, m_Allocator);
        BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(nodeCount, m_Allocator);
        EvaluateBlendTree(m_Blocks->Get(), *input, *output, *workspace, m_ClipPointers);
        return *output;
    }

private:
    CountingAllocator m_Allocator;
    std::unique_ptr<BlendTreeBlocks> m_Blocks;
    std::vector<std::unique_ptr<ClipMuscleConstant>> m_ClipConstants;
    std::vector<const ClipMuscleConstant*> m_ClipPointers;
};

// Leaf weight by clip, 0 for a clip no leaf record names.
std::vector<float> WeightsByClip(const BlendTreeOutput& output)
{
    std::vector<float> weights(2, 0.0f);
    for (uint32_t i = 0; i < output.m_LeafCount; ++i)
        if (output.m_Leaves[i].m_ClipIndex < weights.size())
            weights[output.m_Leaves[i].m_ClipIndex] += output.m_Leaves[i].m_Weight;
    return weights;
}

// A direct root over leaves of clips 0 and 1, weighted by parameters 1 and 2.
std::vector<BlendNodeDescription> DirectTree(bool normalize)
{
    BlendNodeDescription root;
    root.type = kBlendDirect;
    root.children = {1, 2};
    root.childParameters = {1, 2};
    root.normalizeWeights = normalize;
    return {root, BlendLeaf(0), BlendLeaf(1)};
}

TEST_F(BlendTreeNonFinite, ADirectChildsParameterThatIsNotFiniteWeighsNothing)
{
    const struct
    {
        const char* name;
        float value;
        bool normalize;
    } cases[] = {
        {"infinity", kInfinity, false},
        {"infinity, normalised", kInfinity, true},
        {"minus infinity, normalised", -kInfinity, true},
        {"no number", kNaN, false},
        {"no number, normalised", kNaN, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BlendTreeOutput& output = Evaluate(DirectTree(c.normalize), {c.value, 0.5f});
        EXPECT_EQ(WeightsByClip(output), (std::vector<float>{0.0f, 0.5f}));
        EXPECT_FLOAT_EQ(output.m_Duration, 1.0f);
    }
}

TEST_F(BlendTreeNonFinite, ALeafWhoseScaleOrClipLengthIsNotFiniteKeepsTheDurationANumber)
{
    const struct
    {
        const char* name;
        float scale;
        float clipLength;
        float duration;
        float speed;
    } cases[] = {
        // A scale that is not finite counts as the scale a leaf has by default.
        {"scale of no number", kNaN, 2.0f, 2.0f, 1.0f},
        {"infinite scale", kInfinity, 2.0f, 2.0f, 1.0f},
        {"scale of 0", 0.0f, 2.0f, 0.0f, 1.0f},
        // A clip without a length counts as no clip.
        {"infinite clip", 1.0f, kInfinity, 0.0f, 1.0f},
        {"clip of no length", 1.0f, kNaN, 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlendNodeDescription root;
        root.type = kBlendDirect;
        root.children = {1};
        root.childParameters = {1};
        const BlendTreeOutput& output = Evaluate({root, BlendLeaf(0, c.scale)}, {1.0f}, {c.clipLength});
        ASSERT_EQ(output.m_Leaves[0].m_ClipIndex, 0u);
        EXPECT_FLOAT_EQ(output.m_Duration, c.duration);
        EXPECT_FLOAT_EQ(output.m_Leaves[0].m_Speed, c.speed);
    }
}
} // namespace
