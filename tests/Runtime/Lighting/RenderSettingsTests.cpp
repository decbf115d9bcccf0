/*
 * Checks how RenderSettings turns its stored fields into shader vectors, fog keywords and an
 * ambient probe, and how those fields come through range checks and serialization. The rendering
 * tests write members of the active instance directly, then call a setter, an apply or update
 * method, or a global callback, and read the result back from the global shader state. A direct
 * write publishes nothing by itself, so the publishing call has to follow the writes it should
 * pick up. The serialization tests read a hand-made version 1 record and round-trip the current
 * layout, whose type tree they also inspect.
 */
#include "LightingTestFixture.h"

#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/SphericalHarmonicsTransfer.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Vec = std::array<float, 4>;

// Looks the keyword up by name in the state shared by the whole process, so it sees what the last
// publishing call left there.
bool KeywordOn(const char* name)
{
    return GetGlobalShaderState().keywords.IsEnabled(ShaderKeywords::GetIndex(name));
}

class RenderSettingsTest : public LightingTest
{
};
} // namespace

TEST_F(RenderSettingsTest, FogOffParksTheFogFarAwayWithoutKeywords)
{
    RenderSettings* settings = MakeActiveRenderSettings();
    // The mode is written without a setter; SetUseFog then publishes it. Asserting the keyword
    // first gives the later check that it is off something to prove.
    settings->m_FogMode = kFogExponentialSquared;
    settings->SetUseFog(true);
    ASSERT_TRUE(KeywordOn("FOG_EXP2"));

    settings->SetUseFog(false);
    EXPECT_EQ(settings->GetCurrentFogMode(), kFogOff);
    EXPECT_EQ(BuiltinVector("orvex_FogStart"), (Vec{10000, 10000, 10000, 10000}));
    EXPECT_EQ(BuiltinVector("orvex_FogEnd"), (Vec{20000, 20000, 20000, 20000}));
    EXPECT_EQ(BuiltinVector("orvex_FogDensity"), (Vec{0, 0, 0, 0}));
    EXPECT_EQ(BuiltinVector("orvex_FogParams"), (Vec{0, 0, 0, 0}));
    EXPECT_FALSE(KeywordOn("FOG_LINEAR") || KeywordOn("FOG_EXP") || KeywordOn("FOG_EXP2"));
}

TEST_F(RenderSettingsTest, FogModesSetTheirKeywordAndParameters)
{
    struct Case
    {
        int32_t mode;
        float start, end;
        const char* keyword;
        float z, w;
    };
    // For linear fog z is -1 / (end - start) and w is end / (end - start). With 10 and 30 that is
    // -0.05 and 1.5, so distance * z + w falls from 1 at distance 10 to 0 at distance 30. The
    // other modes leave both at zero.
    const Case cases[] = {
        {kFogLinear, 10.0f, 30.0f, "FOG_LINEAR", -1.0f / 20.0f, 30.0f / 20.0f},
        {kFogLinear, 10.0f, 10.00005f, "FOG_LINEAR", 0.0f, 0.0f}, // no division by a tiny span
        {kFogExponential, 10.0f, 30.0f, "FOG_EXP", 0.0f, 0.0f},
        {kFogExponentialSquared, 10.0f, 30.0f, "FOG_EXP2", 0.0f, 0.0f},
        {7, 10.0f, 30.0f, nullptr, 0.0f, 0.0f}, // an unknown mode enables nothing
    };
    RenderSettings* settings = MakeActiveRenderSettings();
    settings->m_Fog = true;
    for (const Case& c : cases)
    {
        settings->m_LinearFogStart = c.start;
        settings->m_LinearFogEnd = c.end;
        settings->SetFogDensity(2.0f); // stored as given: the setters do not clamp
        // Between the first two cases density and mode stay the same and the end distance alone
        // changes, so the expected zeros need a setter that publishes again even when given an
        // unchanged value.
        settings->SetFogMode(c.mode);
        EXPECT_EQ(settings->m_FogDensity, 2.0f);
        const Vec params = BuiltinVector("orvex_FogParams");
        // x and y follow the density alone, whatever the mode: a density of 2 gives 2.4022448 and
        // 2.88539, for the unknown mode too.
        EXPECT_FLOAT_EQ(params[0], 2.0f * 1.2011224f) << c.mode;
        EXPECT_FLOAT_EQ(params[1], 2.0f * 1.442695f) << c.mode;
        EXPECT_FLOAT_EQ(params[2], c.z) << c.mode;
        EXPECT_FLOAT_EQ(params[3], c.w) << c.mode;
        EXPECT_EQ(BuiltinVector("orvex_FogStart")[0], c.start);
        EXPECT_EQ(BuiltinVector("orvex_FogDensity"), (Vec{2, 2, 2, 2}));
        // Testing the three keywords after each mode also shows that the keyword of the previous
        // case was switched off.
        for (const char* keyword : {"FOG_LINEAR", "FOG_EXP", "FOG_EXP2"})
            EXPECT_EQ(KeywordOn(keyword), c.keyword != nullptr && std::string(c.keyword) == keyword)
                << c.mode << " " << keyword;
    }
}

