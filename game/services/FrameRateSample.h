#pragma once

// One frame's frame rate in game time, as both frame-rate displays measure
// it: time scale over frame time. A frame that took no game time (the clock
// stopped at time scale 0) counts as 0 rather than as a division by zero.

#include "scriptapi/Time.h"

#include <charconv>
#include <string>

namespace Game
{
inline float FrameRateSample()
{
    const float frameTime = OrvexEngine::Time::get_deltaTime();
    return frameTime > 0.0f ? OrvexEngine::Time::get_timeScale() / frameTime : 0.0f;
}

// The average of `frames` samples; 0 before the first one.
inline float AverageFrameRate(float accumulated, int frames)
{
    return frames > 0 ? accumulated / static_cast<float>(frames) : 0.0f;
}

// Fixed-point with the given digits, in the invariant form whatever the
// locale.
inline std::string FixedText(float value, int digits)
{
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

// The value as it reads with that many digits: a display coloured by its
// thresholds colours what it shows (a frame time of 1/30 s held in single
// precision measures 29.999998, which reads "30.0" and is taken as 30).
inline float AsShown(float value, int digits)
{
    const std::string text = FixedText(value, digits);
    float shown = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}
} // namespace Game
