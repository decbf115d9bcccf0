#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// The native class a script class stands for: the class or its nearest base
// whose name is a registered native class name, where both agree on being a
// behaviour class (ScriptableObject counts as MonoBehaviour). -1 when none.
int32_t GetClassIDForScriptClass(ScriptingClassPtr klass);
