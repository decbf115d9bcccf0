/*
 * Ties native animation states to script objects through one raw handle. Creation stores the
 * state's address, conversion reads it back, and clearing sets it to null, so a script object that
 * outlives its state raises an exception instead of reaching freed memory. The clear must
 * therefore run before the state is destroyed.
 */
#include "Runtime/Animation/AnimationScripting.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{
ScriptingClassPtr FindEngineClass(const char* name)
{
    // Looked up on every call, so a class that appears later is found; without a manager the
    // result is null.
    const MonoManager* manager = GetMonoManager();
    return manager != nullptr ? manager->FindClassInAssemblies("OrvexEngine", name) : nullptr;
}
} // namespace

ScriptingClassPtr GetAnimationEventScriptClass()
{
    return FindEngineClass("AnimationEvent");
}

ScriptingClassPtr GetAnimationStateScriptClass()
{
    return FindEngineClass("AnimationState");
}

ScriptingObjectRef NewAnimationStateScriptObject(AnimationState& state)
{
    const ScriptingClassPtr klass = GetAnimationStateScriptClass();
    if (klass == nullptr)
        return nullptr;
    ScriptingObjectRef object = ScriptingObjectNew(klass);
    if (auto* handleObject = dynamic_cast<ScriptingHandleObject*>(object.Get()))
        handleObject->m_NativeHandle = &state;
    return object;
}

void ClearAnimationStateScriptObject(brisol::Object* scriptObject)
{
    if (auto* handleObject = dynamic_cast<ScriptingHandleObject*>(scriptObject))
        handleObject->m_NativeHandle = nullptr;
}

AnimationState& ScriptingObjectToAnimationState(brisol::Object* scriptObject)
{
    void* handle = ScriptingObjectToHandleObject(scriptObject).m_NativeHandle;
    if (handle == nullptr)
        RaiseNullException("%s", kNativeHandleMissingMessage);
    return *static_cast<AnimationState*>(handle);
}
