/*
 * Checks how an object's packed lightmap indices and the scene's modes become shader state bits
 * and bound textures, and how decode values and reflection probe blends reach the shaders. The
 * lightmap tests fill a LightmapBindingSource, by hand or from settings, pass it to
 * BindRendererLightmaps and read the context's state word and the tracking device's built-in
 * textures. The probe test pairs a cache with a batcher: the cache writes the device's built-ins
 * and has the batcher draw what is pending before a value changes under it.
 */
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderLoops/LightmapBinding.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RenderLoopDoubles.h"

#include <gmock/gmock.h>

#include <array>
#include <utility>

namespace
{
using ::testing::ElementsAre;

// Far from the ids of the maps below. The defaults count up from it, so a failing comparison shows
// which default was bound.
constexpr TextureID kBlack = 900;

class LightmapBindingTest : public ::testing::Test
{
protected:
    // The source borrows pointers into the two arrays. They are members like the source itself, so
    // they are already built when this body runs and last as long as the source does.
    LightmapBindingTest()
    {
        m_Source.lightmaps = m_Lightmaps.data();
        m_Source.lightmapCount = m_Lightmaps.size();
        m_Source.defaultLightmap = {kBlack, kBlack + 1};
        m_Source.dynamicLightmaps = m_Dynamic.data();
        m_Source.dynamicLightmapCount = m_Dynamic.size();
        m_Source.defaultDynamicLightmap = {kBlack + 2, kBlack + 3, kBlack + 4};
    }

    // Returns a reference into the device, so it shows what is bound at the moment it is read.
    const BuiltinShaderParams::Texture& Texture(const char* name)
    {
        return m_Device.GetBuiltinParamValues().textures[FastPropertyName(name).BuiltinIndex()];
    }
    // Writes id 0 to all five built-ins. A 0 found after a bind then means the bind left that
    // texture alone, and nothing from an earlier case can pass for a fresh binding.
    void ClearTextures()
    {
        for (const char* name : {"orvex_Lightmap", "orvex_LightmapInd", "orvex_DynamicLightmap",
                                 "orvex_DynamicDirectionality", "orvex_DynamicNormal"})
            WriteBuiltinTexture(m_Device, FastPropertyName(name), 0, 0);
    }

