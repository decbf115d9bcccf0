// Particle geometry built and drawn through the recording device.
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/Rendering/ParticleSort.h"
#include "Runtime/Particles/Rendering/ParticleDraw.h"
#include "Runtime/Particles/Rendering/ParticleVertex.h"
#include "tests/Runtime/Particles/ParticleRendererFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

// Leaves the rest of the slot set zeroed and asks for the full set of particle vertex channels, so
// that a recorded vertex can be read back as a ParticleVertex.
BindingSlotSet Channels()
{
    BindingSlotSet channels{};
    channels.channelMask = kParticleVertexChannelMask;
    return channels;
}

// Copies one vertex out of the recorded bytes. The index counts from the start of the whole draw,
// not of a range, and memcpy is used because a byte array promises no alignment for a struct. It
// relies on the stride matching the struct, which the single billboard test pins at 52 bytes.
ParticleVertex VertexOf(const RecordedDraw& draw, int vertex)
{
    ParticleVertex v;
    std::memcpy(&v, draw.vertices.data() + vertex * draw.stride, sizeof(v));
    return v;
}

// The part of a draw range that differs between tests. The first index byte is left out because
// ExpectRanges demands 0 for it.
struct RangeShape
{
    int32_t baseVertex;
    int32_t vertexCount;
    int32_t indexCount;
};

// Compares the ranges in order. The size check is an ASSERT, which leaves this helper before the
// loop could index past the shorter list, but the calling test still carries on.
void ExpectRanges(const RecordedDraw& draw, const std::vector<RangeShape>& expected)
{
    ASSERT_EQ(draw.ranges.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Quad ranges all start at the first index: they share one index pattern, and only the
        // base vertex moves from range to range.
        EXPECT_EQ(draw.ranges[i].firstIndexByte, 0) << i;
        EXPECT_EQ(draw.ranges[i].baseVertex, expected[i].baseVertex) << i;
        EXPECT_EQ(draw.ranges[i].vertexCount, expected[i].vertexCount) << i;
        EXPECT_EQ(draw.ranges[i].indexCount, expected[i].indexCount) << i;
    }
}

TEST_F(ParticleRendererTest, OneBillboardBeforeTheCameraDrawsTheUnitQuadWithTheWholeTexture)
{
    Camera& camera = MakeCamera();
    ParticleSystemRenderer& renderer = MakeRenderer("system");
    ParticleGeometryRequest request = Request(renderer, &MakeParticles(1));
    ASSERT_TRUE(PrepareParticleGeometry(&request, 1, camera));
    ParticleSystemRenderer* list[] = {&renderer};
    DrawParticleRenderers(list, 1, Channels());

    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    EXPECT_EQ(draw.stride, 52);
    ExpectRanges(draw, {{0, 4, 6}});
    // The quad is cut along the diagonal from corner 0 to corner 2, so four vertices serve two
    // triangles.
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // Corners run from the upper left through upper right and lower right to lower left. The
    // texture coordinates follow the same order, with v = 1 on the upper edge.
    const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        const ParticleVertex v = VertexOf(draw, k);
        EXPECT_NEAR(v.position.x, corners[k][0], 1e-5f) << k;
        EXPECT_NEAR(v.position.y, corners[k][1], 1e-5f) << k;
        EXPECT_NEAR(v.position.z, 0.0f, 1e-5f) << k;
        EXPECT_EQ(v.uv.x, uvs[k][0]) << k;
        EXPECT_EQ(v.uv.y, uvs[k][1]) << k;
    }
}

TEST_F(ParticleRendererTest, FortyThousandQuadsDrawInRunsTheSixteenBitIndicesAddress)
{
    Camera& camera = MakeCamera();
    ParticleSystemRenderer& renderer = MakeRenderer("system");
    ParticleGeometryRequest request = Request(renderer, &MakeParticles(40000));
    ASSERT_TRUE(PrepareParticleGeometry(&request, 1, camera));
    ParticleSystemRenderer* list[] = {&renderer};
    DrawParticleRenderers(list, 1, Channels());

    ASSERT_EQ(device.draws.size(), 1u);
    // A 16-bit index reaches 65535, so a run holds 65536 / 4 = 16384 quads. 40000 quads make two
    // full runs and a rest of 40000 - 32768 = 7232.
    ExpectRanges(device.draws[0], {{0, 4 * 16384, 6 * 16384}, {4 * 16384, 4 * 16384, 6 * 16384},
                                   {8 * 16384, 4 * 7232, 6 * 7232}});
    // Indices are stored for one full run only. The shorter third run uses the front of the same
    // list.
    EXPECT_EQ(device.draws[0].indices.size(), 6u * 16384u);
}

