/*
 * Builds and frees the records one state machine runs on, from an allocator that must be the same
 * at create and destroy. The memory record gets one weight per motion set. The workspace gets, for
 * each motion set, an input, an output and a scratch record for blend trees, the scratch sized for
 * the largest tree of any state. When the memory record or the blend-tree set cannot be completed,
 * its create hands the half-built record to the matching destroy, so those destroys have to cope
 * with partly filled records.
 */
#include "Runtime/Animator/Halvane/StateMachineRecords.h"

#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"

#include <algorithm>
#include <new>

namespace halvane::animation
{
namespace
{
// The record starts with its in-class defaults. The destroys below give the block back without
// running a destructor, so T must hold nothing that only a destructor would release.
template <class T>
T* MakeRecord(memory::Allocator& allocator)
{
    void* block = allocator.Allocate(sizeof(T), alignof(T));
    return block != nullptr ? new (block) T() : nullptr;
}

// Null stands for a count of zero as well as for a failed allocation, so a caller has to rule out
// zero before it reads null as failure.
template <class T>
T** MakePointerArray(uint32_t count, memory::Allocator& allocator)
{
    if (count == 0)
        return nullptr;
    auto** array = static_cast<T**>(allocator.Allocate(sizeof(T*) * count, alignof(T*)));
    if (array != nullptr)
        std::fill_n(array, count, nullptr);
    return array;
}

void DestroyRecordSet(BlendTreeRecordSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    // While m_Count is still 0 the loop reads none of the three arrays, which may be null when
    // their own allocation failed.
    for (uint32_t i = 0; i < set->m_Count; ++i)
    {
        DestroyBlendTreeInput(set->m_Inputs[i], allocator);
        DestroyBlendTreeOutput(set->m_Outputs[i], allocator);
        DestroyBlendTreeWorkspace(set->m_Workspaces[i], allocator);
    }
    allocator.Deallocate(set->m_Inputs);
    allocator.Deallocate(set->m_Outputs);
    allocator.Deallocate(set->m_Workspaces);
    allocator.Deallocate(set);
}

// Without motion sets the result is an empty set rather than null, so the caller can take null to
// mean failure alone.
BlendTreeRecordSet* CreateRecordSet(uint32_t motionSets, uint32_t leafCapacity, uint32_t nodeCapacity,
                                    memory::Allocator& allocator)
{
    BlendTreeRecordSet* set = MakeRecord<BlendTreeRecordSet>(allocator);
    if (set == nullptr || motionSets == 0)
        return set;
    set->m_Inputs = MakePointerArray<BlendTreeInput>(motionSets, allocator);
    set->m_Outputs = MakePointerArray<BlendTreeOutput>(motionSets, allocator);
    set->m_Workspaces = MakePointerArray<BlendTreeWorkspace>(motionSets, allocator);
    if (set->m_Inputs == nullptr || set->m_Outputs == nullptr || set->m_Workspaces == nullptr)
    {
        DestroyRecordSet(set, allocator);
        return nullptr;
    }
    // Set once all three arrays exist and before the first record is made: a failure at motion set
    // 2 of 4 then destroys sets 0 and 1, plus whatever set 2 got, and meets null entries for the
    // rest.
    set->m_Count = motionSets;
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        set->m_Inputs[i] = CreateBlendTreeInput(allocator);
        set->m_Outputs[i] = CreateBlendTreeOutput(leafCapacity, allocator);
        set->m_Workspaces[i] = CreateBlendTreeWorkspace(nodeCapacity, allocator);
        if (set->m_Inputs[i] == nullptr || set->m_Outputs[i] == nullptr || set->m_Workspaces[i] == nullptr)
        {
            DestroyRecordSet(set, allocator);
            return nullptr;
        }
    }
    return set;
}
} // namespace

// A motion set has one scratch record whichever state plays, so the largest tree decides its size:
// trees of 3, 7 and 5 nodes give 7. A state without a tree for a motion set is passed over, and no
// trees at all give 0.
uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& constant)
{
    uint32_t largest = 0;
    for (uint32_t s = 0; s < constant.m_StateConstantArray.size(); ++s)
        if (const StateConstant* state = RecordAt(constant.m_StateConstantArray, s))
            for (uint32_t m = 0; m < constant.m_MotionSetCount; ++m)
                if (const BlendTreeConstant* tree = GetBlendTreeConstant(*state, m))
                    largest = std::max(largest, tree->m_Nodes.size());
    return largest;
}

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant,
                                             memory::Allocator& allocator)
{
    StateMachineMemory* memory = MakeRecord<StateMachineMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    if (!memory::FillOffsetArray(memory->m_MotionSetAutoWeightArray, allocator, constant.m_MotionSetCount,
                                 0.0f))
    {
        DestroyStateMachineMemory(memory, allocator);
        return nullptr;
    }
    // The machine starts in its default state; everything else, such as no running transition,
    // comes from the record's in-class defaults.
    memory->m_CurrentStateIndex = static_cast<int32_t>(constant.m_DefaultState);
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    memory::FreeOffsetArray(memory->m_MotionSetAutoWeightArray, allocator);
    allocator.Deallocate(memory);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant,
                                                   uint32_t leafCapacity, memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = MakeRecord<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_BlendTrees = CreateRecordSet(constant.m_MotionSetCount, leafCapacity,
                                              LargestBlendTreeNodeCount(constant), allocator);
    // CreateRecordSet has already given back its own parts, so only the workspace block is left to
    // free.
    if (workspace->m_BlendTrees == nullptr)
    {
        allocator.Deallocate(workspace);
        return nullptr;
    }
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // The set is reached through the workspace, so it has to go before the block that holds its
    // pointer.
    DestroyRecordSet(workspace->m_BlendTrees, allocator);
    allocator.Deallocate(workspace);
}

StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator)
{
    return MakeRecord<StateMachineOutput>(allocator);
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    allocator.Deallocate(output);
}
} // namespace halvane::animation