    PassTrackingDevice m_Device;
    const std::array<std::pair<TextureID, TextureID>, 2> m_Lightmaps{{{10, 11}, {20, 21}}};
    const std::array<std::array<TextureID, 3>, 1> m_Dynamic{{{30, 31, 32}}};
    LightmapBindingSource m_Source;
};

// The state bits and the bound textures for each kind of object: lightmapped
// or not, statically and in real time, under each mode.
TEST_F(LightmapBindingTest, RecordsAndBindsWhatTheObjectsIndicesAndTheModesSay)
{
    struct Case
    {
        const char* what;
        // In the static half both 0xFFFE and 0xFFFF mean no lightmap; in the dynamic half only
        // 0xFFFF does. 0x0000FFFE is therefore realtime lightmap 0 with no static one, while
        // 0xFFFEFFFF asks for realtime entry 0xFFFE, which lies past the end of the list and gets
        // the default.
        uint32_t indices; // dynamic << 16 | static
        int32_t lightmapsMode;
        // Modes 0, 1 and 2 give the multipliers 1, 2 and 4. The multiplier stays at 1 when the
        // object has no lightmap of either kind or when lightmapsMode is 2.
        int32_t directionalMode;
        uint32_t state;
        // The static pair is bound whole whatever the mode. The realtime textures follow
        // directionalMode: colour alone in mode 0, direction as well in mode 1, the normal too in
        // mode 2. For 0x00030000 in mode 0, static 0 gives 10 and 11, and realtime 3 is past the
        // single entry, so colour is kBlack + 2 and the last two stay 0.
        std::array<TextureID, 5> textures; // colour, directional, dynamic colour, direction, normal
    } cases[] = {
        {"no lightmap at all, directional mode 2", 0xFFFFFFFEu, 0, 2,
         kStaticLightmapNone | kLightmapDirectionality1 | kDynamicLightmapNone, {0, 0, 0, 0, 0}},
        {"static 1, not directional", 0xFFFF0001u, 0, 0,
         kStaticLightmapPresent | kLightmapDirectionality1 | kDynamicLightmapNone, {20, 21, 0, 0, 0}},
        {"static 0, combined directional", 0xFFFF0000u, 0, 1,
         kStaticLightmapPresent | kLightmapDirectionality2 | kDynamicLightmapNone, {10, 11, 0, 0, 0}},
        {"static 5 beyond two lightmaps: the default entry", 0xFFFF0005u, 0, 2,
         kStaticLightmapPresent | kLightmapDirectionality4 | kDynamicLightmapNone, {kBlack, kBlack + 1, 0, 0, 0}},
        {"lightmaps mode 2 keeps the multiplier at 1", 0xFFFF0000u, 2, 2,
         kStaticLightmapPresent | kLightmapDirectionality1 | kDynamicLightmapNone, {10, 11, 0, 0, 0}},
        {"realtime only, separate directional", 0x0000FFFEu, 0, 2,
         kStaticLightmapNone | kLightmapDirectionality4 | kDynamicLightmapPresent, {0, 0, 30, 31, 32}},
        {"realtime only, combined directional: no normal", 0x0000FFFFu, 0, 1,
         kStaticLightmapNone | kLightmapDirectionality2 | kDynamicLightmapPresent, {0, 0, 30, 31, 0}},
        {"realtime 3 beyond one system, not directional", 0x00030000u, 0, 0,
         kStaticLightmapPresent | kLightmapDirectionality1 | kDynamicLightmapPresent, {10, 11, kBlack + 2, 0, 0}},
        {"realtime index 0xFFFE is a lightmap", 0xFFFEFFFFu, 0, 2,
         kStaticLightmapNone | kLightmapDirectionality4 | kDynamicLightmapPresent,
         {0, 0, kBlack + 2, kBlack + 3, kBlack + 4}},
    };
    // Bits outside the lightmap fields, which must come through the bind unchanged.
    const uint32_t untouched = 0x80001FFFu;
    for (const Case& test : cases)
    {
        ClearTextures();
        m_Source.lightmapsMode = test.lightmapsMode;
        m_Source.directionalMode = test.directionalMode;
        GlobalShaderState context;
        // Both lightmap fields start with all their bits set, so the bind has to clear them before
        // it writes; merely adding its own bits would leave old ones behind.
        context.stateWord = untouched | kStaticLightmapMask | kDynamicLightmapMask;
        BindRendererLightmaps(m_Device, m_Source, test.indices, context);
        EXPECT_EQ(context.stateWord, untouched | test.state) << test.what;
        // The extra parentheses keep the preprocessor from taking the commas inside the braces as
        // separators between macro arguments.
        EXPECT_THAT((std::array<TextureID, 5>{Texture("orvex_Lightmap").textureID,
                                              Texture("orvex_LightmapInd").textureID,
                                              Texture("orvex_DynamicLightmap").textureID,
                                              Texture("orvex_DynamicDirectionality").textureID,
                                              Texture("orvex_DynamicNormal").textureID}),
                    ::testing::ElementsAreArray(test.textures))
            << test.what;
    }
    // Reads what the last case left, which did bind a realtime colour texture. The field named
    // unused carries the texture's dimension.
    EXPECT_EQ(Texture("orvex_DynamicLightmap").unused, kTexDim2D) << "bound as 2D textures";
}

TEST_F(LightmapBindingTest, WithoutSettingsTheListsAreEmptyAndTheDefaultsBlack)
{
    const LightmapBindingSource source = MakeLightmapBindingSource(nullptr, kBlack);
    GlobalShaderState context;
    // Static index 2 and realtime index 1 are both past the end of empty lists, so each takes its
    // default rather than counting as no lightmap.
    BindRendererLightmaps(m_Device, source, 0x00010002u, context);
    EXPECT_EQ(context.stateWord, kStaticLightmapPresent | kLightmapDirectionality1 | kDynamicLightmapPresent);
    EXPECT_EQ(Texture("orvex_Lightmap").textureID, kBlack);
    EXPECT_EQ(Texture("orvex_DynamicLightmap").textureID, kBlack);
}

// The stored lightmaps mode and the in-memory directional mode are two
// values: a scene in lightmaps mode 1 whose lightmaps carry direction and
// normal draws with multiplier 4 and binds all three realtime textures.
class LightmapBindingSettingsTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterTextureClasses();
        RegisterLightingClasses();
    }
};

