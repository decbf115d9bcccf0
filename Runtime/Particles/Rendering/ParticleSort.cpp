#include "Runtime/Particles/Rendering/ParticleSort.h"

#include "Runtime/Allocator/TempAllocation.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace
{
// -2^-23: the key of a particle at or behind the camera plane.
constexpr float kBehindCameraKey = -1.1920929e-7f;
} // namespace

ParticleSortPlane MakeParticleSortPlane(const Matrix4x4f& particleToCamera, const Matrix4x4f& cameraToWorld)
{
    const Vector3f row(particleToCamera.Get(2, 0), particleToCamera.Get(2, 1), particleToCamera.Get(2, 2));
    const Vector3f normal = Normalize(row);
    return {normal, -Dot(normal, cameraToWorld.GetPosition())};
}

float ParticleDistanceSortKey(const ParticleSortPlane& plane, const Vector3f& position)
{
    const float distance = Dot(plane.normal, position) + plane.distance;
    return distance < kBehindCameraKey ? distance : kBehindCameraKey;
}

void OrderParticleSortRecords(ParticleSortRecord* records, size_t count)
{
    // Comparing bit patterns as integers is valid for keys of one sign, which
    // each mode guarantees. A stable sort gives equal keys (particles born
    // together) a fixed order, so a frame does not flicker between them.
    std::stable_sort(records, records + count, [](const ParticleSortRecord& a, const ParticleSortRecord& b) {
        return std::bit_cast<uint32_t>(a.key) > std::bit_cast<uint32_t>(b.key);
    });
}

void ApplyParticleSortOrder(ParticleSortRecord* records, size_t count, ParticleSwapFunction swap, void* buffer)
{
    // The record at k takes the position that particle k goes to; the key
    // field is no longer needed and holds nothing from here on.
    for (size_t s = 0; s < count; ++s)
    {
        const uint32_t from = records[s].index;
        records[from].key = std::bit_cast<float>(static_cast<uint32_t>(s));
    }
    for (size_t i = 0; i < count; ++i)
        records[i].index = std::bit_cast<uint32_t>(records[i].key);
    for (size_t i = 0; i < count; ++i)
    {
        while (records[i].index != i)
        {
            const uint32_t target = records[i].index;
            std::swap(records[i], records[target]);
            swap(buffer, i, target);
        }
    }
}

void SortParticles(ParticleSortMode mode, const ParticleSortPlane& plane, const ParticleSortInput& input,
                   ParticleSwapFunction swap, void* buffer)
{
    if (mode == kParticleSortNone || mode >= kParticleSortModeCount || input.count < 2)
        return;
    TempAllocation scratch(input.count * sizeof(ParticleSortRecord));
    ParticleSortRecord* records = scratch.As<ParticleSortRecord>();
    if (records == nullptr)
        return;
    for (size_t i = 0; i < input.count; ++i)
    {
        float key;
        if (mode == kParticleSortFarthestFirst)
            key = ParticleDistanceSortKey(plane, input.position[i]);
        else if (mode == kParticleSortYoungestDrawnFirst)
            key = 100.0f - input.lifetimePercent[i];
        else
            key = input.lifetimePercent[i];
        records[i] = {static_cast<uint32_t>(i), key};
    }
    OrderParticleSortRecords(records, input.count);
    ApplyParticleSortOrder(records, input.count, swap, buffer);
}
