/*
 * Stateless conversions that turn raw run values into bounded numbers. Floating-point inputs are
 * screened for NaN and limited in range before a cast to int32_t, because casting an
 * unrepresentable value is undefined behaviour.
 */
#include "game/gameplay/RunControllerArithmetic.h"

#include "scriptapi/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::RunControllerArithmetic
{
namespace
{
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDistancePerFrameUnit = 4.5f;
constexpr int32_t kRunCountWrap = 20;
constexpr int64_t kTickDigits = 100000000;
} // namespace

float DistanceIncrement(float travel, float deltaTime)
{
    // Written as a negated comparison so that a NaN frame time also returns 0.
    if (!(deltaTime > OrvexEngine::Mathf::Epsilon))
        return 0.0f;
    const float perFrame = travel / deltaTime * kFrame;
    // Squared speed is scaled by the frames elapsed: 2 units in 1/30 s give perFrame 1, then 1 * 2
    // * 4.5 = 9.
    const float increment = perFrame * perFrame * (deltaTime / kFrame) * kDistancePerFrameUnit;
    return std::isfinite(increment) ? increment : 0.0f;
}

int32_t TakeWholeDistance(float& remainder)
{
    if (!std::isfinite(remainder))
    {
        remainder = 0.0f;
        return 0;
    }
    const float whole = std::floor(remainder);
    remainder -= whole;
    constexpr float kLargest = 2147483520.0f; // the largest float below 2^31
    return static_cast<int32_t>(std::fmin(std::fmax(whole, 0.0f), kLargest));
}

int32_t PointsForDistance(int32_t whole, int32_t multiplier)
{
    // Both factors fit 31 bits, so the product of three fits 64.
    const int64_t points = int64_t{2} * whole * multiplier;
    return static_cast<int32_t>(
        std::clamp<int64_t>(points, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t ShownDistance(float distance)
{
    constexpr float kLargestShown = 2.0e9f;
    // Tested first because clamp would pass NaN through to the cast; infinities are clamped.
    if (std::isnan(distance))
        return 0;
    return static_cast<int32_t>(std::clamp(distance, -kLargestShown, kLargestShown));
}

int32_t SeedFromTilt(float x)
{
    const double scaled = static_cast<double>(x) * 2147483648.0;
    // NaN fails this comparison too, so it is separated from large values here.
    if (!(scaled < static_cast<double>(std::numeric_limits<int32_t>::max())))
        return std::isnan(scaled) ? 0 : std::numeric_limits<int32_t>::max();
    if (scaled < static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

int32_t SeedFromTicks(int64_t ticks)
{
    // The remainder keeps the sign of ticks, but its magnitude stays below 100000000, so negating
    // and narrowing cannot overflow.
    const int64_t digits = ticks % kTickDigits;
    return static_cast<int32_t>(digits < 0 ? -digits : digits);
}

int32_t NextRunCount(int32_t runCount)
{
    // Comparing before adding avoids overflow; 19 gives 20, and 20 gives 1.
    return runCount >= kRunCountWrap ? 1 : runCount + 1;
}
} // namespace Game::RunControllerArithmetic
