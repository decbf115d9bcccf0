#pragma once

// The vertex every quad corner of a particle is written as. Particle shaders
// read this layout through channel mask 0x8F: position, normal, colour,
// texture coordinate 0 and the tangent channel, which carries the next sheet
// frame's coordinate and the blend towards it.

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

#include <cstddef>
#include <cstdint>

struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    // u, v of the next sheet frame, the blend fraction, 0.
    Vector4f nextFrame;
};
static_assert(sizeof(ParticleVertex) == 52);
static_assert(offsetof(ParticleVertex, color) == 24 && offsetof(ParticleVertex, uv) == 28 &&
              offsetof(ParticleVertex, nextFrame) == 36);

// Position, normal, colour, texture coordinate 0, tangent.
constexpr uint32_t kParticleVertexChannelMask = 0x8F;
constexpr uint32_t kParticleQuadVertexBytes = 4 * sizeof(ParticleVertex);
// 16-bit indices address 65,536 vertices: 16,384 quads per draw range.
constexpr uint32_t kMaxParticleQuadsPerRun = 16384;