TEST_F(LightmapBindingSettingsTest, TheSourceTakesTheStoredModeAndTheDirectionalModeApart)
{
    LightmapSettings* settings = Make<LightmapSettings>();
    // Nothing here sets the stored mode, so the 1 expected below is what the settings hold after
    // Reset, and SetDirectionalMode(2) must leave it alone.
    settings->Reset();
    const LightmapSettings::TextureIDTriple realtime = {31, 32, 33};
    settings->SetDynamicGITextures(&realtime, 1);
    settings->SetDirectionalMode(2);
    const LightmapBindingSource source = MakeLightmapBindingSource(settings, kBlack);
    EXPECT_EQ(source.lightmapsMode, 1);
    EXPECT_EQ(source.directionalMode, 2);

    PassTrackingDevice device;
    GlobalShaderState context;
    // Static 0xFFFE is none and realtime 0 is the triple set above. Directional mode 2 gives
    // multiplier 4 and binds the third texture, 33, as the normal.
    BindRendererLightmaps(device, source, 0x0000FFFEu, context);
    EXPECT_EQ(context.stateWord, kStaticLightmapNone | kLightmapDirectionality4 | kDynamicLightmapPresent);
    const auto& textures = device.GetBuiltinParamValues().textures;
    EXPECT_EQ(textures[FastPropertyName("orvex_DynamicNormal").BuiltinIndex()].textureID, 33);
}

TEST(LightmapDecodeValuesTest, BothValuesReachTheContextTheDynamicOnesForTheColourSpace)
{
    // Static, so the lambda can read it without capturing anything and sees each value the loop
    // assigns.
    static int s_ColorSpace;
    SetPlayerSettingsColorSpaceSource([](int& colorSpace) {
        colorSpace = s_ColorSpace;
        return true;
    });
    SetSRGBReadWriteSource([] { return true; });
    const struct
    {
        int colorSpace;
        // The second component of the realtime decode values: 1/2.2 in gamma space, 1 in linear
        // space. The first is 5 in both.
        float y;
    } cases[] = {{kGammaColorSpace, 0.45454547f}, {kLinearColorSpace, 1.0f}};
    for (const auto& test : cases)
    {
        s_ColorSpace = test.colorSpace;
        // A new sheet for each colour space, so a property found in it was written by this round's
        // call.
        ShaderPropertySheet sheet(kMemShader);
        GlobalShaderState context;
        context.properties = &sheet;
        SetLightmapDecodeValues(nullptr, context);
        const int dynamic =
            sheet.FindPropertyIndex(FastPropertyName("orvex_DynamicLightmap_HDR"), ShaderPropertySheet::kVector);
        ASSERT_GE(dynamic, 0);
        const ShaderPropertySheet::Vector values = sheet.GetVectorAt(dynamic);
        EXPECT_EQ(values[0], 5.0f);
        EXPECT_FLOAT_EQ(values[1], test.y) << "colour space " << test.colorSpace;
        EXPECT_GE(sheet.FindPropertyIndex(FastPropertyName("orvex_Lightmap_HDR"), ShaderPropertySheet::kVector), 0);
    }
    // The sources belong to no object, so they are put back for whatever runs later in the same
    // process.
    SetPlayerSettingsColorSpaceSource(nullptr);
    SetSRGBReadWriteSource(nullptr);
}

