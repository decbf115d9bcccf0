#pragma once

// The engine reaches the scripting runtime only through these adapters, one
// per operation, so the rest of the bridge never depends on how the runtime
// stores its objects. Accessors answer 0, null or the empty text for a null
// argument instead of failing.

#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/GCHandle.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/RuntimeThread.h"
#include "platform/brisol/String.h"
#include "platform/brisol/TypeKind.h"

#include <cstddef>
#include <cstdint>
#include <string>

using ScriptingImagePtr = const brisol::Image*;
using ScriptingClassPtr = const brisol::Class*;
using ScriptingMethodPtr = const brisol::Method*;
using ScriptingFieldPtr = const brisol::Field*;
using ScriptingGCHandle = brisol::GCHandle;
using ScriptingThreadPtr = brisol::RuntimeThread*;
using ScriptingTypeKind = brisol::TypeKind;
// A native object's script object lives in the runtime; the engine's own code
// holds it only as brisol::Object* (borrowed) or brisol::Ref (counted).
using ScriptingObjectRef = brisol::Ref<brisol::Object>;
using ScriptingStringRef = brisol::Ref<brisol::String>;
using ScriptingArrayRef = brisol::Ref<brisol::Array>;
using ScriptingExceptionRef = brisol::Ref<brisol::Exception>;

// ---- Start and stop -------------------------------------------------------

constexpr const char* kScriptingRootDomainName = "Brisol Root Domain";
constexpr const char* kScriptingRuntimeVersion = "v2.0.50727";

void ScriptingRuntimeSetCommandLine(int argumentCount, const char* const* arguments);
int ScriptingRuntimeGetCommandLineCount();
void ScriptingRuntimeSetDirectories(const char* dataDirectory, const char* configDirectory);
const std::string& ScriptingRuntimeGetDataDirectory();
const std::string& ScriptingRuntimeGetConfigDirectory();
// Starts the root domain; the main thread runs script code from then on.
bool ScriptingRuntimeInitialize(const char* rootDomainName);
bool ScriptingRuntimeIsInitialized();
// The root domain's name; empty while the runtime is not running.
const std::string& ScriptingRuntimeGetRootDomainName();
void ScriptingRuntimeShutdown();

// ---- Assemblies ------------------------------------------------------------

// Null when no assembly of that file name ("OrvexEngine.dll") exists.
ScriptingImagePtr ScriptingAssemblyOpen(const char* fileName);
// The assembly name without ".dll".
const char* ScriptingImageGetName(ScriptingImagePtr image);
ScriptingImagePtr ScriptingGetCoreLibraryImage();

// ---- Classes ---------------------------------------------------------------

ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* namespaceName,
                                         const char* className);
const char* ScriptingClassGetName(ScriptingClassPtr klass);
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassGetEnclosingClass(ScriptingClassPtr klass);
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass);
uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass);
bool ScriptingClassIsAbstract(ScriptingClassPtr klass);
bool ScriptingClassIsInterface(ScriptingClassPtr klass);
bool ScriptingClassIsValueType(ScriptingClassPtr klass);
bool ScriptingClassIsEnum(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassGetEnumUnderlyingType(ScriptingClassPtr klass);
bool ScriptingClassIsGeneric(ScriptingClassPtr klass);
// True for the class itself too; interfaces count only when asked.
bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent, bool includeInterfaces);
bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
ScriptingTypeKind ScriptingClassGetTypeKind(ScriptingClassPtr klass);
// The class's own members in declaration order.
int ScriptingClassGetFieldCount(ScriptingClassPtr klass);
ScriptingFieldPtr ScriptingClassGetField(ScriptingClassPtr klass, int index);
int ScriptingClassGetMethodCount(ScriptingClassPtr klass);
ScriptingMethodPtr ScriptingClassGetMethod(ScriptingClassPtr klass, int index);
// The class's own field first, then its parents'.
ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name);
ScriptingClassPtr ScriptingClassGetArrayClass(ScriptingClassPtr elementClass);
// The class's System.Type object (one per class); null for null.
ScriptingObjectRef ScriptingClassGetTypeObject(ScriptingClassPtr klass);
// The class a System.Type object stands for; null for null or no type object.
ScriptingClassPtr ScriptingTypeObjectGetClass(brisol::Object* type);
ScriptingClassPtr ScriptingClassGetElementClass(ScriptingClassPtr klass);
size_t ScriptingClassGetElementSize(ScriptingClassPtr klass);
// Bytes of an object of the class, header included.
size_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass);
void ScriptingClassRunStaticInitializer(ScriptingClassPtr klass);

// ---- Fields ----------------------------------------------------------------

const char* ScriptingFieldGetName(ScriptingFieldPtr field);
ScriptingClassPtr ScriptingFieldGetType(ScriptingFieldPtr field);
// From the start of the object, header counted.
size_t ScriptingFieldGetOffset(ScriptingFieldPtr field);
// ECMA-335 field attributes (access 6 is public).
uint16_t ScriptingFieldGetFlags(ScriptingFieldPtr field);
ScriptingClassPtr ScriptingFieldGetDeclaringClass(ScriptingFieldPtr field);

// ---- Methods ---------------------------------------------------------------

