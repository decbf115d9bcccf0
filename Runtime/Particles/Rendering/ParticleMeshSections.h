#pragma once

// How mesh particles split into draw sections: each section stays below
// 32,768 vertices so its 16-bit indices address it, and at most eight
// sections are drawn; particles past the eighth are neither written nor
// drawn.

#include <cstddef>
#include <cstdint>

constexpr int kMaxMeshParticleSections = 8;
constexpr uint32_t kMeshParticleSectionVertices = 32768;
constexpr int kMaxParticleMeshes = 4;

// The cumulative particle, vertex and index counts at the end of each section.
struct ParticleMeshSections
{
    int count = 0;
    int32_t particleEnd[kMaxMeshParticleSections] = {};
    int32_t vertexEnd[kMaxMeshParticleSections] = {};
    int32_t indexEnd[kMaxMeshParticleSections] = {};
};

// The meshes particles pick from: vertex and index counts of the first
// `meshCount` usable meshes.
struct ParticleMeshChoice
{
    int meshCount = 0;
    uint32_t vertexCount[kMaxParticleMeshes] = {};
    uint32_t indexCount[kMaxParticleMeshes] = {};
};

// The mesh a particle shows: always the first with one mesh; with several,
// the first whose share of [0, 1] holds the particle's own random value.
int ChooseParticleMesh(int meshCount, uint32_t randomSeed);

// Walks the particles in buffer order, ending a section before the particle
// whose mesh would take it to 32,768 vertices. Warns once when the sections
// run out.
ParticleMeshSections ComputeParticleMeshSections(const ParticleMeshChoice& meshes, const uint32_t* randomSeeds,
                                                 size_t particleCount);
