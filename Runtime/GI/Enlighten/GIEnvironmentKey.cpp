/*
 * Condenses the ambient lighting settings into one hash, so that a change in the environment shows
 * up as a different key. ComputeGIEnvironmentHash picks its inputs by ambient mode: the skybox
 * material and sun direction, the three gradient colours, or the sky colour alone. Every step
 * mixes into a running hash, so the order of the calls is part of the key.
 */
#include "Runtime/GI/Enlighten/GIEnvironmentKey.h"

#include "Runtime/GI/Enlighten/GILightHash.h"
#include "Runtime/GI/Enlighten/GuidSet.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Mixed in last, so that no environment key is all zero by accident.
constexpr uint32_t kEnvironmentKeyConstant = 0xc02c18a;

// Hashes the raw bytes of the value, so T should be plain data without padding or pointers. Floats
// count by bit pattern: 0.0 and -0.0 give different hashes.
template <class T>
void Mix(const T& value, Hash128& hash)
{
    ComputeHash128(&value, sizeof(value), hash);
}

void MixName(const FastPropertyName& name, Hash128& hash)
{
    // A null name mixes in zero bytes, so strlen is never called on it.
    const char* text = name.GetName();
    ComputeHash128(text, text ? std::strlen(text) : 0, hash);
}

ColorRGBAf Scaled(const ColorRGBAf& colour, float scale)
{
    return ColorRGBAf(colour.r * scale, colour.g * scale, colour.b * scale, colour.a * scale);
}

ColorRGBAf Linear(const ColorRGBAf& colour)
{
    return ColorRGBAf(GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g),
                      GammaToLinearSpace(colour.b), colour.a);
}

// The direction the sun shines along, quantised like light keys.
Hash128 SunDirectionHash(const Quaternionf* rotation)
{
    // The direction for a missing sun, equal to what an identity rotation yields, so both give the
    // same hash.
    float x = 0.0f, y = 0.0f, z = -1.0f;
    if (rotation)
    {
        // Expects a unit quaternion. A 90 degree turn about y (y = w = 0.7071) gives x = -1, y =
        // 0, z = 0.
        const Quaternionf& q = *rotation;
        // q applied to (0, 0, -1): minus its third column.
        x = -2.0f * (q.x * q.z + q.w * q.y);
        y = -2.0f * (q.y * q.z - q.w * q.x);
        z = -(1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    }
    const int32_t quantised[3] = {QuantiseToThousandths(x), QuantiseToThousandths(y),
                                  QuantiseToThousandths(z)};
    Hash128 hash;
    ComputeHash128(quantised, sizeof(quantised), hash);
    return hash;
}
} // namespace

GIAmbientColours GetGIAmbientColours(const RenderSettings& settings)
{
    const float intensity = settings.m_AmbientIntensity;
    return {Scaled(settings.m_AmbientSkyColor, intensity), Scaled(settings.m_AmbientEquatorColor, intensity),
            Scaled(settings.m_AmbientGroundColor, intensity)};
}

GIAmbientColours GetLinearGIAmbientColours(const RenderSettings& settings)
{
    // Intensity is applied before the conversion. The curve is not linear, so converting first and
    // scaling afterwards would give other colours.
    const GIAmbientColours gamma = GetGIAmbientColours(settings);
    return {Linear(gamma.sky), Linear(gamma.equator), Linear(gamma.ground)};
}

Hash128 ComputeMaterialHash(const Material& material)
{
    const OrvexPropertySheet& saved = material.GetSavedProperties();
    // Each property gets a hash of its own, and the list is sorted before it is combined. The
    // result therefore does not depend on the order in which the containers yield their entries.
    std::vector<Hash128> properties;
    for (const auto& [name, texEnv] : saved.m_TexEnvs)
    {
        Hash128 hash;
        MixName(name, hash);
        // The texture counts by instance ID, not by content: new pixels in the same texture leave
        // the hash unchanged.
        Mix(texEnv.m_Texture.GetInstanceID(), hash);
        Mix(texEnv.m_Scale, hash);
        Mix(texEnv.m_Offset, hash);
        properties.push_back(hash);
    }
    for (const auto& [name, value] : saved.m_Floats)
    {
        Hash128 hash;
        MixName(name, hash);
        Mix(value, hash);
        properties.push_back(hash);
    }
    for (const auto& [name, colour] : saved.m_Colors)
    {
        Hash128 hash;
        MixName(name, hash);
        Mix(colour, hash);
        properties.push_back(hash);
    }
    std::sort(properties.begin(), properties.end(), &Hash128Less);

    Hash128 hash;
    // Without properties the hash starts from its default value, and flags and keywords still go
    // in.
    if (!properties.empty())
        ComputeHash128(properties.data(), properties.size() * sizeof(Hash128), hash);
    Mix(material.GetLightmapFlags(), hash);
    const std::string& keywords = material.GetShaderKeywords();
    ComputeHash128(keywords.data(), keywords.size(), hash);
    return hash;
}

Hash128 ComputeGIEnvironmentHash(const RenderSettings& settings, const Material* skybox,
                                 const Quaternionf* sunRotation, bool linear)
{
    const float intensity = settings.m_AmbientIntensity;
    // Written as a negation so that NaN also ends here, along with zero and negative intensity.
    // They all get the default key, without the constant mixed in.
    if (!(intensity > 0.0f))
        return Hash128();
    const int32_t linearFlag = linear ? 1 : 0;
    Hash128 hash;
    // Skybox mode without a material fails this test and, not being trilight, ends in the last
    // branch with the sky colour.
    if (settings.m_AmbientMode == kAmbientSkybox && skybox)
    {
        hash = ComputeMaterialHash(*skybox);
        Mix(SunDirectionHash(sunRotation), hash);
        Mix(linearFlag, hash);
        Mix(intensity, hash);
    }
    else if (settings.m_AmbientMode == kAmbientTrilight)
    {
        const GIAmbientColours colours = GetLinearGIAmbientColours(settings);
        Mix(colours.sky, hash);
        Mix(colours.equator, hash);
        Mix(colours.ground, hash);
        Mix(linearFlag, hash);
        Mix(intensity, hash);
    }
    else
    {
        const ColorRGBAf sky = GetLinearGIAmbientColours(settings).sky;
        // A black sky leaves out both the colour and the linear flag, so its key is the same for
        // either value of `linear` and varies only with the intensity.
        if (sky.r != 0.0f || sky.g != 0.0f || sky.b != 0.0f)
        {
            Mix(sky, hash);
            Mix(linearFlag, hash);
        }
        Mix(intensity, hash);
    }
    Mix(kEnvironmentKeyConstant, hash);
    return hash;
}
