/*
 * Checks the decisions behind the deferred passes as plain values, without a device. Excluded
 * layers are first turned into stencil bits; a light's plan then combines those bits with its type
 * and plane crossings into a shape, masks and references. A small model of the stencil test
 * applies the resulting states to sample pixels, which shows which objects a light reaches. The
 * remaining tests cover the volume mark, the shadow distance, and the order, shape and buffer
 * format used for reflection probes.
 */
#include "Runtime/Camera/RenderLoops/DeferredLayerMap.h"
#include "Runtime/Camera/RenderLoops/DeferredLightPlan.h"
#include "Runtime/Camera/RenderLoops/DeferredReflectionPlan.h"
#include "Runtime/Camera/RenderLoops/DeferredStencil.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/VisibleLights.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// What the stencil test of a pass answers for a pixel holding `pixel`.
bool StencilPasses(const GfxStencilState& state, uint8_t reference, uint8_t pixel)
{
    // Both sides are masked before they are compared: with a read mask of 128, a reference of 128
    // passes a pixel of 144, because bit 16 is ignored. Only the front-face function is modelled.
    const uint8_t a = reference & state.readMask;
    const uint8_t b = pixel & state.readMask;
    switch (state.stencilFuncFront)
    {
    case kFuncAlways:
        return true;
    case kFuncEqual:
        return a == b;
    case kFuncNotEqual:
        return a != b;
    default:
        // A comparison this model does not know fails the test instead of quietly counting as a
        // rejected pixel.
        ADD_FAILURE() << "compare " << int(state.stencilFuncFront);
        return false;
    }
}

// A culling mask with every layer set except those given; AllBut({1}) is 0xFFFFFFFD.
uint32_t AllBut(std::initializer_list<int> layers)
{
    uint32_t mask = 0xFFFFFFFFu;
    for (int layer : layers)
        mask &= ~(1u << layer);
    return mask;
}

// Bits are handed out in ascending layer order over the lights together, not light by light:
// exclusions {2, 9} and {5} give layer 2 bit 8, layer 5 bit 4 and layer 9 bit 2.
TEST(DeferredLayerMapTest, TheFirstFourExcludedLayersGetBitsThreeToZeroAndLaterOnesNone)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> masks;
        // Per layer 0..9: the stencil bit an object on it writes.
        std::vector<uint8_t> bits;
        // Counts each excluded layer, including one that no bit was left for: five in the last
        // case, although only four are mapped.
        int32_t excluded;
    } cases[] = {
        {"no lights", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"every light reaches everything", {0xFFFFFFFFu}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"a light of mask 0 lights nothing and excludes nothing",
         {0u, 0xFFFFFFFFu},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         0},
        {"two lights each excluding layers",
         {AllBut({2, 9}), AllBut({5})},
         {0, 0, 8, 0, 0, 4, 0, 0, 0, 2},
         3},
        {"a fifth excluded layer is unmapped",
         {AllBut({1, 3, 4}), AllBut({6, 8})},
         {0, 8, 0, 4, 2, 0, 1, 0, 0, 0},
         5},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The case without lights passes a count of 0, and the data pointer of an empty vector may
        // be null, so Build must not read through it then.
        const DeferredLayerMap map =
            DeferredLayerMap::Build(test.masks.data(), static_cast<int>(test.masks.size()));
        EXPECT_EQ(map.excludedCount, test.excluded);
        for (int layer = 0; layer < 10; ++layer)
            EXPECT_EQ(map.StencilBitOfLayer(layer), test.bits[layer]) << "layer " << layer;
    }
}

TEST(DeferredLayerMapTest, ALightsExclusionBitsAreTheMappedLayersItLeavesOut)
{
    const uint32_t masks[] = {AllBut({1, 3, 4}), AllBut({6, 8})};
    const DeferredLayerMap map = DeferredLayerMap::Build(masks, 2);
    // Layers 1, 3 and 4 hold bits 8, 4 and 2. The second light leaves out layers 6 and 8, but its
    // stencil test can only express layer 6, with bit 1.
    EXPECT_EQ(map.ExclusionBitsOfLight(masks[0]), 8 | 4 | 2);
    EXPECT_EQ(map.ExclusionBitsOfLight(masks[1]), 1) << "layer 8 is the fifth and has no bit";
    EXPECT_EQ(map.ExclusionBitsOfLight(0xFFFFFFFFu), 0);
}

