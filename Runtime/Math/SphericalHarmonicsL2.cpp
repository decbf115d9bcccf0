/*
 * Accumulates light into 27 coefficients, nine for each of three colour channels. A directional
 * light goes through EvaluateBasis, which turns its direction into nine basis values that are then
 * weighted and scaled by colour. The other additions work on coefficients directly. Apart from
 * SetZero, the methods add to what sh already holds, so contributions sum up until it is cleared.
 */
#include "Runtime/Math/SphericalHarmonicsL2.h"

namespace
{
// Per-coefficient weights of a directional light's projection and its overall
// normalisation; the shaders that read these records assume both.
constexpr float kDirectionalLightWeights[SphericalHarmonicsL2::kCoefficientsPerChannel] = {
    0.28209478f, -0.325735f, 0.325735f, -0.325735f, 0.273137f, -0.273137f, 0.078848f, -0.273137f, 0.136569f};
constexpr float kDirectionalLightNormalization = 2.956793f;

// Basis values for direction d, with the linear band in the order y, z, x. For d = (0, 0, 1) the
// non-zero entries are 0: 0.2820948, 2: 0.488603 and 6: 0.946175 * 2/3, about 0.630783.
void EvaluateBasis(const Vector3f& d, float basis[SphericalHarmonicsL2::kCoefficientsPerChannel])
{
    basis[0] = 0.2820948f;
    basis[1] = -0.488603f * d.y;
    basis[2] = 0.488603f * d.z;
    basis[3] = -0.488603f * d.x;
    basis[4] = 1.092548f * d.x * d.y;
    basis[5] = -1.092548f * d.y * d.z;
    basis[6] = 0.946175f * (d.z * d.z - 1.0f / 3.0f);
    basis[7] = -1.092548f * d.x * d.z;
    basis[8] = 0.546274f * (d.x * d.x - d.y * d.y);
}
} // namespace

void SphericalHarmonicsL2::SetZero()
{
    for (float& coefficient : sh)
        coefficient = 0.0f;
}

void SphericalHarmonicsL2::Add(const SphericalHarmonicsL2& other)
{
    for (int i = 0; i < kCoefficientCount; ++i)
        sh[i] += other.sh[i];
}

void SphericalHarmonicsL2::AddWeighted(const SphericalHarmonicsL2& other, float weight)
{
    for (int i = 0; i < kCoefficientCount; ++i)
        sh[i] += other.sh[i] * weight;
}

void SphericalHarmonicsL2::AddAmbientLight(const Vector3f& rgb)
{
    // The constant terms sit at indices 0, 9 and 18.
    for (int channel = 0; channel < 3; ++channel)
        sh[channel * kCoefficientsPerChannel] += rgb[channel];
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3f& direction, const Vector3f& rgb)
{
    float weightedBasis[kCoefficientsPerChannel];
    EvaluateBasis(direction, weightedBasis);
    // The negative weights meet the negative basis factors, so the signs cancel and the linear
    // terms grow along the light's direction.
    for (int k = 0; k < kCoefficientsPerChannel; ++k)
        weightedBasis[k] *= kDirectionalLightWeights[k];

    for (int channel = 0; channel < 3; ++channel)
    {
        const float intensity = rgb[channel] * kDirectionalLightNormalization;
        for (int k = 0; k < kCoefficientsPerChannel; ++k)
            sh[channel * kCoefficientsPerChannel + k] += intensity * weightedBasis[k];
    }
}

void SphericalHarmonicsL2::AddWeightedL1(const SphericalHarmonicsL1Input& input, float weight)
{
    // The first-order input lists its linear terms in another order than the
    // L2 basis, which runs that band (y, z, x).
    for (int channel = 0; channel < 3; ++channel)
    {
        // The strides differ: channel 1 reads terms 4 to 7 and writes coefficients 9 to 12.
        const float* terms = input.sh + channel * 4;
        float* out = sh + channel * kCoefficientsPerChannel;
        out[0] += terms[0] * weight;
        out[1] += 2.0f * terms[2] * weight;
        out[2] += 2.0f * terms[3] * weight;
        out[3] += 2.0f * terms[1] * weight;
    }
}
