/*
 * Checks the records a running animator controller needs: the constants describing states, blend
 * trees, machines and layers, and the memory, input, workspace and output created from them.
 * Descriptions are turned into constants by the Blocks helpers, the create functions size and fill
 * their records from those constants, and the matching destroy functions give the blocks back. A
 * CountingAllocator passed to both sides exposes leaks through LiveBlocks(). Other tests cover
 * lookups by hash and motion set, renamed fields, and copies made as one blob or through a stream.
 */
#include "Runtime/Animator/Halvane/ControllerRecords.h"
#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace halvane::animation;
using animator_constants::BlendLeaf;
using animator_constants::ControllerBlocks;
using animator_constants::ControllerDescription;
using animator_constants::StateDescription;
using animator_constants::StateMachineBlocks;
using animator_constants::StateMachineDescription;

// Builds a state with a single tree of the given number of nodes. All of them are leaves, so the
// node count is also the leaf count that the workspace tests expect.
StateDescription TreeState(size_t nodes)
{
    StateDescription state;
    std::vector<animator_constants::BlendNodeDescription> tree(nodes, BlendLeaf(0));
    state.trees = {tree};
    return state;
}

// Two machines (the first with a synced layer), three layers, four parameters.
ControllerDescription TwoMachines()
{
    // The last number of a layer is its default weight, which a new memory copies.
    ControllerDescription d;
    d.layers = {{0, 0, 0, 1.0f}, {1, 0, 0, 0.25f}, {0, 1, 0, 0.5f}};
    StateMachineDescription first;
    first.states = {TreeState(3), TreeState(5)};
    // State 1 plays nothing in motion set 0 and its five-node tree in motion set 1. The machine's
    // largest tree is thus found only by looking at both sets.
    first.states[1].treeIndices = {-1, 0};
    first.motionSetCount = 2;
    first.defaultState = 1;
    StateMachineDescription second;
    second.states = {TreeState(2)};
    d.machines = {first, second};
    d.parameterKinds = {kFloatValue, kTriggerValue, kIntValue, kBoolValue};
    d.defaultFloats = {0.75f};
    d.defaultInts = {-3};
    // Two entries for one trigger and one bool parameter, as both kinds keep their values among
    // the bools.
    d.defaultBools = {true, false};
    return d;
}

TEST(StateMachineRecordsTests, ANewMemoryStartsInTheDefaultStateWithoutATransition)
{
    StateMachineDescription d;
    d.states = {{}, {}, {}, {}};
    // The last of four states, so that a memory merely zeroed would not pass.
    d.defaultState = 3;
    d.motionSetCount = 2;
    StateMachineBlocks machine(d);
    CountingAllocator allocator;
    StateMachineMemory* memory = CreateStateMachineMemory(machine.Get(), allocator);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->m_CurrentStateIndex, 3);
    // The next state starts at 0, not -1; it is the transition index of -1 that says no transition
    // is under way.
    EXPECT_EQ(memory->m_NextStateIndex, 0);
    EXPECT_EQ(memory->m_TransitionIndex, -1);
    EXPECT_EQ(memory->m_TransitionSourceStateIndex, -1);
    EXPECT_EQ(memory->m_TransitionType, 1);
    // One weight per motion set, each starting at 0.
    ASSERT_EQ(memory->m_MotionSetAutoWeightArray.size(), 2u);
    EXPECT_EQ(memory->m_MotionSetAutoWeightArray.data()[1], 0.0f);
    EXPECT_FALSE(memory->m_InTransition || memory->m_SwapPending || memory->m_ActiveGotoState);
    DestroyStateMachineMemory(memory, allocator);
    // A single destroy call must return the weight array along with the memory itself.
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
}

