#pragma once

// The commands of orvex-scripts, a thin front over the scripting bridge: the
// script classes the program carries, the type trees their field plans
// generate, and a serialized file naming them.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdio>
#include <string>

// Starts the scripting runtime and a MonoManager over the script assemblies.
void StartScriptsTool();
void StopScriptsTool();

// A script class by "Namespace.Name", or by "Name" for a class without a
// namespace; null when the assemblies hold none.
ScriptingClassPtr FindScriptClass(const std::string& fullName);

// Each returns the process exit status; errors go to standard error.
int PrintScriptTree(const std::string& className, FILE* out);
