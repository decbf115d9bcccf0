/*
 * Forwards engine requests to the brisol runtime one operation at a time; null arguments are
 * answered here or, in some functions, handed on for the runtime to answer. The start-and-stop
 * functions and the unhandled-exception handlers also share one process-wide RuntimeState with a
 * mutex. Initialising registers the core library and claims reference counts for the calling
 * thread, and shutdown merges queued counts and drops the handlers. Counted results come back as
 * Ref values, while plain object pointers are borrowed. A script object is made in two steps,
 * allocation and then its constructor.
 */
#include "Runtime/Mono/ScriptingAPI.h"

#include "Runtime/Threads/Mutex.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ReferenceCounts.h"
#include "platform/brisol/Type.h"

#include <algorithm>
#include <vector>

namespace
{

// What the adapters themselves remember about the runtime; classes, objects and threads are kept
// by brisol.
struct RuntimeState
{
    // Changes to the fields below are made with this held.
    Mutex mutex;
    std::vector<std::string> commandLine;
    std::string dataDirectory;
    std::string configDirectory;
    std::string rootDomainName;
    bool initialized = false;
    // In subscription order. Null is never stored, and a handler added twice is listed twice.
    std::vector<ScriptingUnhandledExceptionHandler> unhandledHandlers;
};

RuntimeState& State()
{
    // Made on first use, so it does not depend on the order of static initialisers, and never
    // deleted, so code that runs during process exit can still reach it.
    static RuntimeState* state = new RuntimeState();
    return *state;
}

} // namespace

// ---- Start and stop -------------------------------------------------------

void ScriptingRuntimeSetCommandLine(int argumentCount, const char* const* arguments)
{
    RuntimeState& state = State();
    Mutex::AutoLock lock(state.mutex);
    // Each call replaces the whole list; a null array or a count of 0 leaves it empty.
    state.commandLine.clear();
    // A null entry is stored as empty text to keep the count and the positions: three arguments
    // with a null second one still count 3.
    for (int index = 0; index < argumentCount && arguments != nullptr; ++index)
        state.commandLine.emplace_back(arguments[index] == nullptr ? "" : arguments[index]);
}

int ScriptingRuntimeGetCommandLineCount()
{
    RuntimeState& state = State();
    Mutex::AutoLock lock(state.mutex);
    return static_cast<int>(state.commandLine.size());
}

void ScriptingRuntimeSetDirectories(const char* dataDirectory, const char* configDirectory)
{
    RuntimeState& state = State();
    Mutex::AutoLock lock(state.mutex);
    // Building a std::string from a null pointer is undefined, so null is turned into empty text
    // first. It clears the earlier directory rather than keeping it.
    state.dataDirectory = dataDirectory == nullptr ? "" : dataDirectory;
    state.configDirectory = configDirectory == nullptr ? "" : configDirectory;
}

const std::string& ScriptingRuntimeGetDataDirectory()
{
    return State().dataDirectory;
}

const std::string& ScriptingRuntimeGetConfigDirectory()
{
    return State().configDirectory;
}

// Must be called on the thread that will run the frames, as that thread takes over the reference
// counts. There is no test for an earlier start: a second call replaces the name and repeats both
// runtime steps. The result is always true.
bool ScriptingRuntimeInitialize(const char* rootDomainName)
{
    RuntimeState& state = State();
    Mutex::AutoLock lock(state.mutex);
    state.rootDomainName = rootDomainName == nullptr ? "" : rootDomainName;
    // The core library's classes must be found by name from the start, not
    // only once native code has touched them.
    brisol::RegisterClassLibrary();
    // The thread that starts the runtime runs the frames: it owns the counts
    // of the objects it makes and merges those other threads hand it.
    brisol::OwnBiasedReferenceCounts();
    // Set last, after the class library is registered and the counts have an owner.
    state.initialized = true;
    return true;
}

bool ScriptingRuntimeIsInitialized()
{
    // True from the end of ScriptingRuntimeInitialize until ScriptingRuntimeShutdown clears it.
    return State().initialized;
}

const std::string& ScriptingRuntimeGetRootDomainName()
{
    return State().rootDomainName;
}

