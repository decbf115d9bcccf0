/*
 * Frees a controller built from separate blocks by walking down from its first state machine to
 * the state and blend tree, then releasing from the tree upwards, with the controller's own blocks
 * last. Index 0 is the one slot visited in each record array, so a constant with more layers,
 * machines, states or trees does not belong here.
 */
#include "Runtime/Animator/SingleLayerControllerRelease.h"

#include "Runtime/Animator/Halvane/BlendTreeConstantRelease.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/Animator/Halvane/StateMachineConstant.h"
#include "Runtime/Animator/Halvane/ValueArray.h"

namespace halvane::animation
{
namespace
{
template <class T>
T* FirstRecord(OffsetArray<RecordSlot<T>>& array)
{
    return const_cast<T*>(RecordAt(array, 0));
}
} // namespace

void DestroySingleLayerControllerConstant(ControllerConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // Each record is read before the one holding it goes.
    StateMachineConstant* machine = FirstRecord(constant->m_StateMachineArray);
    // A missing machine makes state and tree null as well, yet the layer and both value blocks are
    // still released.
    StateConstant* state = machine != nullptr ? FirstRecord(machine->m_StateConstantArray) : nullptr;
    BlendTreeConstant* tree = state != nullptr ? FirstRecord(state->m_BlendTreeConstantArray) : nullptr;
    DestroyBlendTreeConstant(tree, allocator);
    DestroyStateConstant(state, allocator);
    DestroyStateMachineConstant(machine, allocator);
    if (LayerConstant* layer = FirstRecord(constant->m_LayerArray))
        allocator.Deallocate(layer);
    DestroyValueArray(constant->m_DefaultValues.Get(), allocator);
    DestroyValueArrayConstant(constant->m_ValueArrayConstant.Get(), allocator);
    FreeControllerConstantBlocks(constant, allocator);
}
} // namespace halvane::animation
