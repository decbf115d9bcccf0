/*
 * Checks how an object's candidate lights are divided into a main light, pixel lights, vertex
 * lights and harmonics, and how chosen lights reach the shader constants. Select builds a block at
 * the end of a byte buffer, and Selection reads it back by offset. The LightSetup tests pass light
 * lists, such a block or single lights to the setup code, then read vectors by name from a
 * recording device, or inspect keywords and matrices. Candidates pair an index into the light list
 * with an importance and are listed from most to least important.
 */
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/LightImportance.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Serialize/BuiltinPropertyNames.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/Runtime/Lighting/VisibleLightsFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
// Owns the bytes of one block. The block is looked up from buffer and offset on each call, so a
// Selection can be moved or copied without leaving a stale reference. The light pointers inside
// still refer to the TestVisibleLights it was built from, which must outlive it.
struct Selection
{
    std::vector<uint8_t> buffer;
    size_t offset = 0;
    const ForwardLightBlock& block() const { return GetForwardLightBlock(buffer, offset); }
    std::vector<const VisibleLight*> pixel() const
    {
        const VisibleLight* const* lights = block().GetLights();
        return {lights, lights + block().pixelLightCount};
    }
    std::vector<const VisibleLight*> vertex() const
    {
        // Both kinds share one pointer array with the pixel lights first, so the vertex lights
        // start pixelLightCount entries in.
        const VisibleLight* const* lights = block().GetLights() + block().pixelLightCount;
        return {lights, lights + block().vertexLightCount};
    }
};

Selection Select(const TestVisibleLights& lights, const std::vector<LightCandidate>& candidates, int32_t limit,
                 uint8_t flags = 0)
{
    ForwardLightObject object;
    object.bounds = AABB(Vector3f(0, 0, 5), Vector3f(0.5f, 0.5f, 0.5f));
    ForwardLightSettings settings;
    settings.flags = flags;
    settings.pixelLightLimit = limit;
    Selection selection;
    selection.buffer.resize(24); // blocks start wherever the buffer ends
    selection.offset = BuildForwardLightBlock(selection.buffer, candidates.data(),
                                              static_cast<int32_t>(candidates.size()), lights.list, object, settings);
    return selection;
}

bool IsZero(const SphericalHarmonicsL2& sh)
{
    return sh == SphericalHarmonicsL2();
}

TEST(ForwardLightSelection, TheBoundaryPixelLightFadesIntoTheVertexLights)
{
    TestVisibleLights lights;
    // The references are held across later Add calls and compared by address, so the fixture must
    // not move lights it has already handed out.
    const VisibleLight& a = lights.Add(kLightPoint, 0, Vector3f(0, 0, 1));
    const VisibleLight& b = lights.Add(kLightPoint, 0, Vector3f(0, 0, 2));
    const VisibleLight& c = lights.Add(kLightPoint, 0, Vector3f(0, 0, 3));
    const Selection selection = Select(lights, {{0, 5}, {1, 3}, {2, 1}}, 2);
    EXPECT_EQ(selection.offset, 24u);
    EXPECT_EQ(selection.block().mainLight, nullptr);
    EXPECT_EQ(selection.pixel(), (std::vector<const VisibleLight*>{&a, &b}));
    // The fade places b, the last pixel light, between its neighbours a (5) and c (1): 2 / 4.001,
    // about 0.5. The small term keeps the divisor above zero when both neighbours are equally
    // important.
    EXPECT_FLOAT_EQ(selection.block().pixelFade, (3.0f - 1.0f) / (5.0f - 1.0f + 0.001f));
    EXPECT_EQ(selection.vertex(), (std::vector<const VisibleLight*>{&b, &c})) << "the faded light again, first";
    EXPECT_EQ(selection.block().vertexFade, 1.0f) << "the last vertex light has no neighbour below";

    // A forced light on either side stops the fade.
    const Selection forced = Select(lights, {{0, 1005}, {1, 3}, {2, 1}}, 2);
    // 1005 is an importance of 5 plus the forced-pixel bias of 1000. With the fade at 1, b is
    // drawn in full as a pixel light and is not repeated among the vertex lights.
    EXPECT_EQ(forced.block().pixelFade, 1.0f);
    EXPECT_EQ(forced.vertex(), (std::vector<const VisibleLight*>{&c}));

    // Lightmapped objects keep the pixel lights only.
    const Selection lightmapped = Select(lights, {{0, 5}, {1, 3}, {2, 1}}, 2, kForwardLightObjectLightmapped);
    // The fade is the same as without lightmaps, although no vertex light takes up the remainder.
    EXPECT_FLOAT_EQ(lightmapped.block().pixelFade, (3.0f - 1.0f) / (5.0f - 1.0f + 0.001f));
    EXPECT_TRUE(lightmapped.vertex().empty());
    EXPECT_TRUE(IsZero(lightmapped.block().sh));
}

