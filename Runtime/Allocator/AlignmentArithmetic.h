#pragma once

#include <cstddef>
#include <cstdint>

// The memory manager raises every alignment to a multiple of 16, which is not
// always a power of two (48, 80, 96, 112, 208, ...). The allocators therefore
// align by division; a power of two keeps the cheap mask.
namespace AlignmentArithmetic
{
constexpr bool IsPowerOfTwo(size_t alignment)
{
    return alignment != 0 && (alignment & (alignment - 1)) == 0;
}

// The smallest multiple of `alignment` that is not below `value`.
constexpr uint64_t AlignUp(uint64_t value, size_t alignment)
{
    if (IsPowerOfTwo(alignment))
        return (value + alignment - 1) & ~(uint64_t(alignment) - 1);
    return (value + alignment - 1) / alignment * alignment;
}

// Bytes from `value` up to the next multiple of `alignment`.
constexpr size_t PaddingToAlign(uint64_t value, size_t alignment)
{
    return static_cast<size_t>(AlignUp(value, alignment) - value);
}

inline bool IsAligned(const void* pointer, size_t alignment)
{
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}
} // namespace AlignmentArithmetic
