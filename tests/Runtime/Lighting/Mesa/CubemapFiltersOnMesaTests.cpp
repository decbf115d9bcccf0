/*
 * Runs the cube map copy, blur and blend filters on a headless GLES 3 device and checks the texels
 * they leave behind. The fixture brings up shader keywords and tags, the device and the script
 * mapper, then loads the baked shaders into the mapper. Each test builds small cubes, clears the
 * top level of one to a colour per face, calls a filter and reads faces back as integer pixels.
 * Painting and reading both go through the active render texture, so the tests end by resetting
 * it.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Lighting/CubemapBlend.h"
#include "Runtime/Lighting/CubemapConvolution.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/GfxDevice/GLES/EndToEnd/BakedShaderLoad.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Halving from 8 gives levels of 8, 4, 2 and 1 texels a side, so level 1 has 16 texels a face and
// level 3 just one.
constexpr int kSize = 8;
using Pixel = std::array<int, 4>;

// One colour per face of the top level, opaque: +x, -x, +y, -y, +z, -z.
constexpr float kFaceColors[6][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                     {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

std::string ReadContentShader(const std::string& name)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string here, not an error.
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/shaders/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class CubemapFiltersOnMesa : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
    }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
        ASSERT_NE(m_Device, nullptr);
        // The global setting gets a raw pointer while m_Device keeps ownership, so TearDown clears
        // the setting before it destroys the device.
        SetGfxDevice(m_Device.get());
        m_Mapper = Make<ScriptMapper>();
        SetManagerInTable(kScriptMapper, m_Mapper);
        for (const char* file :
             {"Internal-CubeBlend.shader", "Internal-CubeCopy.shader", "Internal-CubeBlur.shader"})
        {
            Shader* shader = Make<Shader>();
            ASSERT_TRUE(ReadBakedShader(file, ReadContentShader(file), *shader));
            ASSERT_TRUE(shader->IsSupported()) << file;
            m_Mapper->AddShader(*shader);
        }
    }
    void TearDown() override
    {
        // The pending shader changes are handled while the mapper and the device still exist. The
        // device goes last, after the objects and the shader state that were set up on it.
        Shader::ProcessPendingShaderChanges();
        SetManagerInTable(kScriptMapper, nullptr);
        ObjectTablesFixture::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    RenderTexture& MakeCube()
    {
        RenderTexture& texture = *Make<RenderTexture>();
        texture.SetDimension(4);
        texture.SetWidth(kSize);
        texture.SetHeight(kSize);
        texture.SetDepthFormat(0);
        texture.SetMipMap(true);
        // The levels below the top are allocated but not generated automatically, so what they
        // hold later is what a filter drew.
        texture.SetGenerateMips(false);
        texture.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        EXPECT_TRUE(texture.Create());
        return texture;
    }
    void PaintTopLevel(RenderTexture& cube)
    {
        for (int face = 0; face < 6; ++face)
        {
            RenderTexture::SetActive(&cube, 0, face, 0);
            m_Device->Clear(1, kFaceColors[face], 1.0f, 0);
        }
    }
    // The texels of one face of one level, bottom row first.
    std::vector<Pixel> ReadFace(RenderTexture& cube, int mip, int face)
    {
        RenderTexture::SetActive(&cube, mip, face, 0);
        const int side = kSize >> mip;
        // The 0x55 fill shows up a readback that writes nothing: every channel would then be 85,
        // and the checks for an alpha of 255 would fail.
        std::vector<uint8_t> bytes(static_cast<size_t>(side * side * 4), 0x55);
        ImageReference image(side, side, side * 4, kTexFormatRGBA32, bytes.data());
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, side, side, 0, 0));
        std::vector<Pixel> pixels;
        for (size_t i = 0; i < bytes.size(); i += 4)
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    ScriptMapper* m_Mapper = nullptr;
};

TEST_F(CubemapFiltersOnMesa, TheBlurredChainMixesNeighbouringFacesDownToOneTexel)
{
    RenderTexture& source = MakeCube();
    RenderTexture& other = MakeCube();
    PaintTopLevel(source);
    ASSERT_EQ(CubemapCopyAndBlur(&source, &other, false, 0x3f, 1, 3, false), 1);

    // Level 1 of +x: red at the heart; its edges take in the faces beside it.
    const std::vector<Pixel> plusX = ReadFace(source, 1, 0);
    ASSERT_EQ(plusX.size(), 16u);
    // Plain +x is pure red, so blue in its texels can only come from +y, +z or -z, and green only
    // from -y or +z among its neighbours.
    int reachedByBlue = 0;
    int reachedByGreen = 0;
    for (const Pixel& pixel : plusX)
    {
        EXPECT_EQ(pixel[3], 255) << "every texel drawn, none left as cleared";
        EXPECT_GE(pixel[0], 100) << "the face's own colour weighs in everywhere";
        reachedByBlue += pixel[2] > 100 ? 1 : 0;
        reachedByGreen += pixel[1] > 80 ? 1 : 0;
    }
    // Index is row times 4 plus column, so these are the inner 2x2 texels of the 4x4 face: 5 is
    // row 1, column 1 and 10 is row 2, column 2.
    for (int centre : {5, 6, 9, 10})
    {
        EXPECT_GT(plusX[centre][0], plusX[centre][1]);
        EXPECT_GT(plusX[centre][0], plusX[centre][2]);
    }
    EXPECT_GT(reachedByBlue, 0) << "+y and -z reach over the edges";
    EXPECT_GT(reachedByGreen, 0) << "-y and +z reach over the edges";
    // The one texel of each face's last level is a blur across the cube: no
    // face's own colour survives alone.
    for (int face = 0; face < 6; ++face)
    {
        const Pixel texel = ReadFace(source, 3, face)[0];
        EXPECT_EQ(texel[3], 255) << face;
        int lit = 0;
        // Each face starts with at most two channels lit, so all three above 40 needs colour from
        // other faces.
        for (int channel = 0; channel < 3; ++channel)
            lit += texel[channel] > 40 ? 1 : 0;
        EXPECT_EQ(lit, 3) << "face " << face << ": " << texel[0] << "," << texel[1] << "," << texel[2];
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);
}

TEST_F(CubemapFiltersOnMesa, ABlendWithWeightOneCopiesEveryFace)
{
    RenderTexture& source = MakeCube();
    RenderTexture& target = MakeCube();
    PaintTopLevel(source);
    // Both inputs are the same cube, so the target must match the source face for face, and a
    // swapped or skipped face shows as a wrong colour.
    ASSERT_TRUE(CubemapBlend(&source, &source, 1.0f, &target));
    for (int face = 0; face < 6; ++face)
    {
        // The painted channels are 0 or 1, which scale to exactly 0 or 255, so the comparison
        // needs no tolerance.
        for (const Pixel& pixel : ReadFace(target, 0, face))
            for (int channel = 0; channel < 4; ++channel)
                ASSERT_EQ(pixel[channel], static_cast<int>(kFaceColors[face][channel] * 255.0f))
                    << "face " << face << " channel " << channel;
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);
}
} // namespace
