#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <vector>

class GfxThreadableDevice;
class GpuProgramParameters;
class Shader;
class ShaderPropertySheet;
struct BindingSlotSet;
struct BuiltinShaderParams;
struct GlobalShaderState;

namespace Shaderform
{
class Pass;
class SubProgram;

// A state value: a constant, or the float value of a property read when the
// pass is applied.
struct ValueOrProperty
{
    float value = 0.0f;
    int property = -1;

    bool IsConstant(float constant) const { return property == -1 && value == constant; }
};

// The device state objects made for one state key.
struct DeviceStateEntry
{
    int key;
    DeviceStateObjects objects;
    // What the blend object was made from (device handles are opaque).
    GfxBlendState blendValues;
};

// The stencil operations of one face (or of both, for the general block).
struct StencilOperations
{
    ValueOrProperty comparison{8.0f, -1};
    ValueOrProperty pass;
    ValueOrProperty fail;
    ValueOrProperty depthFail;

    // Still holding the constants it was made with.
    bool IsUnset() const;
};

constexpr int kStageSlotCount = GfxDevice::kShaderStageCount;
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;

// The render state and stage programs of a normal pass.
class PassState
{
public:
    PassState();
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    // Stores a program that has variants (one more reference); a program
    // without any breaks the pass instead. Null is ignored.
    void SetProgram(int slot, Program* program);
    // Removes the failed variants from every stage program.
    void RemoveFailedVariants();
    // The variant of each stage for the global keywords, falling back to the
    // error shader's first pass when variants keep failing. `shader` is told
    // of the fallback.
    void SelectSubPrograms(Shader* shader, SubProgram* out[kStageSlotCount], const GlobalShaderState& global);

    // Binds the programs and state objects; the vertex variant's channels or null.
    const BindingSlotSet* Apply(int key, const ShaderPropertySheet* local, const GlobalShaderState& global,
                                Shader* shader);
    // Makes the four state objects for the key unless they exist.
    void CreateStateObjects(int key, const ShaderPropertySheet* local, const ShaderPropertySheet* global);
    // A hash of the float values of the properties (0 for none).
    static int ComputeStateKey(const dynamic_array<int>& propertyIds, const ShaderPropertySheet* local,
                               const ShaderPropertySheet* global);
    // Lists the properties the state values read, adding them to the
    // shader's list; notes when one is not a float the shader declares.
    void CollectStateProperties(const ShaderPropertySheet& shaderDefaults,
                                dynamic_array<int>& shaderStateProperties);

    // The blend modes of the first state objects are within the device's reach.
    bool IsSupported() const;

    // The entry for the key, or null.
    const DeviceStateEntry* FindStateObjects(int key) const;

private:
    // One selection round over the stages; a failed variant marks both sets
    // failed everywhere and starts the round over, at most ten times.
    void SelectVariants(const ShaderKeywordSet& requested, SubProgram* out[kStageSlotCount], int& retries,
                        bool& forceErrorShader);

    // The variants of a choice with what the device is handed of them.
    struct ChosenVariants
    {
        SubProgram* stages[kStageSlotCount];
        GpuProgram* gpuPrograms[kStageSlotCount];
        const GpuProgramParameters* parameters[kStageSlotCount];
        uint8_t presentStages[kStageSlotCount];
        uint8_t presentCount;
        bool hasSamplers;
        // Where each present stage's values start in the draw's values, and
        // their total: fixed by the parameter lists, which change only with
        // a new GPU program (and so a new choice).
        uint32_t valueOffsets[kStageSlotCount];
        uint32_t valueBytes;

        void Fill(SubProgram* const chosen[kStageSlotCount]);
        // Each present stage's buffer within `values`, null for the others.
        void PointStagesAt(const uint8_t* values, const uint8_t* buffers[kStageSlotCount]) const;
    };
    // The choice for the global keywords: the remembered one when it holds,
    // else made afresh in `scratch`.
    const ChosenVariants& Choose(Shader* shader, const GlobalShaderState& global, ChosenVariants& scratch);
    const ChosenVariants& ChooseAfresh(Shader* shader, const GlobalShaderState& global,
                                       ChosenVariants& scratch);
    bool RemembersChoiceFor(const ShaderKeywordSet& requested) const
    {
        return m_LastChoice.generation == GetVariantGeneration() && m_LastChoice.requested == requested;
    }

    // Binds the programs with values written stage by stage; the remembered
    // choice then gathers its stages' runs if their caches hold.
    void SetShadersStageByStage(GfxThreadableDevice& device, const ChosenVariants& chosen,
                                const ShaderPropertySheet* local, const ShaderPropertySheet* global);
    // The stage buffers of the remembered choice's block of values kept by
    // the local sheet, when it holds for both sheets' values as they are
    // now; else null.
    const uint8_t* const* FindKeptValues(const ShaderPropertySheet* local,
                                         const ShaderPropertySheet* global) const;
    // The remembered choice's gathered copies, while they hold, into a block
    // the local sheet keeps (unless they read built-ins), else into the
    // pass's own block; its stage buffers, or null when the copies do not
    // hold.
    const uint8_t* const* CopyGatheredValues(const ShaderPropertySheet* local,
                                             const ShaderPropertySheet* global,
                                             const BuiltinShaderParams& builtins);

    // The last choice made without a failure or the error shader, and the
    // variant generation it holds for: the same keywords then need no
    // program asked again.
    struct RememberedChoice
    {
        ShaderKeywordSet requested;
        ChosenVariants variants{};
        uint64_t generation = 0;
        // Given afresh to each choice remembered, unlike any other pass's:
        // the blocks of values sheets keep for this choice are found by it.
        uint64_t drawerStamp = 0;
        // Made afresh for each choice remembered. While it holds, the draw's
        // values go to a block the local sheet keeps, or else to valueBlock,
        // each present stage's at its buffer.
        DrawValueGather values;
        dynamic_array<uint8_t> valueBlock;
        const uint8_t* buffers[kStageSlotCount] = {};
    };
    RememberedChoice m_LastChoice;

public:
    dynamic_array<DeviceStateEntry> stateObjects;
    ValueOrProperty stencilRef;
    Program* programs[kStageSlotCount] = {};
    dynamic_array<ShaderKeywordSet> failedKeywordSets;
    bool broken = false;
    dynamic_array<int> propertyIds;
    bool hasPropertyValues = false;

    ValueOrProperty srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha;
    ValueOrProperty blendOp, blendOpAlpha, colorMask, alphaToMask;
    ValueOrProperty depthWrite, depthFunc;
    ValueOrProperty cullMode, depthBias, slopeDepthBias;
    ValueOrProperty stencilReadMask{255.0f, -1};
    ValueOrProperty stencilWriteMask{255.0f, -1};
    StencilOperations stencilGeneral, stencilFront, stencilBack;
    int lightMode = 0;
    int gpuProgramId = -1;
};
} // namespace Shaderform
