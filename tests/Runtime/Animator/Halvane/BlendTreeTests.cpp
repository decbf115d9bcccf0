/*
 * Builds small blend trees from node descriptions, evaluates them against float parameters and
 * compares leaf weights, duration and leaf records with values worked out by hand. Node 0 is the
 * root and children are named by their index in the node list, so the helpers place the leaves
 * right behind the root. The fixture's Evaluate does the whole run: it stores the tree in the form
 * under test, lays out the parameters, creates the output and workspace, and returns the output.
 * Clip lengths are optional, but they have to be set before Evaluate because it passes the clip
 * table on as it stands.
 */
#include "Runtime/Animator/Halvane/BlendTree.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
using namespace halvane::animation;
using namespace animator_constants;

// These are parameter IDs, not indices. No test puts kAbsent in its parameter map, so a lookup of
// it has to miss.
constexpr uint32_t kSpeed = 11;
constexpr uint32_t kTurn = 12;
constexpr uint32_t kAbsent = 99;

// Children and thresholds pair up by position. Their lengths are not compared here, which lets the
// malformed-tree test pass two children with one threshold.
BlendNodeDescription Node1d(uint32_t parameter, std::vector<uint32_t> children, std::vector<float> thresholds)
{
    BlendNodeDescription node;
    node.type = kBlend1d;
    node.parameter = parameter;
    node.children = std::move(children);
    node.thresholds = std::move(thresholds);
    return node;
}

// The children are numbered 1 to n in the order of the positions, so the result only fits a node
// list made by WithLeaves with the same count. The x axis reads kSpeed and the y axis kTurn.
BlendNodeDescription Node2d(uint32_t type, std::vector<BlendPoint> positions)
{
    BlendNodeDescription node;
    node.type = type;
    node.parameter = kSpeed;
    node.parameterY = kTurn;
    node.positions = std::move(positions);
    for (uint32_t i = 0; i < node.positions.size(); ++i)
        node.children.push_back(i + 1);
    // The freeform types use data derived from pairs of positions, so this has to follow the
    // assignment of the positions. A test that changes the positions afterwards would have to run
    // it again.
    if (type != kBlend2dSimpleDirectional)
        PrecomputeFreeform(node);
    return node;
}

// A root over `count` leaves of clips 0, 1, ... in nodes 1 to count.
std::vector<BlendNodeDescription> WithLeaves(BlendNodeDescription root, uint32_t count)
{
    // The root goes in first, which puts the leaf for clip i at node i + 1, the number Node2d and
    // the tests use for it.
    std::vector<BlendNodeDescription> nodes{std::move(root)};
    for (uint32_t i = 0; i < count; ++i)
        nodes.push_back(BlendLeaf(i));
    return nodes;
}

// The test parameter: how the tree is held in memory while it is evaluated. A new value needs a
// branch in Evaluate and a name where the suite is instantiated.
enum class TreeForm
{
    kBlocks,
    kBlob,
    kStreamed,
};

