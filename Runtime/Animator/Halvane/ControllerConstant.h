#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/HumanPose.h"
#include "Runtime/Animator/Halvane/StateMachineConstant.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "Runtime/Serialize/TransferBase.h"

#include <algorithm>
#include <cstdint>

// An animator controller as compiled, position-independent records: its
// layers, the state machines they play (a synced layer plays another layer's
// machine through a motion set of its own), its parameters and their
// defaults.
namespace halvane::animation
{
inline constexpr uint32_t kAdditiveLayer = 1;

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0; // 0 for the machine's own layer
    human::HumanPoseMask m_BodyMask;
    uint32_t m_SkeletonMaskIndex = 0;
    uint32_t m_BindingMaskIndex = 0;
    uint32_t m_LayerBlendingMode = 0; // kAdditiveLayer, else override
    float m_DefaultWeight = 0.0f;
    bool m_LayerIKPass = false;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_StateMachineIndex);
        TRANSFER(m_StateMachineMotionSetIndex);
        transfer.Transfer(m_BodyMask.m_Words[0], "m_BodyMaskWord0");
        transfer.Transfer(m_BodyMask.m_Words[1], "m_BodyMaskWord1");
        transfer.Transfer(m_BodyMask.m_Words[2], "m_BodyMaskWord2");
        TRANSFER(m_SkeletonMaskIndex);
        TRANSFER(m_BindingMaskIndex);
        TRANSFER(m_LayerBlendingMode);
        TRANSFER(m_DefaultWeight);
        TRANSFER(m_LayerIKPass);
        TRANSFER(m_SyncedLayerAffectsTiming);
        transfer.Align();
    }
};

struct ControllerConstant
{
    OffsetArray<RecordSlot<LayerConstant>> m_LayerArray;
    OffsetArray<RecordSlot<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_ValueArrayConstant; // the parameters
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_LayerArray, "m_LayerArray", transfer);
        TransferOffsetArray(m_StateMachineArray, "m_StateMachineArray", transfer);
        TransferOffsetPtr(m_ValueArrayConstant, "m_ValueArrayConstant", transfer);
        TransferOffsetPtr(m_DefaultValues, "m_DefaultValues", transfer);
        if constexpr (TransferFunction::IsReading())
            BoundMotionSetCounts();
    }

private:
    // Every motion set is one layer's: a stored count beyond the layers
    // present would size the run-time records by a bare number.
    void BoundMotionSetCounts()
    {
        for (uint32_t i = 0; i < m_StateMachineArray.size(); ++i)
            if (StateMachineConstant* machine = m_StateMachineArray.data()[i].m_Record.Get())
                machine->m_MotionSetCount = std::min(machine->m_MotionSetCount, m_LayerArray.size());
    }
};

// For a constant put together block by block at run time: gives back its
// layer and state machine arrays, then the record; the layers, machines and
// parameter records are the caller's to give back first. Null does nothing.
void FreeControllerConstantBlocks(ControllerConstant* constant, memory::Allocator& allocator);

// Stored controllers that still name their layers by the older field name
// read them into m_LayerArray. Called once at the animation module's
// start-up.
void RegisterControllerConstantRenames();
} // namespace halvane::animation
