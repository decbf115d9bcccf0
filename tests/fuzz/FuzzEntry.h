#pragma once
// What each fuzz target defines instead of libFuzzer's entry point. The entry
// point itself (support/FuzzEntry.cpp) copies the input into a system-heap
// block of exactly its size first: the engine replaces the global operator
// new, so the buffer libFuzzer or the corpus replay hands over lies inside the
// engine's own pools, where a read past its end could go unseen.

#include <cstddef>
#include <cstdint>

namespace fuzz
{
int TestOneInput(const uint8_t* data, size_t size);
} // namespace fuzz
