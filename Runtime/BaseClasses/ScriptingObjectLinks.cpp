/*
 * Holds the installed scripting links in one file-local pointer, null until set.
 */
#include "Runtime/BaseClasses/ScriptingObjectLinks.h"

namespace
{
ScriptingObjectLinks* s_Links = nullptr;
}

ScriptingObjectLinks* GetScriptingObjectLinks()
{
    return s_Links;
}

void SetScriptingObjectLinks(ScriptingObjectLinks* links)
{
    s_Links = links;
}
