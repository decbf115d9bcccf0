#pragma once

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

// The frame loop's clock, read from the engine's time manager.
class Time : public brisol::Object
{
    BRISOL_CLASS(Time, brisol::Object)

public:
    // The current frame's time in seconds (the fixed clock inside a fixed step).
    static float get_time();
    // The fixed step while the fixed-step loop runs.
    static float get_deltaTime();
    static float get_fixedDeltaTime();
    // Stores the larger of the value and the fixed step.
    static void set_maximumDeltaTime(float value);
    static float get_smoothDeltaTime();
    static float get_timeScale();
    // 0 to 100; anything else (NaN too) is refused with an error.
    static void set_timeScale(float value);
    static int32_t get_frameCount();
    // Real seconds, not scaled.
    static float get_realtimeSinceStartup();
};

} // namespace OrvexEngine
