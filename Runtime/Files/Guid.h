#pragma once

#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <string>

// Fills the 16 bytes with a fresh random (version 4) identifier.
void GenerateGUID(uint8_t (&guid)[16]);

// 32 lower-case hexadecimal digits: the bytes read as four little-endian 32-bit
// words, each written least significant nibble first. The engine's cache and
// asset names depend on this exact order.
std::string GUIDToString(const uint8_t (&guid)[16]);

// 32 lower-case hexadecimal digits, two per byte in memory order.
std::string Hash128ToString(const Hash128& hash);
// The same over four 32-bit words laid out one after the other.
std::string Hash128ToStringFromWords(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3);