TEST(StateMachineRecordsTests, AMachineWithoutMotionSetsHasNoArraysToHoldThem)
{
    StateMachineDescription d;
    d.states = {TreeState(4)};
    d.motionSetCount = 0;
    StateMachineBlocks machine(d);
    CountingAllocator allocator;
    StateMachineMemory* memory = CreateStateMachineMemory(machine.Get(), allocator);
    // The second argument is the node bound for the blend tree scratch; with no motion sets there
    // is nothing to apply it to.
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(machine.Get(), 4, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(allocator);
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(workspace, nullptr);
    ASSERT_NE(output, nullptr);
    // An empty array is a null reference and takes no block, so code that walks these arrays has
    // to go by the count.
    EXPECT_TRUE(memory->m_MotionSetAutoWeightArray.m_Data.IsNull());
    // The record grouping the blend tree arrays exists even at a count of 0, and it can be read
    // without a null check.
    EXPECT_EQ(workspace->m_BlendTrees->m_Count, 0u);
    EXPECT_EQ(workspace->m_BlendTrees->m_Inputs, nullptr);
    EXPECT_EQ(workspace->m_BlendTrees->m_Outputs, nullptr);
    EXPECT_EQ(workspace->m_BlendTrees->m_Workspaces, nullptr);
    EXPECT_EQ(output->m_CurrentStateMessage, kNoStateMessage);
    EXPECT_EQ(output->m_NextStateMessage, kNoStateMessage);
    EXPECT_FALSE(output->m_IKOnFeet);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineWorkspace(workspace, allocator);
    DestroyStateMachineMemory(memory, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
}

TEST(StateMachineRecordsTests, TheBlendTreeScratchFitsTheLargestTreeOfAnyMotionSet)
{
    StateMachineDescription d;
    // State 0 has its three-node tree in motion set 0 and state 1 its seven-node tree in set 1.
    // State 2 names tree 5 but has one tree, so its nine nodes are never reachable and must not
    // enlarge the scratch: the result is 7.
    d.states = {TreeState(3), TreeState(7), TreeState(9)};
    d.states[1].treeIndices = {-1, 0};
    d.states[2].treeIndices = {5}; // names no tree
    d.motionSetCount = 2;
    StateMachineBlocks machine(d);
    EXPECT_EQ(LargestBlendTreeNodeCount(machine.Get()), 7u);
    CountingAllocator allocator;
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(machine.Get(), 7, allocator);
    ASSERT_NE(workspace, nullptr);
    ASSERT_EQ(workspace->m_BlendTrees->m_Count, 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        // Both motion sets get the full bound of 7, although set 0 alone would need 3. Any state's
        // tree then fits whichever set it is played in.
        EXPECT_EQ(workspace->m_BlendTrees->m_Workspaces[i]->m_NodeCount, 7u);
        EXPECT_EQ(workspace->m_BlendTrees->m_Outputs[i]->m_LeafCount, 7u);
    }
    DestroyStateMachineWorkspace(workspace, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
}

TEST(StateMachineConstantTests, StatesAreFoundByAnyOfTheirHashesLowestIndexFirst)
{
    StateMachineDescription d;
    // Hash 77 is the name of state 1 and also the path of state 2, so the search meets two matches
    // and must settle on the lower index. Hash 88 matches by full path alone.
    d.states.resize(3);
    d.states[1].name = 77;
    d.states[2].path = 77;
    d.states[2].fullPath = 88;
    StateMachineBlocks machine(d);
    EXPECT_EQ(FindStateByID(machine.Get(), 77), 1);
    EXPECT_EQ(FindStateByID(machine.Get(), 88), 2);
    EXPECT_EQ(FindStateByID(machine.Get(), 1001), 0) << "state 0's path";
    EXPECT_EQ(FindStateByID(machine.Get(), 5), -1);
    // With no states the search has to end at -1 without reading a record.
    StateMachineBlocks empty(StateMachineDescription{});
    EXPECT_EQ(FindStateByID(empty.Get(), 1000), -1);
}

TEST(StateMachineConstantTests, AStatePlaysTheTreeItsMotionSetNames)
{
    StateDescription d = TreeState(1);
    d.trees.push_back({BlendLeaf(1), BlendLeaf(2)});
    // The lookup takes two steps, from motion set to tree index and from there to the tree. Set 0
    // leads to tree 1 with two nodes, set 1 to none, set 2 back to tree 0 with one node, and set 3
    // to index 7, past the two trees. Set 4 has no entry at all. The last two must be caught by
    // separate bounds checks.
    d.treeIndices = {1, -1, 0, 7};
    StateMachineDescription m;
    m.states = {d};
    StateMachineBlocks machine(m);
    const StateConstant& state = *RecordAt(machine.Get().m_StateConstantArray, 0);
    ASSERT_NE(GetBlendTreeConstant(state, 0), nullptr);
    EXPECT_EQ(GetBlendTreeConstant(state, 0)->m_Nodes.size(), 2u);
    EXPECT_EQ(GetBlendTreeConstant(state, 1), nullptr);
    EXPECT_EQ(GetBlendTreeConstant(state, 2)->m_Nodes.size(), 1u);
    EXPECT_EQ(GetBlendTreeConstant(state, 3), nullptr) << "an index past the trees";
    EXPECT_EQ(GetBlendTreeConstant(state, 4), nullptr) << "a motion set past the indices";
}

// Builds a state and a machine by hand, block by block, to pin down what each destroy function
// releases.
TEST(StateMachineConstantTests, ConstantsPutTogetherFromBlocksGiveBackTheirOwnArrays)
{
    CountingAllocator allocator;
    auto* state = new (allocator.Allocate(sizeof(StateConstant), alignof(StateConstant))) StateConstant();
    halvane::memory::FillOffsetArray(state->m_BlendTreeConstantIndexArray, allocator, 2, int32_t{-1});
    auto* transitions = static_cast<RecordSlot<TransitionConstant>*>(allocator.Allocate(8, 8));
    // The slot is constructed but refers to no transition, so destroying the state releases the
    // array alone.
    new (transitions) RecordSlot<TransitionConstant>();
    state->m_TransitionConstantArray.m_Data.Set(transitions);
    state->m_TransitionConstantArray.m_Count = 1;
    auto* machine = new (allocator.Allocate(sizeof(StateMachineConstant), alignof(StateMachineConstant)))
        StateMachineConstant();
    auto* slots =
        static_cast<RecordSlot<StateConstant>*>(allocator.Allocate(sizeof(RecordSlot<StateConstant>), 8));
    new (slots) RecordSlot<StateConstant>();
    slots->m_Record.Set(state);
    machine->m_StateConstantArray.m_Data.Set(slots);
    machine->m_StateConstantArray.m_Count = 1;
    // The state, its index array, its transition array, the machine and the machine's slot array.
    EXPECT_EQ(allocator.LiveBlocks(), 5u);
    // The state goes first, while the machine's slot still refers to it. Destroying the machine
    // may therefore give back its slot array and itself, but not the states, which would be
    // released twice.
    DestroyStateConstant(state, allocator);
    DestroyStateMachineConstant(machine, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
    // Null is accepted by both and does nothing.
    DestroyStateConstant(nullptr, allocator);
    DestroyStateMachineConstant(nullptr, allocator);
}

TEST(ControllerConstantTests, AControllerPutTogetherFromBlocksGivesBackItsTwoArraysAndItself)
{
    // The pass without arrays checks that null references are skipped.
    for (bool withArrays : {false, true})
    {
        SCOPED_TRACE(withArrays);
        CountingAllocator allocator;
        auto* constant = new (allocator.Allocate(sizeof(ControllerConstant), alignof(ControllerConstant)))
            ControllerConstant();
        if (withArrays)
        {
            // The slots stay raw memory and the counts are not set, so the release must hand back
            // the two arrays without looking at the records in them.
            constant->m_LayerArray.m_Data.Set(
                static_cast<RecordSlot<LayerConstant>*>(allocator.Allocate(8, 8)));
            constant->m_StateMachineArray.m_Data.Set(
                static_cast<RecordSlot<StateMachineConstant>*>(allocator.Allocate(16, 8)));
        }
        FreeControllerConstantBlocks(constant, allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
        FreeControllerConstantBlocks(nullptr, allocator);
    }
}

TEST(StateMachineConstantTests, StoredFieldsUnderTheirOlderNamesAreFoundUnderTheNewOnes)
{
    // Registration fills the table that the lookups below read, so it has to come first.
    RegisterStateConstantRenames();
    RegisterControllerConstantRenames();
    const struct
    {
        const char* type;
        const char* newName;
        const char* oldName;
    } cases[] = {{"StateConstant", "m_PathID", "m_ID"},
                 {"ControllerConstant", "m_LayerArray", "m_HumanLayerArray"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.newName);
        // The lookup runs from the new name to the set of older names, because a reader starts
        // from the field it wants to fill.
        const FieldRenameTable::NameSet* old =
            FieldRenameTable::Find(&GetFieldRenameTable(), c.type, c.newName);
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->count(c.oldName), 1u);
    }
}

TEST(ControllerRecordsTests, ANewMemoryHoldsTheDefaultsOfLayersParametersAndMachines)
{
    ControllerBlocks controller(TwoMachines());
    CountingAllocator allocator;
    ControllerMemory* memory = CreateControllerMemory(controller.Get(), allocator);
    ASSERT_NE(memory, nullptr);
    ASSERT_EQ(memory->m_LayerWeights.size(), 3u);
    EXPECT_EQ(memory->m_LayerWeights.data()[1], 0.25f);
    EXPECT_EQ(memory->m_LayerWeights.data()[2], 0.5f);
    // The parameter values are an array of their own inside the memory, seeded from the
    // controller's defaults.
    const ValueArray& values = *memory->m_Values.Get();
    EXPECT_EQ(values.m_FloatValues.data()[0], 0.75f);
    EXPECT_EQ(values.m_IntValues.data()[0], -3);
    EXPECT_TRUE(values.m_BoolValues.data()[0]);
    EXPECT_EQ(memory->m_FirstEval, kNotEvaluated);
    EXPECT_FALSE(memory->m_InPlayback);
    ASSERT_EQ(memory->m_StateMachineMemory.size(), 2u);
    // Machine 0 starts in its default state 1, and each machine's weight array follows its own
    // motion set count: 2 for the first, 1 for the second.
    EXPECT_EQ(StateMachineMemoryAt(*memory, 0)->m_CurrentStateIndex, 1);
    EXPECT_EQ(StateMachineMemoryAt(*memory, 0)->m_MotionSetAutoWeightArray.size(), 2u);
    EXPECT_EQ(StateMachineMemoryAt(*memory, 1)->m_MotionSetAutoWeightArray.size(), 1u);
    DestroyControllerMemory(memory, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
}

TEST(ControllerRecordsTests, TheWorkspaceHoldsAFlagPerBoolAndTriggerAndWeightsForTheMostMotionSets)
{
    ControllerBlocks controller(TwoMachines());
    CountingAllocator allocator;
    ControllerInput* input = CreateControllerInput(controller.Get(), allocator);
    ControllerWorkspace* workspace = CreateControllerWorkspace(controller.Get(), allocator);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(input->m_Speed, 1.0f);
    // One goto request per layer, not per machine: three layers share two machines.
    ASSERT_EQ(input->m_LayerCount, 3u);
    EXPECT_EQ(input->m_GotoStateRequests[2].m_StateID, 0u);
    EXPECT_EQ(workspace->m_StateMachineCount, 2u);
    EXPECT_NE(workspace->m_MotionSetWeights, nullptr);
    EXPECT_NE(workspace->m_TriggerConsumedFlags, nullptr);
    // Leaves are bounded by the largest tree of each machine.
    EXPECT_EQ(workspace->m_StateMachineWorkspaces[0]->m_BlendTrees->m_Outputs[1]->m_LeafCount, 5u);
    EXPECT_EQ(workspace->m_StateMachineWorkspaces[1]->m_BlendTrees->m_Outputs[0]->m_LeafCount, 2u);
    EXPECT_EQ(workspace->m_StateMachineOutputs[1]->m_NextStateMessage, kNoStateMessage);
    DestroyControllerWorkspace(workspace, allocator);
    DestroyControllerInput(input, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
}

TEST(ControllerRecordsTests, AnEmptyControllerHasNoArraysAtAll)
{
    ControllerDescription d;
    // Float and int parameters need no consumed flag, so even with two parameters the flag array
    // stays null.
    d.parameterKinds = {kFloatValue, kIntValue};
    ControllerBlocks controller(d);
    CountingAllocator allocator;
    ControllerInput* input = CreateControllerInput(controller.Get(), allocator);
    ControllerMemory* memory = CreateControllerMemory(controller.Get(), allocator);
    ControllerWorkspace* workspace = CreateControllerWorkspace(controller.Get(), allocator);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(input->m_GotoStateRequests, nullptr);
    EXPECT_TRUE(memory->m_LayerWeights.m_Data.IsNull());
    EXPECT_TRUE(memory->m_StateMachineMemory.m_Data.IsNull());
    EXPECT_EQ(workspace->m_StateMachineOutputs, nullptr);
    EXPECT_EQ(workspace->m_StateMachineWorkspaces, nullptr);
    EXPECT_EQ(workspace->m_MotionSetWeights, nullptr);
    EXPECT_EQ(workspace->m_TriggerConsumedFlags, nullptr) << "no bool or trigger parameter";
    // Destroying has to cope with each of the null arrays checked above.
    DestroyControllerWorkspace(workspace, allocator);
    DestroyControllerMemory(memory, allocator);
    DestroyControllerInput(input, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
}

TEST(ControllerRecordsTests, RecordsLeftHalfBuiltWhenTheAllocatorRunsDryGiveEveryBlockBack)
{
    ControllerBlocks controller(TwoMachines());
    // Each pass lets the allocator serve one block more than the last, moving the point of failure
    // step by step through the input, the memory and the workspace.
    for (int blocks = 0; blocks < 60; ++blocks)
    {
        SCOPED_TRACE(blocks);
        CountingAllocator allocator;
        allocator.RunDryAfter(blocks);
        ControllerInput* input = CreateControllerInput(controller.Get(), allocator);
        ControllerMemory* memory = CreateControllerMemory(controller.Get(), allocator);
        ControllerWorkspace* workspace = CreateControllerWorkspace(controller.Get(), allocator);
        // The results may be null here, so the destroy calls must accept that. Whatever a failed
        // create had already taken has to be returned by itself or by the matching destroy.
        DestroyControllerWorkspace(workspace, allocator);
        DestroyControllerMemory(memory, allocator);
        DestroyControllerInput(input, allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }
}

TEST(ControllerRecordsTests, AMemoryCopiedAsOneBlobReadsBackWithItsSwapCleared)
{
    ControllerBlocks controller(TwoMachines());
    CountingAllocator allocator;
    ControllerMemory* memory = CreateControllerMemory(controller.Get(), allocator);
    ASSERT_NE(memory, nullptr);
    StateMachineMemory& machine = *StateMachineMemoryAt(*memory, 0);
    // Values unlike those of a new memory, so the checks on the copy cannot be met by defaults.
    machine.m_NextStateIndex = 1;
    machine.m_TransitionTime = 0.375f;
    machine.m_FixedTransition = true;
    machine.m_SwapPending = true;
    machine.m_MotionSetAutoWeightArray.data()[1] = 0.5f;
    memory->m_LayerWeights.data()[2] = 0.125f;
    memory->m_FirstEval = kEvaluated;
    memory->m_InPlayback = true;

    // The copy carries the nested records along: machine memories, their weight arrays, layer
    // weights and parameter values.
    animator_constants::Blob<ControllerMemory> blob(*memory);
    EXPECT_EQ(sizeof(StateMachineMemory) % alignof(StateMachineMemory), 0u);
    ControllerMemory& copy = blob.Get();
    ASSERT_EQ(copy.m_StateMachineMemory.size(), 2u);
    const StateMachineMemory& copied = *StateMachineMemoryAt(copy, 0);
    EXPECT_EQ(copied.m_NextStateIndex, 1);
    EXPECT_EQ(copied.m_TransitionTime, 0.375f);
    EXPECT_TRUE(copied.m_FixedTransition);
    // The pending swap is the one changed field that does not survive the copy; it reads back as
    // false although it was set above.
    EXPECT_FALSE(copied.m_SwapPending);
    EXPECT_EQ(copied.m_MotionSetAutoWeightArray.data()[1], 0.5f);
    EXPECT_EQ(StateMachineMemoryAt(copy, 1)->m_CurrentStateIndex, 0);
    EXPECT_EQ(copy.m_LayerWeights.data()[2], 0.125f);
    EXPECT_EQ(copy.m_Values.Get()->m_IntValues.data()[0], -3);
    EXPECT_EQ(copy.m_FirstEval, kEvaluated);
    EXPECT_TRUE(copy.m_InPlayback);
    DestroyControllerMemory(memory, allocator);
}

TEST(ControllerConstantTests, AStoredControllerReadsBackIntoBlocks)
{
    ControllerDescription d = TwoMachines();
    // A transition to state 1 with one condition, greater than 0.5 on parameter 100. It is nested
    // three arrays deep, so reading its threshold back exercises the whole chain from machine to
    // condition.
    d.machines[0].states[0].transitions = {{1, {{kConditionGreater, 100, 0.5f}}, 0.25f}};
    d.machines[0].junctions = {{{{1, {}}}, 9, false}};
    ControllerBlocks controller(d);
    // Writes the constant out and reads it into new records, which is why every check goes through
    // what was read and not through the source.
    animator_constants::Streamed<ControllerConstant> stored(controller.Get());
    ControllerConstant& read = stored.Get();
    ASSERT_EQ(read.m_LayerArray.size(), 3u);
    EXPECT_EQ(RecordAt(read.m_LayerArray, 1)->m_DefaultWeight, 0.25f);
    const StateMachineConstant& machine = *RecordAt(read.m_StateMachineArray, 0);
    EXPECT_EQ(machine.m_DefaultState, 1u);
    const StateConstant& state = *RecordAt(machine.m_StateConstantArray, 0);
    const TransitionConstant& transition = *RecordAt(state.m_TransitionConstantArray, 0);
    EXPECT_EQ(transition.m_DestinationState, 1u);
    EXPECT_EQ(RecordAt(transition.m_ConditionConstantArray, 0)->m_Threshold, 0.5f);
    EXPECT_EQ(GetBlendTreeConstant(state, 0)->m_Nodes.size(), 3u);
    EXPECT_EQ(RecordAt(machine.m_JunctionConstantArray, 0)->m_FullPathID, 9u);
    EXPECT_EQ(read.m_ValueArrayConstant.Get()->m_ValueArray.size(), 4u);
    EXPECT_EQ(read.m_DefaultValues.Get()->m_FloatValues.data()[0], 0.75f);
}
} // namespace
