/*
 * Checks how ambient settings and face images turn into the linear float texels of a six-face
 * environment. The faces lie one after another in the shared cube, which starts out filled with a
 * marker value so that a test can tell written faces from untouched ones. A test makes render
 * settings active through Ambient or builds an image, calls the function under test on the cube,
 * and compares whole faces with ExpectFace. Tests that run several cases refill the cube before
 * each one.
 */
#include "Runtime/GI/Enlighten/AmbientEnvironment.h"
#include "Runtime/GI/Enlighten/EnvironmentCapture.h"
#include "Runtime/GI/Enlighten/EnvironmentFaces.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Image.h"
#include "tests/Runtime/Lighting/LightingTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kResolution = 4;
// Texel i of face f is at f * 16 + i, so the whole cube is 6 * 16 = 96 texels.
constexpr int kFaceTexels = kResolution * kResolution;
constexpr float kTolerance = 1e-4f;
// No expected result is negative, so a texel that still holds this was not written.
const ColorRGBAf kUntouched(-7.0f, -7.0f, -7.0f, -7.0f);

class EnvironmentCaptureTest : public LightingTest
{
protected:
    std::vector<ColorRGBAf> cube = std::vector<ColorRGBAf>(kEnvironmentFaceCount * kFaceTexels, kUntouched);

    // Makes the settings active as well as returning them. CaptureEnvironment takes no settings
    // argument, so a test must call this before it expects a capture to succeed.
    RenderSettings& Ambient(int mode, ColorRGBAf sky, ColorRGBAf equator, ColorRGBAf ground, float intensity)
    {
        RenderSettings* settings = MakeActiveRenderSettings();
        settings->m_AmbientMode = mode;
        settings->m_AmbientSkyColor = sky;
        settings->m_AmbientEquatorColor = equator;
        settings->m_AmbientGroundColor = ground;
        settings->m_AmbientIntensity = intensity;
        return *settings;
    }

    void ExpectFace(int face, const ColorRGBAf& expected)
    {
        // Looks at all 16 texels, so a face that was filled in part fails too.
        for (int i = 0; i < kFaceTexels; ++i)
        {
            const ColorRGBAf& texel = cube[face * kFaceTexels + i];
            SCOPED_TRACE(testing::Message() << "face " << face << " texel " << i);
            EXPECT_NEAR(texel.r, expected.r, kTolerance);
            EXPECT_NEAR(texel.g, expected.g, kTolerance);
            EXPECT_NEAR(texel.b, expected.b, kTolerance);
            EXPECT_NEAR(texel.a, expected.a, kTolerance);
        }
    }
};

TEST_F(EnvironmentCaptureTest, TrilightPutsTheSkyAboveTheGroundBelowAndTheEquatorAround)
{
    // Channels of 0 and 1 come through both the 8-bit step and the curve unchanged, which leaves
    // the placement as the thing under test.
    const ColorRGBAf red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    FillEnvironmentFromAmbient(Ambient(kAmbientTrilight, red, green, blue, 1.0f), kResolution, cube.data());
    // Face 2 is +Y and takes the sky, face 3 is -Y and takes the ground, and the four sides take
    // the equator.
    const ColorRGBAf expected[kEnvironmentFaceCount] = {green, green, red, blue, green, green};
    for (int face = 0; face < kEnvironmentFaceCount; ++face)
        ExpectFace(face, expected[face]);
}

