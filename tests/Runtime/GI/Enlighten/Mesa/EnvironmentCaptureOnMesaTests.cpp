/*
 * Renders a six-sided sky into a cube of environment faces on a headless OpenGL ES device and
 * compares the texels with the colours the sky was built from. The fixture brings up the object
 * tables, shader state, device, render target pool and render settings in that order. A test then
 * builds the sky, selects it in the settings and captures it. Settings and graphics caps are
 * shared state rather than arguments of the capture, so they have to be in place before the call.
 * One test covers colours and face order, the other a capture that has to fail.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GI/Enlighten/EnvironmentCapture.h"
#include "Runtime/GI/Enlighten/EnvironmentFaces.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/GfxDevice/GLES/EndToEnd/BakedShaderLoad.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kResolution = 8;
// 8 * 8 = 64 colours per face; the cube buffers hold this many for each face, one face after
// another.
constexpr int kFaceTexels = kResolution * kResolution;

// The six-sided sky's textures, in its pass order (+z, -z, +x, -x, +y, -y),
// each one colour whose channels go through the gamma-to-linear curve.
struct SkyTexture
{
    const char* property;
    ColorRGBAf colour;
};
// No two colours are alike, so swapped faces show up as wrong values. The 0.5 channels are what
// reveal the curve: 0 and 1 map to themselves, while 0.5 becomes about 0.21.
const SkyTexture kSkyTextures[6] = {
    {"_FrontTex", {1, 0, 0, 1}},    {"_BackTex", {0, 1, 0, 1}},  {"_LeftTex", {0, 0, 1, 1}},
    {"_RightTex", {1, 0.5f, 0, 1}}, {"_UpTex", {0, 0.5f, 1, 1}}, {"_DownTex", {0.5f, 0, 1, 1}},
};

std::string ReadContentShader(const std::string& name)
{
    // A file that cannot be opened gives an empty string here, so the failure only surfaces when
    // the shader is read from it.
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/shaders/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class EnvironmentCaptureOnMesa : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterLightingClasses();
    }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        // m_Device owns the device; SetGfxDevice below is handed a plain pointer to it, which
        // TearDown has to clear before the device goes.
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
        CreateRenderManager();
        CreateTemporaryRenderTexturePool();
        m_Settings = Make<RenderSettings>();
        m_Settings->Reset();
        SetManagerInTable(kRenderSettings, m_Settings);
    }
    // Largely the reverse of SetUp. The pool and the objects go while the device is still current,
    // and the device is destroyed last, after the global pointer to it has been cleared.
    void TearDown() override
    {
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        DestroyRenderManager();
        Shader::ProcessPendingShaderChanges();
        // Cleared before the base fixture tears down, so that the table no longer points at
        // m_Settings by then.
        SetManagerInTable(kRenderSettings, nullptr);
        ObjectTablesFixture::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    Texture2D& SolidTexture(const ColorRGBAf& colour)
    {
        Texture2D& texture = *Make<Texture2D>();
        texture.InitTexture(4, 4, kTexFormatARGB32, 0, 1, 1);
        // 4 * 4 = 16 texels, the count that SetPixels is given below.
        const std::vector<ColorRGBAf> pixels(16, colour);
        texture.SetPixels(0, 0, 4, 4, 16, pixels.data(), 0, 0);
        texture.Apply(false, false);
        return texture;
    }
    // The content's six-sided sky with one colour per face, shown as it is.
    Material& SixColourSky()
    {
        Shader* shader = Make<Shader>();
        EXPECT_TRUE(
            ReadBakedShader("Skybox-6Sided.shader", ReadContentShader("Skybox-6Sided.shader"), *shader));
        EXPECT_TRUE(shader->IsSupported());
        Material& sky = *Material::CreateMaterial(shader, 0);
        // The expected values contain no tint factor, so this tint has to leave the face colours
        // unchanged.
        sky.SetColor(FastPropertyName("_Tint"), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
        for (const SkyTexture& face : kSkyTextures)
            sky.SetTexture(FastPropertyName(face.property), &SolidTexture(face.colour));
        return sky;
    }
    // Overwrites the same three fields on every call, so a loop can call it once per case without
    // carrying over the previous intensity.
    void UseSkybox(Material& sky, float intensity)
    {
        m_Settings->m_AmbientMode = kAmbientSkybox;
        m_Settings->m_SkyboxMaterial = &sky;
        m_Settings->m_AmbientIntensity = intensity;
    }

    // The tests overwrite the global caps without setting them back themselves. As the first
    // member declared here, this one is constructed before m_Device and destroyed after it.
    ScopedGraphicsCaps m_Caps;
    std::unique_ptr<GfxDeviceGLES> m_Device;
    RenderSettings* m_Settings = nullptr;
};

// The scale is applied before the curve, and the order matters: 0.5 doubled is 1 and stays 1,
// whereas 0.5 through the curve and then doubled would be about 0.43. Alpha is not scaled.
ColorRGBAf Linear(const ColorRGBAf& colour, float scale)
{
    return ColorRGBAf(GammaToLinearSpace(colour.r * scale), GammaToLinearSpace(colour.g * scale),
                      GammaToLinearSpace(colour.b * scale), 1.0f);
}

// Cube faces +X, -X, +Y, -Y, +Z, -Z look at the sky's +x, -x, +y, -y, +z, -z.
constexpr int kSkyFaceOfCubeFace[kEnvironmentFaceCount] = {2, 3, 4, 5, 0, 1};

TEST_F(EnvironmentCaptureOnMesa, ASixColourSkyFillsEachFaceWithItsColourThroughTheCurve)
{
    struct Case
    {
        const char* name;
        bool halfTargets;
        float intensity;
    };
    // An 8-bit target clips the sky at 1 before the intensity scales it.
    const Case cases[] = {{"half-float target", true, 1.0f},
                          {"half-float target, doubled", true, 2.0f},
                          {"8-bit target", false, 1.0f}};
    Material& sky = SixColourSky();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] = c.halfTargets;
        UseSkybox(sky, c.intensity);
        // No expected channel is negative, so a texel the capture leaves unwritten fails the
        // comparison.
        std::vector<ColorRGBAf> cube(kEnvironmentFaceCount * kFaceTexels, ColorRGBAf(-1, -1, -1, -1));
        ASSERT_TRUE(CaptureEnvironment(kResolution, cube.data()));
        for (int face = 0; face < kEnvironmentFaceCount; ++face)
        {
            // For cube face 2 the table gives sky entry 4, _UpTex with (0, 0.5, 1), which at
            // intensity 1 is expected as about (0, 0.21, 1).
            const ColorRGBAf expected = Linear(kSkyTextures[kSkyFaceOfCubeFace[face]].colour, c.intensity);
            for (int i = 0; i < kFaceTexels; ++i)
            {
                const ColorRGBAf& texel = cube[face * kFaceTexels + i];
                SCOPED_TRACE(testing::Message() << "face " << face << " texel " << i);
                EXPECT_NEAR(texel.r, expected.r, 0.01f);
                EXPECT_NEAR(texel.g, expected.g, 0.01f);
                EXPECT_NEAR(texel.b, expected.b, 0.01f);
                EXPECT_EQ(texel.a, 1.0f);
            }
        }
        // Checked within the loop, so a target that is not returned is reported under the case
        // that took it.
        EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u) << "the target went back to the pool";
        EXPECT_FALSE(m_Device->GetUserBackfaceMode());
    }
}
} // namespace

namespace
{
TEST_F(EnvironmentCaptureOnMesa, WithoutRenderTexturesTheSkyIsNotCapturedAndTheDeviceIsLeftAsItWas)
{
    Material& sky = SixColourSky();
    UseSkybox(sky, 1.0f);
    // Switched off only once the sky and its textures exist, so that the capture is the step that
    // meets the missing support.
    GetGraphicsCaps().hasRenderTextures = false;
    RenderTexture* targetBefore = RenderTexture::GetActive(0);
    std::vector<ColorRGBAf> cube(kEnvironmentFaceCount * kFaceTexels, ColorRGBAf(-1, -1, -1, -1));
    EXPECT_FALSE(CaptureEnvironment(kResolution, cube.data()));
    // The fill value is still there, so the failed capture did not write the first texel.
    EXPECT_EQ(cube[0].r, -1.0f);
    EXPECT_EQ(RenderTexture::GetActive(0), targetBefore);
    EXPECT_FALSE(m_Device->IsInsideFrame()) << "a frame it began is ended";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
}
} // namespace
