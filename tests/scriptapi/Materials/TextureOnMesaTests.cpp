/*
 * Runs script texture calls against an OpenGL ES 3 device created headless and checks them against
 * what GL itself holds. The fixture installs that device for each test, and the tests go around
 * the script API through GL() to paint or query state directly. PNG output is decoded back to
 * RGBA, so comparisons are between pixels and not between file bytes.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/PlatformEntry/ScreenshotCapture.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/gles/EGLLayer.h"
#include "scriptapi/RenderTexture.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/ScriptedSceneFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
using brisol::Ref;
using Pixel = std::array<uint8_t, 4>;

// The pixels of a PNG file as RGBA, top row first; empty when it does not decode.
std::vector<Pixel> DecodePng(const void* bytes, size_t size, int& width)
{
    // libpng's simplified API needs the struct zeroed and the version set before the first read
    // call.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size))
        return {};
    // Choosing the format after the header has been read makes libpng convert whatever the file
    // stores to four bytes a pixel, the size of Pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Pixel> pixels(size_t{image.width} * image.height);
    // A row stride of 0 means tightly packed rows, so pixel (x, y) lands at index y * width + x.
    // The caller's width is written only after a full decode and keeps its old value on failure.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    return pixels;
}

class TextureOnMesa : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
        ::Texture::InitializeClass();
        RegisterTextureInternalCalls();
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs, so
        // it has to cope with an empty m_Device.
        ASSERT_NE(m_Device, nullptr);
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        // The scene is torn down while the device is still installed, and the global pointer is
        // cleared before the device is destroyed so that it is not left dangling.
        ScriptedSceneTest::TearDown();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }
    void RegisterScriptedSceneClasses() override { RegisterTextureClasses(); }

    // Usable only between SetUp and TearDown, while m_Device is set.
    GLFunctions& GL() { return m_Device->GetApi().gl; }

    ScopedGraphicsCaps m_Caps;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

// GL's window coordinates start at the bottom left; the texture's rows run
// bottom-up and PNG files run top-down. A pixel cleared at the top left of a
// render target must come out at the top left of both PNG writers: the one
// a script reaches through ReadPixels and EncodeToPNG, and the screenshots'.
TEST_F(TextureOnMesa, TheTopLeftPixelStaysTopLeftThroughReadPixelsAndThroughScreenshots)
{
    constexpr int kSize = 8;
    LogCapture log;
    auto target = brisol::New<OrvexEngine::RenderTexture>(kSize, kSize, 0, OrvexEngine::RenderTextureFormat::ARGB32,
                                                          OrvexEngine::RenderTextureReadWrite::Linear);
    // The clears below go to whatever framebuffer is bound, so the target has to be active first.
    OrvexEngine::RenderTexture::set_active(target);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(1, black, 1.0f, 0);
    GL().Enable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so the 1 x 1 box at (0, 7) is the top left pixel of the 8 x
    // 8 target. The scissor box limits the clear that follows to that pixel.
    GL().Scissor(0, kSize - 1, 1, 1);
    GL().ClearColor(1, 0, 0, 1);
    GL().Clear(GL_COLOR_BUFFER_BIT);
    GL().Disable(GL_SCISSOR_TEST);

    auto copy = brisol::New<OrvexEngine::Texture2D>(kSize, kSize, OrvexEngine::TextureFormat::ARGB32, false);
    copy->ReadPixels(OrvexEngine::Rect(0, 0, kSize, kSize), 0, 0);
    auto png = copy->EncodeToPNG();
    ASSERT_NE(png.Get(), nullptr);
    int width = 0;
    const std::vector<Pixel> scripted = DecodePng(png->GetElementAddress(0), png->GetLength(), width);
    ASSERT_EQ(scripted.size(), size_t{kSize * kSize});
    // Index 0 is the top left and 8 * 7 = 56 the bottom left. An image flipped vertically would
    // have the red pixel at 56, a fully red one would fail at 1.
    EXPECT_EQ(scripted[0], (Pixel{255, 0, 0, 255})) << "top left";
    EXPECT_EQ(scripted[1], (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(scripted[kSize * (kSize - 1)], (Pixel{0, 0, 0, 255})) << "bottom left";

    // The platform binds the finished frame for reading before it asks.
    m_Device->GetApi().BindFramebuffer(1, m_Device->GetApi().GetBoundFramebuffer(0));
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, kSize, kSize, rgba.data()));
    TemporaryFolder folder;
    const std::string path = folder / "frame.png";
    ASSERT_TRUE(WriteBottomUpRGBAAsPNG(path, kSize, kSize, rgba));
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<Pixel> screenshot = DecodePng(bytes.data(), bytes.size(), width);
    EXPECT_EQ(screenshot, scripted) << "both writers agree";
    OrvexEngine::RenderTexture::set_active(nullptr);
}

TEST_F(TextureOnMesa, TheNativeTextureIdIsTheGLTextureName)
{
    LogCapture log;
    auto texture = brisol::New<OrvexEngine::Texture2D>(4, 4, OrvexEngine::TextureFormat::ARGB32, false);
    texture->Apply();
    texture->set_filterMode(OrvexEngine::FilterMode::Point);
    const int32_t name = texture->GetNativeTextureID();
    ASSERT_NE(name, 0);
    // Parameters are read from the bound texture. In OpenGL ES, binding an unused name creates a
    // new texture whose minifying filter defaults to GL_NEAREST_MIPMAP_LINEAR, so reading
    // GL_NEAREST shows that the name belongs to the texture set to Point above.
    GL().BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
    GLint filter = 0;
    GL().GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(GL().GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(filter, GL_NEAREST) << "the texture's own sampling state";
    GL().BindTexture(GL_TEXTURE_2D, 0);
}

} // namespace
