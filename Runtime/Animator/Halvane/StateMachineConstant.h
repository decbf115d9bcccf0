#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/BlendTreeConstant.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>

// A controller's state machines as compiled, position-independent records:
// states with their blend trees and outgoing transitions, the transitions
// that leave any state, and the junctions where nested machines are entered
// and left. Identifiers are name hashes; records reached from an array sit
// each in a block of their own behind an offset.
namespace halvane::animation
{
// A destination below this is a state; from it on, a junction's number plus
// this; kNoDestination is none.
inline constexpr uint32_t kFirstJunctionDestination = 30000;
inline constexpr uint32_t kNoDestination = 0xFFFFFFFFu;

enum ConditionMode : uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

enum InterruptionSource : uint32_t
{
    kInterruptionNone = 0,
    kInterruptionSource = 1,
    kInterruptionDestination = 2,
    kInterruptionSourceThenDestination = 3,
    kInterruptionDestinationThenSource = 4,
};

// An element of an array of records: the offset to one record.
template <class T>
struct RecordSlot
{
    OffsetPtr<T> m_Record;

    static const char* GetTypeString() { return "RecordSlot"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetPtr(m_Record, "data", transfer);
    }
};

// The record at `index` of an array of slots, or null when the array does not
// hold it or its slot is empty.
template <class T>
const T* RecordAt(const OffsetArray<RecordSlot<T>>& array, uint32_t index)
{
    return index < array.size() ? array.data()[index].m_Record.Get() : nullptr;
}

struct ConditionConstant
{
    uint32_t m_ConditionMode = 0;
    uint32_t m_ParameterID = 0;
    float m_Threshold = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_ConditionMode);
        TRANSFER(m_ParameterID);
        TRANSFER(m_Threshold);
    }
};

using ConditionArray = OffsetArray<RecordSlot<ConditionConstant>>;

struct TransitionConstant
{
    ConditionArray m_ConditionConstantArray;
    uint32_t m_DestinationState = kNoDestination;
    // What transition queries know the transition by.
    uint32_t m_NameHash = 0;
    uint32_t m_PathHash = 0;
    uint32_t m_FullPathHash = 0;
    float m_TransitionDuration = 0.0f; // of the source's duration, or seconds when fixed
    float m_TransitionOffset = 0.0f;   // the destination's normalised start
    float m_ExitTime = 0.0f;           // normalised time of the source
    bool m_HasExitTime = false;
    bool m_HasFixedDuration = false;
    uint32_t m_InterruptionSource = kInterruptionNone;
    bool m_OrderedInterruption = false;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_ConditionConstantArray, "m_ConditionConstantArray", transfer);
        TRANSFER(m_DestinationState);
        TRANSFER(m_NameHash);
        TRANSFER(m_PathHash);
        TRANSFER(m_FullPathHash);
        TRANSFER(m_TransitionDuration);
        TRANSFER(m_TransitionOffset);
        TRANSFER(m_ExitTime);
        TRANSFER(m_HasExitTime);
        TRANSFER(m_HasFixedDuration);
        transfer.Align();
        TRANSFER(m_InterruptionSource);
        TRANSFER(m_OrderedInterruption);
        TRANSFER(m_CanTransitionToSelf);
        transfer.Align();
    }
};

using TransitionArray = OffsetArray<RecordSlot<TransitionConstant>>;

struct StateConstant
{
    TransitionArray m_TransitionConstantArray; // in priority order
    // Per motion set: the index of its tree in m_BlendTreeConstantArray, or
    // -1 when the state plays nothing for that motion set.
    OffsetArray<int32_t> m_BlendTreeConstantIndexArray;
    OffsetArray<RecordSlot<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_TagID = 0;
    // Parameters that override the speed, mirror and cycle offset; 0 for none.
    uint32_t m_SpeedParamID = 0;
    uint32_t m_MirrorParamID = 0;
    uint32_t m_CycleOffsetParamID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = false;
    // When clear, a state without motion holds the pose it was entered with.
    bool m_WriteDefaultValues = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_TransitionConstantArray, "m_TransitionConstantArray", transfer);
        TransferOffsetArray(m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray", transfer);
        TransferOffsetArray(m_BlendTreeConstantArray, "m_BlendTreeConstantArray", transfer);
        TRANSFER(m_NameID);
        TRANSFER(m_PathID);
        TRANSFER(m_FullPathID);
        TRANSFER(m_TagID);
        TRANSFER(m_SpeedParamID);
        TRANSFER(m_MirrorParamID);
        TRANSFER(m_CycleOffsetParamID);
        TRANSFER(m_Speed);
        TRANSFER(m_CycleOffset);
        TRANSFER(m_IKOnFeet);
        TRANSFER(m_WriteDefaultValues);
        TRANSFER(m_Loop);
        TRANSFER(m_Mirror);
        transfer.Align();
    }
};

struct JunctionTransitionConstant
{
    uint32_t m_DestinationState = kNoDestination;
    ConditionArray m_ConditionConstantArray; // none: always holds

    static const char* GetTypeString() { return "JunctionTransitionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_DestinationState);
        TransferOffsetArray(m_ConditionConstantArray, "m_ConditionConstantArray", transfer);
    }
};

struct JunctionConstant
{
    OffsetArray<RecordSlot<JunctionTransitionConstant>> m_JunctionTransitionConstantArray;
    uint32_t m_FullPathID = 0; // of the nested state machine
    bool m_IsEntry = false;    // clear: an exit junction

    static const char* GetTypeString() { return "JunctionConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_JunctionTransitionConstantArray, "m_JunctionTransitionConstantArray", transfer);
        TRANSFER(m_FullPathID);
        TRANSFER(m_IsEntry);
        transfer.Align();
    }
};

struct StateMachineConstant
{
    OffsetArray<RecordSlot<StateConstant>> m_StateConstantArray;
    TransitionArray m_AnyStateTransitionConstantArray;
    OffsetArray<RecordSlot<JunctionConstant>> m_JunctionConstantArray;
    uint32_t m_DefaultState = 0;
    // One per layer playing this machine: its own layer's and each synced one's.
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_StateConstantArray, "m_StateConstantArray", transfer);
        TransferOffsetArray(m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray", transfer);
        TransferOffsetArray(m_JunctionConstantArray, "m_JunctionConstantArray", transfer);
        TRANSFER(m_DefaultState);
        TRANSFER(m_MotionSetCount);
    }
};

// The state's tree for a motion set; null when it plays nothing there (or
// the state holds no such entry or tree).
const BlendTreeConstant* GetBlendTreeConstant(const StateConstant& state, uint32_t motionSet);

// The lowest state whose full path, path or name hash is `id`, else -1.
int32_t FindStateByID(const StateMachineConstant& constant, uint32_t id);

// For constants put together block by block at run time: give back the
// record's own arrays and then the record; what the arrays point at is the
// caller's. Null does nothing.
void DestroyStateConstant(StateConstant* state, memory::Allocator& allocator);
void DestroyStateMachineConstant(StateMachineConstant* constant, memory::Allocator& allocator);

// Stored states that still name their path hash by its older field name read
// it into m_PathID. Called once at the animation module's start-up.
void RegisterStateConstantRenames();
} // namespace halvane::animation