void ScriptingRuntimeShutdown()
{
    // Done before the lock is taken, so whatever the merge sets off does not run with the mutex
    // held.
    brisol::MergeQueuedReferenceCounts();
    RuntimeState& state = State();
    Mutex::AutoLock lock(state.mutex);
    state.initialized = false;
    state.rootDomainName.clear();
    // Handlers must be added again after a restart. The command line and the directories are not
    // cleared, so a later start finds them as they were.
    state.unhandledHandlers.clear();
}

// ---- Assemblies ------------------------------------------------------------

ScriptingImagePtr ScriptingAssemblyOpen(const char* fileName)
{
    return fileName == nullptr ? nullptr : brisol::OpenImage(fileName);
}

const char* ScriptingImageGetName(ScriptingImagePtr image)
{
    return image == nullptr ? "" : image->GetName().c_str();
}

ScriptingImagePtr ScriptingGetCoreLibraryImage()
{
    return brisol::GetCoreLibraryImage();
}

// ---- Classes ---------------------------------------------------------------

ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* namespaceName,
                                         const char* className)
{
    // Only null pointers are refused; an empty namespace goes on to the search as a name like any
    // other.
    if (image == nullptr || namespaceName == nullptr || className == nullptr)
        return nullptr;
    return brisol::FindClass(image, namespaceName, className);
}

const char* ScriptingClassGetName(ScriptingClassPtr klass)
{
    return klass == nullptr ? "" : klass->GetName();
}

const char* ScriptingClassGetNamespace(ScriptingClassPtr klass)
{
    return klass == nullptr ? "" : klass->GetNamespace();
}

ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : klass->GetParent();
}

ScriptingClassPtr ScriptingClassGetEnclosingClass(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : klass->GetEnclosingClass();
}

ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : klass->GetImage();
}

uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass)
{
    return klass == nullptr ? 0 : klass->GetFlags();
}

bool ScriptingClassIsAbstract(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->IsAbstract();
}

bool ScriptingClassIsInterface(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->IsInterface();
}

bool ScriptingClassIsValueType(ScriptingClassPtr klass)
{
    // Null answers false here as in the other yes-or-no queries, so false does not prove the
    // opposite: a caller that takes it to mean a reference class must rule out null first.
    return klass != nullptr && klass->IsValueType();
}

bool ScriptingClassIsEnum(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->IsEnum();
}

ScriptingClassPtr ScriptingClassGetEnumUnderlyingType(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : klass->GetEnumUnderlyingType();
}

bool ScriptingClassIsGeneric(ScriptingClassPtr klass)
{
    return klass != nullptr && klass->IsGeneric();
}

bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent, bool includeInterfaces)
{
    // The order matters: the first class is the possible descendant, the second the ancestor or
    // interface.
    return klass != nullptr && parent != nullptr && klass->IsSubclassOf(parent, includeInterfaces);
}

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    return klass != nullptr && attributeClass != nullptr && klass->HasAttribute(attributeClass);
}

ScriptingTypeKind ScriptingClassGetTypeKind(ScriptingClassPtr klass)
{
    // kEnd stands for no class, so code that switches on the kind has to expect it.
    return klass == nullptr ? brisol::TypeKind::kEnd : klass->GetTypeKind();
}

int ScriptingClassGetFieldCount(ScriptingClassPtr klass)
{
    return klass == nullptr ? 0 : static_cast<int>(klass->GetFields().size());
}

ScriptingFieldPtr ScriptingClassGetField(ScriptingClassPtr klass, int index)
{
    // The negative test comes before the cast to an unsigned type. With 3 fields, indices 0 to 2
    // give a field, while -1 and 3 give null.
    if (klass == nullptr || index < 0 || static_cast<size_t>(index) >= klass->GetFields().size())
        return nullptr;
    // The address of the listed entry itself, not a copy; the caller must not free it.
    return &klass->GetFields()[static_cast<size_t>(index)];
}

int ScriptingClassGetMethodCount(ScriptingClassPtr klass)
{
    return klass == nullptr ? 0 : static_cast<int>(klass->GetMethods().size());
}

