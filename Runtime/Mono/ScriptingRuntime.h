#pragma once

// Starting and stopping the scripting runtime for the engine.

// Registers every internal call, passes the command line and directories,
// starts the root domain and links native objects to their script objects.
bool InitializeScriptingRuntime(const char* dataDirectory, const char* configDirectory, int argumentCount,
                                const char* const* arguments);
// Removes the log's preprocessing callback, unlinks and shuts the runtime down.
void CleanupScriptingRuntime();
