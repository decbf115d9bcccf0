#pragma once

#include "Runtime/Animator/Halvane/Allocator.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/ClipValues.h"

#include <cstdint>

// What an animator keeps per bound set of clips: the binding constant its
// builder fills (which curves of which clip feed which value, which
// parameters are animated, each layer's value mask) and the evaluation
// binding, the per-clip sampling state of one evaluation of them.
namespace halvane::animation
{
struct ClipBindingEntry
{
    // The clip's compiled constant; null for a clip without one.
    const ClipMuscleConstant* m_Clip = nullptr;
    uint32_t m_CurveCount = 0;
    ClipBindings m_Bindings;
};

struct BindingConstant
{
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    ClipBindingEntry* m_ClipEntries = nullptr;
    uint32_t m_ParameterCount = 0;
    // Per parameter the animated value driving it, -1 for none.
    int32_t* m_ParameterMap = nullptr;
    ValueArrayConstant* m_ValueArrayConstant = nullptr;
    // One per layer, null until the builder gives the layer a mask.
    ValueArrayMask** m_LayerMasks = nullptr;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_ObjectReferenceRowStride = -1;
    // Set by the builder when the bindings animate the root transform.
    bool m_AnimatesRoot = false;
};

struct EvaluationBinding
{
    uint32_t m_ClipCount = 0;
    // Per clip entry; null for an entry without a clip constant.
    ClipMemory** m_ClipMemories = nullptr;
    // Room for the largest curve count among the clips.
    ClipOutput* m_ClipOutput = nullptr;
};

// Every creator answers null when the allocator runs dry, with nothing left
// allocated; destroying null does nothing. A binding constant owns its value
// constant, masks and bindings' arrays, and gives them back with itself.
BindingConstant* CreateBindingConstant(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount,
                                       memory::Allocator& allocator);
void DestroyBindingConstant(BindingConstant* constant, memory::Allocator& allocator);

// With `curveCountsPrecomputed` each clip is sized by its entry's curve count,
// else by the curves its clip holds.
EvaluationBinding* CreateEvaluationBinding(const BindingConstant& constant, bool curveCountsPrecomputed,
                                           memory::Allocator& allocator);
void DestroyEvaluationBinding(EvaluationBinding* binding, memory::Allocator& allocator);
} // namespace halvane::animation
