#include "Runtime/Mono/AddComponentWithType.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{

// A script class is added through its script asset, made on first need.
bool EnsureScriptAsset(ScriptingClassPtr klass)
{
    MonoManager* manager = GetMonoManager();
    if (manager == nullptr)
        return false;
    return manager->FindScriptByClass(klass) != nullptr || CreateMonoScriptForClass(klass) != nullptr;
}

} // namespace

ScriptingObjectRef AddComponentWithType(GameObject& gameObject, brisol::Object* scriptType)
{
    ScriptingClassPtr klass = ScriptingTypeObjectGetClass(scriptType);
    if (klass == nullptr)
    {
        ReportLogMessage("AddComponent asking for invalid type", 0, "", 0, kLogModeWarning);
        return nullptr;
    }
    const int32_t gameObjectID = gameObject.GetInstanceID();
    std::string error;
    Component* component = nullptr;
    if (ScriptingClassIsSubclassOf(klass, GetCoreScriptingClasses()->monoBehaviour, false))
    {
        if (EnsureScriptAsset(klass))
            component = AddComponent(gameObject, ClassID::MonoBehaviour, klass, &error);
    }
    else
    {
        const int32_t classID = ClassNameToClassID(ScriptingClassGetName(klass));
        if (classID == kNoClassID)
        {
            ReportLogMessage(FormatString("AddComponent asking for \"%s\" which is not a Orvex engine type.",
                                          ScriptingClassGetName(klass))
                                 .c_str(),
                             0, "", 0, kLogModeWarning);
            return nullptr;
        }
        component = AddComponent(gameObject, classID, nullptr, &error);
    }
    if (component != nullptr)
        return ScriptingWrapperFor(component);
    // A component its own script destroyed while it was added leaves no reason.
    if (!error.empty())
        ReportLogMessage(error.c_str(), 0, "", 0, kLogModeLog,
                         FindLiveObject(gameObjectID) != nullptr ? gameObjectID : 0);
    return nullptr;
}
