/*
 * Checks the rules a light keeps between its setters, its stored form and the shared record that
 * frames read. The tests change a light through setters, a reference remap or a load, either from
 * a whole written record or from a small record of an older version, and then look at
 * GetSharedLightData. Linear colour is switched on through process-wide sources, which the
 * fixture's TearDown removes again. The cookie tests build on the same fixture and add texture
 * classes.
 */
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Texture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
class LightTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterLightingClasses(); }
    void TearDown() override
    {
        // Both sources are global. Left in place, they would change the vertex colours and the
        // converted old intensities that the next test expects.
        SetPlayerSettingsColorSpaceSource(nullptr);
        SetSRGBReadWriteSource(nullptr);
        ObjectTablesFixture::TearDown();
    }

    Light* MakeLight()
    {
        Light* light = Make<Light>();
        light->Reset();
        return light;
    }

    // Installs one source that names linear as the player's colour space and one that reports sRGB
    // reads and writes. The lambdas capture nothing, so nothing they use ends with this call.
    static void UseLinearColorSpace()
    {
        SetPlayerSettingsColorSpaceSource(
            [](int& colorSpace)
            {
                colorSpace = kLinearColorSpace;
                return true;
            });
        SetSRGBReadWriteSource([] { return true; });
    }
};

// Lets a transfer start at an existing light: it forwards to the light's own Transfer and reports
// the type name "Light", the same name the stored older record gives. The light is borrowed, not
// owned.
struct LightRoot
{
    Light* light;
    static const char* GetTypeString() { return "Light"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        light->Transfer(transfer);
    }
};

// The intensity and spot angle of a light stored in an older version.
struct StoredOldLight
{
    // A field rather than a constant, so that this one type can write records of versions 2, 5 and
    // 6.
    int version = 5;
    float m_Intensity = 1.0f;
    float m_SpotAngle = 40.0f;
    static const char* GetTypeString() { return "Light"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        TRANSFER(m_Intensity);
        TRANSFER(m_SpotAngle);
    }
};

// Takes the old record through three steps: the generator describes its fields in a type tree, the
// stream writer puts their values into bytes, and the safe read matches that tree against the
// light's current fields. The light must already be reset, because the record holds just two of
// its settings.
void SafeReadOld(StoredOldLight& stored, Light& light)
{
    TypeTree tree;
    TypeTreeGenTransfer generator(tree, 0, &stored, sizeof(stored));
    generator.Transfer(stored, "Base");
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        // The writer is completed and gone before the read below, which relies on the final size
        // of the bytes.
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(provider);
        writer.Transfer(stored, "Base");
        writer.GetCachedWriter().CompleteWriting();
    }
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    LightRoot root{&light};
    transfer.Transfer(root, "Base");
    reader.End();
}

TEST_F(LightTest, ChangesNeverWriteASharedRecord)
{
    Light* light = MakeLight();
    SharedLightData* frameRecord = light->AcquireSharedLightData();
    light->SetColor(ColorRGBAf(1, 0, 0, 1));
    // The light starts out white, so green 1 means the held record is untouched, and green 0 that
    // red went into a new one.
    EXPECT_EQ(frameRecord->m_Color.g, 1.0f) << "the per-frame record keeps what it referenced";
    EXPECT_EQ(light->GetSharedLightData().m_Color.g, 0.0f);
    EXPECT_NE(&light->GetSharedLightData(), frameRecord);
    frameRecord->Release();
}

// Gives every reference a new id.
class ShiftIDs : public GenerateIDFunctor
{
public:
    // The null reference 0 is shifted too. An empty cookie therefore becomes 100, which makes the
    // remap visible without any texture.
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override { return instanceID + 100; }
};

