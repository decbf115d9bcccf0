#pragma once

// The kit's 128-bit identifier of systems, probe sets, lights, environments
// and material instances. Hosts copy their own 16-byte keys into it.

#include <compare>
#include <cstdint>
#include <cstring>

namespace gikit
{
struct GeoGuid
{
    uint32_t words[4] = {0, 0, 0, 0};

    static GeoGuid FromBytes(const void* bytes)
    {
        GeoGuid guid;
        std::memcpy(guid.words, bytes, sizeof(guid.words));
        return guid;
    }
    bool IsZero() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }

    friend bool operator==(const GeoGuid&, const GeoGuid&) = default;
    friend auto operator<=>(const GeoGuid&, const GeoGuid&) = default;
};

static_assert(sizeof(GeoGuid) == 16);
} // namespace gikit
