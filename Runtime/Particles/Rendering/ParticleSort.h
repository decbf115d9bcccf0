#pragma once

// The draw order of a system's particles: the geometry job reorders the
// particle buffer itself before it writes vertices, so the first particle of
// the buffer is drawn first and the simulation goes on in the new order.
// Only 8-byte records move while sorting; each misplaced particle is swapped
// once afterwards, walking the permutation's cycles.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstddef>
#include <cstdint>

enum ParticleSortMode : uint16_t
{
    kParticleSortNone = 0,
    kParticleSortFarthestFirst = 1,
    kParticleSortYoungestDrawnFirst = 2,
    kParticleSortOldestDrawnFirst = 3,
};
// Larger stored values are not sort modes; loading reads them as none.
constexpr uint16_t kParticleSortModeCount = 4;

struct ParticleSortRecord
{
    uint32_t index;
    float key;
};
static_assert(sizeof(ParticleSortRecord) == 8);

// The plane whose signed distance is the farthest-first key: the camera-space
// z axis seen from particle space, through the camera's position.
struct ParticleSortPlane
{
    Vector3f normal;
    float distance;
};
ParticleSortPlane MakeParticleSortPlane(const Matrix4x4f& particleToCamera, const Matrix4x4f& cameraToWorld);

// Negative in front of the camera. Anything at or behind the camera plane
// gets the largest key below zero, which orders it after everything in front.
float ParticleDistanceSortKey(const ParticleSortPlane& plane, const Vector3f& position);

// The per-particle inputs a key is made from: positions for farthest first,
// lifetimePercent (0 to 100) for the age orders.
struct ParticleSortInput
{
    const Vector3f* position;
    const float* lifetimePercent;
    size_t count;
};

// Exchanges particles i and j in the buffer being sorted.
using ParticleSwapFunction = void (*)(void* buffer, size_t i, size_t j);

// Reorders the particles by mode through `swap`; mode none or a value that is
// no sort mode leaves them as they are. Equal keys keep their buffer order.
void SortParticles(ParticleSortMode mode, const ParticleSortPlane& plane, const ParticleSortInput& input,
                   ParticleSwapFunction swap, void* buffer);

// The steps SortParticles is made of, for callers that have their own keys.
// Orders records by key bit pattern read as unsigned, greatest first; ties
// keep the order they came in.
void OrderParticleSortRecords(ParticleSortRecord* records, size_t count);
// Given records in sorted order, moves the particle that was at
// records[s].index to position s. The records are used up.
void ApplyParticleSortOrder(ParticleSortRecord* records, size_t count, ParticleSwapFunction swap, void* buffer);