TEST(ForwardLightSelection, ForcedModesAndTheLimitChooseBetweenPixelVertexAndHarmonics)
{
    TestVisibleLights lights;
    const VisibleLight& vertexSun = lights.Add(kLightDirectional, 2);
    const VisibleLight& forcedPixel = lights.Add(kLightPoint, 1, Vector3f(0, 1, 0));
    // Forced modes show up as a bias on an importance of 1: 1 + 1000 for the pixel light and 1 -
    // 1000 for the sun.
    std::vector<LightCandidate> candidates = {{1, 1001}, {0, -999}};
    for (int i = 0; i < 5; ++i)
    {
        lights.Add(kLightPoint, 0, Vector3f(static_cast<float>(i), 0, 0));
        // Inserting before the last entry keeps the order descending with the sun at the end:
        // 1001, then 5, 4, 3, 2, 1 for lights 2 to 6, then -999.
        candidates.insert(candidates.end() - 1, {2 + i, 5.0f - i});
    }
    // A limit of 0 leaves no room for automatic pixel lights, but the forced one must still get
    // its slot.
    const Selection selection = Select(lights, candidates, 0);
    EXPECT_EQ(selection.block().mainLight, nullptr) << "a forced per-vertex light never leads";
    EXPECT_EQ(selection.pixel(), (std::vector<const VisibleLight*>{&forcedPixel}));
    ASSERT_EQ(selection.block().vertexLightCount, 4) << "four automatic lights, the fifth into the harmonics";
    for (const VisibleLight* light : selection.vertex())
        EXPECT_NE(light, &vertexSun);
    EXPECT_FALSE(IsZero(selection.block().sh));

    // The per-vertex sun alone: into the harmonics, never a vertex slot.
    TestVisibleLights sunOnly;
    sunOnly.Add(kLightDirectional, 2);
    const Selection sun = Select(sunOnly, {{0, -999}}, 4);
    EXPECT_EQ(sun.block().vertexLightCount, 0);
    EXPECT_FALSE(IsZero(sun.block().sh));
}

TEST(ForwardLightSelection, TheListsMainLightLeadsWhenItLightsTheLayer)
{
    TestVisibleLights lights;
    VisibleLight& sun = lights.Add(kLightDirectional);
    lights.list.hasMainLight = true;
    const VisibleLight& lamp = lights.Add(kLightPoint);
    // The sun is also candidate 0, yet it must not appear again among the pixel lights once it
    // leads.
    const Selection lit = Select(lights, {{0, 1}, {1, 0.5f}}, 4);
    EXPECT_EQ(lit.block().mainLight, &sun);
    EXPECT_EQ(lit.pixel(), (std::vector<const VisibleLight*>{&lamp}));
    // Mask 2 holds only the bit of layer 1. hasMainLight stays set, so the flag alone must not be
    // enough to make the sun lead.
    sun.cullingMask = 2; // the object is on layer 0
    const Selection unlit = Select(lights, {{1, 0.5f}}, 4);
    EXPECT_EQ(unlit.block().mainLight, nullptr);
}

TEST(ForwardLightSelection, VertexLitModeTakesTheFirstEight)
{
    TestVisibleLights lights;
    std::vector<LightCandidate> candidates;
    for (int i = 0; i < 10; ++i)
    {
        lights.Add(kLightPoint);
        candidates.push_back({i, 10.0f - i});
    }
    // The pixel limit of 4 has no effect in this mode, and the vertex cap is 8 instead of the 4
    // seen above.
    const Selection selection = Select(lights, candidates, 4, kForwardLightVertexLitMode);
    EXPECT_EQ(selection.block().pixelLightCount, 0);
    ASSERT_EQ(selection.block().vertexLightCount, 8);
    EXPECT_EQ(selection.vertex()[7], &lights.list.lights[7]);
}

