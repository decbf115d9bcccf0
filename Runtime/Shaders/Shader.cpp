/*
 * Turns shader source into a runtime form and keeps shaders that cannot run on one shared default
 * form. ParseIfNeeded is the guarded way in: it runs Parse, which replaces the form, then
 * PostParse, which prepares it and finds the shadow-caster pass. Because many shaders may point at
 * g_DefaultRuntimeShader, ownership is decided by comparing pointers, and a shader frees its form
 * only when it differs from the default. GetErrorShader sets that default; until then a shader
 * that fails to parse has a null form. Failures met while drawing are queued and applied later by
 * ProcessPendingShaderChanges.
 */
#include "Runtime/Shaders/Shader.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/ImmediateModeSetPassRecord.h"
#include "Runtime/Shaders/ShaderLookup.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/ErrorShaderFallback.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/ShaderConversion.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

#include <algorithm>
#include <strings.h>

ORVEX_IMPLEMENT_SERIALIZE(Shader)

namespace
{
// Process-wide, main thread only.
PPtr<Shader> g_ErrorShader;
PPtr<Shader> g_ClearShader;
// Set from the error shader's own parse, so that shader shares this pointer too and its cleanup
// does not free it. UnloadDefaultShader does.
Shaderform::RuntimeShader* g_DefaultRuntimeShader = nullptr;

// The tag value is compared without regard to case, so "ShadowCaster" matches.
bool IsShadowCasterPass(const Shaderform::Pass& pass)
{
    const auto mode = pass.tags.find(kTagLightMode);
    return mode != pass.tags.end() && strcasecmp(GetShaderTagName(mode->second), "SHADOWCASTER") == 0;
}

// Handed out as a callback, it reads the global at each call and so follows a changed default
// form.
Shaderform::Pass* ErrorShaderFirstPass()
{
    const Shaderform::RuntimeShader* runtime = g_DefaultRuntimeShader;
    if (runtime == nullptr || runtime->subShaders.empty())
        return nullptr;
    const Shaderform::SubShader& subShader = runtime->GetActiveSubShader();
    return subShader.passes.empty() ? nullptr : subShader.passes[0];
}

// A fallback (or UsePass) chain parses each shader inside the parse of the one
// naming it; the chain is cut this deep, so no chain can exhaust the stack.
constexpr int kMaxNestedParses = 64;
int g_NestedParses = 0;

Shader* LoadBuiltinShader(const char* fileName)
{
    return static_cast<Shader*>(GetBuiltinResourceManager().GetResource(ClassID::Shader, fileName));
}
} // namespace

Shader::Shader(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    AdvanceResolutionGeneration();
    if (g_DefaultRuntimeShader == nullptr)
        Shaderform::SetMaximumLOD();
    // May still be null, when no error shader has been set up yet.
    m_RuntimeShader = g_DefaultRuntimeShader;
    // PostParse works on the shared default form, which is for the main thread only. A shader made
    // on a loading thread gets this step when AwakeFromLoad parses it.
    if (mode != kCreateObjectFromNonMainThread)
        PostParse();
}

Shader::~Shader()
{
    AdvanceResolutionGeneration();
}

void Shader::Cleanup()
{
    AdvanceResolutionGeneration();
    ImmediateModeSetPassRecord& record = GetImmediateModeSetPassRecord();
    // The record must not go on naming a shader that is being destroyed.
    if (record.shaderInstanceID == GetInstanceID())
        record = ImmediateModeSetPassRecord();
    if (g_ErrorShader.GetInstanceID() == GetInstanceID())
        g_ErrorShader = PPtr<Shader>();
    // The queues hold plain pointers; an entry left behind would be used by
    // ProcessPendingShaderChanges after this object is gone.
    Shaderform::ForgetPendingShaderChanges(this);
    DestroyRuntimeShader();
    TextAsset::Cleanup();
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Now registered, whichever thread made it.
    AdvanceResolutionGeneration();
    TextAsset::AwakeFromLoad(mode);
    ParseIfNeeded();
}

void Shader::DestroyRuntimeShader()
{
    // The shared default form is only let go of here, since other shaders may still use it.
    if (m_RuntimeShader != g_DefaultRuntimeShader)
    {
        // Must come before the delete, while the form still exists.
        if (m_RuntimeShader != nullptr)
            ForgetScriptSetPassChannels(*this);
        Shaderform::DeleteShaderObject(m_RuntimeShader);
    }
    m_RuntimeShader = nullptr;
    // The pass belongs to the form just released, so the pointer would dangle.
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
}

// Returns the current form when it is up to date. In a cycle where A falls back to B and B to A,
// the inner call for A finds m_Parsing set and gets null, because Parse has already dropped A's
// old form. A null form counts as not parsed, even with m_NeedsParse false.
Shaderform::RuntimeShader* Shader::ParseIfNeeded()
{
    if ((!m_NeedsParse && m_RuntimeShader != nullptr) || m_Parsing)
        return m_RuntimeShader;
    if (g_NestedParses >= kMaxNestedParses)
    {
        PrintConsole("Shader '%s': shaders naming each other nest too deep, not parsed now\n",
                     Shaderform::GetCurrentShaderName().c_str());
        // Leaves the shader marked, so a later call from a shallower depth can parse it.
        m_NeedsParse = true;
        return m_RuntimeShader;
    }
    ++g_NestedParses;
    try
    {
        Parse();
    }
    catch (...)
    {
        // Both the depth and the flag must be undone: a shader left with m_Parsing set would never
        // be parsed again.
        --g_NestedParses;
        m_Parsing = false;
        throw;
    }
    --g_NestedParses;
    PostParse();
    return m_RuntimeShader;
}

