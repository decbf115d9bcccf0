#pragma once
// Stands in for Foundation's assertion handler: a failed assertion in the
// shell's classes is written to standard error as "*** Assertion failure: "
// and its description, recorded in a sink that tests read, and control returns
// to the caller, which goes on as it decides. In every build.

#include <string>
#include <vector>

namespace foundation
{
void HandleAssertionFailure(const char* description);

// The descriptions recorded since the last call, oldest first. Safe from any thread.
std::vector<std::string> TakeAssertionFailures();
} // namespace foundation
