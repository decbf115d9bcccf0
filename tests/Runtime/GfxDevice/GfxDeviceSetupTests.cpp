/*
 * Checks how the API chosen by the shell becomes an installed graphics device, and how capability
 * limits and messages are worked out. SetShellRenderingAPI stores the choice, and CreateGfxDevice
 * turns it into a renderer type, calls the factory registered for that type and normally installs
 * the result as the main device. All of this is global state, so the fixture registers recording
 * factories before each test and undoes the setup afterwards. The capability tests mostly fill in
 * a GraphicsCaps by hand and need no device.
 */
#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorSpace.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
// Does not own the device. It stays null until a factory runs, which lets a test tell that none
// was called.
RecordingGfxDevice* s_LastCreated = nullptr;

GfxDevice* MakeRecordingDevice(int32_t rendererType, bool)
{
    s_LastCreated = new RecordingGfxDevice(rendererType);
    return s_LastCreated;
}

class DeviceCreation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Type 4, which unknown APIs map to, is left without a factory, so creating it has to
        // fail.
        for (int32_t type : {8, 11, 16, 17})
            SetRealGfxDeviceFactory(type, &MakeRecordingDevice);
    }
    void TearDown() override
    {
        for (int32_t type : {8, 11, 16, 17})
            SetRealGfxDeviceFactory(type, nullptr);
        // These settings outlive the fixture, and a leftover device would break the next test that
        // expects none to be installed.
        SetShellRenderingAPI(kOrvexRenderingAPINone);
        SetGfxDevice(nullptr);
        SetSRGBReadWriteSource(nullptr);
        s_LastCreated = nullptr;
    }
    ScopedGraphicsCaps caps;
};

TEST_F(DeviceCreation, ShellAPIsMapToRenderers)
{
    struct Case
    {
        int api;
        int32_t renderer;
    };
    // Only 2, 3 and 4 have a renderer of their own; anything else, negative values included, falls
    // back to type 4.
    const Case cases[] = {{2, 8}, {3, 11}, {4, 16}, {0, 4}, {1, 4}, {5, 4}, {-3, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(RendererTypeForRenderingAPI(c.api), c.renderer) << c.api;
}

TEST_F(DeviceCreation, UnknownShellAPICreatesNothingAndInstallsNothing)
{
    // 7 falls back to type 4, so CreateGfxDevice returns null before any factory is called.
    SetShellRenderingAPI(7);
    EXPECT_EQ(CreateGfxDevice(0), nullptr);
    EXPECT_FALSE(IsGfxDevice());
    EXPECT_EQ(s_LastCreated, nullptr);
    EXPECT_EQ(CreateRealGfxDevice(4, false), nullptr);
}

TEST_F(DeviceCreation, CreatesTheSelectedRendererAndInstallsIt)
{
    SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
    GfxDevice* device = CreateGfxDevice(0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), 11);
    EXPECT_TRUE(IsGfxDevice());
    EXPECT_EQ(&GetGfxDevice(), device);
    EXPECT_EQ(&GetRealGfxDevice(), device);
    EXPECT_TRUE(IsRealGfxDeviceThreadOwner());
    // Installing a device does not pass on ownership; whoever called CreateGfxDevice deletes it.
    delete device;
}

TEST_F(DeviceCreation, DontInstallFlagKeepsThePreviousMainDevice)
{
    RecordingGfxDevice previous;
    SetGfxDevice(&previous);
    SetShellRenderingAPI(kOrvexRenderingAPIMetal);
    GfxDevice* device = CreateGfxDevice(kGfxCreateDontInstall);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), 16);
    // With the flag set, the new device is returned to the caller only and the main device is left
    // alone.
    EXPECT_EQ(&GetGfxDevice(), &previous);
    delete device;
}

TEST_F(DeviceCreation, ColourSpaceFollowsTheDevicesSRGBSupport)
{
    // The source asks for linear throughout, so any change in the result below comes from the
    // device's sRGB support.
    SetPlayerSettingsColorSpaceSource(
        [](int& colorSpace)
        {
            colorSpace = kLinearColorSpace;
            return true;
        });
    caps->hasSRGBReadWrite = false;
    SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES2);
    std::unique_ptr<GfxDevice> device(CreateGfxDevice(0));
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
    // Changed after the device exists: the colour space is worked out at each query and not fixed
    // at creation.
    caps->hasSRGBReadWrite = true;
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    // TearDown does not reset this source, so the test has to do it.
    SetPlayerSettingsColorSpaceSource(nullptr);
}

