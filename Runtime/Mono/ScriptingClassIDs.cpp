/*
 * Finds the native class ID for a script class by walking up its parents until a name matches a
 * registered native class.
 */
#include "Runtime/Mono/ScriptingClassIDs.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Mono/CoreScriptingClasses.h"

#include <cstring>

int32_t GetClassIDForScriptClass(ScriptingClassPtr klass)
{
    CoreScriptingClassesReader core = GetCoreScriptingClasses();
    const auto isBehaviourClass = [&](ScriptingClassPtr candidate)
    {
        return ScriptingClassIsSubclassOf(candidate, core->monoBehaviour, false) ||
               ScriptingClassIsSubclassOf(candidate, core->scriptableObject, false);
    };
    for (; klass != nullptr && ScriptingClassIsSubclassOf(klass, core->object, false);
         klass = ScriptingClassGetParent(klass))
    {
        const char* name = ScriptingClassGetName(klass);
        // The namespace is compared as well, so a class of the same name elsewhere keeps its own
        // name for the lookup.
        if (std::strcmp(name, "ScriptableObject") == 0 &&
            std::strcmp(ScriptingClassGetNamespace(klass), "OrvexEngine") == 0)
            name = "MonoBehaviour";
        const int32_t classID = ClassNameToClassID(name);
        if (classID == kNoClassID)
            continue;
        // A script behaviour named like a native class that is not a behaviour is passed over, and
        // the walk goes on to its base.
        if (isBehaviourClass(klass) == IsClassDerivedFrom(classID, ClassID::MonoBehaviour))
            return classID;
    }
    return -1;
}
