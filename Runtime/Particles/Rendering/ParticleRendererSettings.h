#pragma once

// The drawing settings of a particle renderer, as stored. The geometry job
// works from a copy taken when it is scheduled.

#include "Runtime/Math/Vector3.h"

#include <cstdint>

enum ParticleRenderMode : uint16_t
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretchedBillboard = 1,
    kParticleRenderGroundPlaneBillboard = 2,
    kParticleRenderUprightBillboard = 3,
    kParticleRenderMesh = 4,
};
// Larger stored values are not render modes; loading reads them as billboard.
constexpr uint16_t kParticleRenderModeCount = 5;

// The frame a billboard faces along.
enum ParticleRenderAlignment : int32_t
{
    kParticleAlignView = 0,
    kParticleAlignWorld = 1,
    kParticleAlignLocal = 2,
};

struct ParticleRendererSettings
{
    uint16_t renderMode = kParticleRenderBillboard;
    uint16_t sortMode = 0;
    // Fractions of the viewport's width at the particle's depth.
    float minParticleSize = 0.0f;
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    // In particle sizes.
    float lengthScale = 2.0f;
    float sortingFudge = 0.0f;
    // 1 flat normals facing the viewer, 0 normals out of the corners.
    float normalDirection = 1.0f;
    int32_t renderAlignment = kParticleAlignView;
    // Offset of the quad or mesh, in particle sizes.
    Vector3f pivot = Vector3f(0.0f, 0.0f, 0.0f);
};
