#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

// The script classes text code calls into, looked up once and again after
// the scripting runtime reloads its assemblies. The classes may be null.
struct TextScriptingClasses
{
    ScriptingClassPtr characterInfo = nullptr;
    ScriptingMethodPtr fontInvokeTextureRebuilt = nullptr;
    ScriptingClassPtr textGenerator = nullptr;
    ScriptingClassPtr uiCharInfo = nullptr;
    ScriptingClassPtr uiLineInfo = nullptr;
    ScriptingClassPtr uiVertex = nullptr;
};

const TextScriptingClasses& GetTextScriptingClasses();
