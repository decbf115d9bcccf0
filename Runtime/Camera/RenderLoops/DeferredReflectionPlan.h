#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>
#include <vector>

// One reflection probe as the reflections buffer draws it.
struct DeferredProbe
{
    int32_t importance = 1;
    Vector3f boxSize;
    Vector3f center;
    Vector3f extents;
    float blendDistance = 0.0f;
    bool boxProjection = false;
    Vector3f position;
    int32_t textureID = 0;
    Vector4f hdrDecode;
};

// How one probe's box covers the view.
struct DeferredProbeDraw
{
    // The unit cube scaled to the box grown by the blend distance.
    Matrix4x4f world;
    // The box reaches past both planes: a quad over the whole view.
    bool asQuad = false;
    // The box lies between the planes: its back faces behind the geometry
    // are marked first so only pixels inside it are written.
    bool markVolume = false;
    // The box contains the near plane: drawn from inside, back faces tested
    // greater.
    bool fromInside = false;
    Vector4f boxMax;
    Vector4f boxMin;
    Vector4f probePosition;
    Vector4f blendPosition;
};

// Lower importance first, so more important probes draw over them; at equal
// importance larger boxes first, so smaller ones draw over them.
void SortProbesForDrawing(std::vector<DeferredProbe>& probes);

// `viewAxis` is the camera's forward axis, unit length or zero.
DeferredProbeDraw PlanProbeDraw(const DeferredProbe& probe, const Vector3f& cameraPosition,
                                const Vector3f& viewAxis, float nearPlane, float farPlane);

// Render-texture formats of the reflections buffer: half float for an HDR
// camera when the device renders it, else 10-10-10-2, else 8-bit.
int32_t ReflectionsBufferFormat(bool hdr, bool halfFloatRenders, bool packedRenders);
