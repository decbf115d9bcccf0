#pragma once

// Mesh particles: a copy of one of up to four meshes per particle, placed,
// turned and scaled by the particle, tinted by its colour and, with the
// texture sheet, showing its frame. The main thread picks the meshes and the
// output layout and holds their data; the geometry job writes plain
// vertices and 16-bit indices section by section.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Particles/Rendering/ParticleMeshSections.h"
#include "Runtime/Particles/Rendering/ParticleRenderParams.h"
#include "Runtime/Particles/Rendering/ParticleRendererSettings.h"

#include <cstdint>

class ParticleBuffer;
class ParticleSystemRenderer;
class SharedMeshData;

struct ParticleMeshSetup
{
    struct MeshRecord
    {
        uint8_t uvDimension[4] = {};
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        const uint16_t* indices = nullptr;
        // One reference, dropped by ReleaseParticleMeshSetup.
        SharedMeshData* data = nullptr;
    };

    int meshCount = 0;
    uint32_t vertexStride = 0;
    int uvChannelCount = 0;
    uint32_t largestVertexCount = 0;
    // Normals and tangents (0x82), normals only (2) or neither (0), as the first mesh has them.
    uint32_t normalTangentMask = 0;
    uint32_t channelMask = 0;
    // Each texture channel's output dimension: the largest any mesh has.
    uint8_t uvDimension[4] = {};
    VertexChannelLayout layout{};
    ParticleMeshSections sections;
    MeshRecord meshes[kMaxParticleMeshes];

    uint32_t TotalVertices() const { return sections.count > 0 ? uint32_t(sections.vertexEnd[sections.count - 1]) : 0; }
    uint32_t TotalIndices() const { return sections.count > 0 ? uint32_t(sections.indexEnd[sections.count - 1]) : 0; }
};

// The usable meshes counted from slot 0 (each present with vertices), their
// layout and the sections of `particles`; meshCount 0 when slot 0 has none.
void SetupMeshParticles(const ParticleSystemRenderer& renderer, const ParticleBuffer& particles,
                        ParticleMeshSetup& setup);
void ReleaseParticleMeshSetup(ParticleMeshSetup& setup);

// Writes the particles in buffer order, sections as the setup makes them
// (the order may have changed since: the sort runs in the job): vertices of
// `setup.vertexStride` bytes in particle space and indices relative to each
// section's first vertex, never past the room given. Answers the sections
// written.
ParticleMeshSections WriteMeshParticles(const ParticleMeshSetup& setup, const ParticleRenderParams& params,
                                        const ParticleRendererSettings& settings, const ParticleBuffer& particles,
                                        const ParticleRenderArrays& arrays, uint8_t* vertices,
                                        uint32_t vertexRoom, uint16_t* indices, uint32_t indexRoom);
