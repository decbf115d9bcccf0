/*
 * Derives the camera-space matrices, velocity, sheet steps, quad axes and normal terms in place,
 * from values already in the params. The normal bending comes last because it reads the inverse
 * camera matrix and both quad axes.
 */
#include "Runtime/Particles/Rendering/ParticleRenderParams.h"

#include "Runtime/Math/PortableMath.h"
#include "Runtime/Particles/Rendering/ParticleRendererSettings.h"

#include <cmath>

namespace
{

constexpr float kShortVector = 0.00001f;
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kHalfSqrt2 = 0.70710677f;

Vector3f NormalizedOrZero(const Vector3f& v)
{
    // A zero quad axis makes the cross product zero; it then stays zero instead of being divided
    // by its length.
    const float length = Magnitude(v);
    return length > kShortVector ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

void SetQuadAxes(ParticleRenderParams& params, uint16_t renderMode)
{
    Vector3f a(-1.0f, 0.0f, 0.0f);
    Vector3f b(0.0f, 0.0f, 1.0f);
    if (renderMode == kParticleRenderUprightBillboard)
    {
        b = Vector3f(0.0f, 1.0f, 0.0f);
        // The world z axis in camera space; w = (0, 0, -1) gives a = (-1, 0, 0), the same as the
        // ground-plane axis.
        const Vector3f w = params.worldToCamera.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
        a = Magnitude(w) > kShortVector ? Normalize(Vector3f(w.z, 0.0f, -w.x)) : Vector3f(0.0f, 0.0f, 0.0f);
    }
    params.quadAxisA = params.worldToCamera.MultiplyVector3(a);
    params.quadAxisB = params.worldToCamera.MultiplyVector3(b);
}

void SetNormalBending(ParticleRenderParams& params, const ParticleRendererSettings& settings)
{
    // At 1 the bend is 0 and the base is the full facing; at 0 the base vanishes. A billboard at
    // 0.5 gets a bend of 0.707 × 0.707 = 0.5 and a base of 0.707 × facing.
    const float angle = settings.normalDirection * 90.0f * kDegreesToRadians;
    const bool billboard = settings.renderMode == kParticleRenderBillboard;
    params.normalBend = PortableMath::Cos(angle) * (billboard ? kHalfSqrt2 : 1.0f);
    Vector3f facing;
    if (billboard || settings.renderMode == kParticleRenderStretchedBillboard)
        facing = params.cameraToWorld.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    else
        // Taken in this order, a level camera's ground quads face down: the
        // flat modes' lighting is made for that.
        facing = NormalizedOrZero(Cross(params.quadAxisB, params.quadAxisA));
    params.normalBase = PortableMath::Sin(angle) * facing;
}

} // namespace

void CompleteParticleRenderParams(ParticleRenderParams& params, const ParticleRendererSettings& settings,
                                  bool sheetEnabled)
{
    params.particleToCamera = params.worldToCamera * params.particleToWorld;
    InvertMatrix4x4Affine(params.worldToCamera, params.cameraToWorld);
    // Overwrites its own input, so a second call on the same params would transform the velocity
    // twice.
    params.cameraVelocity = params.worldToCamera.MultiplyVector3(params.cameraVelocity);
    // 4 × 2 tiles give 8 frames and steps of 0.25 and 0.5.
    params.sheetFrameCount = static_cast<float>(int(params.sheetTilesX) * int(params.sheetTilesY));
    params.sheetStepU = 1.0f / static_cast<float>(params.sheetTilesX);
    params.sheetStepV = 1.0f / static_cast<float>(params.sheetTilesY);
    SetQuadAxes(params, settings.renderMode);
    params.sheetEnabled = sheetEnabled;
    SetNormalBending(params, settings);
}
