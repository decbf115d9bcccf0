#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Allocator/AlignmentArithmetic.h"

// The layout of a block carved out of one system-heap block at any alignment
// that is a multiple of 16: a size word right before the returned pointer (size << 1, bit 0
// set when there is padding), and when there is padding, the pad is filled
// with 0xAA and its length is kept in the word before the size word.
namespace AlignedBlockHeader
{
constexpr size_t kWordBytes = sizeof(uint64_t);

// What to ask the system heap for; 0 when the request cannot be expressed.
constexpr size_t SystemBlockBytes(size_t size, size_t alignment)
{
    return size > SIZE_MAX - alignment - kWordBytes ? 0 : size + alignment + kWordBytes - 1;
}

// Lays the header out in `systemBlock` and answers the aligned pointer.
inline void* Place(void* systemBlock, size_t size, size_t alignment)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(systemBlock);
    const size_t pad = AlignmentArithmetic::PaddingToAlign(start + kWordBytes, alignment);
    unsigned char* pointer = static_cast<unsigned char*>(systemBlock) + pad + kWordBytes;
    uint64_t sizeWord = static_cast<uint64_t>(size) << 1;
    if (pad != 0)
    {
        // The system heap hands out 16-byte-aligned blocks, so a non-zero pad
        // in front of an 8-byte size word is at least 8 bytes: room for its
        // own length.
        if (pad == kWordBytes)
        {
            // The common case at 16-byte alignment: one store, no call.
            const uint64_t filler = 0xAAAAAAAAAAAAAAAAull;
            memcpy(systemBlock, &filler, kWordBytes);
        }
        else
        {
            memset(systemBlock, 0xAA, pad);
        }
        const uint64_t padWord = pad;
        memcpy(pointer - 2 * kWordBytes, &padWord, kWordBytes);
        sizeWord |= 1;
    }
    memcpy(pointer - kWordBytes, &sizeWord, kWordBytes);
    return pointer;
}

inline size_t Size(const void* pointer)
{
    uint64_t sizeWord;
    memcpy(&sizeWord, static_cast<const unsigned char*>(pointer) - kWordBytes, kWordBytes);
    return static_cast<size_t>(sizeWord >> 1);
}

inline void* SystemBlock(const void* pointer)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(pointer);
    uint64_t sizeWord;
    memcpy(&sizeWord, bytes - kWordBytes, kWordBytes);
    uint64_t pad = 0;
    if (sizeWord & 1)
        memcpy(&pad, bytes - 2 * kWordBytes, kWordBytes);
    return const_cast<unsigned char*>(bytes - kWordBytes - pad);
}
} // namespace AlignedBlockHeader
