#include "Runtime/Files/StringHash.h"

uint32_t ComputeStringHash32(const char* text)
{
    uint32_t hash = 0x811C9DC5u;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
    {
        // The byte is sign-extended: bytes above 0x7F hash differently from
        // plain unsigned FNV-1a.
        const uint32_t byte = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        hash = (hash ^ byte) * 0x01000193u;
    }
    hash *= 0x2001u;
    hash ^= hash >> 7;
    hash *= 9u;
    hash ^= hash >> 17;
    hash *= 33u;
    return hash;
}
