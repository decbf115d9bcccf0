#pragma once

// How internal-call implementations receive their arguments and hand back
// results, shared by every one of them so each call only says what it does.
// Arguments: the script object first for instance calls; a null or destroyed
// `this` raises before anything else happens; other engine-object arguments
// are optional (null or destroyed reads as none); strings arrive as
// ICallString (null reads as the empty text); value records arrive by address.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

#include <cstdint>
#include <string>
#include <utility>

// `this` of an engine class, or a required engine-object argument: the native
// object, else NullReferenceException with an empty message.
template <typename T>
T* ScriptingObjectToNative(brisol::Object* scriptObject)
{
    ::Object* native = ScriptingObjectGetNativePtr(scriptObject);
    if (native == nullptr)
        RaiseNullReferenceForObject(scriptObject);
    return static_cast<T*>(native);
}

// An optional engine-object argument: null for null or destroyed, never raises.
template <typename T>
T* ScriptingObjectToNativeOrNull(brisol::Object* scriptObject)
{
    return static_cast<T*>(ScriptingObjectGetNativePtr(scriptObject));
}

// Script objects of API classes that are no engine objects keep the native
// record they own or view as their first field. A script class of that kind
// derives from this C++ base and registers the field under this name.
class ScriptingHandleObject : public brisol::Object
{
public:
    // Null when there is none (never made, or freed by the class's release call).
    void* m_NativeHandle = nullptr;
};

// The handle of a handle-class script object; null when the object is null or
// of another kind.
inline void* ScriptingObjectGetNativeHandle(brisol::Object* scriptObject)
{
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(scriptObject);
    return handleObject == nullptr ? nullptr : handleObject->m_NativeHandle;
}

constexpr const char* kNativeHandleMissingMessage = "GetRef";

// A handle-class script object whose handle is about to be made, else
// NullReferenceException with the class's message.
inline ScriptingHandleObject& ScriptingObjectToHandleObject(brisol::Object* scriptObject,
                                                            const char* message = kNativeHandleMissingMessage)
{
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(scriptObject);
    if (handleObject == nullptr)
        RaiseNullException("%s", message);
    return *handleObject;
}

// The handle taken out of a handle-class script object, for its release call
// to free: the field is cleared first, so a second release or a later call
// finds no handle instead of the freed record. Null when there was none.
template <typename T>
T* ScriptingObjectTakeNativeHandle(brisol::Object* scriptObject)
{
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(scriptObject);
    if (handleObject == nullptr)
        return nullptr;
    return static_cast<T*>(std::exchange(handleObject->m_NativeHandle, nullptr));
}

// `this` of a handle class: the record, else NullReferenceException with the
// class's message ("GetRef" unless the class names another).
template <typename T>
T* ScriptingObjectToNativeHandle(brisol::Object* scriptObject,
                                 const char* message = kNativeHandleMissingMessage)
{
    void* handle = ScriptingObjectGetNativeHandle(scriptObject);
    if (handle == nullptr)
        RaiseNullException("%s", message);
    return static_cast<T*>(handle);
}

// Booleans cross as 32-bit values; engine code gets exactly 0 or 1.
inline bool ScriptingBoolToNative(int32_t value)
{
    return value != 0;
}
inline int32_t ScriptingBoolFromNative(bool value)
{
    return value ? 1 : 0;
}

// A result text from a standard string: every byte, embedded zeros included.
inline ScriptingStringRef ScriptingStringFromNative(const std::string& text)
{
    return ScriptingStringNew(text.data(), text.size());
}
// A result text from a C string: null stays null.
inline ScriptingStringRef ScriptingStringFromCString(const char* text)
{
    return ScriptingStringNew(text);
}

// An array argument's elements as a block (null for a null or empty array)
// and its length (0 for null): a null array reads as an empty one. Array
// parameters are untyped, so a script may hand over an array of another
// element type: one whose elements are not Element-sized raises
// ArrayTypeMismatchException instead of being read past its end.
template <typename Element>
Element* ScriptingArrayElements(brisol::Array* array)
{
    if (ScriptingArrayGetLength(array) == 0)
        return nullptr;
    if (ScriptingClassGetElementSize(ScriptingClassGetElementClass(ScriptingObjectGetClass(array))) !=
        sizeof(Element))
        RaiseArrayTypeMismatchException("Attempted to access an element as a type incompatible with the array.");
    return static_cast<Element*>(ScriptingArrayGetElementAddress(array, 0));
}

// A result array of engine objects: each element the object's script object
// (the same native object always gives the same script object), none gives null.
template <typename NativeObjects>
ScriptingArrayRef ScriptingArrayFromNativeObjects(ScriptingClassPtr elementClass,
                                                  const NativeObjects& objects)
{
    ScriptingArrayRef array = ScriptingArrayNew(elementClass, objects.size());
    if (array.Get() == nullptr)
        return array;
    size_t index = 0;
    for (::Object* object : objects)
        array->SetObject(index++, ScriptingWrapperFor(object).Get());
    return array;
}
