/*
 * Translates between script and native types for the Shader calls: strings pass through
 * ICallString to UTF-8, integer ids become property names, and a found shader goes back as a
 * scripting wrapper.
 */
#include "Runtime/Shaders/ShaderInternalCalls.h"

#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderWarmup.h"

namespace ShaderInternalCalls
{

ScriptingObjectRef Find(brisol::String* nameText)
{
    const ICallString name(nameText);
    const ScriptMapper* mapper = GetScriptMapper();
    // Without a mapper the search ends in a null reference, not an error.
    if (mapper == nullptr)
        return ScriptingObjectRef();
    return ScriptingWrapperFor(mapper->FindShader(name.ToUTF8()));
}

void SetGlobalFloat(int32_t nameID, float value)
{
    FastPropertyName name;
    // The id is taken as it comes, without interning or a range check, so it should be one
    // PropertyToID gave.
    name.index = nameID;
    GetGlobalShaderState().properties->SetFloat(name, value, ShaderPropertySheet::kModePlain);
}

int32_t PropertyToID(brisol::String* nameText)
{
    const ICallString name(nameText);
    if (name.IsNull())
        return FastPropertyName::kInvalidIndex;
    return FastPropertyName(name.ToUTF8().c_str()).index;
}

// The leading :: reaches the global function; without it the call would resolve to this one and
// recurse without end.
void WarmupAllShaders()
{
    ::WarmupAllShaders();
}

} // namespace ShaderInternalCalls