// Evaluates trees against float parameters, with the tree in blocks, as one
// blob used in place, or read back from a stream; every behaviour holds for
// each.
class BlendTree : public testing::TestWithParam<TreeForm>
{
protected:
    // Each call replaces the tree and the output of the call before, so a test reads one result
    // before it asks for the next. Parameters missing from the map are missing from the layout
    // too, which is how the tests produce absent ones.
    const BlendTreeOutput& Evaluate(std::vector<BlendNodeDescription> nodes, std::map<uint32_t, float> parameters)
    {
        // Read before the move below, which leaves the vector without its nodes.
        const uint32_t nodeCount = static_cast<uint32_t>(nodes.size());
        m_Blocks = std::make_unique<BlendTreeBlocks>(std::move(nodes));
        BlendTreeConstant* tree = &m_Blocks->Get();
        if (GetParam() == TreeForm::kBlob)
        {
            m_Blob = std::make_unique<Blob<BlendTreeConstant>>(*tree);
            tree = &m_Blob->Get();
        }
        else if (GetParam() == TreeForm::kStreamed)
        {
            m_Streamed = std::make_unique<Streamed<BlendTreeConstant>>(*tree);
            tree = &m_Streamed->Get();
        }
        // With the blocks gone the blob or the streamed copy has to stand alone: a pointer in it
        // that still led into the blocks would now reach freed memory instead of quietly working.
        if (GetParam() != TreeForm::kBlocks)
            m_Blocks.reset();
        BlendTreeInput* input = CreateBlendTreeInput(m_Allocator);
        input->m_Parameters =
            CreateValueArrayConstant(kFloatValue, static_cast<uint32_t>(parameters.size()), m_Allocator);
        // The input only offers the layout as const, yet the IDs have to be written into it here,
        // before the values are created from it.
        ValueConstant* slots = const_cast<ValueArrayConstant*>(input->m_Parameters)->m_ValueArray.data();
        uint32_t slot = 0;
        for (const auto& entry : parameters)
            slots[slot++].m_ID = entry.first;
        ValueArray* values = CreateValueArray(*input->m_Parameters, m_Allocator);
        // The values are written in a second walk over the same ordered map, so slot n holds the
        // value of the ID in slot n. With {11: 0.5, 12: 1.5} slot 0 is ID 11 and 0.5, slot 1 is ID
        // 12 and 1.5.
        slot = 0;
        for (const auto& entry : parameters)
            values->m_FloatValues.data()[slot++] = entry.second;
        input->m_Values = values;
        // Sized by the number of nodes, not of leaves, so a root over three leaves gets four leaf
        // records and at least one stays unused.
        m_Output = CreateBlendTreeOutput(nodeCount, m_Allocator);
        BlendTreeWorkspace* workspace = CreateBlendTreeWorkspace(nodeCount, m_Allocator);
        EvaluateBlendTree(*tree, *input, *m_Output, *workspace, m_Clips);
        return *m_Output;
    }

    // Leaf weights by clip index, 0 for clips no leaf record names.
    std::vector<float> WeightsByClip(const BlendTreeOutput& output, uint32_t clips) const
    {
        // Weights are added up, so two leaves that play the same clip count together. A record
        // whose clip index is at or past the given count is skipped, not reported.
        std::vector<float> weights(clips, 0.0f);
        for (uint32_t i = 0; i < output.m_LeafCount; ++i)
            if (output.m_Leaves[i].m_ClipIndex < clips)
                weights[output.m_Leaves[i].m_ClipIndex] += output.m_Leaves[i].m_Weight;
        return weights;
    }

