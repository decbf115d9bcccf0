/*
 * Fills the device's built-in time and colour space vectors. Each update takes its steps from the
 * registered clock source, and the time too when the caller passes a negative one, then writes
 * derived values through vector indices looked up once on the first update that finds a device.
 * Without a device an update does nothing, so it has to be repeated once one exists.
 */
#include "Runtime/Shaders/ShaderTimeParameters.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"

#include <algorithm>
#include <cmath>

namespace
{
ShaderClockSource g_ClockSource = nullptr;

constexpr float kPi = 3.14159274f;
constexpr float kMinimumStep = 0.005f;
constexpr float kMaximumStep = 0.2f;

// LookUpIndices fills these members by position, so their order must match its list of names.
struct TimeVectorIndices
{
    int time, sinTime, cosTime, piTime, deltaTime;
    int grey, twice, dielectricSpecular, luminance;
};

// Starts at -1, an index Store ignores, so a name whose lookup leaves the index alone is skipped
// rather than written elsewhere.
int BuiltinVectorIndex(const char* name)
{
    int index = -1;
    LookupBuiltinVector(name, index);
    return index;
}

// A built-in's index is its place in the constant name list, so a rebuilt
// name table gives the same answers: looked up once for the process.
TimeVectorIndices LookUpIndices()
{
    return TimeVectorIndices{
        BuiltinVectorIndex("_Time"),
        BuiltinVectorIndex("_SinTime"),
        BuiltinVectorIndex("_CosTime"),
        BuiltinVectorIndex("_PiTime"),
        BuiltinVectorIndex("orvex_DeltaTime"),
        BuiltinVectorIndex("orvex_ColorSpaceGrey"),
        BuiltinVectorIndex("orvex_ColorSpaceDouble"),
        BuiltinVectorIndex("orvex_ColorSpaceDielectricSpec"),
        BuiltinVectorIndex("orvex_ColorSpaceLuminance"),
    };
}

// The range check keeps a bad index from writing outside params.vectors.
void Store(BuiltinShaderParams& params, int index, float x, float y, float z, float w)
{
    if (index < 0 || index >= kBuiltinVectorCount)
        return;
    float* vector = params.vectors[index];
    vector[0] = x;
    vector[1] = y;
    vector[2] = z;
    vector[3] = w;
}

// In both spaces the dielectric w is one minus the specular value: 1 - 0.04 = 0.96 in linear. Grey
// and double keep w at 0.5 and 2.0 in either space, while luminance has w 1 in linear and 0
// otherwise.
void StoreColorSpaceConstants(BuiltinShaderParams& params, const TimeVectorIndices& at, bool linear)
{
    if (linear)
    {
        const float grey = 0.21404114f;
        const float twice = 4.5947938f;
        Store(params, at.grey, grey, grey, grey, 0.5f);
        Store(params, at.twice, twice, twice, twice, 2.0f);
        Store(params, at.dielectricSpecular, 0.04f, 0.04f, 0.04f, 0.96f);
        Store(params, at.luminance, 0.0396819152f, 0.45802179f, 0.0060965395f, 1.0f);
        return;
    }
    const float specular = 0.2209163f;
    Store(params, at.grey, 0.5f, 0.5f, 0.5f, 0.5f);
    Store(params, at.twice, 2.0f, 2.0f, 2.0f, 2.0f);
    Store(params, at.dielectricSpecular, specular, specular, specular, 1.0f - specular);
    Store(params, at.luminance, 0.22f, 0.707f, 0.071f, 0.0f);
}
} // namespace

void SetShaderClockSource(ShaderClockSource source)
{
    g_ClockSource = source;
}

void SetShaderTimeParameters(double time)
{
    if (!IsGfxDevice())
        return;
    // With no source registered, a default-constructed clock stands in.
    const ShaderClock clock = g_ClockSource != nullptr ? g_ClockSource() : ShaderClock{};
    if (time < 0.0)
        time = clock.time;
    // NaN steps (a clock not started) read as the smallest step.
    const auto clampStep = [](float step)
    { return std::isnan(step) ? kMinimumStep : std::clamp(step, kMinimumStep, kMaximumStep); };
    const float dt = clampStep(clock.deltaTime);
    const float smoothDt = clampStep(clock.smoothDeltaTime);
    const float t = static_cast<float>(time);

    static const TimeVectorIndices at = LookUpIndices();
    BuiltinShaderParams& params = GetGfxDevice().GetBuiltinParamValues();
    // At t = 10 this stores 0.5, 10, 20, 30.
    Store(params, at.time, t * 0.05f, t, 2.0f * t, 3.0f * t);
    Store(params, at.sinTime, std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    Store(params, at.cosTime, std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    // fmod keeps the sign of its first argument, so a non-negative t gives values from 0 up to
    // kPi; t = 4 gives about 0.858 in x.
    Store(params, at.piTime, std::fmod(t, kPi), std::fmod(2.0f * t, kPi), std::fmod(3.0f * t, kPi),
          std::fmod(4.0f * t, kPi));
    Store(params, at.deltaTime, dt, 1.0f / dt, smoothDt, 1.0f / smoothDt);
    // The colour space is read on every update, so a switch shows in the constants from the next
    // call.
    StoreColorSpaceConstants(params, at, GetActiveColorSpace() == kLinearColorSpace);
}
