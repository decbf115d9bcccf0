#pragma once

#include <cstdint>

// The engine's 32-bit hash of a text (FNV-1a over the bytes taken as signed
// chars, then a final mix). Axis names of the input manager are keyed by it,
// so the value must never change.
uint32_t ComputeStringHash32(const char* text);
