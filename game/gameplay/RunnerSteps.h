#pragma once

// Runner steps the environment code asks for by name (the white-out, the
// tunnel fog's fade-out, the jump to another environment): a runner
// without the step (a test's) is passed over, and false tells the caller.

#include <initializer_list>

namespace Game
{
bool AskRunnerStep(const char* step, std::initializer_list<float> floats = {});
bool AskRunnerStep(const char* step, int value);
} // namespace Game
