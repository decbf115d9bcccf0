#pragma once

#include "Runtime/Math/Vector3.h"

// First-order lighting input: four terms per channel (constant term first),
// red, then green, then blue.
struct SphericalHarmonicsL1Input
{
    float sh[12];
};

// Third-order real spherical harmonics, nine coefficients per colour channel,
// channel-major (0-8 red, 9-17 green, 18-26 blue). Coefficient k scales basis
// function Y_k; the layout and constants are shared with the shaders and the
// serialized probe data.
class SphericalHarmonicsL2
{
public:
    static constexpr int kCoefficientsPerChannel = 9;
    static constexpr int kCoefficientCount = 27;

    float sh[kCoefficientCount];

    // All coefficients zero.
    SphericalHarmonicsL2() { SetZero(); }

    float GetCoefficient(int channel, int index) const
    {
        return sh[channel * kCoefficientsPerChannel + index];
    }
    float* GetPtr() { return sh; }
    const float* GetPtr() const { return sh; }

    void SetZero();
    void Add(const SphericalHarmonicsL2& other);
    void AddWeighted(const SphericalHarmonicsL2& other, float weight);
    // Adds to the constant term of each channel only.
    void AddAmbientLight(const Vector3f& rgb);
    // direction should be unit length; it is not normalised here.
    void AddDirectionalLight(const Vector3f& direction, const Vector3f& rgb);
    void AddWeightedL1(const SphericalHarmonicsL1Input& input, float weight);

    friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;
};