// Makes a light at (1, 2, 3). The list keeps the creator's reference to the shared data, so the
// data outlives the returned light and must be released by the list's owner.
VisibleLight MakeLight(std::vector<SharedLightData*>& owned, int32_t type, float range, bool nearCrossing,
                       bool farCrossing, float screenHeight = 0.2f)
{
    SharedLightData* data = SharedLightData::Create();
    data->m_Type = type;
    data->m_Range = range;
    owned.push_back(data);
    VisibleLight light;
    light.lightData = data;
    light.type = type;
    light.range = range;
    light.position = Vector3f(1, 2, 3);
    light.nearPlaneCrossing = nearCrossing;
    light.farPlaneCrossing = farCrossing;
    light.screenRect = Rectf{0, 0, 0.5f, screenHeight};
    return light;
}

class DeferredLightPlanTest : public ::testing::Test
{
protected:
    // Drops the references MakeLight left in the list, also when a test stops at a failed
    // assertion.
    ~DeferredLightPlanTest() override
    {
        for (SharedLightData* data : m_Owned)
            data->Release();
    }
    std::vector<SharedLightData*> m_Owned;
};

// Covers the combinations of crossings. A volume wholly in view is marked first and drawn by its
// front faces. One cut by the near plane has lost front faces, so back faces are drawn where they
// lie behind the geometry. One cut by the far plane keeps its front faces but gets no mark, as
// that needs both sides. Cut by both, it becomes a quad.
TEST_F(DeferredLightPlanTest, ShapeStateAndMarkFollowTheLightsTypeAndPlaneCrossings)
{
    struct Case
    {
        const char* what;
        int32_t type;
        bool nearCrossing, farCrossing;
        // The share of the screen's height picks the mesh for a point light: 0.2 still takes the
        // icosahedron, 0.3 the finer icosphere.
        float screenHeight;
        DeferredLightPlan::Shape shape;
        bool asQuad, mark;
        CullMode cull;
        CompareFunction depth;
    } cases[] = {
        {"point inside the view", kLightPoint, false, false, 0.2f, DeferredLightPlan::kIcosahedron, false,
         true, kCullBack, kFuncLEqual},
        {"tall point inside the view", kLightPoint, false, false, 0.3f, DeferredLightPlan::kIcosphere, false,
         true, kCullBack, kFuncLEqual},
        {"point through the near plane", kLightPoint, true, false, 0.2f, DeferredLightPlan::kIcosahedron,
         false, false, kCullFront, kFuncGreater},
        {"spot through the far plane", kLightSpot, false, true, 0.2f, DeferredLightPlan::kPyramid, false,
         false, kCullBack, kFuncLEqual},
        {"point through both planes", kLightPoint, true, true, 1.0f, DeferredLightPlan::kViewportQuad, true,
         false, kCullBack, kFuncLEqual},
        {"directional", kLightDirectional, true, true, 1.0f, DeferredLightPlan::kViewportQuad, true, false,
         kCullBack, kFuncLEqual},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const VisibleLight light =
            MakeLight(m_Owned, test.type, 4.0f, test.nearCrossing, test.farCrossing, test.screenHeight);
        DeferredLightPlan plan;
        ASSERT_TRUE(PlanDeferredLight(light, 0, plan));
        EXPECT_EQ(plan.shape, test.shape);
        EXPECT_EQ(plan.asQuad, test.asQuad);
        EXPECT_EQ(plan.markVolume, test.mark);
        EXPECT_EQ(plan.cull, test.cull);
        EXPECT_EQ(plan.depthFunc, test.depth);
    }
}