ScriptingMethodPtr ScriptingClassGetMethod(ScriptingClassPtr klass, int index)
{
    // Same bounds as for fields, so a loop from 0 up to ScriptingClassGetMethodCount never meets
    // null for a real class.
    if (klass == nullptr || index < 0 || static_cast<size_t>(index) >= klass->GetMethods().size())
        return nullptr;
    return &klass->GetMethods()[static_cast<size_t>(index)];
}

ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name)
{
    return klass == nullptr || name == nullptr ? nullptr : klass->FindField(name);
}

ScriptingClassPtr ScriptingClassGetArrayClass(ScriptingClassPtr elementClass)
{
    return elementClass == nullptr ? nullptr : elementClass->GetArrayClass();
}

ScriptingObjectRef ScriptingClassGetTypeObject(ScriptingClassPtr klass)
{
    return brisol::Type::Of(klass);
}

ScriptingClassPtr ScriptingTypeObjectGetClass(brisol::Object* type)
{
    // dynamic_cast gives null both for a null pointer and for an object of another kind, so the
    // one test below covers both.
    const auto* typeObject = dynamic_cast<const brisol::Type*>(type);
    return typeObject != nullptr ? typeObject->GetRepresentedClass() : nullptr;
}

ScriptingClassPtr ScriptingClassGetElementClass(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : klass->GetElementClass();
}

size_t ScriptingClassGetElementSize(ScriptingClassPtr klass)
{
    return klass == nullptr ? 0 : klass->GetElementSize();
}

size_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass)
{
    return klass == nullptr ? 0 : klass->GetInstanceSize();
}

void ScriptingClassRunStaticInitializer(ScriptingClassPtr klass)
{
    if (klass != nullptr)
        klass->EnsureStaticInitialized();
}

// ---- Fields ----------------------------------------------------------------

const char* ScriptingFieldGetName(ScriptingFieldPtr field)
{
    return field == nullptr ? "" : field->name;
}

ScriptingClassPtr ScriptingFieldGetType(ScriptingFieldPtr field)
{
    return field == nullptr ? nullptr : field->type;
}

size_t ScriptingFieldGetOffset(ScriptingFieldPtr field)
{
    return field == nullptr ? 0 : field->offset;
}

uint16_t ScriptingFieldGetFlags(ScriptingFieldPtr field)
{
    return field == nullptr ? 0 : field->flags;
}

ScriptingClassPtr ScriptingFieldGetDeclaringClass(ScriptingFieldPtr field)
{
    return field == nullptr ? nullptr : field->declaringClass;
}

// ---- Methods ---------------------------------------------------------------

const char* ScriptingMethodGetName(ScriptingMethodPtr method)
{
    return method == nullptr ? "" : method->name;
}

int ScriptingMethodGetParameterCount(ScriptingMethodPtr method)
{
    // -1 rather than 0, so that a missing method is not taken for one without parameters.
    return method == nullptr ? -1 : method->GetParameterCount();
}

ScriptingClassPtr ScriptingMethodGetParameterType(ScriptingMethodPtr method, int index)
{
    // For a method with two parameters, indices 0 and 1 pass. The test must come before the list
    // is indexed, which checks nothing itself.
    if (method == nullptr || index < 0 || index >= method->GetParameterCount())
        return nullptr;
    return method->parameterTypes[static_cast<size_t>(index)];
}

ScriptingClassPtr ScriptingMethodGetReturnClass(ScriptingMethodPtr method)
{
    return method == nullptr ? nullptr : method->returnType;
}

ScriptingClassPtr ScriptingMethodGetDeclaringClass(ScriptingMethodPtr method)
{
    return method == nullptr ? nullptr : method->declaringClass;
}

bool ScriptingMethodIsStatic(ScriptingMethodPtr method)
{
    return method != nullptr && method->isStatic;
}

bool ScriptingMethodIsGenericDefinition(ScriptingMethodPtr)
{
    // The argument is not looked at, so null answers false too.
    return false;
}

bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass)
{
    return method != nullptr && attributeClass != nullptr && method->HasAttribute(attributeClass);
}