TEST_F(RenderSettingsTest, FogColourIsLinearOnlyInLinearSpace)
{
    RenderSettings* settings = MakeActiveRenderSettings();
    settings->SetFogColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_EQ(BuiltinVector("orvex_FogColor"), (Vec{0.5f, 0.25f, 1.0f, 0.5f}));
    UseLinearColorSpace();
    // The vector published above was computed in gamma space, so it is computed again here. Alpha
    // stays at 0.5 because it is not a colour channel, and blue stays at 1 because the conversion
    // maps 1 to itself.
    settings->ApplyFog();
    EXPECT_EQ(BuiltinVector("orvex_FogColor"),
              (Vec{GammaToLinearSpace(0.5f), GammaToLinearSpace(0.25f), 1.0f, 0.5f}));
}

TEST_F(RenderSettingsTest, AmbientProbeFollowsTheAmbientMode)
{
    RenderSettings* settings = MakeActiveRenderSettings();
    settings->m_AmbientSkyColor = ColorRGBAf(0.8f, 0.6f, 0.4f, 1.0f);
    settings->m_AmbientEquatorColor = ColorRGBAf(0.3f, 0.3f, 0.3f, 1.0f);
    settings->m_AmbientGroundColor = ColorRGBAf(0.1f, 0.2f, 0.0f, 1.0f);
    settings->m_AmbientIntensity = 0.5f;
    // A coefficient the generated probes would not hold, so the custom case can't be mistaken for
    // one of them.
    settings->m_AmbientProbe.sh[4] = 42.0f;

    // Intensity is applied before the conversion: a sky red of 0.8 becomes
    // GammaToLinearSpace(0.4). The curve is not linear, so scaling afterwards would give another
    // value. The 0.5 must match m_AmbientIntensity above.
    const auto linear = [](const ColorRGBAf& c) {
        return Vector3f(GammaToLinearSpace(c.r * 0.5f), GammaToLinearSpace(c.g * 0.5f), GammaToLinearSpace(c.b * 0.5f));
    };
    // The equator colour fills all directions, and light from above and below adds just the
    // difference to sky and ground. A difference may be negative, as for red here, where the
    // ground is darker than the equator.
    const auto build = [](Vector3f sky, Vector3f equator, Vector3f ground) {
        SphericalHarmonicsL2 sh;
        sh.AddAmbientLight(equator);
        sh.AddDirectionalLight(Vector3f(0, 1, 0), sky - equator);
        sh.AddDirectionalLight(Vector3f(0, -1, 0), ground - equator);
        return sh;
    };
    const Vector3f sky = linear(settings->m_AmbientSkyColor);
    // Three equal colours make both differences zero, which leaves the plain ambient term.
    const SphericalHarmonicsL2 flat = build(sky, sky, sky);
    const SphericalHarmonicsL2 trilight =
        build(sky, linear(settings->m_AmbientEquatorColor), linear(settings->m_AmbientGroundColor));

    struct Case
    {
        int32_t mode;
        const SphericalHarmonicsL2* expected;
    };
    // Gamma space throughout: the probe's colours are converted all the same.
    const Case cases[] = {{kAmbientSkybox, &flat}, // no skybox material resolves
                          {kAmbientFlat, &flat},
                          {kAmbientTrilight, &trilight},
                          {2, &trilight},
                          {kAmbientCustom, &settings->m_AmbientProbe}};
    for (const Case& c : cases)
    {
        settings->m_AmbientMode = c.mode;
        // The mode was written directly, so the probe must be rebuilt before it is read.
        settings->UpdateAmbientProbe();
        EXPECT_EQ(settings->GetAmbientProbe(), *c.expected) << c.mode;
    }
}

