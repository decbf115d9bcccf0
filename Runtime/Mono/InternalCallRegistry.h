#pragma once

// The table of internal calls: native functions that script methods of the
// engine API reach by name. A name is "Namespace.Class::Method", never with a
// parameter list; the script side resolves its full name, parameter list
// included, and every overload of a method shares the one function.

#include <cstddef>
#include <string>
#include <vector>

// A native function stored without its signature; whoever resolves it knows the
// signature and casts back (ScriptingInternalCallAs).
using ScriptingInternalCall = void (*)();

// Adds one internal call; registering a name again replaces its function.
void RegisterInternalCall(const char* name, ScriptingInternalCall function);

template <typename Result, typename... Parameters>
void RegisterInternalCall(const char* name, Result (*function)(Parameters...))
{
    RegisterInternalCall(name, reinterpret_cast<ScriptingInternalCall>(function));
}

// The full text first, then the text before its first "("; null when neither
// is registered (a text without "(" gets only the first look-up).
ScriptingInternalCall ResolveInternalCall(const char* fullName);

template <typename Function>
Function ScriptingInternalCallAs(ScriptingInternalCall function)
{
    return reinterpret_cast<Function>(function);
}

// Every registered name, in name order.
std::vector<std::string> GetRegisteredInternalCallNames();
size_t GetRegisteredInternalCallCount();
// Empties the table (start-up fills it again).
void ClearInternalCalls();

// Registers every internal call of the engine from the one list in
// InternalCallList.h. Start-up calls it before the runtime is initialised.
void RegisterInternalCalls();
