/*
 * Forwards the static shader calls to the engine through internal calls. Each function keeps its
 * InternalCall in a local static, created on the first call and reused afterwards. The signature
 * string names the parameter types and has to agree with the template's C++ types.
 */
#include "scriptapi/Shader.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Shader, "OrvexEngine", "OrvexEngine")
void Shader::Bind(brisol::ClassBuilder<Shader>& c)
{
    c.Method<&Shader::Find>("Find");
    c.Method<&Shader::PropertyToID>("PropertyToID");
    // The casts pick one overload each; both are registered under the same name and differ by
    // their first parameter.
    c.Method<static_cast<void (*)(int32_t, float)>(&Shader::SetGlobalFloat)>("SetGlobalFloat");
    c.Method<static_cast<void (*)(Ref<brisol::String>, float)>(&Shader::SetGlobalFloat)>("SetGlobalFloat");
    c.Method<&Shader::WarmupAllShaders>("WarmupAllShaders");
}

Ref<Shader> Shader::Find(Ref<brisol::String> name)
{
    static InternalCall<ScriptingObjectRef(brisol::String*)> icall{"OrvexEngine.Shader::Find(System.String)"};
    // The engine returns an untyped scripting reference, which is cast to Shader here.
    return CastTo<Shader>(icall(name.Get()));
}

int32_t Shader::PropertyToID(Ref<brisol::String> name)
{
    static InternalCall<int32_t(brisol::String*)> icall{"OrvexEngine.Shader::PropertyToID(System.String)"};
    return icall(name.Get());
}

void Shader::SetGlobalFloat(int32_t nameID, float value)
{
    static InternalCall<void(int32_t, float)> icall{"OrvexEngine.Shader::SetGlobalFloat(System.Int32,System.Single)"};
    icall(nameID, value);
}

void Shader::SetGlobalFloat(Ref<brisol::String> propertyName, float value)
{
    // Looks the id up on each call; code that sets a value often can keep the id and use the other
    // overload.
    SetGlobalFloat(PropertyToID(propertyName), value);
}

void Shader::WarmupAllShaders()
{
    static InternalCall<void()> icall{"OrvexEngine.Shader::WarmupAllShaders()"};
    icall();
}

} // namespace OrvexEngine
