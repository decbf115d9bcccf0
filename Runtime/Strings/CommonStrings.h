#pragma once

#include <cstddef>
#include <cstdint>

// The built-in buffer of common type and field names: 99 zero-terminated names
// packed one after another (the first "AABB"), then one more 0 byte that is the
// engine's shared empty text. A text that lives in this buffer is never copied,
// counted or freed, and two such texts are equal exactly when their pointers are.
constexpr size_t kCommonStringBufferSize = 1043;
constexpr size_t kCommonStringCount = 99;

extern const char TypeTreeCommonStrings[kCommonStringBufferSize];

inline bool IsCommonStringPointer(const char* text) noexcept
{
    const auto address = reinterpret_cast<uintptr_t>(text);
    const auto begin = reinterpret_cast<uintptr_t>(TypeTreeCommonStrings);
    return address >= begin && address < begin + kCommonStringBufferSize;
}

inline const char* GetCommonEmptyString() noexcept
{
    return TypeTreeCommonStrings + kCommonStringBufferSize - 1;
}
