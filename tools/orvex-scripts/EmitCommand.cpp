/*
 * Writes the script manager and one MonoScript for each script class to a serialized file,
 * returning 0, or 1 when the write fails. StartScriptsTool must have run first.
 */
#include "ScriptsTool.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/SingleFileWriteTarget.h"

int EmitScriptsFile(const std::string& path)
{
    MonoManager* manager = GetMonoManager();
    SingleFileWriteTarget target;
    SerializedFileWriter writer(target);
    writer.AddObject(1, *manager);
    // The manager holds ID 1; scripts follow from 2 in FindScriptClasses order, so a change in
    // that order renumbers them.
    int64_t localID = 2;
    for (ScriptingClassPtr klass : FindScriptClasses())
    {
        MonoScript* script = manager->FindScriptByClass(klass);
        writer.AddObject(localID++, script != nullptr ? *script : *CreateMonoScriptForClass(klass));
    }
    if (!writer.WriteToFile(path.c_str()))
    {
        std::fprintf(stderr, "orvex-scripts: could not write '%s'\n", path.c_str());
        return 1;
    }
    return 0;
}