// The attenuation in w is one over the squared range, 1/16 for a range of 4. A local light of
// range 0 would divide by zero, so the planner returns false and the caller must skip the light.
TEST_F(DeferredLightPlanTest, ALocalLightOfRangeZeroIsNotDrawnAndOthersCarryAFiniteAttenuation)
{
    for (int32_t type : {kLightPoint, kLightSpot})
    {
        DeferredLightPlan plan;
        EXPECT_FALSE(PlanDeferredLight(MakeLight(m_Owned, type, 0.0f, false, false), 0, plan)) << type;
    }
    DeferredLightPlan plan;
    ASSERT_TRUE(PlanDeferredLight(MakeLight(m_Owned, kLightPoint, 4.0f, false, false), 0, plan));
    EXPECT_FLOAT_EQ(plan.lightPos.w, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(plan.lightPos.x, 1.0f);
    // Uses the same plan again, so the 1/16 of the point light has to be overwritten with 0 rather
    // than left in place.
    ASSERT_TRUE(PlanDeferredLight(MakeLight(m_Owned, kLightDirectional, 0.0f, true, true), 0, plan))
        << "a directional light has no range to fall off over";
    EXPECT_EQ(plan.lightPos.w, 0.0f);
}

// A spot at (1, 2, 3) looking along +x with a 60-degree cone: its light
// shaders read the cookie at the projected point, so the axis lands on the
// cookie's centre, the rim on its edge, and only what lies in front of the
// light has w below 0.
TEST_F(DeferredLightPlanTest, ASpotsLightMatrixProjectsItsConeOntoTheWholeCookie)
{
    // The light itself is a temporary; the reference stays usable because m_Owned holds the data.
    SharedLightData& spot = *MakeLight(m_Owned, kLightSpot, 10.0f, false, false).lightData;
    const float cotangent = 1.7320508f;
    // The cone's radius at a distance of 4, about 2.31. The first three points have x = 5 and so
    // lie 4 in front of the light at x = 1.
    const float rim = 4.0f / cotangent;
    spot.m_CotanHalfSpotAngle = cotangent;
    // Light x is world -z, light y world y, light z world x.
    spot.m_WorldToLight.SetZero();
    spot.m_WorldToLight.Get(0, 2) = -1.0f;
    // The offsets move the light's position to the origin: for (1, 2, 3), light x is -3 + 3, y is
    // 2 - 2 and z is 1 - 1.
    spot.m_WorldToLight.Get(0, 3) = 3.0f;
    spot.m_WorldToLight.Get(1, 1) = 1.0f;
    spot.m_WorldToLight.Get(1, 3) = -2.0f;
    spot.m_WorldToLight.Get(2, 0) = 1.0f;
    spot.m_WorldToLight.Get(2, 3) = -1.0f;
    spot.m_WorldToLight.Get(3, 3) = 1.0f;
    Matrix4x4f matrix;
    ASSERT_TRUE(DeferredLightMatrix(spot, matrix));
    struct Case
    {
        const char* what;
        Vector3f world;
        float u, v;
    } cases[] = {
        {"on the axis", {5, 2, 3}, 0.5f, 0.5f},
        {"on the rim along light x", {5, 2, 3 - rim}, 1.0f, 0.5f},
        {"on the rim along light -y", {5, 2 - rim, 3}, 0.5f, 0.0f},
        {"half-way out, twice as far", {9, 2 + rim, 3 + rim}, 0.25f, 0.75f},
    };
    // For the last point the distance is 8 and the cone's radius there is twice the rim. Being one
    // rim off the axis is half-way out: light x is -rim, so u is 0.5 - 0.25, and light y is +rim,
    // so v is 0.5 + 0.25.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const Vector4f p = matrix.MultiplyVector4(Vector4f(test.world.x, test.world.y, test.world.z, 1.0f));
        // The sign is checked before dividing, because a point behind the light could project onto
        // the cookie as well.
        EXPECT_LT(p.w, 0.0f);
        EXPECT_NEAR(p.x / p.w, test.u, 1e-5f);
        EXPECT_NEAR(p.y / p.w, test.v, 1e-5f);
    }
    // Two units behind the light, where light z is -2.
    const Vector4f behind = matrix.MultiplyVector4(Vector4f(-1, 2, 3, 1));
    EXPECT_GT(behind.w, 0.0f) << "behind the light";
}

