#pragma once

// What the geometry of one system needs from its camera and transform. The
// main thread fills the camera and system part when it schedules the job;
// the job derives the rest (camera-space velocity, sheet steps, quad axes,
// normal bending) before it writes vertices.

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct ParticleRenderParams
{
    Matrix4x4f particleToWorld;
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    // Camera space looks down -z.
    Matrix4x4f particleToCamera;
    // The system transform's world rotation, no translation.
    Matrix4x4f systemRotation;
    Vector3f cameraVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    uint16_t sheetTilesX = 1;
    uint16_t sheetTilesY = 1;
    bool sheetEnabled = false;
    // The screen-size clamp: at camera depth z the limits are
    // z × slope + offset.
    float minSizeSlope = 0.0f;
    float maxSizeSlope = 0.0f;
    float minSizeOffset = 0.0f;
    float maxSizeOffset = 0.0f;
    float sheetFrameCount = 1.0f;
    float sheetStepU = 1.0f;
    float sheetStepV = 1.0f;
    // Camera space; the ground-plane and upright quads span them.
    Vector3f quadAxisA = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f quadAxisB = Vector3f(0.0f, 0.0f, 0.0f);
    float normalBend = 0.0f;
    Vector3f normalBase = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f renderScale = Vector3f(1.0f, 1.0f, 1.0f);
    // Every particle has the same rotation, and nothing can change it.
    bool sameRotation = false;
};

// The per-particle values the render-time modules produce for drawing.
struct ParticleRenderArrays
{
    ColorRGBA32* color = nullptr;
    float* size = nullptr;
    // The position in the texture sheet, [0, 1); null without the sheet.
    float* sheetPosition = nullptr;
    size_t count = 0;
};

// The particle channels the quads are built from. The 3D rotation channels
// are null when the system turns its particles about their facing axis only.
struct ParticleGeometrySource
{
    const Vector3f* position = nullptr;
    const Vector3f* velocity = nullptr;
    const Vector3f* animatedVelocity = nullptr;
    const float* rotation = nullptr;
    const float* rotationX = nullptr;
    const float* rotationY = nullptr;
    size_t count = 0;
};

struct ParticleRendererSettings;

// The part of the parameters the job derives from what the main thread
// filled: the camera-space matrices and velocity, the sheet steps, the quad
// axes of the flat modes and the normal bending. `sheetEnabled` says whether
// the job has a sheet-position array.
void CompleteParticleRenderParams(ParticleRenderParams& params, const ParticleRendererSettings& settings,
                                  bool sheetEnabled);