TEST_F(ParticleRendererTest, QuadSystemsShareOneChunkAndOneIndexJob)
{
    Camera& camera = MakeCamera();
    ParticleSystemRenderer& big = MakeRenderer("big");
    ParticleSystemRenderer& small = MakeRenderer("small");
    ParticleGeometryRequest requests[] = {Request(big, &MakeParticles(20000)), Request(small, &MakeParticles(500))};
    ASSERT_TRUE(PrepareParticleGeometry(requests, 2, camera));

    // Two systems and the shared index job in one call.
    EXPECT_EQ(CountCalls("ExecuteAsyncMany(3"), 1);
    EXPECT_EQ(CountCalls("ExecuteAsyncMany"), 1);
    // The small system's vertices follow directly on the big one's: a quad takes 4 vertices of 52
    // bytes, which is 208 bytes.
    EXPECT_EQ(small.GetDrawState().vertexByteOffset, 20000u * 208u);
    EXPECT_EQ(big.GetDrawState().chunk.id, small.GetDrawState().chunk.id);

    ParticleSystemRenderer* list[] = {&big, &small};
    DrawParticleRenderers(list, 2, Channels());
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    EXPECT_EQ(draw.VertexCount(), 20500 * 4);
    // The shared index list is sized by the longest run, 6 * 16384 = 98304, and not by the 20500
    // quads drawn.
    EXPECT_EQ(draw.indices.size(), 98304u);
    EXPECT_EQ(draw.indices[98303], 4 * 16383 + 3);
    // The big system splits into 16384 + 3616 quads. The small one keeps a range of its own from
    // vertex 80000, although the big one's second run has room left for its 500 quads.
    ExpectRanges(draw, {{0, 4 * 16384, 6 * 16384}, {4 * 16384, 4 * 3616, 6 * 3616}, {4 * 20000, 4 * 500, 6 * 500}});
}

TEST_F(ParticleRendererTest, ASecondCameraPassWithTheSameViewAndMaskRebuildsNothing)
{
    Camera& camera = MakeCamera();
    ParticleSystemRenderer& renderer = MakeRenderer("system");
    ParticleGeometryRequest request = Request(renderer, &MakeParticles(10));
    ASSERT_TRUE(PrepareParticleGeometry(&request, 1, camera));
    const DynamicVBOChunkHandle first = renderer.GetDrawState().chunk;

    // False here means that nothing new was built, not that the renderer has nothing to draw: its
    // draw state still points at the first pass's chunk.
    EXPECT_FALSE(PrepareParticleGeometry(&request, 1, camera));
    EXPECT_EQ(CountCalls("ExecuteAsyncMany"), 1);
    EXPECT_EQ(renderer.GetDrawState().chunk.id, first.id);

    // Another culling mask builds again.
    camera.SetCullingMask(1);
    EXPECT_TRUE(PrepareParticleGeometry(&request, 1, camera));
    EXPECT_EQ(CountCalls("ExecuteAsyncMany"), 2);
}

TEST_F(ParticleRendererTest, RenderersWithGeometryFromDifferentPassesDrawEachFromItsOwnChunk)
{
    Camera& camera = MakeCamera();
    ParticleSystemRenderer& kept = MakeRenderer("kept");
    ParticleSystemRenderer& fresh = MakeRenderer("fresh");
    ParticleGeometryRequest first = Request(kept, &MakeParticles(3));
    ASSERT_TRUE(PrepareParticleGeometry(&first, 1, camera));
    // The first renderer keeps its geometry; the second is built into a new chunk.
    ParticleGeometryRequest both[] = {first, Request(fresh, &MakeParticles(5))};
    // The request for the kept renderer is repeated unchanged, with the same particles and camera,
    // so this call returns true on account of the fresh one alone.
    ASSERT_TRUE(PrepareParticleGeometry(both, 2, camera));
    ASSERT_NE(kept.GetDrawState().chunk.id, fresh.GetDrawState().chunk.id);

    ParticleSystemRenderer* list[] = {&kept, &fresh};
    DrawParticleRenderers(list, 2, Channels());
    // One draw reads from one chunk, so two chunks force two draws. That also makes both base
    // vertices 0, where systems in a shared chunk would follow one another.
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].VertexCount(), 3 * 4);
    ExpectRanges(device.draws[0], {{0, 12, 18}});
    EXPECT_EQ(device.draws[1].VertexCount(), 5 * 4);
    ExpectRanges(device.draws[1], {{0, 20, 30}});
}

