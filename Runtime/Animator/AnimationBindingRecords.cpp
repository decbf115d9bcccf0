/*
 * Creates and destroys the records that bind clips for evaluation, taking all memory from the
 * allocator passed in. BindingConstant is made first; EvaluationBinding is then sized from its
 * clip entries. Each create function either returns a complete record or hands the partial one to
 * its destroy function and returns null. The counts in a record tell the destroy function how many
 * elements it may visit, so when they are set matters. A record must be destroyed with the
 * allocator that made it.
 */
#include "Runtime/Animator/AnimationBindingRecords.h"

#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"

#include <algorithm>

namespace halvane::animation
{
namespace
{
using memory::ConstructElements;
using memory::ConstructRecord;
using memory::DestroyRecord;
using memory::FreeOffsetArray;

// Frees only the arrays; the ClipBindings object itself lies inside a ClipBindingEntry, whose
// storage the caller releases afterwards.
void FreeBindings(ClipBindings& bindings, memory::Allocator& allocator)
{
    FreeOffsetArray(bindings.m_PositionCurveIndices, allocator);
    FreeOffsetArray(bindings.m_QuaternionCurveIndices, allocator);
    FreeOffsetArray(bindings.m_EulerCurveIndices, allocator);
    FreeOffsetArray(bindings.m_EulerRotationOrders, allocator);
    FreeOffsetArray(bindings.m_ScaleCurveIndices, allocator);
    FreeOffsetArray(bindings.m_FloatCurveIndices, allocator);
    FreeOffsetArray(bindings.m_IntCurveIndices, allocator);
    FreeOffsetArray(bindings.m_ObjectReferenceTable, allocator);
}
} // namespace

BindingConstant* CreateBindingConstant(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount,
                                       memory::Allocator& allocator)
{
    BindingConstant* constant = ConstructRecord<BindingConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    constant->m_ClipEntries = ConstructElements<ClipBindingEntry>(allocator, clipCount);
    constant->m_ParameterMap = ConstructElements<int32_t>(allocator, parameterCount);
    constant->m_LayerMasks = ConstructElements<ValueArrayMask*>(allocator, layerCount);
    // A null array counts as a failure only when elements were asked for, so a controller with no
    // parameters, for instance, still succeeds.
    const bool complete = (clipCount == 0 || constant->m_ClipEntries != nullptr) &&
                          (parameterCount == 0 || constant->m_ParameterMap != nullptr) &&
                          (layerCount == 0 || constant->m_LayerMasks != nullptr);
    if (!complete)
    {
        DestroyBindingConstant(constant, allocator);
        return nullptr;
    }
    constant->m_ClipCount = clipCount;
    constant->m_LayerCount = layerCount;
    constant->m_ParameterCount = parameterCount;
    // Zero would look like a valid index, so each slot starts at -1. With no parameters this
    // writes nothing.
    std::fill_n(constant->m_ParameterMap, parameterCount, -1);
    return constant;
}

void DestroyBindingConstant(BindingConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The counts are only set once every array is there.
    for (uint32_t i = 0; i < constant->m_LayerCount; ++i)
        DestroyValueArrayMask(constant->m_LayerMasks[i], allocator);
    // Must run before m_ClipEntries is released, because the bindings live in that array. The
    // clips the entries point to are not freed here.
    for (uint32_t i = 0; i < constant->m_ClipCount; ++i)
        FreeBindings(constant->m_ClipEntries[i].m_Bindings, allocator);
    allocator.Deallocate(constant->m_ClipEntries);
    allocator.Deallocate(constant->m_ParameterMap);
    allocator.Deallocate(constant->m_LayerMasks);
    // CreateBindingConstant never sets this member; a value array attached later becomes the
    // constant's to destroy.
    DestroyValueArrayConstant(constant->m_ValueArrayConstant, allocator);
    DestroyRecord(constant, allocator);
}

EvaluationBinding* CreateEvaluationBinding(const BindingConstant& constant, bool curveCountsPrecomputed,
                                           memory::Allocator& allocator)
{
    EvaluationBinding* binding = ConstructRecord<EvaluationBinding>(allocator);
    if (binding == nullptr)
        return nullptr;
    binding->m_ClipMemories = ConstructElements<ClipMemory*>(allocator, constant.m_ClipCount);
    bool complete = constant.m_ClipCount == 0 || binding->m_ClipMemories != nullptr;
    // Set before the clip memories exist, so that a failure partway through the loop still lets
    // DestroyEvaluationBinding reach those already made.
    if (complete)
        binding->m_ClipCount = constant.m_ClipCount;
    uint32_t largest = 0;
    for (uint32_t i = 0; complete && i < binding->m_ClipCount; ++i)
    {
        const ClipBindingEntry& entry = constant.m_ClipEntries[i];
        const Clip* clip = entry.m_Clip != nullptr ? entry.m_Clip->m_Clip.Get() : nullptr;
        // An entry without a clip is no failure: its slot is skipped, and slot i keeps matching
        // clip entry i.
        if (clip == nullptr)
            continue;
        // With the flag set, the caller must already have filled in m_CurveCount for each entry
        // that has a clip.
        const uint32_t curves = curveCountsPrecomputed ? entry.m_CurveCount : GetClipCurveCount(*clip);
        largest = std::max(largest, curves);
        binding->m_ClipMemories[i] = CreateClipMemory(*clip, curves, allocator);
        complete = binding->m_ClipMemories[i] != nullptr;
    }
    if (complete)
        complete = (binding->m_ClipOutput = CreateClipOutputForCount(largest, allocator)) != nullptr;
    if (complete)
        return binding;
    DestroyEvaluationBinding(binding, allocator);
    return nullptr;
}

void DestroyEvaluationBinding(EvaluationBinding* binding, memory::Allocator& allocator)
{
    if (binding == nullptr)
        return;
    for (uint32_t i = 0; i < binding->m_ClipCount; ++i)
        DestroyClipMemory(binding->m_ClipMemories[i], allocator);
    allocator.Deallocate(binding->m_ClipMemories);
    DestroyClipOutput(binding->m_ClipOutput, allocator);
    DestroyRecord(binding, allocator);
}
} // namespace halvane::animation
