#include "Runtime/Animator/Halvane/EulerRotation.h"

#include "Runtime/Animator/Halvane/FastMath.h"

namespace halvane::animation
{
namespace
{
// Every order's product of three axis turns has, in each component, the same
// two products of half-angle sines and cosines; only their signs differ. Two
// sign vectors per order, for the first and the second product.
constexpr float kEulerSigns[kEulerRotationOrderCount][2][4] = {
    {{1, 1, 1, 1}, {-1, 1, -1, 1}}, {{1, 1, 1, 1}, {1, 1, -1, -1}}, {{1, -1, 1, 1}, {-1, 1, 1, 1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}}, {{1, -1, 1, 1}, {1, 1, -1, 1}}, {{1, -1, 1, 1}, {1, 1, 1, -1}},
};

// Half the angle, in turns.
float HalfTurns(float degrees)
{
    return degrees * 0.017453292f * 0.5f * 0.15915494f;
}
} // namespace

float4 EulerDegreesToQuaternion(float x, float y, float z, int order)
{
    if (order < 0 || order >= kEulerRotationOrderCount)
        return float4{0.0f, 0.0f, 0.0f, 1.0f};
    const float hx = HalfTurns(x), hy = HalfTurns(y), hz = HalfTurns(z);
    const float cx = math::FastCosTurns(hx), cy = math::FastCosTurns(hy), cz = math::FastCosTurns(hz);
    const float sx = math::FastCosTurns(hx - 0.25f), sy = math::FastCosTurns(hy - 0.25f),
                sz = math::FastCosTurns(hz - 0.25f);
    const float first[4] = {sx * cy * cz, sx * cy * sz, cx * cy * sz, cx * cy * cz};
    const float second[4] = {cx * sy * sz, cx * sy * cz, sx * sy * cz, sx * sy * sz};
    const auto& signs = kEulerSigns[order];
    float q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = signs[0][i] * first[i] + signs[1][i] * second[i];
    return float4{q[0], q[1], q[2], q[3]};
}
} // namespace halvane::animation
