#include "Runtime/Mono/Serialization/ScriptFieldReferences.h"

#include "Runtime/BaseClasses/ObjectPointerTransfer.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"

int32_t ScriptReferenceInstanceID(brisol::Object* scriptObject)
{
    return ScriptingObjectGetInstanceID(scriptObject);
}

ScriptingObjectRef ScriptObjectForReference(int32_t instanceID, ScriptingClassPtr fieldClass,
                                            TransferInstructionFlags flags)
{
    if (instanceID == 0)
        return nullptr;
    const bool threadSafe = (flags & kTransferThreadSafeReferenceLookup) != 0;
    ::Object* native = InstanceIDToObjectForRead(instanceID, threadSafe);
    if (native == nullptr)
        return nullptr;
    ScriptingObjectRef scriptObject(static_cast<brisol::Object*>(native->GetCachedScriptingObject()));
    if (scriptObject.IsNull())
        scriptObject = ScriptingWrapperFor(native);
    if (!ScriptingObjectIsInstanceOf(scriptObject.Get(), fieldClass))
        return nullptr;
    return scriptObject;
}

void StoreScriptReference(char* slot, int32_t instanceID, ScriptingClassPtr fieldClass,
                          TransferInstructionFlags flags)
{
    ScriptReferenceSlot(slot) = ScriptObjectForReference(instanceID, fieldClass, flags);
}
