/*
 * Hands a text asset's stored content to scripts, as a string or as a byte array, and forwards the
 * script side's unhandled-exception call to the engine-wide handler.
 */
#include "Runtime/Mono/ScriptingSupportInternalCalls.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/TextAsset.h"

#include <cstring>

namespace ScriptingSupportInternalCalls
{

ScriptingStringRef TextAsset_get_text(brisol::Object* self)
{
    return ScriptingStringFromCString(ScriptingObjectToNative<TextAsset>(self)->GetScriptText().c_str());
}

ScriptingArrayRef TextAsset_get_bytes(brisol::Object* self)
{
    const std::string& bytes = ScriptingObjectToNative<TextAsset>(self)->GetScriptText();
    ScriptingArrayRef array = ScriptingArrayNew(GetCommonScriptingClasses().byteClass, bytes.size());
    // An empty asset gives an array of length 0, which has no element 0 whose address could be
    // taken.
    if (!array.IsNull() && !bytes.empty())
        std::memcpy(ScriptingArrayGetElementAddress(array.Get(), 0), bytes.data(), bytes.size());
    return array;
}

void NativeUnhandledExceptionHandler()
{
    ::NativeUnhandledExceptionHandler(nullptr);
}

} // namespace ScriptingSupportInternalCalls
