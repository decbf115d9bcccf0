#pragma once

// Camera-facing quads for the four quad render modes: four ParticleVertex
// records per particle, top-left, top-right, bottom-right, bottom-left, in
// buffer order, straight into the mapped vertex buffer. Runs inside a
// geometry job: it reads only its arguments and writes only `destination`.

#include "Runtime/Particles/Rendering/ParticleRenderParams.h"
#include "Runtime/Particles/Rendering/ParticleRendererSettings.h"
#include "Runtime/Particles/Rendering/ParticleVertex.h"

// Writes source.count × 4 vertices; nothing for a count of 0 or a render mode
// that draws no quads.
void GenerateParticleQuads(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                           const ParticleGeometrySource& source, const ParticleRenderArrays& arrays,
                           ParticleVertex* destination);
