#include "Runtime/IMGUI/IMGUIScriptingClasses.h"

#include "Runtime/Mono/MonoManager.h"

#include <memory>

namespace
{
constexpr const char* kEngineNamespace = "OrvexEngine";

std::unique_ptr<IMGUIScriptingClasses>& Record()
{
    static std::unique_ptr<IMGUIScriptingClasses> record;
    return record;
}

ScriptingMethodPtr Method(const char* className, const char* methodName)
{
    return GetScriptingMethodRequired(kEngineAssemblyName, kEngineNamespace, className, methodName);
}

ScriptingClassPtr Class(const char* className)
{
    return GetScriptingClassRequired(kEngineAssemblyName, kEngineNamespace, className);
}

void SetupIMGUIScriptingClasses()
{
    auto record = std::make_unique<IMGUIScriptingClasses>();
    record->eventInternalMakeMasterEventCurrent = Method("Event", "Internal_MakeMasterEventCurrent");
    record->guiCallWindowDelegate = Method("GUI", "CallWindowDelegate");
    record->guiSkin = Class("GUISkin");
    record->guiStyle = Class("GUIStyle");
    record->guiTargetAttributeGetGUITargetAttrValue = Method("GUITargetAttribute", "GetGUITargetAttrValue");
    record->guiUtilityEndGUIFromException = Method("GUIUtility", "EndGUIFromException");
    record->guiUtilityBeginGUI = Method("GUIUtility", "BeginGUI");
    record->guiUtilityEndGUI = Method("GUIUtility", "EndGUI");
    record->sliderState = Class("SliderState");
    Record() = std::move(record);
}

void ReleaseIMGUIScriptingClasses()
{
    Record().reset();
}
} // namespace

const IMGUIScriptingClasses& GetIMGUIScriptingClasses()
{
    if (!Record())
    {
        SetupIMGUIScriptingClasses();
        RegisterScriptingModuleCallbacks(&SetupIMGUIScriptingClasses, &ReleaseIMGUIScriptingClasses);
    }
    return *Record();
}
