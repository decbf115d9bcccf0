#pragma once
// Room for a decoded image's pixels, zero-filled, or false when there is no
// memory for them. The decoders report errors by longjmp, which may not leave
// from inside a catch handler (the exception object still lives there), so
// the caller reports the failure itself, after this has returned.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace foundation
{
inline bool TryAllocatePixels(std::vector<uint8_t>& pixels, size_t bytes)
{
    try
    {
        pixels.assign(bytes, 0);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace foundation
