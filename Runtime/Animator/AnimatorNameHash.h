#pragma once

// The id a controller keys a state, parameter or layer name by: the CRC-32
// of zlib (reflected 0xEDB88320) over the name's bytes up to its first zero.
// The empty name is 0.

#include <cstdint>

uint32_t AnimatorStringToHash(const char* text);