const char* ScriptingMethodGetName(ScriptingMethodPtr method);
// -1 for no method.
int ScriptingMethodGetParameterCount(ScriptingMethodPtr method);
ScriptingClassPtr ScriptingMethodGetParameterType(ScriptingMethodPtr method, int index);
ScriptingClassPtr ScriptingMethodGetReturnClass(ScriptingMethodPtr method);
ScriptingClassPtr ScriptingMethodGetDeclaringClass(ScriptingMethodPtr method);
bool ScriptingMethodIsStatic(ScriptingMethodPtr method);
// Script methods are registered concrete; no method is an open generic.
bool ScriptingMethodIsGenericDefinition(ScriptingMethodPtr method);
bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass);
// The method an object's class runs for a base-class method.
ScriptingMethodPtr ScriptingObjectGetVirtualMethod(brisol::Object* object, ScriptingMethodPtr method);

// ---- Objects ---------------------------------------------------------------

// Allocates without running the script constructor; null on failure.
ScriptingObjectRef ScriptingObjectNew(ScriptingClassPtr klass);
// The exception the constructor raised, or null.
ScriptingExceptionRef ScriptingObjectRunDefaultConstructor(brisol::Object* object);
ScriptingClassPtr ScriptingObjectGetClass(brisol::Object* object);
ScriptingObjectRef ScriptingObjectBox(ScriptingClassPtr valueClass, const void* value);
// The value inside a box; null for null or an object that is no box.
void* ScriptingObjectUnbox(brisol::Object* object);
bool ScriptingObjectIsInstanceOf(brisol::Object* object, ScriptingClassPtr klass);
// The object when it is an instance of the class, otherwise null.
brisol::Object* ScriptingObjectCast(brisol::Object* object, ScriptingClassPtr klass);

// ---- Invocation ------------------------------------------------------------

// `arguments`: one pointer per parameter (to the value for value types, the
// object itself for references). A raised exception comes back in
// `exception` (which may be null) with a null result.
// Inline: every engine message to a script goes through it.
inline ScriptingObjectRef ScriptingInvokeMethod(ScriptingMethodPtr method, brisol::Object* target,
                                                void* const* arguments, ScriptingExceptionRef* exception)
{
    return brisol::Invoke(method, target, arguments, exception);
}
// Boxed value arguments, unboxed by exact type before the call.
ScriptingObjectRef ScriptingInvokeMethodBoxed(ScriptingMethodPtr method, brisol::Object* target,
                                              const ScriptingObjectRef* arguments, int argumentCount,
                                              ScriptingExceptionRef* exception);

// ---- Strings ---------------------------------------------------------------

// Null for a null text. Invalid UTF-8 becomes U+FFFD.
ScriptingStringRef ScriptingStringNew(const char* utf8);
ScriptingStringRef ScriptingStringNew(const char* utf8, size_t byteLength);
int32_t ScriptingStringGetLength(const brisol::String* string);
// Null for null; otherwise the UTF-16 units followed by a zero.
const char16_t* ScriptingStringGetChars(const brisol::String* string);
// The empty text for null; lone surrogates become U+FFFD.
std::string ScriptingStringToUTF8(const brisol::String* string);

// A string argument of an internal call.
class ICallString
{
public:
    ICallString(brisol::String* string) : m_String(string) {}
    bool IsNull() const { return m_String == nullptr; }
    std::string ToUTF8() const { return ScriptingStringToUTF8(m_String); }
    brisol::String* Get() const { return m_String; }

private:
    brisol::String* m_String;
};

// ---- Arrays ----------------------------------------------------------------

// A zeroed one-dimensional array; null for a null element class.
ScriptingArrayRef ScriptingArrayNew(ScriptingClassPtr elementClass, size_t length);
size_t ScriptingArrayGetLength(const brisol::Array* array);
// The element's storage (no bounds test); null for a null array.
void* ScriptingArrayGetElementAddress(brisol::Array* array, size_t index);

// ---- Collector handles -----------------------------------------------------

// Strong and pinned: the handle holds a reference; 0 for a null target.
ScriptingGCHandle ScriptingGCHandleNew(brisol::Object* target);
// Counted, so the target outlives a free of the handle on another thread;
// null for no handle or one already freed.
ScriptingObjectRef ScriptingGCHandleGetTarget(ScriptingGCHandle handle);
void ScriptingGCHandleFree(ScriptingGCHandle handle);

// ---- Exceptions ------------------------------------------------------------

// Null when the class is missing or is no exception class.
ScriptingExceptionRef ScriptingExceptionNew(ScriptingImagePtr image, const char* namespaceName,
                                            const char* className, const char* utf8Message);
// Records the stack text and leaves native code; never returns.
[[noreturn]] void ScriptingRaiseException(ScriptingExceptionRef exception);
std::string ScriptingExceptionGetMessage(const brisol::Exception* exception);
std::string ScriptingExceptionGetStackTrace(const brisol::Exception* exception);

// The domain's UnhandledException subscribers. Reporting runs each, in
// subscription order, and then returns.
using ScriptingUnhandledExceptionHandler = void (*)(brisol::Exception* exception);
void ScriptingAddUnhandledExceptionHandler(ScriptingUnhandledExceptionHandler handler);
void ScriptingRemoveUnhandledExceptionHandler(ScriptingUnhandledExceptionHandler handler);
void ScriptingReportUnhandledException(brisol::Exception* exception);

// ---- Threads ---------------------------------------------------------------

// Null when the caller is not attached.
ScriptingThreadPtr ScriptingThreadCurrent();
ScriptingThreadPtr ScriptingThreadAttach();
void ScriptingThreadDetach();
using ScopedThreadAttach = brisol::ScopedThreadAttach;
