#pragma once

#include <cstddef>
#include <cstdint>

// A 128-bit content key. The two 64-bit halves are stored little-endian, first
// half first, so the sixteen bytes of a key read the same on every machine.
struct Hash128
{
    uint64_t u64[2] = {0, 0};

    friend bool operator==(const Hash128&, const Hash128&) = default;
};

static_assert(sizeof(Hash128) == 16);

// SpookyHash version 2, 128-bit form. hash1 and hash2 carry the seeds in and the
// two halves of the hash out, so a key built from several fields is made by
// hashing one field after another with the running value as the seed.
// Any length is valid, including 0; the data needs no particular alignment.
void ComputeHash128(const void* data, size_t length, uint64_t& hash1, uint64_t& hash2);

// The same, with the key itself as the running seed.
inline void ComputeHash128(const void* data, size_t length, Hash128& hash)
{
    ComputeHash128(data, length, hash.u64[0], hash.u64[1]);
}
