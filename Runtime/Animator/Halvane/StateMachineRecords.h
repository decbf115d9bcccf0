#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/BlendTree.h"
#include "Runtime/Animator/Halvane/StateMachineConstant.h"
#include "Runtime/Animator/Halvane/StateMachineGraph.h"
#include "Runtime/Animator/Halvane/StateMachineMessages.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>

// The run-time records of one state machine of a bound controller: what it
// keeps from frame to frame, what its controller hands it each frame, what it
// reports and the scratch of its blend trees.
namespace halvane::animation
{
inline constexpr uint32_t kTransitionOrdinary = 1;
inline constexpr uint32_t kTransitionPassedEntry = 2;
inline constexpr uint32_t kTransitionPassedExit = 4;

// Where a controller is in its first evaluation.
enum FirstEvaluation : int32_t
{
    kNotEvaluated = 0,
    kFirstEvaluation = 1, // the first update with time passing
    kEvaluated = 2,
};

// The machine's only state between frames. Offsets only, so it can be
// recorded or compacted into one block.
struct StateMachineMemory
{
    // Per motion set: how much of it plays animation now (1, 0 or a fade).
    OffsetArray<float> m_MotionSetAutoWeightArray;
    int32_t m_CurrentStateIndex = 0;
    int32_t m_NextStateIndex = 0;
    int32_t m_ExitStateIndex = 0; // left by the last finished transition
    // The running transition: its place in its list and the state owning the
    // list, -1 for the any-state list; both -1 without a transition or for a
    // requested crossfade.
    int32_t m_TransitionIndex = -1;
    int32_t m_TransitionSourceStateIndex = -1;
    int32_t m_TransitionType = kTransitionOrdinary;
    float m_CurrentStatePreviousTime = 0.0f; // normalised, after the last frame
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f; // seconds at the present speed
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_CurrentStateSpeedModifier = 0.0f;
    float m_NextStateSpeedModifier = 0.0f;
    float m_ExitStateSpeedModifier = 0.0f;
    float m_TransitionStartTime = 0.0f; // the source's time when it started
    float m_TransitionTime = 0.0f;      // progress: it ends at 1
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false; // the source side is a frozen pose
    bool m_InTransition = false;
    bool m_InDynamicTransition = false; // a requested crossfade: nothing is tested
    bool m_ActiveGotoState = false;     // a state request is pending
    bool m_FixedTransition = false;     // the duration is in seconds
    // A transition ended: the destination's sub-graph moves to port 0 at the
    // next evaluation. Never stored, so a copy of the record has it clear.
    bool m_SwapPending = false;

    static const char* GetTypeString() { return "StateMachineMemory"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_MotionSetAutoWeightArray, "m_MotionSetAutoWeightArray", transfer);
        TRANSFER(m_CurrentStateIndex);
        TRANSFER(m_NextStateIndex);
        TRANSFER(m_ExitStateIndex);
        TRANSFER(m_TransitionIndex);
        TRANSFER(m_TransitionSourceStateIndex);
        TRANSFER(m_TransitionType);
        TRANSFER(m_CurrentStatePreviousTime);
        TRANSFER(m_NextStatePreviousTime);
        TRANSFER(m_CurrentStateDuration);
        TRANSFER(m_NextStateDuration);
        TRANSFER(m_ExitStateDuration);
        TRANSFER(m_CurrentStateSpeedModifier);
        TRANSFER(m_NextStateSpeedModifier);
        TRANSFER(m_ExitStateSpeedModifier);
        TRANSFER(m_TransitionStartTime);
        TRANSFER(m_TransitionTime);
        TRANSFER(m_TransitionDuration);
        TRANSFER(m_TransitionOffset);
        TRANSFER(m_InInterruptedTransition);
        TRANSFER(m_InTransition);
        TRANSFER(m_InDynamicTransition);
        TRANSFER(m_ActiveGotoState);
        TRANSFER(m_FixedTransition);
        transfer.Align();
    }
};

// A layer's request to move to a state. The machine posts one naming no
// state (0) when a transition starts and takes it up when it enters the
// destination; one naming a state starts a crossfade to it.
struct GotoStateRequest
{
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;  // initial progress
    float m_FixedTimeOffset = 0.0f; // seconds
    bool m_FixedDuration = false;
};

// What the controller hands one machine for one frame.
struct StateMachineInput
{
    float m_DeltaTime = 0.0f;
    BlendTreeClipTable m_Clips;
    float m_Speed = 1.0f; // the animator's
    const ValueArray* m_Values = nullptr;
    // Per motion set: 1 for the owning layer, a synced layer's weight when it
    // takes part in the timing, else 0.
    const float* m_MotionSetWeights = nullptr;
    GotoStateRequest* m_GotoStateRequest = nullptr;
    int32_t m_FirstEval = kNotEvaluated;
    StateMachineMessages* m_Messages = nullptr; // null: no behaviours to reach
    int32_t m_LayerIndex = 0;
};

struct StateMachineOutput
{
    bool m_IKOnFeet = false;
    int32_t m_CurrentStateMessage = kNoStateMessage;
    int32_t m_NextStateMessage = kNoStateMessage;
    // The motion-set mixers; pointed at by the controller before every
    // evaluation.
    StateMachineGraph* m_Graph = nullptr;
    bool m_Interrupted = false; // a transition started while another ran
};

// Per motion set, the records its blend trees are evaluated with.
struct BlendTreeRecordSet
{
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
    uint32_t m_Count = 0;
};

struct StateMachineWorkspace
{
    BlendTreeRecordSet* m_BlendTrees = nullptr;
    // Both set by the controller before every evaluation.
    const ValueArrayConstant* m_Parameters = nullptr;
    uint8_t* m_TriggerConsumedFlags = nullptr; // by a trigger's bool index
};

// Records come from `allocator` and go back to it with their destroy; null,
// with nothing left taken, when it runs dry. Destroys accept null.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant,
                                             memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
// `leafCapacity` bounds the leaves of every tree of the machine.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant,
                                                   uint32_t leafCapacity, memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// The most nodes of any tree the machine's states play for its motion sets.
uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& constant);
} // namespace halvane::animation
