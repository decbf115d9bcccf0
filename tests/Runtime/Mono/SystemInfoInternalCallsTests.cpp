#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/SystemInfoInternalCalls.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

std::string Text(const ScriptingStringRef& text)
{
    return ScriptingStringToUTF8(text.Get());
}

class SystemInfoInternalCallsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* arguments[] = {"bilm"};
        ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
        m_SavedCaps = GetGraphicsCaps();
    }
    void TearDown() override
    {
        GetGraphicsCaps() = std::move(m_SavedCaps);
        CleanupScriptingRuntime();
    }

    GraphicsCaps m_SavedCaps;
};

TEST_F(SystemInfoInternalCallsTest, GraphicsFactsComeFromTheDevicesCaps)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.rendererString = "Renderer";
    caps.vendorString = "Vendor";
    caps.versionString = "OpenGL ES 3.0";
    caps.rendererId = 7;
    caps.vendorId = 9;
    caps.shaderLevel = 30;
    caps.videoMemoryMB = 511.9f;
    EXPECT_EQ(Text(SystemInfoInternalCalls::get_graphicsDeviceName()), "Renderer");
    EXPECT_EQ(Text(SystemInfoInternalCalls::get_graphicsDeviceVendor()), "Vendor");
    EXPECT_EQ(Text(SystemInfoInternalCalls::get_graphicsDeviceVersion()), "OpenGL ES 3.0");
    EXPECT_EQ(SystemInfoInternalCalls::get_graphicsDeviceID(), 7);
    EXPECT_EQ(SystemInfoInternalCalls::get_graphicsDeviceVendorID(), 9);
    EXPECT_EQ(SystemInfoInternalCalls::get_graphicsShaderLevel(), 30);
    EXPECT_EQ(SystemInfoInternalCalls::get_graphicsMemorySize(), 511);
}

TEST_F(SystemInfoInternalCallsTest, SystemFactsComeFromTheDeviceQueries)
{
    EXPECT_EQ(Text(SystemInfoInternalCalls::get_operatingSystem()), GetOperatingSystem());
    EXPECT_EQ(Text(SystemInfoInternalCalls::get_processorType()), GetProcessorType());
    EXPECT_EQ(SystemInfoInternalCalls::get_processorCount(), GetProcessorCount());
    EXPECT_EQ(SystemInfoInternalCalls::get_systemMemorySize(), GetPhysicalMemoryMB());
    EXPECT_FALSE(Text(SystemInfoInternalCalls::get_deviceModel()).empty());
}

} // namespace