ScriptingMethodPtr ScriptingObjectGetVirtualMethod(brisol::Object* object, ScriptingMethodPtr method)
{
    // Without an object there is no class to search for an override, so the method comes back as
    // it was given.
    if (object == nullptr)
        return method;
    return brisol::GetOverride(object->GetClass(), method);
}

// ---- Objects ---------------------------------------------------------------

ScriptingObjectRef ScriptingObjectNew(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    // The constructor is left to ScriptingObjectRunDefaultConstructor, so the caller holds the
    // object before any of its constructor code runs and decides whether it runs at all.
    return brisol::NewObject(klass);
}

ScriptingExceptionRef ScriptingObjectRunDefaultConstructor(brisol::Object* object)
{
    // A script exception is returned as a value, so the caller has to look at the result to learn
    // that the constructor failed.
    return brisol::RunDefaultConstructor(object);
}

ScriptingClassPtr ScriptingObjectGetClass(brisol::Object* object)
{
    return object == nullptr ? nullptr : object->GetClass();
}

ScriptingObjectRef ScriptingObjectBox(ScriptingClassPtr valueClass, const void* value)
{
    // A class that is no value type has nothing to box and gives null. The void pointer carries no
    // type, so the caller must make sure that it points at a value of exactly this class.
    if (valueClass == nullptr || value == nullptr || !valueClass->IsValueType())
        return nullptr;
    return brisol::BoxValue(valueClass, value);
}

void* ScriptingObjectUnbox(brisol::Object* object)
{
    // The pointer leads into the box and takes no reference, so the caller must keep the box alive
    // while using it.
    return brisol::UnboxValue(object);
}

bool ScriptingObjectIsInstanceOf(brisol::Object* object, ScriptingClassPtr klass)
{
    // Passing true counts interfaces as well, so an object is an instance of each interface its
    // class implements. A null object is an instance of nothing.
    return object != nullptr && klass != nullptr && object->GetClass()->IsSubclassOf(klass, true);
}

brisol::Object* ScriptingObjectCast(brisol::Object* object, ScriptingClassPtr klass)
{
    // The same pointer comes back with no reference added, so the result lives only as long as the
    // caller's own hold on the object.
    return ScriptingObjectIsInstanceOf(object, klass) ? object : nullptr;
}

// ---- Invocation ------------------------------------------------------------

ScriptingObjectRef ScriptingInvokeMethodBoxed(ScriptingMethodPtr method, brisol::Object* target,
                                              const ScriptingObjectRef* arguments, int argumentCount,
                                              ScriptingExceptionRef* exception)
{
    // Unlike ScriptingInvokeMethod, which takes raw value pointers and no count, this form hands
    // the runtime the number of arguments along with the boxes.
    return brisol::InvokeBoxed(method, target, arguments, argumentCount, exception);
}

// ---- Strings ---------------------------------------------------------------

