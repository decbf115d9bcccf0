#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cmath>
#include <cstdint>
#include <limits>

// One particle of a legacy emitter. The emitter, its animator and its
// collider walk the same dense array; a dead particle is replaced by the last.
struct Particle
{
    Vector3f position; // world space when the emitter uses it, else the emitter's
    Vector3f velocity; // units per second
    float size;
    float rotation;
    float angularVelocity; // added to rotation per second
    float energy;          // seconds left
    float startEnergy;     // seconds at birth
    uint32_t color;        // RGBA32, red in the lowest byte
};

using ParticleArray = dynamic_array<Particle>;

// No emitter holds more particles.
inline constexpr uint32_t kParticleEmitterMaxParticles = 16250;

// What an emitter hands its animator and collider each frame.
struct ParticleEmitterState
{
    Vector3f boundsMin;
    Vector3f boundsMax;
    float maxSize = 0.0f;
    float maxParticleSize = 0.0f; // maxSize, raised by the animator to what growth can reach
    float maxEnergy = 0.0f;
    bool useWorldSpace = false;
    bool emittedOnce = false; // never cleared once set
    bool emitting = false;

    void ClearBounds()
    {
        const float inf = std::numeric_limits<float>::infinity();
        boundsMin = Vector3f(inf, inf, inf);
        boundsMax = Vector3f(-inf, -inf, -inf);
    }
    void Encapsulate(const Vector3f& p)
    {
        boundsMin =
            Vector3f(std::fmin(boundsMin.x, p.x), std::fmin(boundsMin.y, p.y), std::fmin(boundsMin.z, p.z));
        boundsMax =
            Vector3f(std::fmax(boundsMax.x, p.x), std::fmax(boundsMax.y, p.y), std::fmax(boundsMax.z, p.z));
    }
};

// Replaces particle i by the last one; the caller examines slot i again.
inline void KillParticle(ParticleArray& particles, size_t i)
{
    particles[i] = particles.back();
    particles.pop_back();
}

// A float count or capacity as unsigned: negative and NaN count as none,
// where a plain conversion would be undefined.
inline uint32_t FloatToCount(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967040.0f)
        return std::numeric_limits<uint32_t>::max();
    return uint32_t(value);
}
