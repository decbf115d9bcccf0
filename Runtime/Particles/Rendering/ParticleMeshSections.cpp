/*
 * Assigns meshes to particles and cuts the particle sequence into sections by adding up vertex
 * counts. The choice depends on nothing but the seed and the mesh count, so it can be repeated
 * later with the same result.
 */
#include "Runtime/Particles/Rendering/ParticleMeshSections.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Particles/ParticleRandom.h"

namespace
{
// Keeps the mesh choice apart from every module's stream.
constexpr uint32_t kMeshChoiceOffset = 1135456673u;

void WarnTooManyVertices()
{
    ReportLogMessage("Mesh particle system has too many vertices - some particles will be ignored", 0, "", 0,
                     kLogModeWarning);
}
} // namespace

int ChooseParticleMesh(int meshCount, uint32_t randomSeed)
{
    if (meshCount <= 1)
        return 0;
    ParticleRandom random;
    // Unsigned subtraction, so small seeds wrap around in a defined way.
    random.SetSeed(randomSeed - kMeshChoiceOffset);
    const float r = random.NextFloat();
    const float share = 1.0f / static_cast<float>(meshCount);
    // Both ends are inclusive and the lower mesh wins a tie: with four meshes 0.3 picks mesh 1,
    // and exactly 0.25 picks mesh 0.
    for (int m = 0; m < meshCount; ++m)
        if (static_cast<float>(m) * share <= r && r <= static_cast<float>(m + 1) * share)
            return m;
    // Reached if rounding leaves r above the last share's upper end.
    return 0;
}

ParticleMeshSections ComputeParticleMeshSections(const ParticleMeshChoice& meshes, const uint32_t* randomSeeds,
                                                 size_t particleCount)
{
    ParticleMeshSections sections;
    if (meshes.meshCount <= 0)
        return sections;
    uint64_t vertices = 0;
    uint64_t indices = 0;
    uint64_t sectionStart = 0;
    for (size_t p = 0; p < particleCount; ++p)
    {
        const int mesh = ChooseParticleMesh(meshes.meshCount, randomSeeds[p]);
        const uint64_t v = meshes.vertexCount[mesh];
        // With 1,000-vertex meshes the first section ends at 32 particles, since a 33rd would make
        // 33,000 vertices.
        if (vertices + v >= sectionStart + kMeshParticleSectionVertices)
        {
            const int k = sections.count++;
            sections.particleEnd[k] = static_cast<int32_t>(p);
            sections.vertexEnd[k] = static_cast<int32_t>(vertices);
            sections.indexEnd[k] = static_cast<int32_t>(indices);
            sectionStart = vertices;
            // Particle p and all later ones stay outside the totals.
            if (sections.count == kMaxMeshParticleSections)
            {
                WarnTooManyVertices();
                return sections;
            }
        }
        vertices += v;
        indices += meshes.indexCount[mesh];
    }
    // Closes the remainder; zero particles give one section with zero ends.
    if (sections.count < kMaxMeshParticleSections)
    {
        const int k = sections.count++;
        sections.particleEnd[k] = static_cast<int32_t>(particleCount);
        sections.vertexEnd[k] = static_cast<int32_t>(vertices);
        sections.indexEnd[k] = static_cast<int32_t>(indices);
    }
    else
        WarnTooManyVertices();
    return sections;
}
