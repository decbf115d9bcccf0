#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// Finds the copy of a text inside the built-in common-string buffer
// (TypeTreeCommonStrings) through a fixed 19-bucket hash table over the buffer's
// names. The process-wide table is built by a start-up callback of the
// init/cleanup registry and only read afterwards.
class CommonStringTable
{
public:
    static constexpr uint32_t kBucketCount = 19;

    // Indexes every name of the buffer (bucket memory under `String`).
    CommonStringTable();

    // The equal name inside the buffer, or null. A pointer that already lies
    // inside the buffer is answered as it is; null answers null.
    const char* Find(const char* text) const;

    // The PJW/ELF hash of the bytes, read as signed chars.
    static uint32_t Hash(const char* text);

private:
    struct Entry
    {
        uint32_t hash;
        const char* text;
    };

    dynamic_array<Entry> m_Buckets[kBucketCount];
};

// The process-wide table; null before the registry's start-up pass and after
// its cleanup.
const CommonStringTable* GetCommonStringTable();

// The equal name inside the common-string buffer, or null. Uses the table when
// it exists and otherwise scans the buffer, so code that runs before start-up
// (static initialisers, programs that never start the runtime) gets the same
// answer.
const char* FindCommonString(const char* text);