// The first run has no workers and the second has four. The five systems and their particles are
// set up identically, so a difference in the vertex bytes can only come from how the jobs were
// spread.
TEST_F(ParticleRendererTest, GeometryIsTheSameWithAndWithoutWorkers)
{
    Camera& camera = MakeCamera();
    std::vector<uint8_t> drawn[2];
    for (int run = 0; run < 2; ++run)
    {
        JobSystem::Create("particle geometry", "geometry worker", run == 0 ? 0 : 4);
        std::vector<ParticleSystemRenderer*> renderers;
        std::vector<ParticleGeometryRequest> requests;
        for (int i = 0; i < 5; ++i)
        {
            ParticleSystemRenderer& renderer = MakeRenderer("system");
            renderer.GetSettings().sortMode = kParticleSortFarthestFirst;
            ParticleBuffer& particles = MakeParticles(300 + 100 * size_t(i));
            for (size_t p = 0; p < particles.Count(); ++p)
            {
                // Positions repeat every 17 * 5 = 85 particles, so particles 0 and 85 lie at the
                // same spot and tie in the sort whatever the camera. Their rotations differ, so a
                // tie resolved in another order would show in the vertex bytes.
                particles.position[p] = Vector3f(float(p % 17) * 0.1f, float(i), float(p % 5) - 2.0f);
                particles.rotation[p] = float(p) * 0.01f;
            }
            renderers.push_back(&renderer);
            requests.push_back(Request(renderer, &particles));
        }
        // The recorder keeps draws until they are cleared. Without this the second run would find
        // two draws and compare the wrong one.
        device.draws.clear();
        ASSERT_TRUE(PrepareParticleGeometry(requests.data(), requests.size(), camera));
        DrawParticleRenderers(renderers.data(), renderers.size(), Channels());
        // Five systems built in one pass share a chunk and so come out as a single draw, which
        // lets one byte array stand for the whole run.
        ASSERT_EQ(device.draws.size(), 1u);
        drawn[run] = device.draws[0].vertices;
        DestroyJobSystem();
    }
    // Two empty arrays would compare equal, so the comparison means something only if vertices
    // were recorded.
    ASSERT_FALSE(drawn[0].empty());
    EXPECT_TRUE(drawn[0] == drawn[1]);
}

TEST_F(ParticleRendererTest, NothingToDrawIssuesNoDeviceCommand)
{
    Camera& camera = MakeCamera();
    ParticleSystemRenderer& empty = MakeRenderer("empty");
    ParticleSystemRenderer& noSystem = MakeRenderer("no system");
    ParticleSystemRenderer& meshes = MakeRenderer("meshes");
    meshes.GetSettings().renderMode = kParticleRenderMesh;
    // Three ways to have no geometry: a buffer without particles, no buffer, and mesh mode with no
    // mesh assigned in this test.
    ParticleGeometryRequest requests[] = {Request(empty, &MakeParticles(0)), Request(noSystem, nullptr),
                                          Request(meshes, &MakeParticles(4))};
    EXPECT_FALSE(PrepareParticleGeometry(requests, 3, camera));
    EXPECT_EQ(CountCalls("ExecuteAsyncMany"), 0);
    ParticleSystemRenderer* list[] = {&empty, &noSystem, &meshes};
    // Drawing is still called with all three renderers, because the draw path itself has to skip
    // those without geometry.
    DrawParticleRenderers(list, 3, Channels());
    EXPECT_TRUE(device.draws.empty());
}

} // namespace

namespace
{

TEST(ParticleSheetTilesTest, TileCountsAreKeptInsideTheirBitsAndAtLeastOne)
{
    // Counts are clamped, not wrapped: 65536 across becomes 65535 and 32768 down becomes 32767.
    // Zero and negative counts become 1, and a disabled module gives one tile by one even with 8
    // by 8 set.
    const struct
    {
        bool enabled;
        int32_t tilesX, tilesY;
        uint16_t keptX, keptY;
    } cases[] = {
        {true, 4, 2, 4, 2},
        // Wrapped to 16 or 15 bits these would be 0: a division by zero.
        {true, 65536, 32768, 65535, 32767},
        {true, 1 << 30, 1 << 30, 65535, 32767},
        {true, 0, -5, 1, 1},
        {false, 8, 8, 1, 1},
    };
    for (const auto& c : cases)
    {
        UVModule sheet;
        sheet.SetEnabled(c.enabled);
        sheet.tilesX = c.tilesX;
        sheet.tilesY = c.tilesY;
        ParticleRenderParams params;
        // 9 is a count that no case expects, so a field that FillSheetTiles left unwritten would
        // fail, also when the module is disabled.
        params.sheetTilesX = params.sheetTilesY = 9;
        FillSheetTiles(sheet, params);
        EXPECT_EQ(params.sheetTilesX, c.keptX) << c.tilesX;
        EXPECT_EQ(params.sheetTilesY, c.keptY) << c.tilesY;
    }
}

} // namespace
