#pragma once

// Before a camera draws its visible particle renderers, their geometry is
// built for that camera: one job per system through the device's
// asynchronous commands, all quad systems into one dynamic-buffer chunk with
// one shared index job, then a wait. A renderer whose chunk is still valid
// and whose cached camera matrix and culling mask match keeps last pass's
// geometry.

#include "Runtime/Particles/Rendering/ParticleGeometryJob.h"

#include <cstddef>

class Camera;
class ParticleSystemRenderer;
class UVModule;

// One visible renderer and what its system hands the geometry: the
// particles (null when there is no system), the render-time modules and the
// system's part of the parameters (particleToWorld, systemRotation,
// renderScale, the sheet tiles).
struct ParticleGeometryRequest
{
    ParticleSystemRenderer* renderer = nullptr;
    ParticleBuffer* particles = nullptr;
    ParticleRenderModules modules;
    ParticleRenderParams params;
};

// The sheet's tiles when its module is enabled (else one tile), kept inside
// the 16 and 15 bits the parameters give them.
void FillSheetTiles(const UVModule& sheet, ParticleRenderParams& params);

// The world width of the camera's pixel rectangle at its near plane.
float ComputeNearPlaneWidth(Camera& camera);

// The camera's part of the parameters: its view matrix, velocity and the
// screen-size clamp of the renderer's settings.
void FillCameraRenderParams(Camera& camera, const ParticleRendererSettings& settings, float nearPlaneWidth,
                            ParticleRenderParams& params);

// Builds what the requests' renderers draw for `camera`, in list order, and
// waits for it. True when a device command was issued (the caller then
// hands the device's CPU fence on).
bool PrepareParticleGeometry(ParticleGeometryRequest* requests, size_t count, Camera& camera);
