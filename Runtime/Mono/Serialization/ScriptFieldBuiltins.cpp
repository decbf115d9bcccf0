#include "Runtime/Mono/Serialization/ScriptFieldBuiltins.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"

void* ScriptBuiltinNativeValue(ScriptingClassPtr klass, char* slot, bool createWhenNull)
{
    brisol::Ref<brisol::Object>& reference = ScriptReferenceSlot(slot);
    if (reference.IsNull() && createWhenNull && klass != nullptr)
    {
        ScriptingObjectRef made = ScriptingObjectNew(klass);
        if (made.IsNull())
            return nullptr;
        // The constructor gives the object its native value; an exception
        // it raises is logged and the object kept.
        ScriptingRunDefaultConstructor(made.Get());
        reference = made;
    }
    return ScriptingObjectGetNativeHandle(reference.Get());
}