TEST_F(LightTest, RemappingReferencesNeverWritesASharedRecord)
{
    Light* light = MakeLight();
    SharedLightData* frameRecord = light->AcquireSharedLightData();
    ShiftIDs shift;
    // The look-only pass comes first. It must leave the light on the very record the frame holds,
    // so the second pass still meets a shared record and has to copy it before storing 100.
    PPtrRemapTransfer lookOnly(kNoTransferInstructionFlags, false);
    lookOnly.SetGenerateIDFunctor(&shift);
    light->Transfer(lookOnly);
    EXPECT_EQ(&light->GetSharedLightData(), frameRecord) << "a remap that only looks shares on";
    PPtrRemapTransfer remap;
    remap.SetGenerateIDFunctor(&shift);
    light->Transfer(remap);
    EXPECT_EQ(frameRecord->m_Cookie, 0);
    EXPECT_EQ(light->GetSharedLightData().m_Cookie, 100);
    frameRecord->Release();
}

TEST_F(LightTest, ValidationKeepsEverySettingInItsRange)
{
    Light* light = MakeLight();
    // A plain clamp to 1 to 4 would not do: 3 lies inside those bounds and still has to become 4,
    // as 0 does.
    const struct
    {
        int32_t stored, valid;
    } modes[] = {{3, 4}, {0, 4}, {1, 1}, {2, 2}, {4, 4}};
    for (const auto& mode : modes)
    {
        light->SetLightmapping(mode.stored);
        EXPECT_EQ(light->GetSharedLightData().m_Lightmapping, mode.valid) << mode.stored;
    }
    light->SetSpotAngle(0.0f);
    EXPECT_EQ(light->GetSharedLightData().m_SpotAngle, 1.0f);
    light->SetSpotAngle(200.0f);
    EXPECT_EQ(light->GetSharedLightData().m_SpotAngle, 179.0f);
    // The range is set before the shadows: the near plane of 0.001 comes back as 0.05, which is
    // one hundredth of this range of 5.
    light->SetRange(5.0f);
    ShadowSettings shadows;
    shadows.m_NearPlane = 0.001f;
    shadows.m_Bias = 20.0f;
    light->SetShadows(shadows);
    EXPECT_FLOAT_EQ(light->GetSharedLightData().m_Shadows.m_NearPlane, 0.05f);
    EXPECT_EQ(light->GetSharedLightData().m_Shadows.m_Bias, 10.0f);
    light->SetType(9);
    EXPECT_EQ(light->GetSharedLightData().m_Type, 9) << "the setter stores; validation clamps";
    // Called by hand because SetType leaves the 9 in the record; here it comes down to the baked
    // area type.
    light->CheckConsistency();
    EXPECT_EQ(light->GetSharedLightData().m_Type, kLightAreaBaked);
    light->SetIntensity(-1.0f);
    EXPECT_EQ(light->GetSharedLightData().m_Intensity, 0.0f);
    light->SetIntensity(20.0f);
    EXPECT_EQ(light->GetSharedLightData().m_Intensity, 8.0f);
}