ScriptingStringRef ScriptingStringNew(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

ScriptingStringRef ScriptingStringNew(const char* utf8, size_t byteLength)
{
    // Tested before the length is considered, so null gives null whatever byteLength says.
    if (utf8 == nullptr)
        return nullptr;
    return brisol::NewStringFromUTF8(utf8, byteLength);
}

int32_t ScriptingStringGetLength(const brisol::String* string)
{
    return string == nullptr ? 0 : string->GetLength();
}

const char16_t* ScriptingStringGetChars(const brisol::String* string)
{
    // Borrowed from the string: the caller must hold the string while reading the units and must
    // not free them.
    return string == nullptr ? nullptr : string->GetChars();
}

std::string ScriptingStringToUTF8(const brisol::String* string)
{
    return brisol::StringToUTF8(string);
}

// ---- Arrays ----------------------------------------------------------------

ScriptingArrayRef ScriptingArrayNew(ScriptingClassPtr elementClass, size_t length)
{
    return brisol::NewArray(elementClass, length);
}

size_t ScriptingArrayGetLength(const brisol::Array* array)
{
    return array == nullptr ? 0 : array->GetLength();
}

void* ScriptingArrayGetElementAddress(brisol::Array* array, size_t index)
{
    // The caller bounds the index with ScriptingArrayGetLength first: for a length of 4 the last
    // index is 3.
    return array == nullptr ? nullptr : array->GetElementAddress(index);
}

// ---- Collector handles -----------------------------------------------------

ScriptingGCHandle ScriptingGCHandleNew(brisol::Object* target)
{
    // The reference lasts until ScriptingGCHandleFree, so a handle that is never freed keeps its
    // target alive.
    return brisol::GCHandleNew(target);
}

ScriptingObjectRef ScriptingGCHandleGetTarget(ScriptingGCHandle handle)
{
    return brisol::GCHandleGetTarget(handle);
}

void ScriptingGCHandleFree(ScriptingGCHandle handle)
{
    brisol::GCHandleFree(handle);
}

// ---- Exceptions ------------------------------------------------------------

ScriptingExceptionRef ScriptingExceptionNew(ScriptingImagePtr image, const char* namespaceName,
                                            const char* className, const char* utf8Message)
{
    // The message is not tested here; a null one goes on to the runtime with the names.
    if (image == nullptr || namespaceName == nullptr || className == nullptr)
        return nullptr;
    return brisol::NewException(image, namespaceName, className, utf8Message);
}

void ScriptingRaiseException(ScriptingExceptionRef exception)
{
    // Moved, so the reference travels with the raise instead of being counted a second time here.
    brisol::Raise(std::move(exception));
}

std::string ScriptingExceptionGetMessage(const brisol::Exception* exception)
{
    // Empty text also stands for no exception, so it cannot tell a null pointer from an exception
    // whose message is empty.
    return exception == nullptr ? std::string() : exception->GetMessageUTF8();
}

std::string ScriptingExceptionGetStackTrace(const brisol::Exception* exception)
{
    return exception == nullptr ? std::string() : exception->GetStackTraceUTF8();
}

void ScriptingAddUnhandledExceptionHandler(ScriptingUnhandledExceptionHandler handler)
{
    // Refused here so that reporting can call each stored handler without testing it.
    if (handler == nullptr)
        return;
    RuntimeState& state = State();
    Mutex::AutoLock lock(state.mutex);
    // Duplicates are not looked for: a handler added twice runs twice per report and needs two
    // removals.
    state.unhandledHandlers.push_back(handler);
}

void ScriptingRemoveUnhandledExceptionHandler(ScriptingUnhandledExceptionHandler handler)
{
    RuntimeState& state = State();
    Mutex::AutoLock lock(state.mutex);
    auto& handlers = state.unhandledHandlers;
    // Searched from the back, so the latest subscription goes first: removing A from A, B, A
    // leaves A, B. A handler that is not listed changes nothing.
    auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
    // erase needs a forward iterator, and base() of a reverse iterator points one past its
    // element, so it is advanced first. In A, B, A the match is index 2: base() alone would be the
    // end, while after the advance it is index 2.
    if (last != handlers.rend())
        handlers.erase(std::next(last).base());
}

// Runs the handlers on the calling thread, one after another. The exception is only lent to them,
// so the caller must hold it until this returns.
void ScriptingReportUnhandledException(brisol::Exception* exception)
{
    std::vector<ScriptingUnhandledExceptionHandler> handlers;
    {
        // The lock covers only the copy and ends with this block. Handlers run without it and may
        // therefore add or remove handlers, which takes the same mutex. One removed during a
        // report is still called in that report if its turn had not come, and one added waits for
        // the next.
        RuntimeState& state = State();
        Mutex::AutoLock lock(state.mutex);
        handlers = state.unhandledHandlers;
    }
    // Over a snapshot: a handler may subscribe or unsubscribe others.
    for (ScriptingUnhandledExceptionHandler handler : handlers)
        handler(exception);
}

// ---- Threads ---------------------------------------------------------------

ScriptingThreadPtr ScriptingThreadCurrent()
{
    // Only asks and never attaches, so a thread that gets null has to call ScriptingThreadAttach
    // itself.
    return brisol::GetCurrentRuntimeThread();
}

ScriptingThreadPtr ScriptingThreadAttach()
{
    return brisol::AttachCurrentThread();
}

void ScriptingThreadDetach()
{
    // Acts on the calling thread, so a thread has to detach itself; another cannot do it on its
    // behalf.
    brisol::DetachCurrentThread();
}
