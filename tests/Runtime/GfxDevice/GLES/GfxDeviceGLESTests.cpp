/*
 * Builds OpenGL ES devices on a headless context and checks what start-up, shutdown and a frame
 * leave behind. The GLESDeviceInit tests call the factory themselves, so each one first sets up
 * scoped capabilities, headless mode and the shell's API, and the device is created from that
 * state. They then compare the log, the plugin events, the capability flags and the active colour
 * space with what was asked for. The parameterised tests at the end use the device their fixture
 * provides and run it at the levels listed in their instantiation.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderingPlugins.h"
#include "Runtime/Math/ColorSpace.h"
#include "platform/gles/MasterContextGLES.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace
{
TEST(GLESDeviceInit, LogsItsTwoLinesAndTakesTheFactorysLevel)
{
    struct Case
    {
        int api;
        int32_t renderer;
        const char* deviceLine;
    };
    const Case cases[] = {
        {kOrvexRenderingAPIOpenGLES2, kGfxRendererOpenGLES20, "OPENGL LOG: Creating OpenGL ES 2.0 graphics device\n"},
        {kOrvexRenderingAPIOpenGLES3, kGfxRendererOpenGLES3x, "OPENGL LOG: Creating OpenGL ES 3."},
    };
    for (const Case& c : cases)
    {
        // Declared ahead of the device, so the device is destroyed first at the end of each pass,
        // while the scoped capabilities and the log capture are still alive.
        ScopedGraphicsCaps caps;
        gles::SetHeadless(true);
        SetShellRenderingAPI(c.api);
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES(c.renderer));
        ASSERT_NE(device, nullptr);
        const std::string console = log.TakeConsoleText();
        const std::string first = "OPENGL LOG: GfxDeviceGLES::Init - CreateMasterGraphicsContext\n";
        // After the capability report, one line right after the other.
        const size_t at = console.find(first);
        ASSERT_NE(at, std::string::npos) << console;
        // The search starts at the first line and must hit exactly where that line's newline ends,
        // so a line logged in between fails the test. The ES 3 text stops after "3." and therefore
        // accepts whatever minor version the driver reports.
        EXPECT_EQ(console.find(c.deviceLine, at), at + first.size()) << console;
        EXPECT_EQ(device->GetRenderer(), c.renderer);
        EXPECT_EQ(device->GetDeviceLevel(), c.renderer == kGfxRendererOpenGLES20 ? 1 : 2);
    }
}

// The plugin callback is a plain function pointer with no user data, so its record has to live at
// namespace scope. The test that uses it must clear it first.
std::vector<std::string> g_DeviceEvents;

void RecordDeviceEvent(GfxDevice*, int deviceType, int eventType)
{
    // Device type and event type are joined into one string, so type 11 with event 0 is recorded
    // as "11 0".
    g_DeviceEvents.push_back(std::to_string(deviceType) + " " + std::to_string(eventType));
}

TEST(GLESDeviceInit, RenderingPluginsHearTheDeviceStartAndEndWithItsRenderer)
{
    ScopedGraphicsCaps caps;
    gles::SetHeadless(true);
    SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
    g_DeviceEvents.clear();
    // Registered before the device exists, because the start event is expected during creation.
    AddRenderingPlugin({nullptr, &RecordDeviceEvent, nullptr});
    std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(g_DeviceEvents, (std::vector<std::string>{"11 0"}));
    // The device has to go while the plugin is still registered, or the end event would have no
    // listener. Comparing the whole list also catches a repeated or extra event.
    device.reset();
    EXPECT_EQ(g_DeviceEvents, (std::vector<std::string>{"11 0", "11 1"}));
    RemoveAllRenderingPlugins();
}

// Either level of the device turns the opaque queue's distance sort off, so
// the forward loop groups draws by shader and material (and batches them).
TEST(GLESDeviceInit, TurnsTheDefaultDistanceSortOffOnEitherLevel)
{
    for (const int api : {kOrvexRenderingAPIOpenGLES2, kOrvexRenderingAPIOpenGLES3})
    {
        SCOPED_TRACE(api);
        ScopedGraphicsCaps caps;
        gles::SetHeadless(true);
        SetShellRenderingAPI(api);
        // The flag must start out clear in each pass, otherwise finding it set afterwards would
        // prove nothing about the device.
        ASSERT_FALSE(caps->defaultDistanceSortOff);
        std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES(
            api == kOrvexRenderingAPIOpenGLES2 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES3x));
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(caps->defaultDistanceSortOff);
    }
}

TEST(GLESDeviceInit, FailsWithoutAMasterContextSoNoDeviceIsMade)
{
    ScopedGraphicsCaps caps;
    gles::SetHeadless(true);
    SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
    LogCapture log;
    gles::InjectFailure(gles::InjectedFailure::NoContext);
    GfxDevice* device = CreateGfxDeviceGLES(kGfxRendererOpenGLES3x);
    // The injected failure is switched off before the first assertion, so a failing check cannot
    // leave it on for later tests.
    gles::InjectFailure(gles::InjectedFailure::NoFailure);
    EXPECT_EQ(device, nullptr);
    const auto messages = log.TakeMessages();
    // An assertion rather than an expectation, because the next line indexes the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("master OpenGL ES context"), std::string::npos);
    EXPECT_EQ(GetMasterGLESContext(), nullptr);
}

TEST(GLESDeviceInit, ColourSpaceIsLinearOnlyWithSRGBSupport)
{
    ScopedGraphicsCaps caps;
    gles::SetHeadless(true);
    SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
    SetPlayerSettingsColorSpaceSource(
        [](int& colorSpace)
        {
            colorSpace = kLinearColorSpace;
            return true;
        });
    // This test goes through the general factory, so the OpenGL ES creators have to be registered
    // first. They are taken out again at the end.
    RegisterGfxDeviceGLESFactory();
    std::unique_ptr<GfxDevice> device(CreateGfxDevice(kGfxCreateDontInstall));
    ASSERT_NE(device, nullptr);
    // Mesa's OpenGL ES 3 reads and writes sRGB surfaces.
    ASSERT_TRUE(caps->hasSRGBReadWrite);
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    // The flag changes while the device is alive and the setting still asks for linear. The answer
    // must follow at once, so the colour space may not be fixed when the device is created.
    caps->hasSRGBReadWrite = false;
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
    SetPlayerSettingsColorSpaceSource(nullptr);
    for (int32_t renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x})
        SetRealGfxDeviceFactory(renderer, nullptr);
}

using GLESDeviceFrames = GLESDeviceOnMesa;

TEST_P(GLESDeviceFrames, BeginFrameTargetsTheBackBufferAndPresentReportsTheFrame)
{
    const int presentedBefore = GetPresentedGLESFrameCount();
    device->BeginFrame();
    // A repeated begin inside an open frame. The single EndFrame below must still close the frame,
    // so begins are not counted as nesting.
    device->BeginFrame();
    EXPECT_TRUE(device->IsInsideFrame());
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), device->GetBackBufferDepthSurface());
    const float red[4] = {1, 0, 0, 1};
    device->Clear(1 | 2, red, 1.0f, 0);
    // Nothing is drawn here, so the counter is set by hand. The same 3 must come back in the
    // report after PresentFrame.
    device->GetFrameStats().counters.drawCalls = 3;
    device->EndFrame();
    EXPECT_FALSE(device->IsInsideFrame());
    device->PresentFrame();
    // Measured against the count taken at the start, since earlier tests in the same process may
    // have presented frames.
    EXPECT_EQ(GetPresentedGLESFrameCount(), presentedBefore + 1);
    EXPECT_EQ(GetLastGLESFrameReport().drawCalls, 3);

    uint8_t pixel[4] = {};
    // Read after presenting, so the cleared red must still be there: 1.0 comes back as 255 and the
    // green channel as 0.
    ASSERT_TRUE(device->CaptureScreenshot(0, 0, 1, 1, pixel));
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(Api().gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESDeviceFrames, ::testing::Values(1, 2), LevelName);
} // namespace

namespace
{
using GLESDeviceExternalTextures = GLESDeviceOnMesa;

TEST_P(GLESDeviceExternalTextures, ASurfaceKeepsItsIdForANewPlatformTextureAndNoSurfaceGetsAFreshOne)
{
    GLuint names[3] = {};
    Api().gl.GenTextures(3, names);
    const RenderSurfaceDescription description{16, 8, 1, 1, 1};
    RenderSurfaceBase* surface =
        device->SetupExternalSurface(nullptr, true, names[0], 0, 0x8058 /* GL_RGBA8 */, description);
    ASSERT_NE(surface, nullptr);
    const TextureID surfaceId = surface->textureID;
    ASSERT_NE(surfaceId, 0);
    EXPECT_EQ(device->GetGLTexture(surfaceId), names[0]);

    // A texture cache's new texture under the same surface: the id stays, the texture is the new one.
    EXPECT_EQ(device->RegisterExternalTexture(surface, names[1]), surfaceId);
    EXPECT_EQ(device->GetGLTexture(surfaceId), names[1]);

    const TextureID loose = device->RegisterExternalTexture(nullptr, names[2]);
    EXPECT_NE(loose, 0);
    EXPECT_NE(loose, surfaceId);
    EXPECT_EQ(device->GetGLTexture(loose), names[2]);
    // Registering the loose texture must not disturb the mapping of the surface.
    EXPECT_EQ(device->GetGLTexture(surfaceId), names[1]);

    device->DestroyExternalSurface(surface);
    device->UnregisterNativeTexture(loose);
    // The test generated these names, so it deletes them itself, after the device has dropped the
    // surface and the loose id.
    Api().gl.DeleteTextures(3, names);
}

INSTANTIATE_TEST_SUITE_P(Levels, GLESDeviceExternalTextures, ::testing::Values(2), LevelName);
} // namespace
