#pragma once

// A reward added to a balance or count, held within the 32-bit range the
// record keeps, so a huge reward amount cannot wrap a balance negative.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Game
{
inline int32_t AddBounded(int32_t value, int32_t amount)
{
    const int64_t total = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
} // namespace Game
