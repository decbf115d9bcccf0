// A controller's constant as a loaded controller hands it over: read from a
// stream of fields into blocks, its run-time records made from it, and each
// of its state machines run for some frames against a recording graph. The
// first byte is the frame count, the next four (big-endian) are the bool
// and trigger parameters, raised afresh each frame; the rest is the stream.
#include "FuzzSupport.h"

#include "Runtime/Animator/Halvane/ControllerRecords.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/StateMachineEvaluation.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "tests/support/StateMachineDoubles.h"

#include <new>
#include <vector>

namespace
{
using namespace halvane::animation;

// More motion sets than layers a controller could have are not worth the
// memory.
constexpr uint32_t kMotionSetLimit = 64;
// The frame count is one plus the first byte modulo this, so it runs from 1 to 16: byte 0 gives 1
// frame, 15 gives 16, and 16 wraps round to 1.
constexpr uint32_t kFrameLimit = 16;

// The constant is constructed in the allocator's own memory, so the pointer is good only while
// that allocator lives and is not to be deleted. Null means that the first allocation failed.
ControllerConstant* ReadController(const uint8_t* bytes, size_t size, ChainedAllocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ControllerConstant), alignof(ControllerConstant));
    if (memory == nullptr)
        return nullptr;
    auto* constant = new (memory) ControllerConstant();
    dynamic_array<uint8_t> stream;
    stream.assign(bytes, bytes + size);
    MemoryCacheReader provider(stream);
    StreamReadTransfer reader;
    // The transfer reaches the allocator through its user data, so this has to be set before
    // Transfer runs.
    reader.SetUserData(&allocator);
    reader.GetCachedReader().InitRead(provider, 0, stream.size());
    reader.Transfer(*constant, "Base");
    reader.GetCachedReader().End();
    return constant;
}

// Runs before any run-time record is made, because the motion set count comes straight from the
// stream and later sizes the graph and bounds the weight loop. Null machines pass here and are
// skipped again in RunFrames.
bool WithinLimits(const ControllerConstant& constant)
{
    for (uint32_t i = 0; i < constant.m_StateMachineArray.size(); ++i)
        if (const StateMachineConstant* machine = RecordAt(constant.m_StateMachineArray, i))
            if (machine->m_MotionSetCount > kMotionSetLimit)
                return false;
    return true;
}

// Runs one machine through all its frames before the next starts. Its memory carries over from
// frame to frame, while the parameters, weights and input are set anew each time.
void RunFrames(const ControllerConstant& constant, ControllerInput& controllerInput, ControllerMemory& memory,
               ControllerWorkspace& workspace, uint32_t frames, uint32_t raised)
{
    ClipMuscleConstant clips[3];
    clips[1].m_StopTime = 0.0f;
    clips[2].m_StopTime = 2.5f;
    // The null entry gives clip index 2 no clip, and clips[1] covers a stop time of zero.
    const ClipMuscleConstant* const table[] = {&clips[0], &clips[1], nullptr, &clips[2]};
    animator_constants::RecordingMessages messages;
    ValueArray& values = *memory.m_Values.Get();
    for (uint32_t machine = 0; machine < workspace.m_StateMachineCount; ++machine)
    {
        const StateMachineConstant* machineConstant = RecordAt(constant.m_StateMachineArray, machine);
        StateMachineMemory* machineMemory = StateMachineMemoryAt(memory, machine);
        if (machineConstant == nullptr || machineMemory == nullptr)
            continue;
        animator_constants::RecordingStateGraph graph(machineConstant->m_MotionSetCount, {1.0f, 0.5f});
        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            // Bool i takes bit i modulo 32, so raised = 5 sets bools 0, 2, 32, 34 and so on.
            for (uint32_t i = 0; i < values.m_BoolValues.size(); ++i)
                values.m_BoolValues.data()[i] = (raised >> (i % 32) & 1u) != 0;
            for (uint32_t i = 0; i < machineConstant->m_MotionSetCount; ++i)
                workspace.m_MotionSetWeights[i] = i == 0 ? 1.0f : 0.5f;
            StateMachineInput input;
            // Frames 4, 9 and 14 pass no time. A full run of 16 frames adds up to 13 * 0.3 = 3.9,
            // beyond the longest stop time set above.
            input.m_DeltaTime = frame % 5 == 4 ? 0.0f : 0.3f;
            input.m_Clips = table;
            input.m_Speed = controllerInput.m_Speed;
            input.m_Values = &values;
            input.m_MotionSetWeights = workspace.m_MotionSetWeights;
            // Every machine is given the first layer's request; with no layers there is no element
            // to point at.
            input.m_GotoStateRequest =
                controllerInput.m_LayerCount != 0 ? &controllerInput.m_GotoStateRequests[0] : nullptr;
            input.m_FirstEval = frame == 0 ? kFirstEvaluation : kEvaluated;
            input.m_Messages = &messages;
            // The graph lives only for this machine's turn, so the output is pointed at it before
            // each evaluation.
            StateMachineOutput& output = *workspace.m_StateMachineOutputs[machine];
            output.m_Graph = &graph;
            StateMachineWorkspace& machineWorkspace = *workspace.m_StateMachineWorkspaces[machine];
            machineWorkspace.m_Parameters = constant.m_ValueArrayConstant.Get();
            machineWorkspace.m_TriggerConsumedFlags = workspace.m_TriggerConsumedFlags;
            EvaluateStateMachine(*machineConstant, input, output, *machineMemory, machineWorkspace);
            // Emptied each frame so that the records don't grow with the frame count.
            graph.m_Log.clear();
            messages.m_Sent.clear();
        }
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes bytes(data, size);
    const uint32_t frames = 1 + bytes.TakeByte() % kFrameLimit;
    const uint32_t raised = bytes.TakeU32();

    // Declared ahead of the records so that the constant they are made from outlives them; the
    // early return below has nothing to release by hand.
    ChainedAllocator blocks(4096);
    ControllerConstant* constant = ReadController(bytes.Rest(), bytes.RestSize(), blocks);
    if (constant == nullptr || !WithinLimits(*constant))
        return 0;

    halvane::memory::HalvaneAllocator records(kMemAnimation);
    ControllerInput* input = CreateControllerInput(*constant, records);
    ControllerMemory* memory = CreateControllerMemory(*constant, records);
    ControllerWorkspace* workspace = CreateControllerWorkspace(*constant, records);
    // RunFrames dereferences the values without a check, so they are tested here along with the
    // three records.
    if (input != nullptr && memory != nullptr && workspace != nullptr && !memory->m_Values.IsNull())
        RunFrames(*constant, *input, *memory, *workspace, frames, raised);
    // Reached even when a record could not be made, so each of these may be handed null.
    DestroyControllerWorkspace(workspace, records);
    DestroyControllerMemory(memory, records);
    DestroyControllerInput(input, records);
    return 0;
}