TEST_F(RenderSettingsTest, SetupAmbientHalvesOnlyTheLightModelAmbient)
{
    RenderSettings* settings = MakeActiveRenderSettings();
    settings->m_AmbientSkyColor = ColorRGBAf(0.4f, 0.2f, 0.8f, 1.0f);
    settings->m_AmbientIntensity = 0.5f;
    settings->SetupAmbient();
    // Sky red 0.4 times intensity 0.5 gives 0.2 for orvex_AmbientSky, and half of that, 0.1, for
    // the light model. Alpha is scaled as well: 1 becomes 0.5 and then 0.25. Halving is exact in
    // binary floating point, so exact comparison works.
    EXPECT_EQ(BuiltinVector("glstate_lightmodel_ambient"), (Vec{0.1f, 0.05f, 0.2f, 0.25f}));
    EXPECT_EQ(BuiltinVector("orvex_AmbientSky"), (Vec{0.2f, 0.1f, 0.4f, 0.5f}));
}

TEST_F(RenderSettingsTest, ConsistencyBringsStoredValuesIntoRange)
{
    RenderSettings* settings = MakeActiveRenderSettings();
    settings->m_ReflectionBounces = 0;
    settings->m_DefaultReflectionResolution = -4;
    settings->m_LinearFogStart = 50.0f;
    settings->m_LinearFogEnd = 20.0f;
    settings->m_FogDensity = 3.0f;
    settings->m_HaloStrength = -1.0f;
    // Bounces are held between 1 and 5, and a fog end that lies before the start moves to 0.01
    // past it: 50 and 20 become 50 and 50.01. Density is cut to 1 here, although SetFogDensity
    // accepts 2.
    settings->CheckConsistency();
    EXPECT_EQ(settings->m_ReflectionBounces, 1);
    EXPECT_EQ(settings->m_DefaultReflectionResolution, 2);
    EXPECT_FLOAT_EQ(settings->m_LinearFogEnd, 50.01f);
    EXPECT_EQ(settings->m_FogDensity, 1.0f);
    EXPECT_EQ(settings->m_HaloStrength, 0.0f);
    settings->m_ReflectionBounces = 9;
    settings->CheckConsistency();
    EXPECT_EQ(settings->m_ReflectionBounces, 5);
}

TEST_F(RenderSettingsTest, AnActiveSceneChangeAppliesTheActiveInstance)
{
    RenderSettings* settings = MakeActiveRenderSettings();
    settings->m_Fog = true;
    settings->m_FogMode = kFogLinear;
    settings->m_LinearFogStart = 7.0f;
    settings->m_ReflectionIntensity = 0.5f;
    // No setter ran after the direct writes, so the fog values below come from this callback. Both
    // arguments are null, which means the handler has to find the active instance by itself.
    GetGlobalCallbacks().renderSettingsChanged.Invoke(nullptr, nullptr);
    EXPECT_EQ(BuiltinVector("orvex_FogStart")[0], 7.0f);
    EXPECT_TRUE(KeywordOn("FOG_LINEAR"));
    // The default reflection went to the probe manager at its intensity.
    EXPECT_EQ(GetReflectionProbes().GetDefaultBlend().entries[0].boxExtents.x, INFINITY);
}

