/*
 * Prints one line for each script class, with its assembly image, namespace, name, script type and
 * execution order. It needs the manager set up by StartScriptsTool.
 */
#include "ScriptsTool.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"

static MonoScript& ScriptOf(ScriptingClassPtr klass)
{
    MonoScript* script = GetMonoManager()->FindScriptByClass(klass);
    return script != nullptr ? *script : *CreateMonoScriptForClass(klass);
}

int ListScriptClasses(FILE* out)
{
    for (ScriptingClassPtr klass : FindScriptClasses())
    {
        const MonoScript& script = ScriptOf(klass);
        // A class outside any namespace prints "-", so the field is not left empty.
        const char* namespaceName = ScriptingClassGetNamespace(klass);
        std::fprintf(out, "%s %s %s kind %d order %d\n", ScriptingImageGetName(ScriptingClassGetImage(klass)),
                     namespaceName[0] != '\0' ? namespaceName : "-", ScriptingClassGetName(klass),
                     script.GetScriptType(), script.GetExecutionOrder());
    }
    return 0;
}
