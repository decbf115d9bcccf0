/*
 * Builds and tears down the run-time records one controller needs: its input, its memory and its
 * workspace, each sized from the compiled constant. Memory and workspace start as
 * value-initialised records that gain their blocks step by step, so the matching destroy can take
 * a half-built one when an allocation fails. Create and destroy must therefore stay in step: a
 * block added to one needs its release in the other, through the same allocator.
 */
#include "Runtime/Animator/Halvane/ControllerRecords.h"

#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"
#include "Runtime/Serialize/FieldRenameTable.h"

#include <algorithm>
#include <new>

namespace halvane::animation
{
namespace
{
// Null means either a count of 0 or a failed allocation, so callers that can pass 0 must check the
// count before treating null as failure.
template <class T>
T* MakeZeroed(uint32_t count, memory::Allocator& allocator)
{
    if (count == 0)
        return nullptr;
    auto* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    if (elements != nullptr)
        for (uint32_t i = 0; i < count; ++i)
            new (elements + i) T();
    return elements;
}

// Every slot empty; false when the block could not be had.
bool MakeSlots(OffsetArray<RecordSlot<StateMachineMemory>>& slots, uint32_t count,
               memory::Allocator& allocator)
{
    RecordSlot<StateMachineMemory>* elements = MakeZeroed<RecordSlot<StateMachineMemory>>(count, allocator);
    slots.m_Data.Set(elements);
    // The count stays 0 when the allocation failed, so a later destroy walks no slots.
    slots.m_Count = elements != nullptr ? count : 0;
    return count == 0 || elements != nullptr;
}

const StateMachineConstant* MachineAt(const ControllerConstant& constant, uint32_t index)
{
    return RecordAt(constant.m_StateMachineArray, index);
}
} // namespace

void FreeControllerConstantBlocks(ControllerConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    if (!constant->m_LayerArray.m_Data.IsNull())
        allocator.Deallocate(constant->m_LayerArray.data());
    if (!constant->m_StateMachineArray.m_Data.IsNull())
        allocator.Deallocate(constant->m_StateMachineArray.data());
    // Last, because both arrays are reached through this record.
    allocator.Deallocate(constant);
}

void RegisterControllerConstantRenames()
{
    RegisterFieldRenameConversion("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
}

ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerInput* input = MakeZeroed<ControllerInput>(1, allocator);
    if (input == nullptr)
        return nullptr;
    const uint32_t layers = constant.m_LayerArray.size();
    input->m_GotoStateRequests = MakeZeroed<GotoStateRequest>(layers, allocator);
    // A controller without layers has a null request array and still gets a valid input.
    if (layers != 0 && input->m_GotoStateRequests == nullptr)
    {
        allocator.Deallocate(input);
        return nullptr;
    }
    input->m_LayerCount = layers;
    return input;
}

void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    allocator.Deallocate(input->m_GotoStateRequests);
    allocator.Deallocate(input);
}

