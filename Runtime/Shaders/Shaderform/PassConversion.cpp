/*
 * Turns parsed passes into runtime passes. A normal pass is built in a fixed order: its render
 * state is copied and the first device objects made, then its tags are settled, then a program is
 * created for each filled stage slot and handed to the pass state, and last the failed variants
 * are stripped. The used property ids gather in the pass on the way. Grab passes and the splitting
 * of UsePass references stand apart from that path.
 */
#include "Runtime/Shaders/Shaderform/PassConversion.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"

#include <algorithm>

namespace Shaderform
{
namespace
{
// Property ids at or above this carry a built-in tag and are not the shader's own.
constexpr int32_t kFirstBuiltinPropertyId = 0x40000000;
constexpr size_t kMaxUsePassShaderName = 256;

StencilOperations ConvertStencil(const ParserStencilOp& parsed)
{
    StencilOperations operations;
    operations.comparison = parsed.comparison;
    operations.pass = parsed.pass;
    operations.fail = parsed.fail;
    operations.depthFail = parsed.depthFail;
    return operations;
}

// Expects an ascending list and keeps it so without duplicates: into 2, 5, 9 the id 5 changes
// nothing and the id 6 lands before 9.
void InsertSorted(std::vector<int32_t>& ids, int32_t id)
{
    auto position = std::lower_bound(ids.begin(), ids.end(), id);
    if (position == ids.end() || *position != id)
        ids.insert(position, id);
}

bool HasTagValue(const ParserTagMap& tags, int tag, int value)
{
    auto found = tags.find(tag);
    return found != tags.end() && found->second == value;
}

// A shadow caster offset of exactly 1, 1 is the old way of asking for the
// default bias, which the device applies itself.
bool IsDefaultShadowCasterOffset(const ParserShaderState& parsed)
{
    // An offset read from a property does not match, whatever value the property holds.
    return parsed.offsetFactor.IsConstant(1.0f) && parsed.offsetUnits.IsConstant(1.0f) &&
           !parsed.tags.empty() && HasTagValue(parsed.tags, kTagLightMode, kTagShadowCaster);
}
} // namespace

void ConvertParsedState(const ParserShaderState& parsed, PassState& state,
                        std::vector<int32_t>& usedProperties, const ShaderPropertySheet* globalProperties)
{
    state.cullMode = parsed.cull;
    state.slopeDepthBias = parsed.offsetFactor;
    state.depthBias = parsed.offsetUnits;
    state.srcBlend = parsed.blendSrc;
    state.dstBlend = parsed.blendDst;
    state.srcBlendAlpha = parsed.blendSrcAlpha;
    state.dstBlendAlpha = parsed.blendDstAlpha;
    state.colorMask = parsed.colorMask;
    state.alphaToMask = parsed.alphaToMask;
    state.blendOp = parsed.blendOp;
    state.blendOpAlpha = parsed.blendOpAlpha;
    state.depthFunc = parsed.depthTest;
    state.depthWrite = parsed.depthWrite;
    state.stencilRef = parsed.stencilRef;
    state.stencilReadMask = parsed.stencilReadMask;
    state.stencilWriteMask = parsed.stencilWriteMask;
    state.stencilGeneral = ConvertStencil(parsed.stencil);
    state.stencilFront = ConvertStencil(parsed.stencilFront);
    state.stencilBack = ConvertStencil(parsed.stencilBack);
    state.gpuProgramId = parsed.gpuProgramId;

    const int stencilRefProperty = parsed.stencilRef.property;
    // A constant reference has property -1 and is left out; ids from 0 to 0x3FFFFFFF are recorded.
    if (stencilRefProperty >= 0 && stencilRefProperty < kFirstBuiltinPropertyId)
        InsertSorted(usedProperties, stencilRefProperty);
    // Has to come before CreateStateObjects, which bakes both biases into the raster object.
    if (IsDefaultShadowCasterOffset(parsed))
    {
        state.depthBias = ConstantValue(0);
        state.slopeDepthBias = ConstantValue(0);
    }
    // The global sheet stands in for the local one here. Key 0 is also what ComputeStateKey gives
    // for an empty property list.
    state.CreateStateObjects(0, globalProperties, globalProperties);
}

Pass* ConvertParsedPass(const ParserPass& parsed, const PassConversionContext& context)
{
    const ParserShaderState& parsedState = parsed.state;
    // Tested before the pass is allocated, so the early return has nothing to release.
    if (!GetGraphicsCaps().supportsDeferredShading &&
        HasTagValue(parsedState.tags, kTagLightMode, GetShaderTagID("Deferred")))
        return nullptr;

    auto* pass = NewShaderObject<Pass>(Pass::kNormal);
    pass->usedProperties.clear();
    // Runs before the stage loop, which reads the gpuProgramId copied here.
    ConvertParsedState(parsedState, pass->state, pass->usedProperties, context.globalProperties);
    pass->tags = parsedState.tags;
    // A light mode tag written in the shader wins over the one implied by lighting.
    if (parsedState.lighting && pass->tags.count(kTagLightMode) == 0)
        pass->tags[kTagLightMode] = kTagVertex;
    pass->name = parsed.name;

    for (int slot = 0; slot < ParserPass::kProgramSlots; ++slot)
    {
        if (!parsed.programs[slot])
            continue;
        Program* program = CreateStageProgram(*parsed.programs[slot], slot, pass->state.gpuProgramId,
                                              &pass->usedProperties, context.source);
        pass->state.SetProgram(slot, program);
        // SetProgram took a reference of its own, so the one from creation is given up. A program
        // without variants was not stored and is not kept by the pass.
        program->Release(kMemShader);
    }
    // Waits until the last slot is set, because a keyword set that failed in one stage is removed
    // from the other stages too.
    pass->state.RemoveFailedVariants();
    return pass;
}

Pass* ConvertParsedGrabPass(const ParserGrabPass& parsed)
{
    auto* pass = NewShaderObject<Pass>(Pass::kGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    if (!parsed.textureName.empty())
        pass->grabTextureName = FastPropertyName(parsed.textureName.c_str()).index;
    return pass;
}

bool SplitUsePassReference(const std::string& reference, std::string& shaderName, std::string& passName,
                           std::string& error)
{
    const size_t slash = reference.rfind('/');
    // The index of the slash is also the length of the shader part: 255 passes, 256 fails. On
    // failure both output names stay untouched.
    if (slash == std::string::npos || slash == 0 || slash >= kMaxUsePassShaderName)
    {
        error = "UsePass: unable to separate shader/passname part in '" + reference + "'";
        return false;
    }
    // "A/B/C" gives "A/B" and "C"; a slash at the very end gives an empty pass name.
    shaderName = reference.substr(0, slash);
    passName = reference.substr(slash + 1);
    return true;
}
} // namespace Shaderform
