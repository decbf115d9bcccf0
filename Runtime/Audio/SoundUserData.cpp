/*
 * Computes a tag from a non-null text's bytes, without its terminating zero.
 */
#include "Runtime/Audio/SoundUserData.h"

#include <zlib.h>

#include <cstring>

uint32_t ComputeSoundUserDataTag(const char* text)
{
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text), static_cast<uInt>(std::strlen(text))));
}
