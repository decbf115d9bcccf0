/*
 * Checks the arithmetic that splits mesh particles into sections, using plain vertex and index
 * counts, with no mesh, camera or device. A ParticleMeshChoice and one seed per particle go into
 * ComputeParticleMeshSections, and the ends that come out are running totals of particles,
 * vertices and indices. Where there are several meshes, the expected totals are summed from
 * ChooseParticleMesh, so both functions must pick the same mesh for a seed. Captured log messages
 * show whether particles were dropped.
 */
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/Rendering/ParticleMeshSections.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Compared with the logged message as a whole, so a change of wording there has to be made here
// too.
const char* const kTooMany = "Mesh particle system has too many vertices - some particles will be ignored";

// Takes only the entries in use. The array has a fixed size, and those past the section count are
// not part of the result.
std::vector<int32_t> Ends(const ParticleMeshSections& sections, const int32_t (&values)[kMaxMeshParticleSections])
{
    return std::vector<int32_t>(values, values + sections.count);
}

TEST(ParticleMeshSectionsTest, SectionsEndBeforeTheParticleThatWouldReachTheVertexLimit)
{
    const struct
    {
        uint32_t vertices;
        size_t particles;
        std::vector<int32_t> particleEnds;
        bool warned;
    } cases[] = {
        {1000, 100, {32, 64, 96, 100}, false},
        // One copy is past the limit: the first section is empty, each
        // particle has its own, and only seven are drawn.
        {40000, 20, {0, 1, 2, 3, 4, 5, 6, 7}, true},
        {10, 0, {0}, false},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        ParticleMeshChoice meshes;
        meshes.meshCount = 1;
        meshes.vertexCount[0] = c.vertices;
        meshes.indexCount[0] = 3 * c.vertices;
        // Equal seeds are enough here, since with a single mesh every seed picks mesh 0.
        const std::vector<uint32_t> seeds(c.particles, 5);
        const ParticleMeshSections sections = ComputeParticleMeshSections(meshes, seeds.data(), seeds.size());
        EXPECT_EQ(Ends(sections, sections.particleEnd), c.particleEnds) << c.vertices;
        for (int k = 0; k < sections.count; ++k)
        {
            // With one mesh, both totals follow from the particle end: 100 particles of 1000
            // vertices end at vertex 100000 and index 300000. In the 40000 vertex case the empty
            // first section ends at 0 in both.
            EXPECT_EQ(sections.vertexEnd[k], int32_t(c.vertices) * sections.particleEnd[k]);
            EXPECT_EQ(sections.indexEnd[k], 3 * sections.vertexEnd[k]);
        }
        const std::vector<std::string> messages = log.TakeMessages();
        // A warned case needs this message exactly once, even though 13 of its 20 particles are
        // dropped.
        EXPECT_EQ(messages == std::vector<std::string>{kTooMany}, c.warned) << c.vertices;
    }
}

TEST(ParticleMeshSectionsTest, SeveralMeshesArePickedByEachParticlesSeed)
{
    // Every seed picks the mesh its share of [0, 1] holds, and always the same.
    for (uint32_t seed = 1; seed < 200; ++seed)
    {
        ParticleRandom random;
        // Repeats the draw behind the choice. The subtraction is unsigned and wraps for these
        // small seeds, so the offset must stay the same as the one used by ChooseParticleMesh.
        random.SetSeed(seed - 1135456673u);
        const float r = random.NextFloat();
        const int mesh = ChooseParticleMesh(3, seed);
        // Mesh m of 3 owns the share from m/3 to (m + 1)/3, so a draw of 0.5 picks mesh 1. Both
        // bounds are inclusive, which leaves a draw on a border free to go either way.
        EXPECT_LE(float(mesh) / 3.0f, r) << seed;
        EXPECT_LE(r, float(mesh + 1) * (1.0f / 3.0f)) << seed;
        EXPECT_EQ(ChooseParticleMesh(3, seed), mesh);
        EXPECT_EQ(ChooseParticleMesh(1, seed), 0);
    }

    // Vertex totals follow the mesh each particle picked.
    ParticleMeshChoice meshes;
    meshes.meshCount = 2;
    meshes.vertexCount[0] = 10;
    meshes.vertexCount[1] = 1000;
    // The mesh with few vertices has the many indices, so the index total cannot be had by scaling
    // the vertex total.
    meshes.indexCount[0] = 30;
    meshes.indexCount[1] = 6;
    std::vector<uint32_t> seeds;
    int32_t vertices = 0, indices = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seeds.push_back(seed);
        const int mesh = ChooseParticleMesh(2, seed);
        vertices += int32_t(meshes.vertexCount[mesh]);
        indices += int32_t(meshes.indexCount[mesh]);
    }
    const ParticleMeshSections sections = ComputeParticleMeshSections(meshes, seeds.data(), seeds.size());
    // Even if all 20 particles picked the larger mesh there would be 20000 vertices, which fit in
    // one section, so its ends are the grand totals.
    ASSERT_EQ(sections.count, 1);
    EXPECT_EQ(sections.vertexEnd[0], vertices);
    EXPECT_EQ(sections.indexEnd[0], indices);
}

} // namespace
