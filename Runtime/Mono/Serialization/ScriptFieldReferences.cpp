/*
 * Turns stored instance IDs into script objects and writes them into the reference slots of script
 * fields. StoreScriptReference finds the native object first, then either stores its script object
 * at once or, while a deferral is current, puts off a behaviour that has none yet.
 */
#include "Runtime/Mono/Serialization/ScriptFieldReferences.h"

#include "Runtime/BaseClasses/ObjectPointerTransfer.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"

namespace
{
::Object* NativeForReference(int32_t instanceID, TransferInstructionFlags flags)
{
    // ID 0 is the null reference and needs no lookup.
    if (instanceID == 0)
        return nullptr;
    return InstanceIDToObjectForRead(instanceID, (flags & kTransferThreadSafeReferenceLookup) != 0);
}

ScriptingObjectRef ScriptObjectOfNative(::Object* native, ScriptingClassPtr fieldClass)
{
    if (native == nullptr)
        return nullptr;
    ScriptingObjectRef scriptObject(static_cast<brisol::Object*>(native->GetCachedScriptingObject()));
    if (scriptObject.IsNull())
        scriptObject = ScriptingWrapperFor(native);
    // An object that is no instance of the field's class gives null, so the slot doesn't get a
    // reference of the wrong type.
    if (!ScriptingObjectIsInstanceOf(scriptObject.Get(), fieldClass))
        return nullptr;
    return scriptObject;
}

// A behaviour gets its script object only when its own data is read.
bool AwaitsItsScriptObject(const ::Object* native)
{
    return native != nullptr && native->GetCachedClassID() == ClassID::MonoBehaviour &&
           native->GetCachedScriptingObject() == nullptr;
}
} // namespace

int32_t ScriptReferenceInstanceID(brisol::Object* scriptObject)
{
    return ScriptingObjectGetInstanceID(scriptObject);
}

ScriptingObjectRef ScriptObjectForReference(int32_t instanceID, ScriptingClassPtr fieldClass,
                                            TransferInstructionFlags flags)
{
    return ScriptObjectOfNative(NativeForReference(instanceID, flags), fieldClass);
}

brisol::Object* ScriptReferenceContainer(const ScriptInstanceRef& instance)
{
    // Unboxed data is not a script object of its own, so its container has to come from the
    // current context.
    return instance.boxed ? instance.Object() : CurrentScriptReferenceContainer();
}

void StoreScriptReference(char* slot, int32_t instanceID, ScriptingClassPtr fieldClass,
                          TransferInstructionFlags flags, brisol::Object* container)
{
    ::Object* native = NativeForReference(instanceID, flags);
    DeferredScriptReferences* deferral = CurrentScriptReferenceDeferral();
    if (deferral != nullptr)
    {
        // Without a current deferral this test is skipped, and ScriptObjectOfNative asks for a
        // wrapper at once.
        if (AwaitsItsScriptObject(native))
        {
            deferral->Defer(slot, instanceID, fieldClass,
                            container != nullptr ? container : CurrentScriptReferenceRoot());
            ScriptReferenceSlot(slot) = nullptr;
            return;
        }
        // An entry deferred earlier for this slot has to go, since the value stored below replaces
        // it.
        if (!deferral->IsEmpty())
            deferral->Forget(slot);
    }
    ScriptReferenceSlot(slot) = ScriptObjectOfNative(native, fieldClass);
}
