/*
 * Checks which renderers take light probes, how reflection probes are weighted into a two-entry
 * blend for a renderer's bounds, and when the ambient probe is used instead. The fixture registers
 * probes with the shared reflection probe manager, rebuilds its data, and computes a blend through
 * `BlendProbesForRenderer`. Blend factors come from the volume a probe box shares with the bounds,
 * so the boxes are chosen to give simple fractions. A change to a registered probe shows up in a
 * blend after another `RebuildProbeData`, and probes must leave the manager before the fixture
 * frees them.
 */
#include "LightingTestFixture.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Lighting/RendererProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Empty overrides make the class instantiable; the tests use just the settings stored through the
// base class setters.
class TestRenderer : public BaseRenderer
{
public:
    TestRenderer() : BaseRenderer(0) {}
    void Render(int32_t, const BindingSlotSet&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    int32_t GetMaterial(int32_t) const override { return 0; }
    void UpdateTransformInfo() override {}
};

class RendererProbesTest : public LightingTest
{
protected:
    // A cube probe at the origin whose box is centred at `center`.
    ReflectionProbe& AddProbe(const Vector3f& center, const Vector3f& size, int32_t importance = 1)
    {
        // Each probe has its own heap allocation, so the returned reference and the registered
        // object stay valid when the vector grows.
        probes.emplace_back(std::make_unique<ReflectionProbe>());
        ReflectionProbe& probe = *probes.back();
        probe.boxOffset = center;
        probe.boxSize = size;
        probe.importance = importance;
        GetReflectionProbes().AddProbe(probe);
        // Runs after the fields are set, because the blend works from the rebuilt data. Tests that
        // edit a probe later must call it again.
        GetReflectionProbes().RebuildProbeData();
        return probe;
    }
    ProbeBlend Blend(const AABB& bounds, int32_t usage)
    {
        ProbeBlend blend;
        ClearProbeBlend(blend);
        BlendProbesForRenderer(GetReflectionProbes(), bounds, 0, usage, blend);
        return blend;
    }
    void TearDown() override
    {
        // The manager is shared and outlives this fixture, so probes are removed while their
        // objects still exist.
        for (auto& probe : probes)
            GetReflectionProbes().RemoveProbe(*probe);
        LightingTest::TearDown();
    }

    std::vector<std::unique_ptr<ReflectionProbe>> probes;
    // The second vector is half the size, so the box spans -1 to 1 on each axis. `boxSize` is the
    // full size: a probe of size 2 has extents of 1.
    const AABB unitBounds{Vector3f(0, 0, 0), Vector3f(1, 1, 1)}; // volume 8
};
} // namespace

TEST(RendererLightProbes, OnlyUnlightmappedRenderersWithAMatchingUsage)
{
    struct Case
    {
        int32_t usage;
        uint16_t lightmap, dynamicLightmap;
        bool cells, probes;
        bool expected;
    };
    // Usage 1 fails without cells even when probes exist, while usage 2 passes without cells but
    // fails without probes. A dynamic index of 0xFFFE counts as no lightmap, just as 0xFFFF does.
    const Case cases[] = {
        {1, 0xFFFF, 0xFFFF, true, true, true},
        {1, 0, 0xFFFF, true, true, false}, // lightmapped
        {1, 0xFFFE, 5, true, true, false}, // dynamically lightmapped
        {2, 0xFFFF, 0xFFFE, false, true, true},
        {2, 0xFFFF, 0xFFFF, true, false, false},
        {1, 0xFFFF, 0xFFFF, false, true, false},
        {0, 0xFFFF, 0xFFFF, true, true, false},
    };
    for (const Case& c : cases)
    {
        TestRenderer renderer;
        renderer.SetLightProbeUsage(c.usage);
        renderer.SetLightmapIndex(c.lightmap);
        renderer.SetLightmapIndexDynamic(c.dynamicLightmap);
        EXPECT_EQ(RendererUsesLightProbes(renderer, c.cells, c.probes), c.expected)
            << c.usage << " " << c.lightmap << " " << c.dynamicLightmap;
    }
}

TEST_F(RendererProbesTest, OneProbeOverAQuarterOfTheBounds)
{
    AddProbe(Vector3f(1, 1, 0), Vector3f(2, 2, 2)); // shares [0,1] x [0,1] x [-1,1]: volume 2 of 8
    EXPECT_FLOAT_EQ(Blend(unitBounds, kReflectionProbesBlendWithDefault).blendFactor, 0.25f);
    // With no second probe and no default to fade to, the single probe takes full weight despite
    // covering a quarter of the bounds.
    EXPECT_FLOAT_EQ(Blend(unitBounds, kReflectionProbesBlend).blendFactor, 1.0f);
    // The second entry is the default's.
    EXPECT_EQ(Blend(unitBounds, kReflectionProbesBlend).entries[1].boxExtents.x, INFINITY);
}

