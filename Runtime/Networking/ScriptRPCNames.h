#pragma once

// The names of script methods marked as remote calls, noted as the method
// cache builds each script class's record. Whoever receives calls by name
// (the network manager's peer) listens: it hears every name noted so far
// when it starts listening, then each new one once. Main thread only.

#include <string>
#include <vector>

// Makes the method cache report marked methods here. Start-up calls it.
void InstallScriptRPCNameHook();

// An empty name is ignored; a name noted before is not reported again.
void NoteScriptRPCName(const char* name);
// In the order first noted.
const std::vector<std::string>& GetScriptRPCNames();

using ScriptRPCNameListener = void (*)(const char* name);
// Null stops listening.
void SetScriptRPCNameListener(ScriptRPCNameListener listener);