namespace
{
// Writes a record in the version 1 layout. The type string and the member names are part of the
// stored format, since TRANSFER uses the member name as the field name; renaming a member would
// keep the reader from matching it.
struct StoredVersion1
{
    ColorRGBAf m_AmbientLight{0.2f, 0.3f, 0.4f, 1.0f};
    float m_ReflectionIntensity = 0.5f;
    static const char* GetTypeString() { return "RenderSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Tells the reader which layout it has, and so makes it run the conversion from version 1.
        transfer.SetVersion(1);
        TRANSFER(m_AmbientLight);
        TRANSFER(m_ReflectionIntensity);
    }
};
} // namespace

TEST_F(RenderSettingsTest, Version1ReadsItsOneAmbientColourAsFlatAmbient)
{
    RenderSettings* settings = MakeActiveRenderSettings();
    StoredVersion1 stored;
    // The one stored colour fans out to sky, equator and ground, and the mode becomes flat. The
    // reflection intensity is taken as linear and converted to gamma, so 0.5 comes back as about
    // 0.735.
    SafeReadOlderRecord(stored, *settings);
    const ColorRGBAf expected(0.2f, 0.3f, 0.4f, 1.0f);
    EXPECT_EQ(settings->m_AmbientSkyColor, expected);
    EXPECT_EQ(settings->m_AmbientEquatorColor, expected);
    EXPECT_EQ(settings->m_AmbientGroundColor, expected);
    EXPECT_EQ(settings->m_AmbientMode, kAmbientFlat);
    EXPECT_FLOAT_EQ(settings->m_ReflectionIntensity, LinearToGammaSpace(0.5f));
}

TEST_F(RenderSettingsTest, Version6RoundTripsAndMarksItsEditorFields)
{
    RenderSettings* written = MakeActiveRenderSettings();
    written->m_Fog = true;
    written->m_FogMode = kFogExponential;
    written->m_AmbientMode = kAmbientCustom;
    // Index 26 is the last of the 27 coefficients (nine for each of three channels), so a probe
    // cut short in the stream would show up.
    written->m_AmbientProbe.sh[26] = 3.5f;
    written->m_ReflectionBounces = 4;

    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(*written, bytes);
    // A separate object, so the values checked below must come from the bytes and not from the
    // instance that wrote them.
    RenderSettings* read = Make<RenderSettings>();
    ReadObjectFromVector(*read, bytes);
    EXPECT_TRUE(read->m_Fog);
    EXPECT_EQ(read->m_FogMode, kFogExponential);
    EXPECT_EQ(read->m_AmbientProbe, written->m_AmbientProbe);
    EXPECT_EQ(read->m_ReflectionBounces, 4);

    TypeTree tree;
    GenerateTypeTree(*written, tree, 0);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 6);
    std::vector<std::pair<std::string, uint32_t>> flags;
    // Walks the direct children of the root in transfer order, so the indices below are field
    // positions: adding, removing or moving a field shifts them. Nested fields such as the probe's
    // coefficients are not counted.
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.Next())
        flags.emplace_back(child.GetName(), child.GetNode().m_MetaFlag & kMetaSimpleEditor);
    ASSERT_EQ(flags.size(), 25u);
    EXPECT_EQ(flags[0].first, "m_Fog");
    EXPECT_NE(flags[0].second, 0u);
    EXPECT_EQ(flags[6].first, "m_AmbientSkyColor");
    EXPECT_EQ(flags[6].second, 0u);
    EXPECT_EQ(flags[22].first, "m_AmbientProbe");
    EXPECT_EQ(flags[24].first, "m_Sun");
}
