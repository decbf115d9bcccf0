#pragma once

// The commands of orvex-scripts, a thin front over the scripting bridge: the
// script classes the program carries, the type trees their field plans
// generate, and a serialized file naming them.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdio>
#include <string>
#include <vector>

// Starts the scripting runtime and a MonoManager over the script assemblies.
void StartScriptsTool();
void StopScriptsTool();

// A script class by "Namespace.Name", or by "Name" for a class without a
// namespace; null when the assemblies hold none.
ScriptingClassPtr FindScriptClass(const std::string& fullName);

// The script classes of the loaded assemblies: those deriving from the
// engine's MonoBehaviour or ScriptableObject, in assembly order.
std::vector<ScriptingClassPtr> FindScriptClasses();

// Each returns the process exit status; errors go to standard error.
int PrintScriptTree(const std::string& className, FILE* out);
// One line per script class: image, namespace ("-" for none), name, the kind
// its script gets and its execution order.
int ListScriptClasses(FILE* out);
// A serialized file of one MonoScript per script class and the MonoManager
// naming them.
int EmitScriptsFile(const std::string& path);