    // The length of the expected list decides how many clips are looked at. An expected 0 is met
    // both by a record of weight 0 and by no record at all.
    void ExpectWeights(const BlendTreeOutput& output, const std::vector<float>& expected, const char* what)
    {
        const std::vector<float> weights = WeightsByClip(output, static_cast<uint32_t>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(weights[i], expected[i], 1e-5f) << what << ", clip " << i;
    }

    // Clip i gets lengths[i]. Call it before Evaluate; without it the table stays as default
    // constructed.
    void SetClipLengths(std::vector<float> lengths)
    {
        m_ClipConstants.clear();
        m_ClipPointers.clear();
        for (float length : lengths)
        {
            auto& constant = m_ClipConstants.emplace_back(std::make_unique<ClipMuscleConstant>());
            // Starting at 1 instead of 0 makes the length differ from the stop time: a 2 second
            // clip stops at 3, so code that took the stop time for the length would fail the
            // duration checks.
            constant->m_StartTime = 1.0f;
            constant->m_StopTime = 1.0f + length;
            // The constants are held through unique_ptr, so this address stays good when
            // m_ClipConstants grows.
            m_ClipPointers.push_back(constant.get());
        }
        // Assigned after the last push_back, since a growing vector may move its elements.
        m_Clips = m_ClipPointers;
    }

private:
    // Declared first and so destroyed last, after the members below that may still be in use while
    // the fixture is torn down.
    CountingAllocator m_Allocator;
    std::unique_ptr<BlendTreeBlocks> m_Blocks;
    std::unique_ptr<Blob<BlendTreeConstant>> m_Blob;
    std::unique_ptr<Streamed<BlendTreeConstant>> m_Streamed;
    // Created from m_Allocator by Evaluate and replaced on its next call; the fixture itself never
    // deletes it.
    BlendTreeOutput* m_Output = nullptr;
    std::vector<std::unique_ptr<ClipMuscleConstant>> m_ClipConstants;
    std::vector<const ClipMuscleConstant*> m_ClipPointers;
    BlendTreeClipTable m_Clips;
};

// Between two thresholds the upper child gets the distance from the lower one over the gap. For
// 1.75 between 1 and 2 that is 0.75, leaving 0.25 below; for 0 between -1 and 3 it is 1 / 4 =
// 0.25, leaving 0.75. Outside the range the nearest end takes it all, so a lone child has no gap
// to divide by.
TEST_P(BlendTree, OneDimensionalThresholdsShareBetweenTheTwoAround)
{
    const struct
    {
        const char* name;
        std::vector<float> thresholds;
        float x;
        std::vector<float> weights;
    } cases[] = {
        {"between the first two", {0, 1, 2}, 0.5f, {0.5f, 0.5f, 0}},
        {"below the first clamps to it", {0, 1, 2}, -3.0f, {1, 0, 0}},
        {"at the last", {0, 1, 2}, 2.0f, {0, 0, 1}},
        {"above the last clamps to it", {0, 1, 2}, 7.0f, {0, 0, 1}},
        {"between the last two", {0, 1, 2}, 1.75f, {0, 0.25f, 0.75f}},
        {"uneven spacing", {-1, 3}, 0.0f, {0.75f, 0.25f}},
        {"a single child takes everything", {4}, -10.0f, {1}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint32_t> children;
        for (uint32_t i = 0; i < c.thresholds.size(); ++i)
            children.push_back(i + 1);
        const BlendTreeOutput& output = Evaluate(
            WithLeaves(Node1d(kSpeed, children, c.thresholds), static_cast<uint32_t>(children.size())),
            {{kSpeed, c.x}});
        ExpectWeights(output, c.weights, c.name);
    }
}

// The point is written as a sum of the two directions around it. (0.5, 0.5) is half of each and
// leaves nothing over; (2, 2) needs 2 of each, which is scaled back to 0.5 and 0.5. What is left
// below 1 goes to the centre, or, without one, to all children evenly: (0, 0.5) gives forward 0.5,
// and the other 0.5 splits into 0.125 for each of four, so forward ends at 0.625.
TEST_P(BlendTree, SimpleDirectionalSharesBetweenTheTwoDirectionsAroundThePoint)
{
    const std::vector<BlendPoint> withCentre{{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}};
    const std::vector<BlendPoint> ring{{0, 1}, {1, 0}, {-1, 0}, {0, -1}};
    const struct
    {
        const char* name;
        // A reference to one of the two layouts above, which have to outlive the table.
        const std::vector<BlendPoint>& positions;
        BlendPoint p;
        std::vector<float> weights;
    } cases[] = {
        {"halfway to forward shares with the centre", withCentre, {0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}},
        {"between two directions", withCentre, {0.5f, 0.5f}, {0, 0.5f, 0.5f, 0, 0}},
        {"past the ring is shared between the two", withCentre, {2, 2}, {0, 0.5f, 0.5f, 0, 0}},
        {"the origin is the centre's", withCentre, {0, 0}, {1, 0, 0, 0, 0}},
        {"the origin without a centre is everyone's", ring, {0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {"inside the ring without a centre", ring, {0, 0.5f}, {0.625f, 0.125f, 0.125f, 0.125f}},
    };
    for (const auto& c : cases)
    {
        const BlendTreeOutput& output =
            Evaluate(WithLeaves(Node2d(kBlend2dSimpleDirectional, c.positions),
                                static_cast<uint32_t>(c.positions.size())),
                     {{kSpeed, c.p.x}, {kTurn, c.p.y}});
        ExpectWeights(output, c.weights, c.name);
    }
}

TEST_P(BlendTree, FreeformLayoutsGiveAChildsOwnPointToItAlone)
{
    // Children 0 and 3 lie in the same direction at distances 1 and 2, so angle alone cannot tell
    // them apart.
    const std::vector<BlendPoint> layout{{0, 1}, {1, 0}, {-1, 0}, {0, 2}, {0, -1}};
    for (uint32_t type : {kBlend2dFreeformDirectional, kBlend2dFreeformCartesian})
        for (uint32_t child = 0; child < layout.size(); ++child)
        {
            std::vector<float> expected(layout.size(), 0.0f);
            expected[child] = 1.0f;
            const BlendTreeOutput& output = Evaluate(WithLeaves(Node2d(type, layout), 5),
                                                     {{kSpeed, layout[child].x}, {kTurn, layout[child].y}});
            ExpectWeights(output, expected, type == kBlend2dFreeformCartesian ? "cartesian" : "directional");
        }

    // Between two neighbours the weights still add up to all of it.
    const BlendTreeOutput& between =
        Evaluate(WithLeaves(Node2d(kBlend2dFreeformCartesian, layout), 5), {{kSpeed, 0.0f}, {kTurn, 1.5f}});
    // (0, 1.5) is midway between child 0 at (0, 1) and child 3 at (0, 2), hence half each and
    // nothing for the other three.
    ExpectWeights(between, {0.5f, 0, 0, 0.5f, 0}, "cartesian between");
}

TEST_P(BlendTree, CartesianChildrenAllBoundedAwayShareEqually)
{
    // Bounds that exclude both children at once: nothing to divide by.
    BlendNodeDescription root = Node2d(kBlend2dFreeformCartesian, {{0, 0}, {1, 0}});
    // Set after Node2d so that its precomputation cannot overwrite them. The vector from the
    // second child back to the first would be (-1, 0); here both point along +x. The point at x =
    // 5 is 5 past the first child and 4 past the second, each more than the vector's length of 1,
    // so neither keeps a weight.
    root.pairVectors = {{0, 0}, {1, 0}, {1, 0}, {0, 0}};
    root.pairInverseMagnitudes = {0, 1, 1, 0};
    const BlendTreeOutput& output = Evaluate(WithLeaves(root, 2), {{kSpeed, 5.0f}, {kTurn, 0.0f}});
    ExpectWeights(output, {0.5f, 0.5f}, "equal shares");
}

TEST_P(BlendTree, DirectChildrenTakeTheirOwnParameters)
{
    const struct
    {
        const char* name;
        std::vector<float> values;
        bool normalize;
        std::vector<float> weights;
    } cases[] = {
        {"normalised", {0.6f, 0.8f}, true, {0.6f / 1.4f, 0.8f / 1.4f}},
        {"as they are", {0.6f, 0.8f}, false, {0.6f, 0.8f}},
        {"a total up to 1 is kept", {0.3f, 0.5f}, true, {0.3f, 0.5f}},
        {"a negative weighs nothing yet lowers the total", {0.9f, 0.8f, -0.5f}, true, {0.75f, 0.8f / 1.2f, 0}},
    };
    for (const auto& c : cases)
    {
        BlendNodeDescription root;
        root.type = kBlendDirect;
        root.normalizeWeights = c.normalize;
        std::map<uint32_t, float> parameters;
        for (uint32_t i = 0; i < c.values.size(); ++i)
        {
            root.children.push_back(i + 1);
            // One parameter ID for each child, in the order of the children.
            root.childParameters.push_back(20 + i);
            parameters[20 + i] = c.values[i];
        }
        const BlendTreeOutput& output =
            Evaluate(WithLeaves(root, static_cast<uint32_t>(c.values.size())), parameters);
        ExpectWeights(output, c.weights, c.name);
    }

    // Children without a parameter, or with one the layout lacks, weigh 0.
    BlendNodeDescription root;
    root.type = kBlendDirect;
    root.children = {1, 2, 3};
    // Only the third child has a parameter the layout holds. Its 0.4 is below 1, so it comes out
    // unchanged whether or not weights are normalised.
    root.childParameters = {kNoBlendParameter, kAbsent, kSpeed};
    ExpectWeights(Evaluate(WithLeaves(root, 3), {{kSpeed, 0.4f}}), {0, 0, 0.4f}, "missing parameters");
}

TEST_P(BlendTree, AnAbsentParameterReadsZeroNotAnotherNodesWeights)
{
    // The root shares evenly between an inner node and a leaf; the inner
    // node's parameter is not in the layout, so it weighs as at 0.
    std::vector<BlendNodeDescription> nodes{
        Node1d(kSpeed, {1, 2}, {0, 1}),
        Node1d(kAbsent, {3, 4}, {0, 1}),
        BlendLeaf(2),
        BlendLeaf(0),
        BlendLeaf(1),
    };
    // At 0 the inner node gives its whole half to its first child, clip 0. Had it picked up the
    // 0.5 of kSpeed instead, clips 0 and 1 would get 0.25 each.
    ExpectWeights(Evaluate(std::move(nodes), {{kSpeed, 0.5f}}), {0.5f, 0, 0.5f}, "absent parameter");

    // Likewise either axis of a two-dimensional node.
    std::vector<BlendNodeDescription> planar =
        WithLeaves(Node2d(kBlend2dSimpleDirectional, {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}}), 5);
    // With y read as 0 the point is (0.5, 0): half to the child at (1, 0), which is clip 2, and
    // half to the centre.
    planar[0].parameterY = kAbsent;
    ExpectWeights(Evaluate(std::move(planar), {{kSpeed, 0.5f}}), {0.5f, 0, 0.5f, 0, 0}, "absent second axis");
}

// The duration is the sum of weight times length over the sum of weights. For 0.25 and 0.25 that
// is (0.5 + 1) / 0.5 = 3, the same as at full weight. With no weight the result is 1, not 0
// divided by 0.
TEST_P(BlendTree, DurationIsTheWeightedClipLengthOverTheWeightUsed)
{
    SetClipLengths({2.0f, 4.0f});
    const struct
    {
        const char* name;
        std::vector<float> values;
        float duration;
    } cases[] = {
        {"full weight", {0.5f, 0.5f}, 3.0f},
        {"half the weight doubles it", {0.25f, 0.25f}, 3.0f},
        {"one clip at half weight", {0.5f, 0.0f}, 2.0f},
        {"no weight at all", {0.0f, 0.0f}, 1.0f},
    };
    for (const auto& c : cases)
    {
        BlendNodeDescription root;
        root.type = kBlendDirect;
        root.children = {1, 2};
        // These are parameter IDs, while the equal numbers in children are node indices; the two
        // do not depend on each other.
        root.childParameters = {1, 2};
        const BlendTreeOutput& output =
            Evaluate(WithLeaves(root, 2), {{1, c.values[0]}, {2, c.values[1]}});
        EXPECT_NEAR(output.m_Duration, c.duration, 1e-5f) << c.name;
    }

    // A leaf's scale stretches its length and slows it; a clip index past
    // the table has no length.
    std::vector<BlendNodeDescription> nodes{Node1d(kSpeed, {1, 2}, {0, 1}), BlendLeaf(1, 0.5f), BlendLeaf(7)};
    nodes[1].cycleOffset = 0.25f;
    nodes[1].mirror = true;
    const BlendTreeOutput& scaled = Evaluate(std::move(nodes), {{kSpeed, 0.25f}});
    // Clip 1 is 4 long, scaled by 0.5 to 2 and weighted 0.75, which makes 1.5. The leaf without a
    // clip adds no length, but its 0.25 stays in the divisor; left out, the result would be 2.
    EXPECT_NEAR(scaled.m_Duration, 4.0f * 0.5f * 0.75f, 1e-5f);
    // Speed is the inverse of the scale, 1 / 0.5 = 2, so that the whole clip still fits its
    // shortened length.
    EXPECT_FLOAT_EQ(scaled.m_Leaves[0].m_Speed, 2.0f);
    EXPECT_FLOAT_EQ(scaled.m_Leaves[0].m_CycleOffset, 0.25f);
    EXPECT_TRUE(scaled.m_Leaves[0].m_Mirror);
    EXPECT_FLOAT_EQ(scaled.m_Leaves[1].m_Speed, 1.0f);
}

// At 1.5 the first leaf weighs nothing and gets no record, yet it is counted: the first record
// holds clip 1 with leaf number 1, not 0. A record's position therefore does not tell which leaf
// it came from.
TEST_P(BlendTree, LeafNumbersCountEveryLeafAndUnusedRecordsNameNoClip)
{
    const BlendTreeOutput& output =
        Evaluate(WithLeaves(Node1d(kSpeed, {1, 2, 3}, {0, 1, 2}), 3), {{kSpeed, 1.5f}});
    ASSERT_EQ(output.m_LeafCount, 4u);
    EXPECT_EQ(output.m_Leaves[0].m_ClipIndex, 1u);
    EXPECT_EQ(output.m_Leaves[0].m_LeafNumber, 1u);
    EXPECT_EQ(output.m_Leaves[1].m_ClipIndex, 2u);
    EXPECT_EQ(output.m_Leaves[1].m_LeafNumber, 2u);
    EXPECT_EQ(output.m_Leaves[2].m_ClipIndex, kNoBlendClip);
    EXPECT_EQ(output.m_Leaves[3].m_ClipIndex, kNoBlendClip);
}

TEST_P(BlendTree, MalformedTreesWeighOnlyWhatTheirDataCovers)
{
    // A child before its parent, one past the nodes and a node whose
    // thresholds do not cover its children are passed over.
    std::vector<BlendNodeDescription> nodes{
        Node1d(kSpeed, {1, 0, 40}, {0, 1, 2}),
        Node1d(kSpeed, {2, 3}, {0}),
        BlendLeaf(0),
        BlendLeaf(1),
    };
    // At 0 the root hands its full weight to node 1, which has one threshold for two children and
    // so passes nothing on. Of the root's other children, 0 is the root itself and 40 lies past
    // the four nodes.
    const BlendTreeOutput& output = Evaluate(std::move(nodes), {{kSpeed, 0.0f}});
    ExpectWeights(output, {0, 0}, "uncovered children");
    // The same duration as for a tree whose leaves all weigh 0.
    EXPECT_EQ(output.m_Duration, 1.0f);

    // An unknown node type weighs its children nothing.
    BlendNodeDescription unknown = Node1d(kSpeed, {1}, {0});
    // Changed after Node1d has filled in the type. As a one-dimensional node the single child
    // would take the full weight.
    unknown.type = 17;
    ExpectWeights(Evaluate(WithLeaves(unknown, 1), {{kSpeed, 0.0f}}), {0}, "unknown type");
}

INSTANTIATE_TEST_SUITE_P(Forms, BlendTree, testing::Values(TreeForm::kBlocks, TreeForm::kBlob, TreeForm::kStreamed),
                         [](const testing::TestParamInfo<TreeForm>& info)
                         {
                             // googletest needs a distinct name for each value. The default stands
                             // for kStreamed and also gives the lambda a result on every path, so
                             // another form without its own case would repeat that name.
                             switch (info.param)
                             {
                             case TreeForm::kBlocks:
                                 return "Blocks";
                             case TreeForm::kBlob:
                                 return "Blob";
                             default:
                                 return "Streamed";
                             }
                         });

// Checks the records before any evaluation has touched them, apart from the fixture because no
// tree is needed.
TEST(BlendTreeRecords, StartEmptyAndAreSizedForTheirTree)
{
    CountingAllocator allocator;
    const BlendTreeInput* input = CreateBlendTreeInput(allocator);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_Parameters, nullptr);
    EXPECT_EQ(input->m_Values, nullptr);

    const BlendTreeOutput* output = CreateBlendTreeOutput(3, allocator);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->m_LeafCount, 3u);
    // 0 until a tree is evaluated; an evaluation that finds no weight leaves 1 instead.
    EXPECT_EQ(output->m_Duration, 0.0f);
    // Looks at the last of the three records, so initialising just the first would not pass.
    EXPECT_EQ(output->m_Leaves[2].m_Speed, 1.0f);
    // A fresh record names clip 0. It is the evaluation that marks unused records with
    // kNoBlendClip, so records must not be read as unused before it has run.
    EXPECT_EQ(output->m_Leaves[2].m_ClipIndex, 0u);

    // A tree without nodes still gets a workspace, only its arrays are null.
    const BlendTreeWorkspace* empty = CreateBlendTreeWorkspace(0, allocator);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->m_NodeWeights, nullptr);
    EXPECT_EQ(empty->m_ChildWeights, nullptr);
    EXPECT_EQ(empty->m_PointScratch, nullptr);

    // Destroying null has to be accepted, so callers can clean up without checking what they
    // created.
    DestroyBlendTreeInput(nullptr, allocator);
    DestroyBlendTreeOutput(nullptr, allocator);
    DestroyBlendTreeWorkspace(nullptr, allocator);
}
} // namespace
