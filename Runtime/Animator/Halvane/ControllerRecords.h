#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/Animator/Halvane/StateMachineRecords.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>

// The run-time records of one bound controller: what its owner tells it each
// frame, what it keeps between frames and the scratch of one update.
namespace halvane::animation
{
struct ControllerInput
{
    float m_Speed = 1.0f;
    GotoStateRequest* m_GotoStateRequests = nullptr; // one per layer
    uint32_t m_LayerCount = 0;
};

// Offsets only, so it can be recorded or compacted into one block.
struct ControllerMemory
{
    OffsetArray<RecordSlot<StateMachineMemory>> m_StateMachineMemory;
    OffsetArray<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
    int32_t m_FirstEval = kNotEvaluated;
    bool m_InPlayback = false; // restored from a recorded frame

    static const char* GetTypeString() { return "ControllerMemory"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_StateMachineMemory, "m_StateMachineMemory", transfer);
        TransferOffsetArray(m_LayerWeights, "m_LayerWeights", transfer);
        TransferOffsetPtr(m_Values, "m_Values", transfer);
        TRANSFER(m_FirstEval);
        TRANSFER(m_InPlayback);
        transfer.Align();
    }
};

struct ControllerWorkspace
{
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    // Per bool or trigger parameter: consumed by a transition this update.
    uint8_t* m_TriggerConsumedFlags = nullptr;
    uint32_t m_StateMachineCount = 0;
    float* m_MotionSetWeights = nullptr; // as many as the most motion sets of a machine
    bool m_IKOnFeet = false;
};

// Records come from `allocator` and go back to it with their destroy; null,
// with nothing left taken, when it runs dry. Destroys accept null.
ControllerInput* CreateControllerInput(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerInput(ControllerInput* input, memory::Allocator& allocator);
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, memory::Allocator& allocator);
// Not for a memory compacted into one block: that one goes back whole.
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant,
                                               memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);

// The memory of state machine `index`, or null.
StateMachineMemory* StateMachineMemoryAt(ControllerMemory& memory, uint32_t index);
} // namespace halvane::animation
