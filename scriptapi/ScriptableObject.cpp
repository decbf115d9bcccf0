/*
 * Scriptable objects come into being by two routes. Constructing one runs ctor, which hands the
 * existing script object to the engine, while CreateInstance lets the engine make the object from
 * a class name or a type and casts what comes back. The header's template goes through the type
 * overload.
 */
#include "scriptapi/ScriptableObject.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ScriptableObject, "OrvexEngine", "OrvexEngine")
void ScriptableObject::Bind(brisol::ClassBuilder<ScriptableObject>& c)
{
    c.Method<static_cast<Ref<ScriptableObject> (*)(Ref<brisol::String>)>(&ScriptableObject::CreateInstance)>(
        "CreateInstance");
    c.Method<static_cast<Ref<ScriptableObject> (*)(Ref<brisol::Type>)>(&ScriptableObject::CreateInstance)>(
        "CreateInstance");
}

void ScriptableObject::ctor()
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.ScriptableObject::Internal_CreateScriptableObject(OrvexEngine.ScriptableObject)"};
    icall(this);
}

Ref<ScriptableObject> ScriptableObject::CreateInstance(Ref<brisol::String> className)
{
    static InternalCall<ScriptingObjectRef(brisol::String*)> icall{
        "OrvexEngine.ScriptableObject::CreateInstance(System.String)"};
    // When the engine returns null, CastTo passes it on without raising, so callers have to test
    // the result.
    return CastTo<ScriptableObject>(icall(className.Get()));
}

Ref<ScriptableObject> ScriptableObject::CreateInstance(Ref<brisol::Type> type)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{
        "OrvexEngine.ScriptableObject::CreateInstanceFromType(System.Type)"};
    return CastTo<ScriptableObject>(icall(type.Get()));
}

} // namespace OrvexEngine
