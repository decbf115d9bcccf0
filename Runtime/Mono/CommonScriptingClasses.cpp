#include "Runtime/Mono/CommonScriptingClasses.h"

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{

CommonScriptingClasses s_CommonClasses;

ScriptingClassPtr RequiredCoreClass(const char* namespaceName, const char* className)
{
    return GetScriptingClassRequired(kCoreLibraryAssemblyName, namespaceName, className);
}

} // namespace

const CommonScriptingClasses& GetCommonScriptingClasses()
{
    return s_CommonClasses;
}

void ClearCommonScriptingClasses()
{
    s_CommonClasses = CommonScriptingClasses();
}

void FillCommonScriptingClasses(MonoManager&)
{
    RunScriptingModuleSetupCallbacks();

    CommonScriptingClasses& c = s_CommonClasses;
    c = CommonScriptingClasses();
    // The first use of the core class table builds it (and registers its
    // builder, so each later awake rebuilds it through the call above).
    c.engineImage = ScriptingClassGetImage(GetCoreScriptingClasses()->object);

    c.iEnumerator = RequiredCoreClass("System.Collections", "IEnumerator");
    c.systemObject = RequiredCoreClass("System", "Object");
    c.string = RequiredCoreClass("System", "String");
    c.int32 = RequiredCoreClass("System", "Int32");
    c.floatSingle = RequiredCoreClass("System", "Single");
    c.floatDouble = RequiredCoreClass("System", "Double");
    c.byteClass = RequiredCoreClass("System", "Byte");
    c.charClass = RequiredCoreClass("System", "Char");
    c.intptr = RequiredCoreClass("System", "IntPtr");
    c.uInt16 = RequiredCoreClass("System", "UInt16");
    c.uInt32 = RequiredCoreClass("System", "UInt32");
    c.int16 = RequiredCoreClass("System", "Int16");
    c.int64 = RequiredCoreClass("System", "Int64");
    c.boolean = RequiredCoreClass("System", "Boolean");
    c.multicastDelegate = RequiredCoreClass("System", "MulticastDelegate");
    c.hashtable = RequiredCoreClass("System.Collections", "Hashtable");
    c.arrayList = RequiredCoreClass("System.Collections", "ArrayList");
    c.iList = RequiredCoreClass("System.Collections", "IList");
    c.iDictionary = RequiredCoreClass("System.Collections", "IDictionary");
    c.dateTime = RequiredCoreClass("System", "DateTime");

    c.iEnumeratorMoveNext =
        GetScriptingMethodRequired(kCoreLibraryAssemblyName, "System.Collections", "IEnumerator", "MoveNext");
    c.iEnumeratorGetCurrent = GetScriptingMethodRequired(kCoreLibraryAssemblyName, "System.Collections",
                                                         "IEnumerator", "get_Current");
    c.iDisposableDispose =
        GetScriptingMethodRequired(kCoreLibraryAssemblyName, "System", "IDisposable", "Dispose");

    c.enumClass = RequiredCoreClass("System", "Enum");
    c.floatSingleArray = ScriptingClassGetArrayClass(c.floatSingle);
}