// The sky colour decides the +Y face in every mode; trilight goes through 8
// bits first, every other mode takes the exact colour.
TEST_F(EnvironmentCaptureTest, AmbientColoursBecomeLinearTexels)
{
    struct Case
    {
        const char* name;
        int mode;
        ColorRGBAf sky;
        float intensity;
        ColorRGBAf expected;
    };
    // 0.5 * 255 = 127.5 is cut to 127, which is why this lies slightly below the exact value.
    const float quantisedHalf = 0.2122308f; // 127 / 255 through the curve
    const float exactHalf = 0.21404114f;
    // In the saturating row the intensity of 2 gives 1.5, 0.4 and -1: the first is clamped to 1,
    // the last to 0, and 0.4 becomes 0.1329 through the curve. Flat does not clamp: 1 * 2 becomes
    // 2 to the power 2.2, about 4.5948, and its alpha is simply 1 * 2 = 2.
    const Case cases[] = {
        {"trilight half quantised",
         kAmbientTrilight,
         {0.5f, 0.5f, 0.5f, 1},
         1.0f,
         {quantisedHalf, quantisedHalf, quantisedHalf, 1}},
        {"trilight scaled past one saturates",
         kAmbientTrilight,
         {0.75f, 0.2f, -0.5f, 1},
         2.0f,
         {1, 0.13286835f, 0, 1}},
        {"flat half exact", kAmbientFlat, {0.5f, 0.5f, 0.5f, 1}, 1.0f, {exactHalf, exactHalf, exactHalf, 1}},
        {"flat scales alpha without a curve",
         kAmbientFlat,
         {0.25f, 0.25f, 0.25f, 0.5f},
         2.0f,
         {exactHalf, exactHalf, exactHalf, 1}},
        {"flat above one follows the power",
         kAmbientFlat,
         {1, 1, 1, 1},
         2.0f,
         {4.594794f, 4.594794f, 4.594794f, 2}},
        {"skybox without a material reads flat",
         kAmbientSkybox,
         {0.5f, 0.5f, 0.5f, 1},
         1.0f,
         {exactHalf, exactHalf, exactHalf, 1}},
        {"custom reads flat",
         kAmbientCustom,
         {0.5f, 0.5f, 0.5f, 1},
         1.0f,
         {exactHalf, exactHalf, exactHalf, 1}},
        {"unnamed mode 2 reads flat", 2, {0.5f, 0.5f, 0.5f, 1}, 1.0f, {exactHalf, exactHalf, exactHalf, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the refill, a case that wrote nothing could pass on the texels of the case
        // before it.
        std::fill(cube.begin(), cube.end(), kUntouched);
        FillEnvironmentFromAmbient(Ambient(c.mode, c.sky, {0, 0, 0, 1}, {0, 0, 0, 1}, c.intensity),
                                   kResolution, cube.data());
        // The equator and ground passed in are black. Outside trilight the -Y face must still show
        // the sky colour, which proves that the ground colour is not read.
        ExpectFace(2, c.expected);
        if (c.mode != kAmbientTrilight)
            ExpectFace(3, c.expected);
    }
}

TEST_F(EnvironmentCaptureTest, ACaptureNeedsAnOutputAndRenderSettingsAndReadsASkyWithoutMaterialAsFlat)
{
    // Must come before Ambient, while no render settings are active. The failed capture has to
    // leave the output as it was.
    EXPECT_FALSE(CaptureEnvironment(kResolution, cube.data())) << "no render settings";
    ExpectFace(2, kUntouched);

    Ambient(kAmbientSkybox, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 1.0f);
    // The settings exist by now, so the missing output alone makes this fail.
    EXPECT_FALSE(CaptureEnvironment(kResolution, nullptr));
    ASSERT_TRUE(CaptureEnvironment(kResolution, cube.data()));
    for (int face = 0; face < kEnvironmentFaceCount; ++face)
        ExpectFace(face, {0.21404114f, 0.21404114f, 0.21404114f, 1});
}

// One face of floats A, R, G, B with rows wider than the face, so a copy
// that walks texels instead of rows reads the padding.
struct PaddedFloatFace
{
    // A row is 5 * 4 = 20 floats, of which the first 16 are texels and the last 4 are padding that
    // keeps the value 99.
    static constexpr int kRowFloats = (kResolution + 1) * 4;
    std::vector<float> floats = std::vector<float>(kResolution * kRowFloats, 99.0f);

    explicit PaddedFloatFace(float value)
    {
        for (int y = 0; y < kResolution; ++y)
            for (int x = 0; x < kResolution; ++x)
            {
                float* texel = &floats[y * kRowFloats + x * 4];
                texel[0] = 0.25f; // alpha, never copied
                texel[1] = texel[2] = texel[3] = value;
            }
    }
    // The row size is given in bytes: 20 floats * 4 = 80, where a row without padding would take
    // 64.
    ImageReference View()
    {
        return ImageReference(kResolution, kResolution, kRowFloats * 4, kTexFormatARGBFloat, floats.data());
    }
};

TEST_F(EnvironmentCaptureTest, FloatImagesApplyTheMultiplierToGammaValuesInBothColourSpaces)
{
    struct Case
    {
        const char* name;
        bool linear;
        float value;
        float multiplier;
        float expected;
    };
    // In linear space 0.21404 goes back to gamma 0.5, is doubled to 1 and stays 1 through the
    // curve. Scaling the linear value directly would give about 0.428 instead.
    const Case cases[] = {
        {"gamma space: the value is gamma", false, 0.5f, 1.0f, 0.21404114f},
        {"gamma space: scaled before the curve", false, 0.25f, 2.0f, 0.21404114f},
        {"linear space: back to gamma, then scaled", true, 0.21404114f, 2.0f, 1.0f},
        {"linear space: unit multiplier is a round trip", true, 0.6f, 1.0f, 0.6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The colour space carries over from one row to the next, so both branches set it
        // explicitly; a null source selects gamma.
        if (c.linear)
            UseLinearColorSpace();
        else
            SetPlayerSettingsColorSpaceSource(nullptr);
        std::fill(cube.begin(), cube.end(), kUntouched);
        PaddedFloatFace face(c.value);
        CopyImageToEnvironmentFace(cube.data(), c.multiplier, face.View(), 1);
        ExpectFace(1, {c.expected, c.expected, c.expected, 1});
        // The faces on either side must keep the marker, which catches a wrong face offset or a
        // copy that runs too far.
        ExpectFace(0, kUntouched);
        ExpectFace(2, kUntouched);
    }
}

TEST_F(EnvironmentCaptureTest, ByteImagesScaleByTheMultiplierAndOtherFormatsWriteNothing)
{
    Image bytes(kResolution, kResolution, kTexFormatARGB32);
    // The source alpha is 0 while the result is expected to have alpha 1, so alpha is not taken
    // from the image.
    ImageReference::ClearImage(bytes, ColorRGBA32(51, 51, 51, 0), 3);
    CopyImageToEnvironmentFace(cube.data(), 2.5f, bytes, 5);
    ExpectFace(5, {0.21404114f, 0.21404114f, 0.21404114f, 1}); // 51 x 2.5 / 255 = 0.5
    ExpectFace(4, kUntouched);

    // A white image at multiplier 1 would write ones, so the marker surviving in face 0 shows that
    // this format is skipped.
    Image rgb(kResolution, kResolution, kTexFormatRGB24);
    ImageReference::ClearImage(rgb, ColorRGBA32(255, 255, 255, 255), 3);
    CopyImageToEnvironmentFace(cube.data(), 1.0f, rgb, 0);
    ExpectFace(0, kUntouched);
}
} // namespace
