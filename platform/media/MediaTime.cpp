#include "platform/media/MediaTime.h"

#include <cmath>
#include <limits>

namespace media
{
MediaTime MediaTime::FromSeconds(double seconds, int32_t timescale)
{
    if (timescale <= 0 || !std::isfinite(seconds))
        return MediaTime{};
    // Past the tick range llround has no answer: such times stay at its ends.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    const double ticks = std::round(seconds * timescale);
    if (ticks >= kTwoTo63)
        return Make(std::numeric_limits<int64_t>::max(), timescale);
    if (ticks <= -kTwoTo63)
        return Make(std::numeric_limits<int64_t>::min(), timescale);
    return Make(static_cast<int64_t>(ticks), timescale);
}

double MediaTime::Seconds() const
{
    return IsValid() ? static_cast<double>(value) / timescale : 0.0;
}

int Compare(const MediaTime& a, const MediaTime& b)
{
    if (!a.IsValid() || !b.IsValid())
        return a.IsValid() ? 1 : (b.IsValid() ? -1 : 0);
    // 64 x 32 bits fits in 128: no scale pair can overflow.
    const __int128 left = static_cast<__int128>(a.value) * b.timescale;
    const __int128 right = static_cast<__int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}
} // namespace media
