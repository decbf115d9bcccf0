/*
 * Looks up blend trees and states in compiled state machine records, and takes down records that
 * were assembled at run time. Lookups go through RecordAt, so an empty slot is passed over or
 * answered with null.
 */
#include "Runtime/Animator/Halvane/StateMachineConstant.h"

#include "Runtime/Serialize/FieldRenameTable.h"

namespace halvane::animation
{
namespace
{
template <class T>
void FreeArrayBlock(OffsetArray<T>& array, memory::Allocator& allocator)
{
    if (!array.m_Data.IsNull())
        allocator.Deallocate(array.data());
}
} // namespace

const BlendTreeConstant* GetBlendTreeConstant(const StateConstant& state, uint32_t motionSet)
{
    if (motionSet >= state.m_BlendTreeConstantIndexArray.size())
        return nullptr;
    const int32_t index = state.m_BlendTreeConstantIndexArray.data()[motionSet];
    // Motion sets can share a tree: with indices {0, -1, 0}, sets 0 and 2 both get tree 0 and set
    // 1 gets null.
    return index >= 0 ? RecordAt(state.m_BlendTreeConstantArray, static_cast<uint32_t>(index)) : nullptr;
}

int32_t FindStateByID(const StateMachineConstant& constant, uint32_t id)
{
    for (uint32_t i = 0; i < constant.m_StateConstantArray.size(); ++i)
        if (const StateConstant* state = RecordAt(constant.m_StateConstantArray, i))
            if (state->m_FullPathID == id || state->m_PathID == id || state->m_NameID == id)
                return static_cast<int32_t>(i);
    return -1;
}

void DestroyStateConstant(StateConstant* state, memory::Allocator& allocator)
{
    if (state == nullptr)
        return;
    FreeArrayBlock(state->m_BlendTreeConstantArray, allocator);
    FreeArrayBlock(state->m_BlendTreeConstantIndexArray, allocator);
    FreeArrayBlock(state->m_TransitionConstantArray, allocator);
    allocator.Deallocate(state);
}

void DestroyStateMachineConstant(StateMachineConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The slots leading to the states, transitions and junctions go with these blocks, so a caller
    // that still has to free those needs its own pointers to them.
    FreeArrayBlock(constant->m_JunctionConstantArray, allocator);
    FreeArrayBlock(constant->m_AnyStateTransitionConstantArray, allocator);
    FreeArrayBlock(constant->m_StateConstantArray, allocator);
    allocator.Deallocate(constant);
}

void RegisterStateConstantRenames()
{
    RegisterFieldRenameConversion("StateConstant", "m_ID", "m_PathID");
}
} // namespace halvane::animation
