#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

// The script classes and methods the GUI calls by name, looked up once and
// again after the scripting runtime reloads its assemblies. Each may be null.
struct IMGUIScriptingClasses
{
    ScriptingMethodPtr eventInternalMakeMasterEventCurrent = nullptr;
    ScriptingMethodPtr guiCallWindowDelegate = nullptr;
    ScriptingMethodPtr guiTargetAttributeGetGUITargetAttrValue = nullptr;
    ScriptingMethodPtr guiUtilityEndGUIFromException = nullptr;
    ScriptingMethodPtr guiUtilityBeginGUI = nullptr;
    ScriptingMethodPtr guiUtilityEndGUI = nullptr;
    ScriptingClassPtr guiSkin = nullptr;
    ScriptingClassPtr guiStyle = nullptr;
    ScriptingClassPtr sliderState = nullptr;
};

const IMGUIScriptingClasses& GetIMGUIScriptingClasses();