class ReflectionProbeCacheTest : public ::testing::Test
{
protected:
    Vector4f Builtin(const char* name) const
    {
        return Vector4f(m_Device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()]);
    }
    // Clears the blend first so that fields not listed here have known values, then fills two
    // entries that differ in every value checked below. An entry starts with its box's centre and
    // half size; the last number switches box projection, on for the first entry and off for the
    // second.
    ProbeBlend Blend(TextureID first, TextureID second, float factor)
    {
        ProbeBlend blend;
        ClearProbeBlend(blend);
        blend.entries[0] = {Vector3f(1, 2, 3), Vector3f(1, 1, 2), first, {2, 1, 0, 0}, Vector3f(4, 5, 6), 1.0f};
        blend.entries[1] = {Vector3f(0, 0, 0), Vector3f(5, 5, 5), second, {1, 1, 0, 0}, Vector3f(7, 8, 9), 0.0f};
        blend.blendFactor = factor;
        return blend;
    }

    PassTrackingDevice m_Device;
    RenderLoopJournal m_Journal;
    BindingSlotSet m_Pass;
    VisibleNode m_Node;
};

TEST_F(ReflectionProbeCacheTest, ABlendReachesTheProbeBuiltInsAndOnlyAChangeFlushesTheBatch)
{
    JournalRenderer renderer("object", m_Journal, m_Device, true);
    BatchRenderer batcher(0);
    ReflectionProbeCache cache(m_Device, batcher);

    // Set returns true when a cubemap changed and a pass has to be applied before the next draw,
    // not whenever a value changed.
    EXPECT_TRUE(cache.Set(Blend(41, 42, 0.75f))) << "new cubemaps bind only with a pass";
    // Kept as references into the device, so the checks after later calls to Set see the new ids.
    const BuiltinShaderParams::Texture& cube0 =
        m_Device.GetBuiltinParamValues().textures[FastPropertyName("orvex_SpecCube0").BuiltinIndex()];
    const BuiltinShaderParams::Texture& cube1 =
        m_Device.GetBuiltinParamValues().textures[FastPropertyName("orvex_SpecCube1").BuiltinIndex()];
    EXPECT_EQ(cube0.textureID, 41);
    EXPECT_EQ(cube0.unused, kTexDimCube);
    EXPECT_EQ(cube1.textureID, 42);
    // The box is centre minus and plus half size: (1, 2, 3) and (1, 1, 2) give a minimum of (0, 1,
    // 1) and a maximum of (2, 3, 5). The minimum's w holds the blend factor, 0.75.
    const Vector4f min0 = Builtin("orvex_SpecCube0_BoxMin");
    const Vector4f max0 = Builtin("orvex_SpecCube0_BoxMax");
    EXPECT_THAT((std::array<float, 8>{min0.x, min0.y, min0.z, min0.w, max0.x, max0.y, max0.z, max0.w}),
                ElementsAre(0, 1, 1, 0.75f, 2, 3, 5, 1))
        << "the first box carries the blend factor";
    EXPECT_EQ(Builtin("orvex_SpecCube1_BoxMin").w, 1.0f);
    EXPECT_EQ(Builtin("orvex_SpecCube0_ProbePosition").w, 1.0f) << "box projection";
    EXPECT_EQ(Builtin("orvex_SpecCube1_ProbePosition").x, 7.0f);
    EXPECT_EQ(Builtin("orvex_SpecCube0_HDR").x, 2.0f);

    batcher.Add(renderer, m_Node, 0, m_Pass);
    EXPECT_FALSE(cache.Set(Blend(41, 42, 0.75f)));
    EXPECT_TRUE(m_Journal.empty()) << "the same blend keeps the pending draw";
    // Just the second cubemap differs, 43 for 42, and that is enough to flush and to ask for a
    // pass.
    EXPECT_TRUE(cache.Set(Blend(41, 43, 0.75f)));
    EXPECT_THAT(m_Journal, ElementsAre("draw object 0 with ")) << "a new blend flushes the draw made with the old";
    EXPECT_EQ(cube1.textureID, 43);
    // The factor is a plain vector value: it is written to the device, as the next check shows,
    // but no texture has to be bound again.
    EXPECT_FALSE(cache.Set(Blend(41, 43, 0.5f))) << "a new factor alone needs no pass";
    EXPECT_EQ(Builtin("orvex_SpecCube0_BoxMin").w, 0.5f);
}
} // namespace