TEST_F(LightTest, TheLinearColourIsLinearInEveryColourSpaceTheVertexColourOnlyInLinear)
{
    Light* light = MakeLight();
    light->SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    // Colour and intensity are multiplied before the conversion. 0.5 x 2 gives 1, which is the
    // same in gamma and linear, while alpha is simply 1 x 2 = 2.
    light->SetIntensity(2.0f);
    // Used only up to the next setter, which may put another record in its place; the later checks
    // fetch the record again.
    const SharedLightData& gamma = light->GetSharedLightData();
    EXPECT_EQ(gamma.m_LinearColor.r, 1.0f);
    EXPECT_EQ(gamma.m_LinearColor.a, 2.0f);
    EXPECT_EQ(gamma.m_VertexLight.color.x, 1.0f);
    // 0.25 x 2 = 0.5 tells the two colours apart: the linear colour holds 0.5 converted, the
    // vertex colour 0.5 itself.
    light->SetColor(ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_NEAR(light->GetSharedLightData().m_LinearColor.r, GammaToLinearSpace(0.5f), 1e-6f);
    EXPECT_EQ(light->GetSharedLightData().m_VertexLight.color.x, 0.5f);
    UseLinearColorSpace();
    // The intensity is already 2. Setting it again makes the light work out its derived colours
    // under the new colour space.
    light->SetIntensity(2.0f);
    EXPECT_NEAR(light->GetSharedLightData().m_VertexLight.color.x, GammaToLinearSpace(0.5f), 1e-6f);
}

TEST_F(LightTest, ARangeOfZeroKeepsTheVertexLightFinite)
{
    Light* light = MakeLight();
    for (int32_t type : {kLightPoint, kLightSpot})
    {
        light->SetType(type);
        // Zero is the edge case, since a quadratic falloff fitted to the range divides by the
        // range's square.
        light->SetRange(0.0f);
        EXPECT_TRUE(std::isfinite(light->GetSharedLightData().m_VertexLight.quadraticAttenuation)) << type;
        light->SetRange(10.0f);
        EXPECT_FLOAT_EQ(light->GetSharedLightData().m_VertexLight.quadraticAttenuation, 0.25f);
    }
    // The range of 10 from the loop is still set, yet a directional light has no falloff with
    // distance, so its attenuation must be 0.
    light->SetType(kLightDirectional);
    EXPECT_EQ(light->GetSharedLightData().m_VertexLight.quadraticAttenuation, 0.0f);
    EXPECT_EQ(light->GetSharedLightData().m_VertexLight.spotAngle, -1.0f);
}

TEST_F(LightTest, TheStoredRecordHasItsFixedLayout)
{
    Light* light = MakeLight();
    light->SetIntensity(3.0f);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(*light, bytes);
    // Game object reference 12 and enabled 4 bytes, then
    // 4 + 16 + 4 x 4 + 24 + 12 + 1 + 1 + 2 + 12 + 4 x 4.
    ASSERT_EQ(bytes.size(), 16u + 104u);
    int32_t type;
    // Offset 16 skips the game object reference and the enabled flag. Another 4 bytes for the type
    // and 16 for the colour lead to the intensity at byte 36. The values are copied out because a
    // byte buffer promises no alignment for an int or a float.
    memcpy(&type, bytes.data() + 16, 4);
    EXPECT_EQ(type, kLightPoint);
    float intensity;
    memcpy(&intensity, bytes.data() + 16 + 4 + 16, 4);
    EXPECT_EQ(intensity, 3.0f);
    float bounce;
    // The last field is addressed from the end of the record, so this also shows that nothing is
    // stored after it.
    memcpy(&bounce, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(bounce, 1.0f);

    Light* copy = MakeLight();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_EQ(copy->GetSharedLightData().m_Intensity, 3.0f);
}

TEST_F(LightTest, LoadedIntensitiesAreClampedLikeSetOnes)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        int version;
        // In version 5 the doubling comes before the clamp: 5 becomes 10 and then 8. In the other
        // order 5 would pass the clamp and be left at 10. NaN must end as 0 in both versions.
        float stored, loaded;
    } cases[] = {
        {6, 20.0f, 8.0f}, {6, -1.0f, 0.0f}, {6, kNaN, 0.0f}, {6, 7.5f, 7.5f},
        {5, 5.0f, 8.0f}, // doubled first
        {5, -0.5f, 0.0f}, {5, kNaN, 0.0f},
    };
    for (const auto& c : cases)
    {
        StoredOldLight stored;
        stored.version = c.version;
        stored.m_Intensity = c.stored;
        Light* light = MakeLight();
        SafeReadOld(stored, *light);
        EXPECT_EQ(light->GetSharedLightData().m_Intensity, c.loaded) << "version " << c.version << ", " << c.stored;
    }

    // The stream read of a whole record, its intensity after the colour.
    Light* source = MakeLight();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToVector(*source, bytes);
    for (const float stored : {20.0f, kNaN})
    {
        // SetIntensity would not let 20 or NaN into the source light, so the number is put
        // straight into the written bytes, at byte 36.
        memcpy(bytes.data() + 16 + 4 + 16, &stored, 4);
        Light* copy = MakeLight();
        ReadObjectFromVector(*copy, bytes);
        // The comparison is false for NaN, so that round expects 0 and the round with 20 expects
        // 8.
        EXPECT_EQ(copy->GetSharedLightData().m_Intensity, stored > 0.0f ? 8.0f : 0.0f) << stored;
    }
}

