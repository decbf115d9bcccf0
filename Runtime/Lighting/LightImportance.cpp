#include "Runtime/Lighting/LightImportance.h"

#include <cfloat>
#include <cmath>

float LightQuadraticAttenuationFactor(float range)
{
    const float attenuation = 25.0f / (range * range);
    return std::isfinite(attenuation) ? attenuation : FLT_MAX;
}

float LightQuadraticAttenuation(float squaredDistance, float range)
{
    // 0 times the largest float is 0 and anything beyond overflows to
    // infinity: both keep the attenuation finite.
    return 1.0f / (1.0f + squaredDistance * LightQuadraticAttenuationFactor(range));
}

float GetRenderModeImportanceBias(int32_t renderMode)
{
    switch (renderMode)
    {
    case 1:
        return 1000.0f;
    case 2:
        return -1000.0f;
    default:
        return 0.0f;
    }
}