// Null past the end, and also for a slot whose machine has no record.
StateMachineMemory* StateMachineMemoryAt(ControllerMemory& memory, uint32_t index)
{
    return index < memory.m_StateMachineMemory.size()
               ? memory.m_StateMachineMemory.data()[index].m_Record.Get()
               : nullptr;
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerMemory* memory = MakeZeroed<ControllerMemory>(1, allocator);
    if (memory == nullptr)
        return nullptr;
    const uint32_t machines = constant.m_StateMachineArray.size();
    const uint32_t layers = constant.m_LayerArray.size();
    const ValueArrayConstant* parameters = constant.m_ValueArrayConstant.Get();
    // The && stops at the first failure; what was not reached stays empty from MakeZeroed, which
    // the destroy below depends on.
    bool complete = MakeSlots(memory->m_StateMachineMemory, machines, allocator) &&
                    memory::FillOffsetArray(memory->m_LayerWeights, allocator, layers, 0.0f);
    if (complete && parameters != nullptr)
    {
        memory->m_Values.Set(CreateValueArray(*parameters, allocator));
        complete = !memory->m_Values.IsNull();
        // Without stored defaults the parameters keep what CreateValueArray gave them; a
        // controller without parameters leaves m_Values null.
        if (complete && !constant.m_DefaultValues.IsNull())
            ValueArrayCopy(*constant.m_DefaultValues.Get(), *memory->m_Values.Get());
    }
    // A layer slot without a record keeps the weight 0 set above.
    for (uint32_t i = 0; complete && i < memory->m_LayerWeights.size(); ++i)
        if (const LayerConstant* layer = RecordAt(constant.m_LayerArray, i))
            memory->m_LayerWeights.data()[i] = layer->m_DefaultWeight;
    // A machine slot without a record is skipped and stays empty, which is not a failure; a failed
    // machine memory clears `complete` and ends the loop.
    for (uint32_t i = 0; complete && i < memory->m_StateMachineMemory.size(); ++i)
        if (const StateMachineConstant* machine = MachineAt(constant, i))
        {
            StateMachineMemory* machineMemory = CreateStateMachineMemory(*machine, allocator);
            memory->m_StateMachineMemory.data()[i].m_Record.Set(machineMemory);
            complete = machineMemory != nullptr;
        }
    if (!complete)
    {
        DestroyControllerMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // Machine memories go before the slot array, since they are found through its slots.
    for (uint32_t i = 0; i < memory->m_StateMachineMemory.size(); ++i)
        DestroyStateMachineMemory(StateMachineMemoryAt(*memory, i), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    memory::FreeOffsetArray(memory->m_LayerWeights, allocator);
    memory::FreeOffsetArray(memory->m_StateMachineMemory, allocator);
    allocator.Deallocate(memory);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant,
                                               memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = MakeZeroed<ControllerWorkspace>(1, allocator);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t machines = constant.m_StateMachineArray.size();
    // One weight buffer is shared by the machines, so it is sized for the largest, not the sum:
    // machines with 1, 3 and 2 motion sets need 3 floats.
    uint32_t motionSets = 0;
    for (uint32_t i = 0; i < machines; ++i)
        if (const StateMachineConstant* machine = MachineAt(constant, i))
            motionSets = std::max(motionSets, machine->m_MotionSetCount);
    const ValueArrayConstant* parameters = constant.m_ValueArrayConstant.Get();
    const uint32_t flags =
        parameters != nullptr ? CountValueSlots(*parameters, kBoolValue, kTriggerValue) : 0;

    workspace->m_StateMachineOutputs = MakeZeroed<StateMachineOutput*>(machines, allocator);
    workspace->m_StateMachineWorkspaces = MakeZeroed<StateMachineWorkspace*>(machines, allocator);
    workspace->m_MotionSetWeights = MakeZeroed<float>(motionSets, allocator);
    workspace->m_TriggerConsumedFlags = MakeZeroed<uint8_t>(flags, allocator);
    // A null buffer counts as a failure only when its count is not 0.
    bool complete = (machines == 0 || (workspace->m_StateMachineOutputs != nullptr &&
                                       workspace->m_StateMachineWorkspaces != nullptr)) &&
                    (motionSets == 0 || workspace->m_MotionSetWeights != nullptr) &&
                    (flags == 0 || workspace->m_TriggerConsumedFlags != nullptr);
    // The destroy loop indexes both pointer arrays up to this count, so it is set only once both
    // exist; if either is missing it stays 0 and the loop does not run.
    if (complete)
        workspace->m_StateMachineCount = machines;
    for (uint32_t i = 0; complete && i < machines; ++i)
    {
        const StateMachineConstant* machine = MachineAt(constant, i);
        if (machine == nullptr)
            continue;
        // Every tree's leaves are among its nodes.
        const uint32_t nodes = LargestBlendTreeNodeCount(*machine);
        workspace->m_StateMachineOutputs[i] = CreateStateMachineOutput(allocator);
        workspace->m_StateMachineWorkspaces[i] = CreateStateMachineWorkspace(*machine, nodes, allocator);
        // Both creates have run by now, so one may have succeeded while the other failed. Both
        // results are already in the arrays, where the destroy finds them, and later entries are
        // still null from MakeZeroed.
        complete = workspace->m_StateMachineOutputs[i] != nullptr &&
                   workspace->m_StateMachineWorkspaces[i] != nullptr;
    }
    if (!complete)
    {
        DestroyControllerWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // A machine without a record left null in both arrays, so the two destroys called here must
    // accept null.
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        DestroyStateMachineOutput(workspace->m_StateMachineOutputs[i], allocator);
        DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspaces[i], allocator);
    }
    // The pointer arrays are freed only after the records they point to, and the workspace that
    // holds them goes last.
    allocator.Deallocate(workspace->m_MotionSetWeights);
    allocator.Deallocate(workspace->m_TriggerConsumedFlags);
    allocator.Deallocate(workspace->m_StateMachineWorkspaces);
    allocator.Deallocate(workspace->m_StateMachineOutputs);
    allocator.Deallocate(workspace);
}
} // namespace halvane::animation
