/*
 * Holds a pass's render state and stage programs and binds them for a draw. Apply first settles on
 * a variant per stage, then supplies their parameter values, then finds or makes the device state
 * objects for a key and sets them with the stencil reference. The last clean choice of variants is
 * remembered with the variant generation it was made under, so unchanged keywords skip selection.
 * That choice also carries gathered parameter values, which are copied in bulk while they hold and
 * are otherwise written stage by stage. Variants that fail are removed from all stages and
 * selection is repeated, with the error shader as the last resort.
 */
#include "Runtime/Shaders/Shaderform/PassState.h"
#include "Runtime/Shaders/Shaderform/PassTextures.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ErrorShaderFallback.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Shaderform
{
namespace
{
constexpr uint32_t kStateKeySeed = 0x9747B28Cu;
// Counted over a whole SelectSubPrograms call, not afresh for each SelectVariants call in it.
constexpr int kMaxSelectionRetries = 10;
// Enough for the values of most passes' stages.
constexpr size_t kValuesOnStack = 2048;
// GL ES GLSL programs need a vertex stage: a lone fragment stage cannot link.
constexpr int kGlslImplementationKind = 6;

// Property -1 marks a constant; any other id is looked up through the two sheets. The location is
// scratch and is dropped after the lookup.
float Evaluate(const ValueOrProperty& value, const ShaderPropertySheet* local,
               const ShaderPropertySheet* global)
{
    if (value.property == -1)
        return value.value;
    PropertyLocation location;
    return GetFloatProperty(local, global, value.property, location);
}

// Truncation toward zero; NaN reads as 0 and values beyond int saturate.
int Truncate(float value)
{
    // Within int, which NaN is not: the usual case takes two comparisons.
    if (value > -2147483648.0f && value < 2147483520.0f)
        return static_cast<int>(value);
    // NaN fails both comparisons above, so it gets this far and has to be caught before the sign
    // test below.
    if (std::isnan(value))
        return 0;
    // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
    return value > 0.0f ? 2147483647 : -2147483647 - 1;
}

// Truncates first and clamps after: with a maximum of 10, 3.9 gives 3, -2 gives 0 and 12 gives 10.
// The maximum must not exceed 255, or the cast would cut the result.
uint8_t EvaluateClamped(const ValueOrProperty& value, int maximum, const ShaderPropertySheet* local,
                        const ShaderPropertySheet* global)
{
    return static_cast<uint8_t>(std::clamp(Truncate(Evaluate(value, local, global)), 0, maximum));
}

// Keeps the order of first insertion. ComputeStateKey hashes values in list order, so sorting
// propertyIds would change the keys.
void AddOnce(dynamic_array<int>& list, int id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

// The programs' failed sets are walked again after each failing round, so duplicates would
// otherwise pile up.
void AddOnce(dynamic_array<ShaderKeywordSet>& list, const ShaderKeywordSet& keywords)
{
    if (std::find(list.begin(), list.end(), keywords) == list.end())
        list.push_back(keywords);
}

// Points at the front or the back members of one GfxStencilState, so that EvaluateFace can serve
// both faces.
struct FaceOperations
{
    uint8_t* comparison;
    uint8_t* pass;
    uint8_t* fail;
    uint8_t* depthFail;
};

// Comparisons are clamped to 8 and operations to 7.
void EvaluateFace(const StencilOperations& block, const FaceOperations& face,
                  const ShaderPropertySheet* local, const ShaderPropertySheet* global)
{
    *face.comparison = EvaluateClamped(block.comparison, 8, local, global);
    *face.pass = EvaluateClamped(block.pass, 7, local, global);
    *face.fail = EvaluateClamped(block.fail, 7, local, global);
    *face.depthFail = EvaluateClamped(block.depthFail, 7, local, global);
}
} // namespace

// A block that spells out these same constants counts as unset too. One that reads a property does
// not, even if the property evaluates to the same number.
bool StencilOperations::IsUnset() const
{
    return comparison.IsConstant(8.0f) && pass.IsConstant(0.0f) && fail.IsConstant(0.0f) &&
           depthFail.IsConstant(0.0f);
}

PassState::PassState() = default;

// Gives back the references SetProgram took.
PassState::~PassState()
{
    for (Program*& program : programs)
        if (program != nullptr)
            program->Release(kMemShader);
}

void PassState::SetProgram(int slot, Program* program)
{
    if (program == nullptr)
        return;
    // Outdates choices remembered under the earlier generation, since RemembersChoiceFor compares
    // generations.
    AdvanceVariantGeneration();
    // The slot keeps whatever program it had, and no reference is taken.
    if (!program->HasSubPrograms())
    {
        broken = true;
        return;
    }
    // Gathered in the pass so that RemoveFailedVariants can strip them from the other stages as
    // well.
    for (const ShaderKeywordSet& failed : program->failedKeywordSets)
        failedKeywordSets.push_back(failed);
    // Taken before the old program is released: if the same program is set again, releasing first
    // could drop its last reference.
    program->AddRef();
    if (programs[slot] != nullptr)
        programs[slot]->Release(kMemShader);
    programs[slot] = program;
    program->UpdateShadowVariantFlag();
}

void PassState::RemoveFailedVariants()
{
    if (failedKeywordSets.empty())
        return;
    for (Program* program : programs)
    {
        if (program == nullptr)
            continue;
        // Each program gets the whole pass's list, so a set that failed in the fragment stage also
        // disappears from the vertex stage. A program left without variants breaks the pass.
        program->RemoveVariants(failedKeywordSets);
        if (program->subPrograms.empty())
            broken = true;
    }
}

// Fills out with one variant per slot, null where there is no program. A failure throws away the
// slots already chosen, because the stages must come from the same round.
void PassState::SelectVariants(const ShaderKeywordSet& requested, SubProgram* out[kStageSlotCount],
                               int& retries, bool& forceErrorShader)
{
    std::fill(out, out + kStageSlotCount, nullptr);
    for (int slot = 0; slot < kStageSlotCount; ++slot)
    {
        Program* program = programs[slot];
        if (program == nullptr)
            continue;
        ShaderKeywordSet chosen;
        int status = Program::kStatusFine;
        out[slot] = program->GetSubProgram(requested, chosen, status);
        if (status != Program::kStatusVariantFailed)
            continue;
        // The requested and the chosen set can differ, so both are marked, and in each stage's
        // program rather than just the failing one.
        for (Program* other : programs)
        {
            if (other == nullptr)
                continue;
            other->AddFailedKeywordSet(requested);
            other->AddFailedKeywordSet(chosen);
        }
        std::fill(out, out + kStageSlotCount, nullptr);
        // The loop's increment turns -1 into slot 0. At the tenth failure the loop runs on from
        // the next slot instead; what it leaves in out is then overwritten with the error shader's
        // variants.
        if (++retries < kMaxSelectionRetries)
            slot = -1;
        else
            forceErrorShader = true;
    }
}

namespace
{
// The first stamp given is 1, so the 0 of a choice not yet remembered matches none of them.
// Relaxed order is enough because the stamps need only differ from each other.
uint64_t GiveDrawerStamp()
{
    static std::atomic<uint64_t> lastGiven{0};
    return lastGiven.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A null sheet gets a stamp of its own, so its absence can be compared like a value. This form
// serves lookups of kept blocks.
uint64_t PeekValueStampOf(const ShaderPropertySheet* sheet)
{
    return sheet != nullptr ? sheet->PeekValueStamp() : SheetValueBlocks::kMissingSheet;
}

// Used where a kept block is made and needs a stamp to be stored with it.
uint64_t ValueStampOf(const ShaderPropertySheet* sheet)
{
    return sheet != nullptr ? sheet->GetValueStamp() : SheetValueBlocks::kMissingSheet;
}
} // namespace

void PassState::SelectSubPrograms(Shader* shader, SubProgram* out[kStageSlotCount],
                                  const GlobalShaderState& global)
{
    if (RemembersChoiceFor(global.keywords))
    {
        std::copy(m_LastChoice.variants.stages, m_LastChoice.variants.stages + kStageSlotCount, out);
        return;
    }
    // Read before selecting, so that a change of generation during selection shows up when the
    // choice is about to be remembered.
    const uint64_t generation = GetVariantGeneration();
    int retries = 0;
    bool forceErrorShader = false;
    SelectVariants(global.keywords, out, retries, forceErrorShader);
    // Failed variants are removed before drawing; a variant picked from a
    // cache entry made before the failure may be among them, so the choice
    // is made again over what is left.
    int handledRetries = 0;
    // Retries grow just when a round fails. After one failure retries is 1 and handledRetries
    // becomes 1; a clean second selection leaves them equal and the loop ends.
    while (retries > handledRetries)
    {
        handledRetries = retries;
        // RemoveFailedVariants works from the pass's own list, so the sets newly marked in the
        // programs are merged into it first.
        for (Program* program : programs)
            if (program != nullptr)
                for (const ShaderKeywordSet& failed : program->failedKeywordSets)
                    AddOnce(failedKeywordSets, failed);
        RemoveFailedVariants();
        // With a stage emptied or the retry limit reached, another selection would not be used.
        if (broken || forceErrorShader)
            break;
        SelectVariants(global.keywords, out, retries, forceErrorShader);
    }

    const bool fragmentWithoutVertex =
        out[kVertexStage] == nullptr && out[kFragmentStage] != nullptr &&
        out[kFragmentStage]->gpuProgram != nullptr &&
        out[kFragmentStage]->gpuProgram->GetImplementationKind() == kGlslImplementationKind;
    // A broken pass counts here just when a variant failed in this call; without failures its
    // chosen variants are still returned.
    if (!forceErrorShader && !(retries > 0 && broken) && !fragmentWithoutVertex)
    {
        // A choice reached through failures, or one the generation has overtaken, is returned but
        // not remembered.
        if (retries == 0 && generation == GetVariantGeneration())
        {
            m_LastChoice.requested = global.keywords;
            m_LastChoice.variants.Fill(out);
            m_LastChoice.generation = generation;
            m_LastChoice.drawerStamp = GiveDrawerStamp();
            // The gathered values belong to the variants just replaced and must not be copied for
            // the new ones.
            m_LastChoice.values.Forget();
        }
        return;
    }

    // Without an error pass each slot ends up null.
    const Pass* errorPass = GetErrorShaderPass();
    for (int slot = 0; slot < kStageSlotCount; ++slot)
    {
        Program* program = errorPass != nullptr ? errorPass->state.programs[slot] : nullptr;
        // Takes the first variant whatever the keywords are, and makes its GPU program now, as
        // ChosenVariants::Fill reads that pointer next.
        out[slot] = program != nullptr && !program->subPrograms.empty() ? program->subPrograms[0] : nullptr;
        if (out[slot] != nullptr)
            out[slot]->CreateGpuProgram();
    }
    // No retries at this point means a lone GLSL fragment stage brought us here, which asks for a
    // switch to the error shader rather than a recheck.
    if (retries > 0)
        QueueSubShaderRecheck(shader);
    else
        QueueErrorShaderSwitch(shader);
}

// presentStages and valueOffsets are packed by order of presence, while the other arrays are
// indexed by slot. With stages 1 and 2 present, needing 64 and 32 bytes, presentStages starts 1,
// 2, valueOffsets starts 0, 64 and valueBytes is 96. Entries from presentCount on are not written.
void PassState::ChosenVariants::Fill(SubProgram* const chosen[kStageSlotCount])
{
    presentCount = 0;
    hasSamplers = false;
    valueBytes = 0;
    for (int slot = 0; slot < kStageSlotCount; ++slot)
    {
        SubProgram* subProgram = chosen[slot];
        stages[slot] = subProgram;
        // Copied as it is now, so the GPU program has to exist before Fill runs.
        gpuPrograms[slot] = subProgram != nullptr ? subProgram->gpuProgram : nullptr;
        parameters[slot] = subProgram != nullptr ? &subProgram->parameters : nullptr;
        if (subProgram == nullptr)
            continue;
        valueOffsets[presentCount] = valueBytes;
        valueBytes += static_cast<uint32_t>(CountParameterValuesSize(subProgram->parameters));
        presentStages[presentCount++] = static_cast<uint8_t>(slot);
        hasSamplers = hasSamplers || !subProgram->parameters.GetTextureParams().empty();
    }
}

void PassState::ChosenVariants::PointStagesAt(const uint8_t* values,
                                              const uint8_t* buffers[kStageSlotCount]) const
{
    std::fill(buffers, buffers + kStageSlotCount, nullptr);
    for (int i = 0; i < presentCount; ++i)
        buffers[presentStages[i]] = values + valueOffsets[i];
}

// The result refers either to the remembered choice or to scratch, so scratch must outlive its
// use. Apply tells the two apart by address.
inline const PassState::ChosenVariants& PassState::Choose(Shader* shader, const GlobalShaderState& global,
                                                          ChosenVariants& scratch)
{
    if (RemembersChoiceFor(global.keywords))
        return m_LastChoice.variants;
    return ChooseAfresh(shader, global, scratch);
}

const PassState::ChosenVariants& PassState::ChooseAfresh(Shader* shader, const GlobalShaderState& global,
                                                         ChosenVariants& scratch)
{
    SubProgram* subPrograms[kStageSlotCount];
    SelectSubPrograms(shader, subPrograms, global);
    // SelectSubPrograms may have just remembered its choice. Returning that one lets the caller
    // gather values for it, which a choice in scratch cannot have.
    if (RemembersChoiceFor(global.keywords))
        return m_LastChoice.variants;
    scratch.Fill(subPrograms);
    return scratch;
}

const BindingSlotSet* PassState::Apply(int key, const ShaderPropertySheet* local,
                                       const GlobalShaderState& global, Shader* shader)
{
    ChosenVariants scratch;
    const ChosenVariants& chosen = Choose(shader, global, scratch);

    GfxDevice& device = GetGfxDevice();
    if (GfxThreadableDevice* threadable = device.AsThreadable())
    {
        const uint8_t* const* buffers = nullptr;
        // Gathered values exist for the remembered choice alone. A block kept by the local sheet
        // is tried first since it needs no copying.
        if (&chosen == &m_LastChoice.variants)
        {
            buffers = FindKeptValues(local, global.properties);
            if (buffers == nullptr)
                buffers = CopyGatheredValues(local, global.properties, device.GetBuiltinParamValues());
        }
        // Null buffers mean nothing gathered holds, so the values are written stage by stage,
        // which also gathers them anew for later draws.
        if (buffers != nullptr)
            threadable->SetShadersThreadable(chosen.gpuPrograms, chosen.parameters, buffers);
        else
            SetShadersStageByStage(*threadable, chosen, local, global.properties);
    }
    if (chosen.hasSamplers)
        BindPassTextures(chosen.stages, local, global.properties, device);

    // Replaces the caller's key when some state property is not a float the shader declares.
    if (hasPropertyValues)
        key = ComputeStateKey(propertyIds, local, global.properties);
    // A key met for the first time gets its own objects.
    const DeviceStateEntry* found = FindStateObjects(key);
    if (found == nullptr)
    {
        CreateStateObjects(key, local, global.properties);
        // Looked up again because adding an entry may move the array.
        found = FindStateObjects(key);
    }
    // The reference is handed over with each call and is not part of the state objects, so a
    // change in it needs no new key.
    const int reference = Truncate(Evaluate(stencilRef, local, global.properties));
    device.SetStateObjects(found->objects, reference, global.stencilStateEnabled);
    // Points into the variant itself and not into scratch, which ends with this call.
    return chosen.stages[kVertexStage] != nullptr ? &chosen.stages[kVertexStage]->channels : nullptr;
}

inline const uint8_t* const* PassState::FindKeptValues(const ShaderPropertySheet* local,
                                                       const ShaderPropertySheet* global) const
{
    // Built-in values change with no sheet's stamp: no block holds them.
    if (local == nullptr || m_LastChoice.values.ReadsBuiltins())
        return nullptr;
    // The drawer stamp differs for each remembered choice, so a block made for an earlier choice
    // or another pass is not found here.
    const SheetValueBlocks::Block* block = local->GetValueBlocks().Find(m_LastChoice.drawerStamp);
    if (block == nullptr || !block->HoldsFor(local->PeekValueStamp(), PeekValueStampOf(global)))
        return nullptr;
    return block->readerValues;
}

const uint8_t* const* PassState::CopyGatheredValues(const ShaderPropertySheet* local,
                                                    const ShaderPropertySheet* global,
                                                    const BuiltinShaderParams& builtins)
{
    // Block::readerValues is handed out as an array of stage buffers, so both must have the same
    // length.
    static_assert(kStageSlotCount == SheetValueBlocks::kReaderCount);
    RememberedChoice& last = m_LastChoice;
    if (!last.values.HoldsFor(local, global))
        return nullptr;
    // Values read from built-ins cannot be kept under sheet stamps, so they go to the pass's own
    // block, which SetShadersStageByStage has sized and pointed the buffers into.
    if (local == nullptr || !local->GetValueBlocks().IsKept() || last.values.ReadsBuiltins())
    {
        last.values.Copy(local, global, &builtins, last.valueBlock.data());
        return last.buffers;
    }
    // Stamped before copying: the values copied are those the stamps name.
    const uint64_t otherValues =
        last.values.ReadsGlobalSheet() ? ValueStampOf(global) : SheetValueBlocks::kReadsNoOtherSheet;
    SheetValueBlocks::Block& block = local->GetValueBlocks().Make(last.drawerStamp, local->GetValueStamp(),
                                                                  otherValues, last.variants.valueBytes);
    last.variants.PointStagesAt(block.bytes.data(), block.readerValues);
    last.values.Copy(local, global, &builtins, block.bytes.data());
    return block.readerValues;
}

void PassState::SetShadersStageByStage(GfxThreadableDevice& device, const ChosenVariants& chosen,
                                       const ShaderPropertySheet* local, const ShaderPropertySheet* global)
{
    // The values live only for the call: on the stack when they fit, else in
    // one block (main thread only) used for its capacity alone.
    alignas(16) uint8_t onStack[kValuesOnStack];
    uint8_t* values = onStack;
    // 2048 bytes still fit on the stack; from 2049 on the shared block is used, which grows to the
    // largest draw seen and is kept between calls.
    if (chosen.valueBytes > sizeof(onStack))
    {
        static dynamic_array<uint8_t> large;
        if (large.capacity() < chosen.valueBytes)
            large.reserve(chosen.valueBytes);
        values = large.data();
    }
    const uint8_t* buffers[kStageSlotCount] = {};
    const ParameterSourceCache* caches[kStageSlotCount];
    // Caches follow the packed order that valueOffsets uses, while buffers are indexed by stage
    // slot. Slots without a variant keep their null.
    for (int i = 0; i < chosen.presentCount; ++i)
    {
        SubProgram* subProgram = chosen.stages[chosen.presentStages[i]];
        uint8_t* destination = values + chosen.valueOffsets[i];
        buffers[chosen.presentStages[i]] = destination;
        WriteParameterValuesForDraw(subProgram->parameters, local, global, subProgram->parameterSources,
                                    destination);
        caches[i] = &subProgram->parameterSources;
    }
    device.SetShadersThreadable(chosen.gpuPrograms, chosen.parameters, buffers);

    RememberedChoice& last = m_LastChoice;
    // A choice in scratch ends with the draw, so gathering for it would be wasted.
    if (&chosen != &last.variants)
        return;
    last.values.Gather(caches, chosen.valueOffsets, chosen.presentCount, local, global);
    if (!last.values.HoldsFor(local, global))
        return;
    // Resized before the buffers are pointed into it, since growing can move the storage.
    last.valueBlock.resize_with_value(chosen.valueBytes);
    chosen.PointStagesAt(last.valueBlock.data(), last.buffers);
}

// The pointer is good until the next entry is added, which may move the array.
const DeviceStateEntry* PassState::FindStateObjects(int key) const
{
    for (const DeviceStateEntry& entry : stateObjects)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

void PassState::CreateStateObjects(int key, const ShaderPropertySheet* local,
                                   const ShaderPropertySheet* global)
{
    // Keeps each key to a single entry, so making key 0 again is harmless.
    if (FindStateObjects(key) != nullptr)
        return;

    GfxBlendState blend{15, 1, 0, 1, 0, 0, 0, 0};
    // The write mask is clamped to 15, blend factors to 10 and blend operations to 35.
    blend.renderTargetWriteMask = EvaluateClamped(colorMask, 15, local, global);
    blend.srcBlend = EvaluateClamped(srcBlend, 10, local, global);
    blend.dstBlend = EvaluateClamped(dstBlend, 10, local, global);
    blend.srcBlendAlpha = EvaluateClamped(srcBlendAlpha, 10, local, global);
    blend.dstBlendAlpha = EvaluateClamped(dstBlendAlpha, 10, local, global);
    blend.blendOp = EvaluateClamped(blendOp, 35, local, global);
    blend.blendOpAlpha = EvaluateClamped(blendOpAlpha, 35, local, global);
    // A switch is on for any value other than zero, so 0.5 counts, where truncation would have
    // turned it off.
    blend.alphaToMask = Evaluate(alphaToMask, local, global) != 0.0f ? 1 : 0;

    GfxDepthState depth{1, 2};
    depth.depthWrite = Evaluate(depthWrite, local, global) != 0.0f ? 1 : 0;
    depth.depthFunc = EvaluateClamped(depthFunc, 8, local, global);

    GfxRasterState raster{2, 0, 0.0f};
    raster.cullMode = EvaluateClamped(cullMode, 2, local, global);
    // The constant bias is cut to a whole number, 1.7 becoming 1, while the slope bias stays a
    // float.
    raster.depthBias = Truncate(Evaluate(depthBias, local, global));
    raster.slopeScaledDepthBias = Evaluate(slopeDepthBias, local, global);

    // A face whose block is unset keeps these starting values, because EvaluateFace is not run for
    // it.
    GfxStencilState stencil{0, 255, 255, 8, 0, 0, 0, 8, 0, 0, 0};
    // Masks keep their low eight bits instead of being clamped: 256 gives 0 and -1 gives 255,
    // where clamping would give 255 and 0.
    stencil.readMask = static_cast<uint8_t>(Truncate(Evaluate(stencilReadMask, local, global)) & 0xFF);
    stencil.writeMask = static_cast<uint8_t>(Truncate(Evaluate(stencilWriteMask, local, global)) & 0xFF);
    const StencilOperations* front = &stencilFront;
    const StencilOperations* back = &stencilBack;
    // The general block replaces the face blocks according to the evaluated cull mode: 1 gives it
    // to the back face, 2 to the front face and 0 to both. The raster state must therefore be
    // filled in before this point.
    if (!stencilGeneral.IsUnset())
    {
        if (raster.cullMode == 1)
            back = &stencilGeneral;
        else
        {
            front = &stencilGeneral;
            if (raster.cullMode == 0)
                back = &stencilGeneral;
        }
    }
    if (!front->IsUnset())
    {
        EvaluateFace(*front,
                     {&stencil.stencilFuncFront, &stencil.stencilPassOpFront, &stencil.stencilFailOpFront,
                      &stencil.stencilZFailOpFront},
                     local, global);
        stencil.stencilEnable = 1;
    }
    // Either face alone is enough to enable the stencil test.
    if (!back->IsUnset())
    {
        EvaluateFace(*back,
                     {&stencil.stencilFuncBack, &stencil.stencilPassOpBack, &stencil.stencilFailOpBack,
                      &stencil.stencilZFailOpBack},
                     local, global);
        stencil.stencilEnable = 1;
    }

    GfxDevice& device = GetGfxDevice();
    DeviceStateEntry entry{key, {}, blend};
    entry.objects.blend = device.CreateBlendState(blend);
    entry.objects.depth = device.CreateDepthState(depth);
    entry.objects.raster = device.CreateRasterState(raster);
    entry.objects.stencil = device.CreateStencilState(stencil);
    // Appended at the end, so the first state objects made stay the first entry.
    stateObjects.push_back(entry);
}

// Hashes the values but not the ids, so keys are comparable just between calls with the same list
// in the same order. Two ids reading 1.0 and 5.0 hash eight bytes.
int PassState::ComputeStateKey(const dynamic_array<int>& ids, const ShaderPropertySheet* local,
                               const ShaderPropertySheet* global)
{
    if (ids.empty())
        return 0;
    dynamic_array<float> values(kMemTempAlloc);
    values.reserve(ids.size());
    PropertyLocation location;
    for (int id : ids)
        values.push_back(GetFloatProperty(local, global, id, location));
    return static_cast<int>(MurmurHash2A(values.data(), values.size() * sizeof(float), kStateKeySeed));
}

void PassState::CollectStateProperties(const ShaderPropertySheet& shaderDefaults,
                                       dynamic_array<int>& shaderStateProperties)
{
    // Starts afresh, so it can be called again after the state values change. The shader's list is
    // added to and not cleared.
    propertyIds.clear();
    hasPropertyValues = false;
    // The stencil reference is left out because Apply evaluates it for each call, outside the
    // state objects.
    const ValueOrProperty* values[] = {
        &srcBlend,
        &dstBlend,
        &srcBlendAlpha,
        &dstBlendAlpha,
        &colorMask,
        &alphaToMask,
        &blendOp,
        &blendOpAlpha,
        &depthWrite,
        &depthFunc,
        &cullMode,
        &depthBias,
        &slopeDepthBias,
        &stencilReadMask,
        &stencilWriteMask,
        &stencilGeneral.comparison,
        &stencilGeneral.pass,
        &stencilGeneral.fail,
        &stencilGeneral.depthFail,
        &stencilFront.comparison,
        &stencilFront.pass,
        &stencilFront.fail,
        &stencilFront.depthFail,
        &stencilBack.comparison,
        &stencilBack.pass,
        &stencilBack.fail,
        &stencilBack.depthFail,
    };
    for (const ValueOrProperty* value : values)
    {
        FastPropertyName name;
        name.index = value->property;
        // Constants have property -1 and name nothing to collect.
        if (!name.IsValid() || name.IsBuiltin())
            continue;
        AddOnce(propertyIds, value->property);
        // One property the shader does not declare as a float is enough to make Apply compute the
        // key itself for this pass.
        if (shaderDefaults.FindPropertyIndex(name, ShaderPropertySheet::kFloat) < 0)
            hasPropertyValues = true;
    }
    // Properties the shader's list already holds are not added twice.
    for (int id : propertyIds)
        AddOnce(shaderStateProperties, id);
}
} // namespace Shaderform
