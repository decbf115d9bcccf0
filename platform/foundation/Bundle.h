#pragma once
// Stands in for Foundation's main bundle (NSBundle mainBundle): where the
// application's read-only content lives and under which identifier it runs.
//
// The bundle root is "--bundle DIR" when the process was started with it, else
// the folder that holds the executable. The shell hands the process arguments
// over once at start-up with SetProcessArguments; until then (and in programs
// that never call it) the folder beside the executable is used.

#include <string>

namespace foundation
{
// Reads "--bundle DIR" (or "--bundle=DIR") from the arguments; a later call
// replaces what an earlier one set. Arguments without the option bring the
// default root back.
void SetProcessArguments(int argc, const char* const* argv);

// The bundle root as an absolute path without a trailing "/".
std::string GetMainBundlePath();

// The application's identifier: "CFBundleIdentifier" of the bundle's Info
// file (InfoDictionary.h), "com.orvex.bilm" when it names none. Names the
// per-user folders when no explicit home is configured.
const char* GetMainBundleIdentifier();

// The folder that holds the running executable; empty when it cannot be read.
std::string GetExecutableFolder();
} // namespace foundation