// The pixels each light's passes reach, from what the surface pass wrote:
// the stencil bits decide which objects a light lights.
TEST_F(DeferredLightPlanTest, EachLightReachesThePixelsItsClassAndLayersAllow)
{
    // Only layer 1 is left out by any light, so it alone has a bit, the first one, 8.
    const uint32_t masks[] = {AllBut({1}), 0xFFFFFFFFu};
    const DeferredLayerMap map = DeferredLayerMap::Build(masks, 2);
    struct Pixel
    {
        const char* what;
        uint8_t stencil;
    };
    const Pixel baked{"baked, layer 0",
                      DeferredStencil::SurfaceReference(true, false, map.StencilBitOfLayer(0))};
    const Pixel dynamic{"dynamic, layer 0",
                        DeferredStencil::SurfaceReference(false, true, map.StencilBitOfLayer(0))};
    const Pixel excluded{"dynamic, layer 1",
                         DeferredStencil::SurfaceReference(false, false, map.StencilBitOfLayer(1))};
    // No surface wrote here, so the stencil is 0 and no light may touch it.
    const Pixel background{"background", 0};

    struct Case
    {
        const char* what;
        // This flag and the mode below together choose the light's class. A mixed light must skip
        // baked pixels, while the realtime and baked cases reach baked and dynamic ones alike.
        bool actuallyLightmapped;
        int32_t lightmapping;
        uint32_t mask;
        // baked, dynamic, excluded-layer, background
        bool reaches[4];
    } cases[] = {
        {"realtime light of every layer", false, 4, 0xFFFFFFFFu, {true, true, true, false}},
        {"realtime light without layer 1", false, 4, masks[0], {true, true, false, false}},
        {"mixed light", true, 1, 0xFFFFFFFFu, {false, true, true, false}},
        {"baked light, each pass", true, 2, 0xFFFFFFFFu, {true, true, true, false}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Crosses the near plane, so the plan has no volume mark and the light-pass state below is
        // built without one.
        VisibleLight light = MakeLight(m_Owned, kLightPoint, 4.0f, true, false);
        // The entry MakeLight has just added is this light's own data, so the changes reach the
        // planner.
        m_Owned.back()->m_ActuallyLightmapped = test.actuallyLightmapped;
        m_Owned.back()->m_Lightmapping = test.lightmapping;
        DeferredLightPlan plan;
        ASSERT_TRUE(PlanDeferredLight(light, map.ExclusionBitsOfLight(test.mask), plan));
        const GfxStencilState state = DeferredStencil::LightPass(plan.readMask, false);
        const Pixel pixels[] = {baked, dynamic, excluded, background};
        // The passes share one read mask but each has its own reference, and each must reach the
        // same set of pixels.
        for (int pass = 0; pass < plan.passCount; ++pass)
            for (int index = 0; index < 4; ++index)
                EXPECT_EQ(StencilPasses(state, plan.reference[pass], pixels[index].stencil),
                          test.reaches[index])
                    << pixels[index].what << ", pass " << pass;
    }
}

// A marked volume: the mark inverts bit 16 where a back face lies behind the
// geometry and a front face does not, so only pixels inside the volume keep
// the mark the light pass then asks for and clears.
TEST(DeferredStencilTest, AVolumeMarkLimitsTheLightToMarkedPixelsAndIsClearedByIt)
{
    const uint8_t surface = DeferredStencil::SurfaceReference(false, false, 0);
    // Geometry inside the volume has the back face behind it and the front face before it, so the
    // bit is inverted once and stays set. Geometry in front of the whole volume hides both faces,
    // and the second inversion clears it again.
    const GfxStencilState mark = DeferredStencil::MarkVolume(0);
    EXPECT_EQ(mark.writeMask, DeferredStencil::kVolumeMark);
    EXPECT_EQ(mark.stencilZFailOpFront, kStencilOpInvert);
    EXPECT_EQ(mark.stencilPassOpBack, kStencilOpKeep);
    const uint8_t marked = surface | DeferredStencil::kVolumeMark;

    const GfxStencilState light = DeferredStencil::LightPass(128, true);
    // The light pass asks for 128 + 16 = 144: a surface without the mark has bit 128 but not 16
    // and is rejected.
    const uint8_t reference = 128 | DeferredStencil::kVolumeMark;
    EXPECT_TRUE(StencilPasses(light, reference, marked));
    EXPECT_FALSE(StencilPasses(light, reference, surface)) << "outside the volume";
    // With only bit 16 writable, zeroing on pass and on failure removes the mark and leaves the
    // surface's and layers' bits for the next light.
    EXPECT_EQ(light.writeMask, DeferredStencil::kVolumeMark);
    EXPECT_EQ(light.stencilPassOpFront, kStencilOpZero);
    EXPECT_EQ(light.stencilFailOpBack, kStencilOpZero);

    EXPECT_EQ(DeferredStencil::MarkVolume(4).stencilFuncFront, kFuncNotEqual)
        << "excluded pixels are never marked";
    const GfxStencilState write = DeferredStencil::SurfaceState();
    // The surface pass may replace its other bits but cannot set or erase a mark.
    EXPECT_EQ(write.writeMask & DeferredStencil::kVolumeMark, 0);
    EXPECT_EQ(write.stencilPassOpFront, kStencilOpReplace);
}

// The depth of the centre is reduced by the box's reach along the view axis and then held against
// the distance of 100: 100.5 - 1 = 99.5 is still in range, while 100.5 - 0.1 = 100.4 is beyond it,
// however wide the box is.
TEST(DeferredStencilTest, AnObjectIsBeyondTheShadowDistanceOnlyWhenItsNearestPointIs)
{
    Matrix4x4f worldToCamera; // looking down -z from the origin: view depth is -z
    worldToCamera.Get(2, 2) = 1.0f;
    struct Case
    {
        float depth;
        Vector3f half;
        bool beyond;
    } cases[] = {
        {120.0f, Vector3f(1, 1, 1), true},
        {100.5f, Vector3f(1, 1, 1), false},     // its front reaches back into range
        {100.5f, Vector3f(50, 50, 0.1f), true}, // sideways extent does not count
        {90.0f, Vector3f(0, 0, 0), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(DeferredStencil::IsBeyondShadowDistance(test.depth, worldToCamera, test.half, 100.0f),
                  test.beyond)
            << test.depth << " half z " << test.half.z;
}

TEST(DeferredReflectionPlanTest, ProbesDrawLessImportantFirstAndAtEqualImportanceLargerFirst)
{
    std::vector<DeferredProbe> probes(4);
    probes[0].importance = 2;
    probes[0].boxSize = Vector3f(1, 1, 1);
    probes[1].importance = 1;
    // The product of the sides is 8 for this box and, by magnitude, for the next one too, so
    // volume could not tell them apart; the longer box counts as the larger.
    probes[1].boxSize = Vector3f(2, 2, 2);
    probes[2].importance = 1;
    probes[2].boxSize = Vector3f(-8, 1, 1); // a negative size counts by its magnitude
    probes[3].importance = 0;
    probes[3].boxSize = Vector3f(1, 1, 1);
    // Each probe carries its original index in its position, so that the order can be read back
    // after sorting.
    for (size_t index = 0; index < probes.size(); ++index)
        probes[index].position.x = static_cast<float>(index);

    SortProbesForDrawing(probes);

    std::vector<float> order;
    for (const DeferredProbe& probe : probes)
        order.push_back(probe.position.x);
    // Probe 3 has importance 0 and goes first; of the two with importance 1, the long box 2
    // precedes box 1; probe 0 has importance 2 and is drawn last.
    EXPECT_EQ(order, (std::vector<float>{3, 2, 1, 0}));
}

// The camera is at the origin with planes at 0.3 and 100. The box is measured by the length of its
// grown half size: (1, 0, 0) grown by 1 becomes (2, 1, 1), length 2.45, so from a depth of 2.5 it
// reaches 0.05 and cuts the near plane. In the last case 99 + 1 only touches the far plane, yet
// that already costs the mark.
TEST(DeferredReflectionPlanTest, TheGrownBoxDecidesBetweenQuadInsideAndMarkedVolume)
{
    struct Case
    {
        const char* what;
        float centreDepth;
        float extent;
        float blend;
        bool asQuad, fromInside, mark;
    } cases[] = {
        {"between the planes", 50.0f, 1.0f, 0.0f, false, false, true},
        {"grown by the blend distance into the near plane", 2.5f, 1.0f, 1.0f, false, true, false},
        {"around the camera and past the far plane", 0.0f, 200.0f, 0.0f, true, false, false},
        {"only past the far plane", 99.0f, 1.0f, 0.0f, false, false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        DeferredProbe probe;
        probe.center = Vector3f(0, 0, -test.centreDepth);
        probe.extents = Vector3f(test.extent, 0, 0);
        probe.blendDistance = test.blend;
        const DeferredProbeDraw draw =
            PlanProbeDraw(probe, Vector3f(0, 0, 0), Vector3f(0, 0, -1), 0.3f, 100.0f);
        EXPECT_EQ(draw.asQuad, test.asQuad);
        EXPECT_EQ(draw.fromInside, test.fromInside);
        EXPECT_EQ(draw.markVolume, test.mark);
        // The scale is the full side of the grown box: 2 * (1 + 1) = 4 in the second case. The
        // last column holds the centre.
        EXPECT_FLOAT_EQ(draw.world.Get(0, 0), 2.0f * (test.extent + test.blend));
        EXPECT_FLOAT_EQ(draw.world.Get(2, 3), -test.centreDepth);
    }
}

TEST(DeferredReflectionPlanTest, BlendDistanceIsKeptAboveAThousandthAndBoxValuesUseTheUngrownBox)
{
    DeferredProbe probe;
    probe.center = Vector3f(1, 2, 3);
    probe.extents = Vector3f(1, 1, 1);
    probe.position = Vector3f(4, 5, 6);
    probe.boxProjection = true;
    // Zero, a negative value and the limit itself all end up at 0.001; a larger distance, such as
    // the 0.5 below, is passed on unchanged.
    for (float blend : {0.0f, -2.0f, 0.001f})
    {
        probe.blendDistance = blend;
        EXPECT_FLOAT_EQ(PlanProbeDraw(probe, {}, {}, 0.3f, 100.0f).blendPosition.w, 0.001f) << blend;
    }
    probe.blendDistance = 0.5f;
    const DeferredProbeDraw draw = PlanProbeDraw(probe, {}, {}, 0.3f, 100.0f);
    EXPECT_FLOAT_EQ(draw.blendPosition.w, 0.5f);
    // Centre (1, 2, 3) plus and minus a half size of 1. The blend distance of 0.5 enlarges only
    // the drawn volume and must not show up in these corners.
    EXPECT_EQ(draw.boxMax, Vector4f(2, 3, 4, 1));
    EXPECT_EQ(draw.boxMin, Vector4f(0, 1, 2, 1));
    EXPECT_EQ(draw.probePosition, Vector4f(4, 5, 6, 1));
}

// The first argument says whether the camera is HDR, the other two whether half float and the
// packed format are available. The results are format numbers: 2 for half float, 8 for packed and
// 0 for bytes.
TEST(DeferredReflectionPlanTest, AnHDRCameraFallsBackFromHalfFloatToPackedToBytes)
{
    EXPECT_EQ(ReflectionsBufferFormat(true, true, true), 2);
    EXPECT_EQ(ReflectionsBufferFormat(true, false, true), 8);
    EXPECT_EQ(ReflectionsBufferFormat(true, false, false), 0);
    EXPECT_EQ(ReflectionsBufferFormat(false, true, true), 8) << "LDR never takes half float";
}
} // namespace