void Shader::Parse()
{
    m_NeedsParse = false;
    // The old form is freed before the new one is built, so a form or pass pointer fetched earlier
    // is invalid from here on.
    DestroyRuntimeShader();

    m_Parsing = true;
    std::unique_ptr<Shaderform::ParserShader> parseTree;
    Shaderform::ShaderErrorList errors;
    const int renderer = IsGfxDevice() ? GetGfxDevice().GetRenderer() : kGfxRendererNoneSelected;
    // Without a device the form stays null and falls through to the default below.
    if (IsGfxDevice())
        m_RuntimeShader =
            Shaderform::ParseShader(m_Script.data(), m_Script.size(), {&m_Dependencies, m_ShaderIsBaked},
                                    parseTree, errors, renderer, this);
    m_Parsing = false;
    parseTree.reset();

    // Objects loaded before the device exists (the graphics settings'
    // shaders come with the first global managers) had nothing to compile
    // for: they keep their programs, and their first use once a device
    // exists parses them again.
    const bool noDevice = !IsGfxDevice();
    if (!noDevice)
    {
        // Clearing alone would keep the capacity; shrinking asks for the memory back. Without a
        // device the blob stays, as the later parse needs it.
        m_SubProgramBlob.clear();
        m_SubProgramBlob.shrink_to_fit();
    }
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    m_ShaderName = Shaderform::GetCurrentShaderName();
    if (m_RuntimeShader == nullptr)
    {
        // Not unsupported yet, only not parsed.
        if (!noDevice)
        {
            PrintConsole("WARNING: Shader ");
            PrintConsole("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
        }
        m_RuntimeShader = g_DefaultRuntimeShader;
    }
    // Set again only when there was no device; a source that failed on a real device is not
    // retried on each use.
    m_NeedsParse = noDevice;
}

void Shader::PostParse()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    if (m_RuntimeShader == nullptr)
        return;
    // This also runs on the default form when the shader has fallen back to it.
    m_RuntimeShader->PostLoad();
    FindShadowCasterPass();
}

// Takes the first match in subshader order; the index counts within the subshader that holds the
// pass. If subshader 0 has no caster and the second pass of subshader 1 is one, the index is 1.
// The form must not be null.
void Shader::FindShadowCasterPass()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    for (const Shaderform::SubShader* subShader : m_RuntimeShader->subShaders)
        for (int index = 0; index < static_cast<int>(subShader->passes.size()); ++index)
            if (IsShadowCasterPass(*subShader->passes[index]))
            {
                m_ShadowCasterPass = subShader->passes[index];
                m_ShadowCasterPassIndex = index;
                return;
            }
}

bool Shader::SetScriptText(const std::string& source, bool)
{
    m_Script = source;
    // Without this mark ParseIfNeeded would return the form built from the old source.
    m_NeedsParse = true;
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    ParseIfNeeded();
    return IsSupported();
}

// Only fills the fields that a writing transfer reads; the runtime form and m_SubProgramBlob stay
// as they were.
void Shader::SetBakedContentForWrite(const std::string& source, std::vector<uint8_t> compressedVariants,
                                     uint32_t decompressedSize)
{
    m_Script = source;
    m_CompressedVariantsForWrite = std::move(compressedVariants);
    m_DecompressedSizeForWrite = decompressedSize;
}

bool Shader::IsSupported() const
{
    // Also false while both pointers are null, before any error shader is set up.
    return m_RuntimeShader != g_DefaultRuntimeShader;
}

Shaderform::Pass* Shader::GetShadowCasterPass(int subShaderIndex, int& passIndex) const
{
    passIndex = 0;
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        subShaderIndex >= static_cast<int>(m_RuntimeShader->subShaders.size()))
        return nullptr;
    const Shaderform::SubShader& subShader = *m_RuntimeShader->subShaders[subShaderIndex];
    if (!subShader.castsShadows)
        return nullptr;
    if (subShader.shadowCasterPass >= 0)
    {
        passIndex = subShader.shadowCasterPass;
        return subShader.passes[passIndex];
    }
    // This pass may sit in another subshader, and the index belongs to that one; use the returned
    // pass instead of indexing the requested subshader with it.
    passIndex = m_ShadowCasterPassIndex;
    return m_ShadowCasterPass;
}

int Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->activeSubShader : 0;
}

// Returns the first subshader whose tag has exactly this value id, or -1 when none does or there
// is no form.
int Shader::FindSubShaderWithTag(int tagID, int valueID) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (int index = 0; index < static_cast<int>(m_RuntimeShader->subShaders.size()); ++index)
    {
        const auto& tags = m_RuntimeShader->subShaders[index]->tags;
        const auto found = tags.find(tagID);
        if (found != tags.end() && found->second == valueID)
            return index;
    }
    return -1;
}