TEST_F(RendererProbesTest, NoProbesGiveTheDefaultBlend)
{
    TestRenderer renderer;
    renderer.SetReflectionProbeUsage(kReflectionProbesBlend);
    ProbeBlend blend;
    ClearProbeBlend(blend);
    GetRendererProbeBlend(renderer, unitBounds, GetReflectionProbes().GetDefaultBlend(), blend);
    EXPECT_EQ(blend.blendFactor, 0.0f);
    EXPECT_EQ(blend.entries[0].boxExtents, Vector3f(INFINITY, INFINITY, INFINITY));
    EXPECT_EQ(blend.entries[1].boxExtents, Vector3f(INFINITY, INFINITY, INFINITY));

    // A probe far away overlaps nothing: still the default.
    AddProbe(Vector3f(50, 0, 0), Vector3f(2, 2, 2));
    // The probe's box spans x from 49 to 51 and the bounds end at 1, so the shared volume is zero.
    EXPECT_EQ(Blend(unitBounds, kReflectionProbesBlend).entries[0].boxExtents.x, INFINITY);
}

TEST_F(RendererProbesTest, TheOrderOfTwoProbes)
{
    // Equal importance, the first box inside the second, covering half the bounds.
    AddProbe(Vector3f(0.5f, 0, 0), Vector3f(1, 2, 2));
    AddProbe(Vector3f(0, 0, 0), Vector3f(10, 10, 10));
    ProbeBlend blend = Blend(unitBounds, kReflectionProbesBlend);
    // The outer box overlaps the whole bounds, so it comes first and the inner
    // one second: 1 - 4 / 8.
    EXPECT_EQ(blend.entries[0].boxCenter, Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(blend.blendFactor, 0.5f);

    // Higher importance wins over overlap.
    probes[0]->importance = 2;
    GetReflectionProbes().RebuildProbeData();
    blend = Blend(unitBounds, kReflectionProbesBlend);
    EXPECT_EQ(blend.entries[0].boxCenter, Vector3f(0.5f, 0, 0));
    // The factor is now the first probe's own share, 4 of 8. It equals the earlier 0.5, so the box
    // centre is what proves the swap.
    EXPECT_FLOAT_EQ(blend.blendFactor, 4.0f / 8.0f);
}

TEST_F(RendererProbesTest, NearlyEqualOverlapsGoByDistance)
{
    // The bounds span -5 to 5. The overlaps differ by just 0.001, which counts as a tie, so the
    // probe at distance 4.9 beats the one at 5 despite its slightly smaller overlap.
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(5, 5, 5));
    AddProbe(Vector3f(5, 0, 0), Vector3f(2, 10, 1.0001f)); // overlap 1 x 10 x 1.0001 = 10.001, farther
    AddProbe(Vector3f(-4.9f, 0, 0), Vector3f(0.2f, 10, 5)); // overlap 0.2 x 10 x 5 = 10.0, nearer
    const ProbeBlend blend = Blend(bounds, kReflectionProbesBlend);
    EXPECT_FLOAT_EQ(blend.entries[0].boxCenter.x, -4.9f);
    EXPECT_FLOAT_EQ(blend.entries[1].boxCenter.x, 5.0f);
}

TEST_F(RendererProbesTest, BoxProjectionGrowsTheBoxOverTheRenderer)
{
    ReflectionProbe& projected = AddProbe(Vector3f(1, 0, 0), Vector3f(2, 2, 2));
    projected.boxProjection = true;
    GetReflectionProbes().RebuildProbeData();
    ProbeBlend blend = Blend(unitBounds, kReflectionProbesBlend);
    // The probe covers x from 0 to 2 and the renderer from -1 to 1. Their union runs from -1 to 2,
    // giving centre 0.5 and extent 1.5; y and z already match.
    EXPECT_EQ(blend.entries[0].boxCenter, Vector3f(0.5f, 0, 0));
    EXPECT_EQ(blend.entries[0].boxExtents, Vector3f(1.5f, 1, 1));

    projected.boxProjection = false;
    GetReflectionProbes().RebuildProbeData();
    blend = Blend(unitBounds, kReflectionProbesBlend);
    EXPECT_EQ(blend.entries[0].boxCenter, Vector3f(1, 0, 0));
    EXPECT_EQ(blend.entries[0].boxExtents, Vector3f(1, 1, 1));
}

TEST_F(RendererProbesTest, WithoutProbeDataTheAmbientProbeLights)
{
    TestRenderer renderer;
    renderer.SetLightProbeUsage(1);
    SphericalHarmonicsL2 ambient;
    // A non-zero coefficient, so a result left at zero would fail the comparison.
    ambient.sh[0] = 0.75f;
    SphericalHarmonicsL2 out;
    GetRendererSH(renderer, Vector3f(0, 0, 0), ambient, false, out);
    EXPECT_EQ(out, ambient);
    // No lightmap settings: the probe path answers false and the ambient stays.
    GetRendererSH(renderer, Vector3f(0, 0, 0), ambient, true, out);
    EXPECT_EQ(out, ambient);
}
