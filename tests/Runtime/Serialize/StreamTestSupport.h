/*
 * Small helpers for the stream tests that build byte arrays, turn them into comparable lists of
 * numbers and spell out the expected corruption report.
 */
#pragma once

#include "Runtime/Utilities/dynamic_array.h"
#include "tests/support/LogCapture.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

inline std::string CorruptionMessage(const char* pathName)
{
    // Tests compare the entire message, so wording and line break have to match exactly.
    return std::string("The file '") + pathName +
           "' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
}

inline dynamic_array<uint8_t> Bytes(std::initializer_list<int> values)
{
    dynamic_array<uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// 0, 1, 2, ... 255, 0, 1, ...: every position names itself modulo 256.
inline dynamic_array<uint8_t> CountingBytes(size_t size)
{
    dynamic_array<uint8_t> bytes;
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

// Uses int so that a failed comparison prints numbers rather than characters.
inline std::vector<int> AsInts(const dynamic_array<uint8_t>& bytes)
{
    return std::vector<int>(bytes.begin(), bytes.end());
}
