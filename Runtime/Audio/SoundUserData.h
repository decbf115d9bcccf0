#pragma once

// The record given to the kit as a sound's or a channel's user data: a tag
// that says which kind of owner it is, the owner and the owner's type text.

#include <cstdint>

struct SoundUserDataGeneric
{
    uint32_t tag = 0;
    void* owner = nullptr;
    const char* typeText = nullptr;
};

// The standard CRC-32 of the text (the checksum of zlib and PNG).
uint32_t ComputeSoundUserDataTag(const char* text);
