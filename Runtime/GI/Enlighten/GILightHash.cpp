/*
 * Builds the key that tells whether a light has changed for the GI. ComputeGILightHash feeds one
 * field after another into a running hash, so the order and the byte sizes are part of the key.
 * The transform is quantised first, while the other settings go in with their exact bits.
 */
#include "Runtime/GI/Enlighten/GILightHash.h"

#include "Runtime/Lighting/Light.h"

#include <cmath>
#include <limits>

namespace
{
template <class T>
void Mix(const T& value, Hash128& hash)
{
    // The raw bytes are hashed, so T must have no padding, and 0.0 and -0.0 count as different
    // values.
    ComputeHash128(&value, sizeof(value), hash);
}
} // namespace

int32_t QuantiseToThousandths(float value)
{
    // Converting an out-of-range float to int32 is undefined, so the bounds
    // are applied in double precision before the conversion.
    const double scaled = static_cast<double>(value) * 1000.0 + 0.5;
    // NaN would fail both comparisons below and reach the cast, so it is caught first.
    if (std::isnan(scaled))
        return 0;
    if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // 1.2344 gives 1234.9 and so 1234, while 1.2346 gives 1235.1 and so 1235.
    return static_cast<int32_t>(scaled);
}

Hash128 ComputeGILightHash(const SharedLightData& light, float bounceIntensity)
{
    Hash128 hash;
    Mix(light.m_Type, hash);

    Matrix4x4f toWorld = light.m_LightToWorld;
    // The translation is reset on a copy, so moving a directional light keeps its key and doesn't
    // cause it to be sent again.
    if (light.m_Type == kLightDirectional)
    {
        toWorld.Get(0, 3) = 0.0f;
        toWorld.Get(1, 3) = 0.0f;
        toWorld.Get(2, 3) = 0.0f;
        toWorld.Get(3, 3) = 1.0f;
    }
    int32_t quantised[16];
    for (int index = 0; index < 16; ++index)
        quantised[index] = QuantiseToThousandths(toWorld[index]);
    Hash128 matrixHash;
    ComputeHash128(quantised, sizeof(quantised), matrixHash);
    Mix(matrixHash, hash);

    Mix(light.m_Range, hash);
    Mix(light.m_SpotAngle, hash);
    Mix(light.m_Color, hash);
    Mix(light.m_Intensity, hash);
    Mix(bounceIntensity, hash);
    Mix(light.m_Shadows.m_Type, hash);
    // Sixteen reserved zero bytes close the key, mixed as 4, 4 and 8 bytes.
    const int32_t zero32 = 0;
    const int64_t zero64 = 0;
    Mix(zero32, hash);
    Mix(zero32, hash);
    Mix(zero64, hash);
    return hash;
}
