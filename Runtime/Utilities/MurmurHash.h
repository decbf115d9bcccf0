#pragma once

#include <cstddef>
#include <cstdint>

// The published MurmurHash2 family members used by the engine. Both read the
// data as little-endian words, so results agree with the reference code on
// every little-endian machine and do not depend on the data's alignment.

// 64-bit MurmurHash64A (multiplier 0xc6a4a7935bd1e995, shift 47).
uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed);

// 32-bit MurmurHash2A (multiplier 0x5bd1e995, shift 24), the variant that
// mixes the length in after the tail bytes.
uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed);
