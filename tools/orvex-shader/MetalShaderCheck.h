#pragma once

#include <ostream>
#include <string>

// Checks the "metal " variants of a shader source text as a Metal device
// would load them, with the Metal kit's library compiler: a variant must
// compile without #error and with balanced brackets, and declare a function
// of its stage (vertex in a vertex program, fragment in a fragment program).
// #warning lines are reported as warnings. Messages are "file:line: metal:
// text". True when nothing failed; a text without Metal variants passes.
bool CheckMetalVariants(const std::string& path, const std::string& text, std::ostream& messages);
