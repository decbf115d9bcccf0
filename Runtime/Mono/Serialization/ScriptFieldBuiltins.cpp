/*
 * Reaches the native value behind a script object's handle, making the object first when the slot
 * is null and the caller asks for it. Callers read or overwrite that value through the returned
 * pointer, and a style also has its script side refreshed after the copy.
 */
#include "Runtime/Mono/Serialization/ScriptFieldBuiltins.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"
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
        // The slot takes the object only after its constructor has run; until then `made` is what
        // holds it.
        reference = made;
    }
    return ScriptingObjectGetNativeHandle(reference.Get());
}

void InvokeInternalOnAfterDeserialize(brisol::Object* style)
{
    if (style == nullptr)
        return;
    ScriptingMethodPtr method =
        FindScriptingMethodInHierarchy(ScriptingObjectGetClass(style), "InternalOnAfterDeserialize", 0, 0);
    if (method == nullptr)
        return;
    ScriptingExceptionRef exception;
    ScriptingInvokeMethod(method, style, nullptr, &exception);
    if (exception.Get() != nullptr)
        LogScriptingException(exception.Get(), 0, std::string());
}

void CopyGUIStyleIn(GUIStyleData& target, const GUIStyleData& value, char* slot)
{
    // The copy comes first, so that the style's method runs on the new values.
    target.CopyFrom(value);
    InvokeInternalOnAfterDeserialize(ScriptReferenceSlot(slot).GetObject());
}
