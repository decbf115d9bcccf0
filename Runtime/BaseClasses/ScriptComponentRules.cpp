/*
 * Holds the installed script component rules in one file-local pointer, null until set.
 */
#include "Runtime/BaseClasses/ScriptComponentRules.h"

namespace
{
ScriptComponentRules* s_Rules = nullptr;
}

ScriptComponentRules* GetScriptComponentRules()
{
    return s_Rules;
}

void SetScriptComponentRules(ScriptComponentRules* rules)
{
    s_Rules = rules;
}