bool Shader::IsBatchingDisabled(float lodFade) const
{
    if (m_RuntimeShader == nullptr)
        return false;
    // A value of 1 disables batching outright, 2 only during a fade: with 2, a lodFade of 0 gives
    // false and 0.5 gives true.
    return m_RuntimeShader->disableBatching == 1 ||
           (m_RuntimeShader->disableBatching == 2 && lodFade != 0.0f);
}

ShaderPropertySheet* Shader::CreateDefaultPropertiesCopy() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->CreateDefaultPropertiesCopy() : nullptr;
}

Shader* Shader::GetErrorShader()
{
    if (Shader* shader = g_ErrorShader.Dereference())
        return shader;
    Shader* shader = LoadBuiltinShader("Internal-ErrorShader.shader");
    if (shader == nullptr)
        return nullptr;
    // Stored before the parse, so a call to GetErrorShader made during it finds this shader
    // instead of loading another.
    g_ErrorShader = shader;
    AdvanceResolutionGeneration();
    g_DefaultRuntimeShader = shader->ParseIfNeeded();
    Shaderform::SetErrorShaderPassGetter(&ErrorShaderFirstPass);
    return shader;
}

Shader* Shader::GetClearShader()
{
    if (Shader* shader = g_ClearShader.Dereference())
        return shader;
    Shader* shader = LoadBuiltinShader("Internal-Clear.shader");
    g_ClearShader = shader;
    return shader;
}

Shaderform::RuntimeShader* Shader::GetDefaultRuntimeShader()
{
    return g_DefaultRuntimeShader;
}

int Shader::GetGlobalMaximumLOD()
{
    return Shaderform::GetGlobalMaximumLOD();
}

void Shader::UnloadDefaultShader()
{
    // Every shader on the error shader's runtime form forgets it, so none
    // keeps (or later destroys) what is freed here.
    dynamic_array<Object*> shaders(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::Shader, shaders, false);
    for (Object* object : shaders)
    {
        Shader* shader = static_cast<Shader*>(object);
        if (shader->m_RuntimeShader == g_DefaultRuntimeShader)
        {
            // The null form also makes the shader's next ParseIfNeeded parse it again.
            shader->m_RuntimeShader = nullptr;
            shader->m_ShadowCasterPass = nullptr;
            shader->m_ShadowCasterPassIndex = 0;
        }
    }
    // Any shader that could not run may have handed out its channels.
    GetImmediateModeSetPassRecord().channels = nullptr;
    Shaderform::DeleteShaderObject(g_DefaultRuntimeShader);
    g_DefaultRuntimeShader = nullptr;
    // Asked for again, the error shader is parsed again.
    if (Shader* errorShader = g_ErrorShader.Dereference())
        errorShader->m_NeedsParse = true;
    // Cleared only after the reference was used to mark the shader for a new parse.
    g_ErrorShader = PPtr<Shader>();
    AdvanceResolutionGeneration();
    Shaderform::SetErrorShaderPassGetter(nullptr);
    Shaderform::ResetShaderGlobals();
}

bool Shader::RecheckSubShaders()
{
    // Noted first, because the removal may take away the subshader that holds the pass.
    const bool hadShadowCaster = m_ShadowCasterPass != nullptr;
    ForgetScriptSetPassChannels(*this);
    m_RuntimeShader->RemoveUnsupportedSubShaders();
    // The shadow-caster pointer is not refreshed on this path, so the caller must switch the
    // shader to the default form, which clears it.
    if (m_RuntimeShader->subShaders.empty())
        return false;
    // The active subshader and the render paths index the list that just shrank.
    m_RuntimeShader->PostLoad();
    if (hadShadowCaster)
        FindShadowCasterPass();
    return true;
}

// m_NeedsParse is left as it is, so a shader already parsed stays on the default form. No
// shadow-caster pass is looked up, so the shader-wide one remains null.
void Shader::SwitchToErrorShader()
{
    DestroyRuntimeShader();
    m_RuntimeShader = g_DefaultRuntimeShader;
}

void Shader::ProcessPendingShaderChanges()
{
    std::vector<Shader*> rechecks, switches;
    Shaderform::TakePendingShaderChanges(rechecks, switches);
    if (rechecks.empty() && switches.empty())
        return;
    // Re-checks go first because one that leaves no subshader adds its shader to the switches; the
    // search keeps a shader already queued there from being added twice.
    for (Shader* shader : rechecks)
    {
        if (shader->m_RuntimeShader == nullptr || shader->m_RuntimeShader == g_DefaultRuntimeShader)
            continue;
        if (!shader->RecheckSubShaders() &&
            std::find(switches.begin(), switches.end(), shader) == switches.end())
            switches.push_back(shader);
    }
    for (Shader* shader : switches)
        if (shader->m_RuntimeShader != g_DefaultRuntimeShader)
            shader->SwitchToErrorShader();
}
