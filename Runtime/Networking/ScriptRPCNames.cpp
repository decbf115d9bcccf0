/*
 * Keeps a list of call names without duplicates and passes them to a single listener.
 */
#include "Runtime/Networking/ScriptRPCNames.h"

#include "Runtime/Mono/MonoScriptCache.h"

#include <algorithm>

namespace
{
std::vector<std::string>& Names()
{
    static std::vector<std::string> names;
    return names;
}

ScriptRPCNameListener s_Listener = nullptr;
} // namespace

void InstallScriptRPCNameHook()
{
    SetScriptRPCCallback(&NoteScriptRPCName);
}

void NoteScriptRPCName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return;
    std::vector<std::string>& names = Names();
    if (std::find(names.begin(), names.end(), name) != names.end())
        return;
    // Stored before the listener runs, so a listener noting the same name again is stopped by the
    // search above.
    names.emplace_back(name);
    if (s_Listener != nullptr)
        s_Listener(name);
}

const std::vector<std::string>& GetScriptRPCNames()
{
    return Names();
}

void SetScriptRPCNameListener(ScriptRPCNameListener listener)
{
    // Set before the replay, so names noted during it, which the copy lacks, still reach the
    // listener.
    s_Listener = listener;
    if (listener == nullptr)
        return;
    // A copy: the listener may note names of its own.
    const std::vector<std::string> noted = Names();
    for (const std::string& name : noted)
        listener(name.c_str());
}
