// Load-time checks of what the device can draw and the values derived from
// the passes that remain.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

#include <climits>
#include <strings.h>

namespace Shaderform
{
namespace
{
int g_MaximumLOD = INT_MAX;
bool g_MaximumLODSet = false;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The format receives the shader name first and the pass name second; a format with one "%s"
// leaves the second unused.
void ReportUnsupported(const char* format, const char* passName)
{
    PrintConsole("WARNING: Shader ");
    PrintConsole(format, GetCurrentShaderName().c_str(), passName);
}

// The render path a pass's light mode serves, or -1 for none.
int RenderPathOf(int lightMode)
{
    // The range test comes first, so GetLightModeRenderPath is not asked about modes outside 1 to
    // 7 and 10.
    const bool servesPath = InRange(lightMode, 1, 7) || lightMode == 10;
    return servesPath ? GetLightModeRenderPath(lightMode) : -1;
}

bool TagIs(const std::map<int, int>& tags, int tag, int value)
{
    const auto found = tags.find(tag);
    return found != tags.end() && found->second == value;
}
} // namespace

// Takes effect once until ResetShaderGlobals clears the flag. The first call overwrites a limit
// set earlier through SetGlobalMaximumLOD; later calls leave such a limit alone.
void SetMaximumLOD()
{
    if (g_MaximumLODSet)
        return;
    g_MaximumLODSet = true;
    g_MaximumLOD = INT_MAX;
}

int GetGlobalMaximumLOD()
{
    return g_MaximumLOD;
}

void SetGlobalMaximumLOD(int lod)
{
    g_MaximumLOD = lod;
}

// The limit itself keeps its value here; clearing the flag lets the next SetMaximumLOD put it back
// to INT_MAX.
void ResetShaderGlobals()
{
    g_MaximumLODSet = false;
    SetCurrentShaderName(std::string());
}

bool PassState::IsSupported() const
{
    if (broken)
        return false;
    // Without state objects there is no blend state to hold against the device. Otherwise the
    // first one alone decides.
    if (stateObjects.empty())
        return true;
    const GfxBlendState& blend = stateObjects[0].blendValues;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool readsColors =
        blend.srcBlend == 3 || blend.srcBlend == 6 || blend.dstBlend == 2 || blend.dstBlend == 4;
    if (readsColors && !caps.hasBlendColorFactors)
        return false;
    const bool separateAlpha = blend.srcBlendAlpha != blend.srcBlend ||
                               blend.dstBlendAlpha != blend.dstBlend || blend.blendOpAlpha != blend.blendOp;
    if (separateAlpha && !caps.hasSeparateAlphaBlend)
        return false;
    // Colour and alpha operations are tested alike, since either one may need the subtract or
    // min/max capability.
    for (int operation : {static_cast<int>(blend.blendOp), static_cast<int>(blend.blendOpAlpha)})
    {
        if (InRange(operation, 1, 2) && !caps.hasBlendSub)
            return false;
        if (InRange(operation, 3, 4) && !caps.hasBlendMinMax)
            return false;
    }
    if (InRange(blend.blendOp, 5, 20) && !caps.hasBlendLogicOps)
        return false;
    // Operations 21 to 35 must be the same for colour and alpha: 21 with an alpha operation of 0
    // is refused even where the device has them.
    if (InRange(blend.blendOp, 21, 35) && (!caps.hasBlendAdvanced || blend.blendOpAlpha != blend.blendOp))
        return false;
    // The mirror case, where just the alpha operation lies in that range: colour 0 with alpha 25
    // is refused.
    if (InRange(blend.blendOpAlpha, 21, 35) && blend.blendOpAlpha != blend.blendOp)
        return false;
    return true;
}

// A normal pass needs both a vertex and a fragment program before its blend state is looked at. A
// grab pass depends on render textures alone.
bool Pass::IsSupported() const
{
    switch (kind)
    {
    case kNormal:
        if (state.programs[kVertexStage] == nullptr)
        {
            ReportUnsupported("Unsupported: '%s' - Pass '%s' has no vertex shader\n", name.c_str());
            return false;
        }
        if (state.programs[kFragmentStage] == nullptr)
        {
            ReportUnsupported("Unsupported: '%s' - Pass '%s' has no fragment shader\n", name.c_str());
            return false;
        }
        return state.IsSupported();
    case kGrab:
        return GetGraphicsCaps().hasRenderTextures;
    default:
        return false;
    }
}

// Returns false when the whole sub-shader has to go, which
// RuntimeShader::RemoveUnsupportedSubShaders then does. Passes of one render path stand or fall
// together, so the path is not left half drawn.
bool SubShader::RemoveUnsupportedPasses()
{
    bool removedGroups[kRenderPathNone + 1] = {};
    bool removedAny = false;
    // The index moves on just for a pass that stays; after a removal the same index is examined
    // again.
    for (int index = 0; index < static_cast<int>(passes.size());)
    {
        Pass* pass = passes[index];
        // Must come before the light mode is read, both for the removed group below and in the
        // second sweep.
        pass->ResolveLightMode();
        if (pass->IsSupported())
        {
            ++index;
            continue;
        }
        // A failing pass with no light mode tag, or with one from kTagVertex to kTagVertexLMRGBM,
        // condemns the whole sub-shader at once.
        const auto mode = pass->tags.find(kTagLightMode);
        const bool vertexLit =
            mode == pass->tags.end() || InRange(mode->second, kTagVertex, kTagVertexLMRGBM);
        if (vertexLit)
            return false;
        removedGroups[GetLightModeRenderPath(pass->state.lightMode)] = true;
        removedAny = true;
        RemovePass(index);
    }
    if (removedAny)
    {
        // The second sweep takes out supported passes whose render path lost a pass, including
        // those that the first sweep had already gone past.
        for (int index = 0; index < static_cast<int>(passes.size());)
        {
            if (removedGroups[GetLightModeRenderPath(passes[index]->state.lightMode)])
                RemovePass(index);
            else
                ++index;
        }
        // Removals shift the pass indices, so a remembered index has to be searched for again.
        if (shadowCasterPass >= 0)
            shadowCasterPass = FindShadowCasterPass();
    }
    // A sub-shader that had no passes to begin with also ends up here as unsupported.
    if (!passes.empty())
        return true;
    ReportUnsupported("Unsupported: '%s' - All passes removed\n", "");
    return false;
}

// Gives the first pass whose light mode tag has this name, ignoring case, or -1. Names are
// compared, not tag numbers.
int SubShader::FindShadowCasterPass() const
{
    for (int index = 0; index < passCount; ++index)
    {
        const auto mode = passes[index]->tags.find(kTagLightMode);
        if (mode != passes[index]->tags.end() &&
            strcasecmp(GetShaderTagName(mode->second), "SHADOWCASTER") == 0)
            return index;
    }
    return -1;
}

// Works on the light modes that RemoveUnsupportedPasses resolves, and fills the mask and flags
// that RuntimeShader::PostLoad reads afterwards.
void SubShader::PostLoad()
{
    renderPathMask = 0;
    hasLitPaths = false;
    forwardAddShadows = false;
    bool sawAlways = false;
    for (const Pass* pass : passes)
    {
        const int lightMode = pass->state.lightMode;
        const int path = RenderPathOf(lightMode);
        if (path >= 0)
            renderPathMask |= 1 << path;
        // The mask 0b1101 stands for paths 0, 2 and 3; path 1 alone does not make the sub-shader
        // lit.
        hasLitPaths = hasLitPaths || (renderPathMask & 0b1101) != 0;
        sawAlways = sawAlways || lightMode == 0;
        if (lightMode == 5)
        {
            hasForwardAdd = true;
            // Either the tag's presence, whatever its value, or one program with shadow variants
            // is enough.
            bool shadows = pass->tags.count(kTagShadowSupport) != 0;
            for (const Program* program : pass->state.programs)
                shadows = shadows || (program != nullptr && program->hasShadowVariants);
            forwardAddShadows = forwardAddShadows || shadows;
        }
    }
    // Passes of light mode 0 give paths 0 and 2 (1 + 4 = 5) when no pass serves a path. This
    // happens after the loop, so hasLitPaths stays false for such a sub-shader.
    if (renderPathMask == 0 && sawAlways)
        renderPathMask = 5;
    shadowCasterPass = FindShadowCasterPass();
    if (TagIs(tags, kTagForceNoShadowCasting, kTagTrue))
        castsShadows = false;
    // The value -1 means that no queue was given, or that its name could not be parsed.
    queue = -1;
    const auto queueTag = tags.find(kTagQueue);
    if (queueTag != tags.end())
    {
        const std::string value = GetShaderTagName(queueTag->second);
        if (!ParseRenderQueue(value, queue))
        {
            queue = -1;
            ReportLogMessage(("Undefined Queue: '" + value + "'").c_str(), 0, "", 271, kLogModeError);
        }
    }
}

void SubShader::AddPassesNamed(const SubShader& source, const std::string& name)
{
    for (Pass* pass : source.passes)
    {
        if (pass->name != name)
            continue;
        // The pass is shared with the source sub-shader, so it gains a reference before it is
        // added here.
        pass->AddRef();
        AddPass(pass);
    }
}

void RuntimeShader::RemoveUnsupportedSubShaders()
{
    // Going backwards keeps the indices still to be visited valid after an erase.
    for (int index = static_cast<int>(subShaders.size()) - 1; index >= 0; --index)
    {
        if (subShaders[index]->RemoveUnsupportedPasses())
            continue;
        DeleteShaderObject(subShaders[index]);
        subShaders.erase(subShaders.begin() + index);
    }
}

// Runs each sub-shader's PostLoad first, because the path search below needs their renderPathMask.
void RuntimeShader::PostLoad()
{
    hasLitPaths = false;
    for (SubShader* subShader : subShaders)
    {
        subShader->PostLoad();
        hasLitPaths = hasLitPaths || subShader->hasLitPaths;
    }
    // A shader's own limit of -1 means that it has none, and the global one applies.
    const int limit = maximumLOD != -1 ? maximumLOD : GetGlobalMaximumLOD();
    auto eligible = [&](const SubShader* subShader)
    { return !subShader->passes.empty() && subShader->lod <= limit; };

    // The first eligible sub-shader wins, so their order is their priority. Index 0 stays when
    // none is eligible.
    activeSubShader = 0;
    for (int index = 0; index < static_cast<int>(subShaders.size()); ++index)
        if (eligible(subShaders[index]))
        {
            activeSubShader = index;
            break;
        }
    for (int path = 0; path < kRenderPathCount; ++path)
    {
        pathSubShader[path] = -1;
        for (int index = 0; index < static_cast<int>(subShaders.size()); ++index)
            if (eligible(subShaders[index]) && (subShaders[index]->renderPathMask & (1 << path)) != 0)
            {
                pathSubShader[path] = index;
                break;
            }
        if (path < 2)
            continue;
        // From path 2 on, a path is dropped if an earlier path found a sub-shader of higher
        // priority. With path 0 at sub-shader 0 and path 2 at sub-shader 1, path 2 becomes -1;
        // with both at 0 it stays.
        for (int earlier = 0; earlier < path; ++earlier)
            if (pathSubShader[earlier] != -1 && pathSubShader[earlier] < pathSubShader[path])
                pathSubShader[path] = -1;
    }

    // Looked up each time: the tag table may be made again (tests do).
    const int disableBatchingTag = GetShaderTagID("DisableBatching");
    const int lodFadingValue = GetShaderTagID("LodFading");
    queue = 2000;
    ignoreProjector = false;
    disableBatching = 0;
    // The defaults above have to be in place by now, and there is no active sub-shader to index.
    if (subShaders.empty())
        return;
    const SubShader& active = *subShaders[activeSubShader];
    const auto queueTag = active.tags.find(kTagQueue);
    if (queueTag != active.tags.end())
    {
        const std::string value = GetShaderTagName(queueTag->second);
        if (!ParseRenderQueue(value, queue))
        {
            queue = 2000;
            ReportLogMessage(("Undefined Queue: '" + value + "'").c_str(), 0, "", 215, kLogModeError);
        }
    }
    ignoreProjector = TagIs(active.tags, kTagIgnoreProjector, kTagTrue);
    disableBatching = TagIs(active.tags, disableBatchingTag, kTagTrue)         ? 1
                      : TagIs(active.tags, disableBatchingTag, lodFadingValue) ? 2
                                                                               : 0;
}
} // namespace Shaderform