TEST_F(LightTest, OlderIntensitiesAreDoubledAndCookieSizesDerived)
{
    StoredOldLight version5;
    version5.m_Intensity = 0.5f;
    Light* half = MakeLight();
    SafeReadOld(version5, *half);
    EXPECT_EQ(half->GetSharedLightData().m_Intensity, 1.0f);
    version5.m_Intensity = 1.0f;
    Light* gamma = MakeLight();
    SafeReadOld(version5, *gamma);
    EXPECT_EQ(gamma->GetSharedLightData().m_Intensity, 2.0f);
    // The record carries no cookie size, and for version 5 nothing is derived in its place: the 10
    // the light had before the read stays.
    EXPECT_EQ(gamma->GetSharedLightData().m_CookieSize, 10.0f) << "version 3 and later store it";

    UseLinearColorSpace();
    Light* linear = MakeLight();
    SafeReadOld(version5, *linear);
    // In linear colour space it is the light that doubles, not the stored gamma number: 1 becomes
    // 2 to the power of 1/2.2, about 1.37.
    EXPECT_NEAR(linear->GetSharedLightData().m_Intensity, std::pow(2.0f, 1.0f / 2.2f), 1e-4f);

    StoredOldLight version2;
    version2.version = 2;
    Light* oldest = MakeLight();
    SafeReadOld(version2, *oldest);
    // Version 2 comes before stored cookie sizes, so the size is taken from the spot angle: 40 x 2
    // = 80.
    EXPECT_EQ(oldest->GetSharedLightData().m_CookieSize, 80.0f);
}
} // namespace

namespace
{
// A texture of a given size and class, enough for cookie checks.
template <int32_t kTestClassID>
class CookieTexture : public Texture
{
    ORVEX_DECLARE_CLASS(CookieTexture, Texture, kTestClassID, false)
public:
    CookieTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}
    // The dimension follows from the class ID, so a cube-map class can't report itself as a flat
    // texture or the other way round.
    int GetDimension() const override { return kTestClassID == ClassID::Cubemap ? 4 : 2; }
    int GetDataWidth() const override { return width; }
    int GetDataHeight() const override { return height; }
    void UnloadFromDevice(bool) override {}
    void ReloadToDevice() override {}
    bool CopyToImage(const ImageReference&, int, bool, int) const override { return false; }

    // Square unless a test changes one side, as the spot light test does to get a cookie that must
    // be refused.
    int width = 64;
    int height = 64;
};
using FlatCookie = CookieTexture<252>;
using CubeCookie = CookieTexture<ClassID::Cubemap>;

class LightCookieTest : public LightTest
{
protected:
    void RegisterTestClasses() override
    {
        // The inherited registration has to run as well, because these tests make lights along
        // with the textures.
        LightTest::RegisterTestClasses();
        RegisterEngineClassOf<FlatCookie>();
        RegisterEngineClassOf<CubeCookie>();
    }
};

TEST_F(LightCookieTest, CookiesMustSuitTheLightType)
{
    // A light straight from Reset is a point light, so no type is set here.
    Light* point = MakeLight();
    point->SetCookie(Make<FlatCookie>()->GetInstanceID());
    EXPECT_EQ(point->GetSharedLightData().m_Cookie, 0) << "a point light takes cube maps only";
    const int32_t cube = Make<CubeCookie>()->GetInstanceID();
    point->SetCookie(cube);
    EXPECT_EQ(point->GetSharedLightData().m_Cookie, cube);
    EXPECT_TRUE(point->GetSharedLightData().m_HasCookie);

    Light* spot = MakeLight();
    spot->SetType(kLightSpot);
    spot->SetCookie(cube);
    EXPECT_EQ(spot->GetSharedLightData().m_Cookie, 0);
    FlatCookie* wide = Make<FlatCookie>();
    wide->width = 128;
    // Capturing starts after the cube map was turned down, so the first message belongs to the 128
    // x 64 texture, whatever the earlier refusal logged.
    LogCapture log;
    spot->SetCookie(wide->GetInstanceID());
    EXPECT_EQ(spot->GetSharedLightData().m_Cookie, 0);
    EXPECT_EQ(log.Take().at(0).message, "Spotlight cookies must be square (width and height must be equal)");
    const int32_t square = Make<FlatCookie>()->GetInstanceID();
    spot->SetCookie(square);
    EXPECT_EQ(spot->GetSharedLightData().m_Cookie, square);
}
} // namespace
