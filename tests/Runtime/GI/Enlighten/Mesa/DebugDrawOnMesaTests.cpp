/*
 * Draws the GI debug overlay and bounds box on a real headless GLES3 device and checks the
 * resulting pixels. The fixture brings up the device, then a script mapper holding the baked
 * shaders that the drawing code needs. Each test makes a small black target active, draws, and
 * reads the target back as rows of pixels counted from the bottom. Expected colours come from the
 * drawing code's own constants or are worked out by hand from the texel values.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/GI/Enlighten/GIDebugDraw.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/GfxDevice/GLES/EndToEnd/BakedShaderLoad.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kTargetSize = 16;
using Pixel = std::array<int, 4>;

// A file that can't be opened gives an empty string rather than an error at this point.
std::string ReadContentShader(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/shaders/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Turns a colour with channels from 0 to 1 into the 8-bit values a target stores, rounding to the
// nearest, so 0.5 becomes 128. There is no clamping, so inputs must already lie in that range.
Pixel Bytes(const float rgba[4])
{
    return {int(std::lround(rgba[0] * 255)), int(std::lround(rgba[1] * 255)), int(std::lround(rgba[2] * 255)),
            int(std::lround(rgba[3] * 255))};
}

class DebugDrawOnMesa : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
    }
    // The steps build on each other. Keywords and tags are set up before any shader is read,
    // headless mode and the API are chosen before the device is created, and the device is made
    // current before shaders are loaded. The mapper goes into the manager table so that the
    // drawing code can reach the shaders added to it.
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
        m_Mapper = Make<ScriptMapper>();
        SetManagerInTable(kScriptMapper, m_Mapper);
        for (const char* file :
             {"Unlit-Color.shader", "GIDebug-TextureUV.shader", "GIDebug-UV1sAsPositions.shader"})
        {
            Shader* shader = Make<Shader>();
            ASSERT_TRUE(ReadBakedShader(file, ReadContentShader(file), *shader));
            ASSERT_TRUE(shader->IsSupported()) << file;
            m_Mapper->AddShader(*shader);
        }
    }
    // Takes things down so that nothing outlives what it needs. The render target is deactivated
    // and pending shader changes are handled while the objects still exist, and the mapper leaves
    // the table before the base class cleans up the objects. The device goes last because
    // textures, targets and shaders were made on it.
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        Shader::ProcessPendingShaderChanges();
        SetManagerInTable(kScriptMapper, nullptr);
        ObjectTablesFixture::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // A black target the overlay draws into, made active.
    RenderTexture& BlackTarget()
    {
        RenderTexture& target = *Make<RenderTexture>();
        target.SetWidth(kTargetSize);
        target.SetHeight(kTargetSize);
        target.SetDepthFormat(0);
        target.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        EXPECT_TRUE(target.Create());
        RenderTexture::SetActive(&target, 0, -1, 0);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(1, black, 1.0f, 0);
        return target;
    }
    // With one colour in every texel, neither filtering nor orientation can alter what a sample
    // returns, so tests can compare exact values.
    Texture2D& SolidTexture(int width, int height, ColorRGBA32 colour)
    {
        Texture2D& texture = *Make<Texture2D>();
        texture.InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1);
        const std::vector<ColorRGBA32> pixels(size_t(width * height), colour);
        texture.SetPixels32ForMip(0, pixels.data(), int(pixels.size()));
        texture.Apply(false, false);
        return texture;
    }
    // The target's pixels, bottom row first.
    std::vector<Pixel> ReadTarget()
    {
        // Prefilled with 0x55 so that a readback that delivers nothing shows up as grey and can't
        // pass for the black background.
        std::vector<uint8_t> bytes(kTargetSize * kTargetSize * 4, 0x55);
        ImageReference image(kTargetSize, kTargetSize, kTargetSize * 4, kTexFormatRGBA32, bytes.data());
        EXPECT_TRUE(m_Device->ReadbackImage(image, 0, 0, kTargetSize, kTargetSize, 0, 0));
        std::vector<Pixel> pixels;
        for (size_t i = 0; i < bytes.size(); i += 4)
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }
    // Pixels are stored row by row, so (8, 8) is entry 8 * 16 + 8 = 136. Both coordinates must lie
    // in 0 to 15.
    static const Pixel& At(const std::vector<Pixel>& pixels, int x, int y)
    {
        return pixels[y * kTargetSize + x];
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    ScriptMapper* m_Mapper = nullptr;
    EnlightenSceneMapping m_Mapping;
};

// The frame is one texel wider than the texture on every side, from (4, 4).
TEST_F(DebugDrawOnMesa, TheOverlaySitsInItsFrameAtItsOwnSizeOrScaledToTheTarget)
{
    struct Case
    {
        const char* name;
        float fraction;
        int width, height;
        Pixel frame;
    };
    // Scaled: room for int(16 - 9.5) = 6 texels each way; a 4 x 3 texture
    // keeps its aspect at 5 x 4.
    const Case cases[] = {
        {"own size", 0.0f, 4, 3, Bytes(kGIDebugActualSizeFrameColour)},
        {"scaled", 1.0f, 5, 4, Bytes(kGIDebugScaledFrameColour)},
    };
    // Three different channel values make a swapped channel visible.
    Texture2D& texture = SolidTexture(4, 3, ColorRGBA32(40, 200, 90, 255));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlackTarget();
        // The values are copied out so that later changes to the device's viewport can't alter
        // what they are compared with.
        const int viewportBefore[4] = {m_Device->GetViewport()[0], m_Device->GetViewport()[1],
                                       m_Device->GetViewport()[2], m_Device->GetViewport()[3]};
        DrawDebugTexture(texture, 1, nullptr, 1, c.fraction, m_Mapping);
        const std::vector<Pixel> pixels = ReadTarget();
        const Pixel black = {0, 0, 0, 255};
        const Pixel shown = {40, 200, 90, 255};
        // At its own size the 4 x 3 texture fills columns 5 to 8 and rows 5 to 7, its frame
        // reaches from (4, 4) to (9, 8), and (10, 9) is background again. Scaled to 5 x 4, the
        // frame ends at (10, 9) and the background resumes at (11, 10).
        EXPECT_EQ(At(pixels, 3, 3), black);
        EXPECT_EQ(At(pixels, 4, 4), c.frame) << "bottom left of the frame";
        EXPECT_EQ(At(pixels, 5 + c.width, 5 + c.height), c.frame) << "top right of the frame";
        EXPECT_EQ(At(pixels, 6 + c.width, 6 + c.height), black) << "nothing beyond the frame";
        EXPECT_EQ(At(pixels, 5, 5), shown) << "the texture's first texel";
        EXPECT_EQ(At(pixels, 4 + c.width, 4 + c.height), shown) << "the texture's last texel";
        EXPECT_EQ(At(pixels, 5 + c.width, 5), c.frame) << "the frame's right edge";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m_Device->GetViewport()[i], viewportBefore[i]) << "viewport restored";
    }
}
} // namespace

namespace
{
// Irradiance is RGBM of range 5 and linear: a gamma frame shows it brought
// to gamma; albedo shows as it is.
TEST_F(DebugDrawOnMesa, IrradianceIsDecodedFromRGBMAndShownInTheGammaOfTheFrame)
{
    // The overlay's output depends on the project's colour space, so the test supplies gamma
    // instead of relying on a default.
    SetPlayerSettingsColorSpaceSource(
        [](int& colorSpace)
        {
            colorSpace = kGammaColorSpace;
            return true;
        });
    struct Case
    {
        int textype;
        Pixel expected;
    };
    // (50, 100, 0) with M = 51: x 51 / 255 x 5 gives the colour back as it
    // is, 0.196 and 0.392, which the gamma curve lifts to 0.477 and 0.653.
    const Case cases[] = {{3, {122, 166, 0, 255}}, {1, {50, 100, 0, 255}}};
    Texture2D& texture = SolidTexture(2, 2, ColorRGBA32(50, 100, 0, 51));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.textype);
        BlackTarget();
        DrawDebugTexture(texture, 1, nullptr, c.textype, 0.0f, m_Mapping);
        // Copied into a Pixel because At returns a reference into the vector from ReadTarget,
        // which is destroyed at the end of this statement.
        const Pixel shown = At(ReadTarget(), 5, 5);
        // Two steps of tolerance leave room for rounding in the decoding, the gamma curve and the
        // 8-bit target.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(shown[channel], c.expected[channel], 2) << channel;
    }
    // The source is global, so it is removed again before other tests run.
    SetPlayerSettingsColorSpaceSource(nullptr);
}
} // namespace

namespace
{
// Looks for the colour anywhere in an inclusive span of columns, because a line close to a pixel
// boundary may be rasterised into either neighbour.
bool RowHolds(const std::vector<Pixel>& pixels, int y, int fromX, int toX, const Pixel& colour)
{
    for (int x = fromX; x <= toX; ++x)
        if (pixels[y * kTargetSize + x] == colour)
            return true;
    return false;
}

// Seen straight on through identity matrices, the box of extents 0.5 around
// the origin has its sides at x = +-0.5 (a little beyond): columns 3 and 12.
TEST_F(DebugDrawOnMesa, ABoundsBoxDrawsOnlyItsEdgesAndKeepsTheWorldMatrix)
{
    BlackTarget();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Elements 12 to 14 hold the translation. With x moved by 7 the box would fall outside the
    // clip range of -1 to 1, so seeing it at all proves that it was not drawn with this matrix.
    const float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    m_Device->SetProjectionMatrix(identity);
    m_Device->SetViewMatrix(identity);
    m_Device->SetWorldMatrix(shifted);
    DrawBoundsBox(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    const std::vector<Pixel> pixels = ReadTarget();
    const Pixel edge = Bytes(kGIDebugLayoutColour);
    // An x of -0.5 lands at (-0.5 + 1) * 8 = 4 and 0.5 at 12. With the sides slightly further out,
    // they fall in columns 3 and 12, and each span allows one column either way. Row 8 is halfway
    // up, clear of the horizontal edges.
    EXPECT_TRUE(RowHolds(pixels, 8, 2, 4, edge)) << "left side";
    EXPECT_TRUE(RowHolds(pixels, 8, 11, 13, edge)) << "right side";
    EXPECT_EQ(At(pixels, 8, 8), (Pixel{0, 0, 0, 255})) << "the box is a wire frame";
    EXPECT_EQ(At(pixels, 0, 8), (Pixel{0, 0, 0, 255})) << "nothing outside it";
    // The matrix set before the call must be back in place, so that whatever is drawn next keeps
    // its own transform.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_Device->GetWorldMatrix()[i], shifted[i]) << i;
}
} // namespace
