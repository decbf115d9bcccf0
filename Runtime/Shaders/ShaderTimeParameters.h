#pragma once

// The clock shaders see, read from the time manager, which lives above this
// library and installs its reader when its class registers. Without one the
// clock reads 0 and both steps 0.
struct ShaderClock
{
    double time = 0.0; // the current time plus the level-load offset
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
};
using ShaderClockSource = ShaderClock (*)();
void SetShaderClockSource(ShaderClockSource source);

// Fills the device's built-in time vectors ("_Time", "_SinTime", "_CosTime",
// "_PiTime", "orvex_DeltaTime") for `time` seconds, or for the clock's time
// when `time` is negative, and the colour-space constants for the active
// colour space. The steps are clamped to 0.005..0.2 s. Main thread only;
// does nothing without a device.
void SetShaderTimeParameters(double time);
