#pragma once

#include <bit>
#include <cstdint>

namespace OrvexEngine
{

// The float limits the scalar helpers compare against. Denormals count as
// flushed to zero, so the smallest positive float the helpers use is the
// smallest normal one on every device.
struct FloatLimits
{
    static constexpr float minNormal = std::bit_cast<float>(uint32_t{0x00800000});
    static constexpr float minDenormal = std::bit_cast<float>(uint32_t{0x00000001});
    static constexpr bool flushToZero = true;

    static constexpr float SmallestPositive() { return flushToZero ? minNormal : minDenormal; }
};

} // namespace OrvexEngine
