#pragma once

#include <string>
#include <vector>

// The process arguments, handed over once before any other start-up step.
// An option `name` is written "-name" and matches case-insensitively (ASCII);
// its values are the arguments after its first occurrence, up to the next
// argument that begins with a hyphen.

// Keeps the vector (it must outlive every query, as the process's own does),
// sets the batch-mode, automated and run-native-tests flags from the
// presence of their options and applies "-stackTraceLogType None|ScriptOnly|Full".
void ParseCommandLine(int argc, const char* const* argv);

bool HasArgument(const std::string& name);
std::vector<std::string> GetValuesForArgument(const std::string& name);
// The first value, or an empty string.
std::string GetFirstValueForArgument(const std::string& name);

bool IsBatchmode();
bool IsAutomated();
bool IsRunNativeTests();
// False when running in batch mode or automated.
bool IsInteractive();