TEST(LightQuadraticAttenuation, ARangeOfZeroStaysFinite)
{
    EXPECT_FLOAT_EQ(LightQuadraticAttenuationFactor(10.0f), 0.25f);
    // A finite factor matters at distance 0: 0 * FLT_MAX is 0 and gives 1 / (1 + 0) = 1, whereas 0
    // times infinity would be NaN.
    EXPECT_EQ(LightQuadraticAttenuationFactor(0.0f), FLT_MAX);
    EXPECT_EQ(LightQuadraticAttenuation(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(LightQuadraticAttenuation(4.0f, 0.0f), 0.0f);
    // The first argument is a squared distance: 4 * 0.25 = 1, and 1 / (1 + 1) = 0.5.
    EXPECT_FLOAT_EQ(LightQuadraticAttenuation(4.0f, 10.0f), 0.5f);
    EXPECT_EQ(GetRenderModeImportanceBias(1), 1000.0f);
    EXPECT_EQ(GetRenderModeImportanceBias(2), -1000.0f);
}

int VectorIndex(const char* name)
{
    // Built on the first call and kept, since each vector read looks up a name.
    static const BuiltinNameTables tables = BuildBuiltinNameTables();
    int index = -1;
    EXPECT_TRUE(LookupBuiltinName(tables.vectors, name, index)) << name;
    return index;
}

Vector4f ReadVector(const GfxDevice& device, const char* name)
{
    const float* v = device.GetBuiltinParamValues().vectors[VectorIndex(name)];
    return Vector4f(v[0], v[1], v[2], v[3]);
}

TEST(LightSetup, VertexLitLightsUploadAtMostEight)
{
    RecordingGfxDevice device;
    Matrix4x4f view;
    view.SetIdentity();
    // With an identity view, the uploaded positions equal the world positions, so light 0 must
    // arrive as (1, 0, 0, 1).
    device.SetViewMatrix(view.m_Data);
    TestVisibleLights lights;
    std::vector<const VisibleLight*> list;
    for (int i = 0; i < 12; ++i)
    {
        VisibleLight& light = lights.Add(kLightPoint, 0, Vector3f(static_cast<float>(i + 1), 0, 0));
        light.lightData->m_VertexLight.color = Vector4f(1, 1, 1, 1);
        // Fade scales the colour but not its w: 1 * 0.5 gives 0.5 in r, g and b while w stays 1.
        light.fade = 0.5f;
        list.push_back(&light);
    }
    ShaderKeywordSet keywords;
    SetupVertexLitLights(device, 12, list.data(), keywords);
    EXPECT_EQ(ReadVector(device, "orvex_VertexLightParams"), Vector4f(8, 0, 1, 0));
    // A ninth colour would land on the first position.
    EXPECT_EQ(ReadVector(device, "orvex_LightPosition0"), Vector4f(1, 0, 0, 1));
    EXPECT_EQ(ReadVector(device, "orvex_LightColor7"), Vector4f(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(ReadVector(device, "orvex_LightAtten0").x, -1.0f);
    EXPECT_TRUE(keywords.IsEnabled(3)) << "POINT";
}

TEST(LightSetup, BasePassVertexLightsCarryTheFiniteAttenuation)
{
    RecordingGfxDevice device;
    TestVisibleLights lights;
    const VisibleLight& zeroRange = lights.Add(kLightPoint, 0, Vector3f(1, 2, 3));
    zeroRange.lightData->m_VertexLight.quadraticAttenuation = LightQuadraticAttenuationFactor(0.0f);
    zeroRange.lightData->m_VertexLight.color = Vector4f(1, 1, 1, 1);
    // The limit of 0 sends this automatic light to the vertex lights, the path under test.
    const Selection selection = Select(lights, {{0, 1}}, 0);
    ASSERT_EQ(selection.block().vertexLightCount, 1);
    ShaderKeywordSet keywords;
    ShaderPropertySheet properties(kMemTempAlloc);
    LightPassContext context{keywords, properties};
    SetupForwardBaseLights(device, selection.block(), context);
    // Each vector holds one value for four lights, so the single light fills x. Unused lanes hold
    // attenuation 1 here and position 0 below.
    EXPECT_EQ(ReadVector(device, "orvex_4LightAtten0"), Vector4f(FLT_MAX, 1, 1, 1));
    EXPECT_EQ(ReadVector(device, "orvex_4LightPosX0"), Vector4f(1, 0, 0, 0));
    EXPECT_EQ(ReadVector(device, "orvex_LightColor0"), Vector4f(1, 1, 1, 1));
    EXPECT_TRUE(keywords.IsEnabled(24)) << "VERTEXLIGHT_ON";
    EXPECT_EQ(ReadVector(device, "_LightColor0"), Vector4f(0, 0, 0, 0)) << "no main light";
}

TEST(LightSetup, LightMatricesMapTheLightsVolume)
{
    TestVisibleLights lights;
    SharedLightData& point = *lights.Add(kLightPoint, 0, Vector3f(0, 0, 4)).lightData;
    Matrix4x4f matrix;
    ASSERT_TRUE(CalculateLightMatrix(point, matrix));
    // Relative to the light, the point is (0, 10, 0); dividing by the range of 10 puts it on the
    // edge of the unit volume.
    EXPECT_EQ(matrix.MultiplyPoint3(Vector3f(0, 10, 4)), Vector3f(0, 1, 0));
    SharedLightData& sun = *lights.Add(kLightDirectional).lightData;
    EXPECT_FALSE(CalculateLightMatrix(sun, matrix)) << "no cookie: left as it is";
    SharedLightData& spot = *lights.Add(kLightSpot).lightData;
    spot.m_CotanHalfSpotAngle = 2.0f;
    ASSERT_TRUE(CalculateLightMatrix(spot, matrix));
    const Vector4f far = matrix.MultiplyVector4(Vector4f(0, 0, 10, 1));
    // The range scales z = 10 to 1, so w is 2 * 1 / 2 = 1.
    EXPECT_FLOAT_EQ(far.w, 1.0f) << "w' = 2z / cot at the range";
    ShaderKeywordSet keywords;
    // Keyword 3, POINT, is switched on first to show that setting up a spot light also clears the
    // keyword of another light type.
    keywords.Enable(3);
    SetLightKeywords(spot, keywords);
    EXPECT_TRUE(keywords.IsEnabled(0));
    EXPECT_FALSE(keywords.IsEnabled(3));
}
} // namespace
