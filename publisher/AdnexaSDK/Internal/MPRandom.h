#pragma once
// The ad library's one source of randomness (identifiers, event sampling):
// the system's by default; tests put their own in its place. Safe from any
// thread.

#include <cstdint>
#include <functional>

namespace adnexa
{
// A uniformly drawn 32-bit number.
uint32_t MPRandomNumber();

// An empty function restores the system's source.
void MPSetRandomSource(std::function<uint32_t()> source);
} // namespace adnexa