TEST(GraphicsCapsDefaults, RenderTargetSizeIsLimitedBeforeAnyDevice)
{
    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    EXPECT_EQ(caps->maxRenderTextureSize, 128);
    // The limit applies to each side, so 256 x 64 fails on its width alone, while 128 x 128 sits
    // exactly on the limit and passes.
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(256, 64));
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(128, 128));
    EXPECT_TRUE(caps->supportsTextureFormat[kTexFormatRGBA32]);
    EXPECT_FALSE(caps->supportsTextureFormat[kTexFormatPVRTC4RGB]);
}

// Deferred shading needs what the light pre-pass needs, and four colour
// targets sharing one depth buffer with stencil for the lighting marks.
TEST(GraphicsCapsFinalize, DeferredLightingNeedsEnoughOrUnknownMemory)
{
    struct Case
    {
        int memoryMB;
        int maxMRTs;
        bool stencil;
        bool lighting;
        bool shading;
    };
    // The memory limit is 450 MB: 449 switches both features off, while 0 means unknown and
    // passes. With 3 targets or no stencil, lighting stays on and only shading is lost.
    const Case cases[] = {
        {449, 4, true, false, false}, {450, 4, true, true, true}, {0, 4, true, true, true},
        {2048, 8, true, true, true},  {2048, 3, true, true, false}, {2048, 4, false, true, false},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps caps;
        caps.shaderLevel = 30;
        caps.hasRenderTextures = true;
        caps.hasNativeDepthTextureCube = true;
        caps.hasTwoSidedStencil = true;
        caps.maxMRTs = c.maxMRTs;
        caps.hasStencil = c.stencil;
        // The support flags are derived from the fields set above, so those have to be filled in
        // first.
        caps.FinalizeAfterDeviceInit(c.memoryMB);
        EXPECT_EQ(caps.supportsDeferredLighting, c.lighting) << c.memoryMB << " MB, " << c.maxMRTs << " targets";
        EXPECT_EQ(caps.supportsDeferredShading, c.shading) << c.memoryMB << " MB, " << c.maxMRTs << " targets";
    }
    GraphicsCaps weak;
    weak.hasRenderTextures = true;
    weak.maxMRTs = 4;
    weak.hasStencil = true;
    // Set to true beforehand to show that the call clears an old value and does not only turn
    // flags on. Unknown memory passes, so the result comes from the capabilities left unset here.
    weak.supportsDeferredShading = true;
    weak.FinalizeAfterDeviceInit(0);
    EXPECT_FALSE(weak.supportsDeferredLighting);
    EXPECT_FALSE(weak.supportsDeferredShading) << "cleared when the pre-pass is not supported";
}

TEST(GraphicsCapsRequirement, MessagesByLevelAndVersion)
{
    struct Case
    {
        int32_t renderer;
        int level;
        int major;
        int minor;
        const char* message;
    };
    // The level sets the version asked for: on renderer 11, level 3 wants 3.1, so 3.0 is refused
    // and 3.1 is accepted. A reported version of 0.0 gives the wording without version numbers,
    // since there is none to quote. Renderer 17 names desktop OpenGL instead of OpenGL ES.
    const Case cases[] = {
        {11, 3, 3, 0,
         "OpenGL ES 3.1 is required. Your GPU (Test GPU) or OpenGL ES drivers only supports OpenGL 3.0"},
        {11, 3, 3, 1, ""},
        {8, 1, 1, 1,
         "OpenGL ES 2.0 is required. Your GPU (Test GPU) or OpenGL ES drivers only supports OpenGL 1.1"},
        {11, 2, 0, 0, "Your GPU (Test GPU) or driver doesn't support OpenGL ES 3"},
        {11, 2, 2, 0,
         "OpenGL ES 3.0 is required. Your GPU (Test GPU) or OpenGL ES drivers only supports OpenGL 2.0"},
        {17, 6, 3, 0,
         "OpenGL 3.2 is required. Your GPU (Test GPU) or OpenGL drivers only supports OpenGL 3.0"},
        {16, 1, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps caps;
        caps.rendererString = "Test GPU";
        caps.gles.apiLevel = c.level;
        caps.gles.majorVersion = c.major;
        caps.gles.minorVersion = c.minor;
        EXPECT_EQ(FormatGraphicsAPIRequirementMessage(caps, c.renderer), c.message)
            << c.renderer << " level " << c.level;
    }
}
} // namespace
