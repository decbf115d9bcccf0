// A camera frame's native texture reaching the engine's web-cam record and
// the device's table of native textures.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/WebCamTextureRecord.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
TEST(WebCamTextureRecord, EachFrameMarksTheRecordAndRebindsItsTextureId)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    WebCamTextureRecord record;
    record.textureID = 7341;
    WebCamTextureRecord other;
    other.textureID = 7342;

    // The frame's handle goes into the record and is bound to the record's texture id in the
    // device's table, so 7341 finds 41 while 7342, whose record was not updated, still finds 0.
    UpdateWebCamTexture(41, &record);
    EXPECT_EQ(record.nativeTexture, 41);
    EXPECT_TRUE(record.hasNewFrame);
    EXPECT_EQ(FindNativeTexture(7341), 41);
    EXPECT_EQ(FindNativeTexture(7342), 0) << "another record's id is left alone";

    // Lowered by hand, so the second update has to raise the flag itself instead of inheriting it
    // from the first.
    record.hasNewFrame = false;
    UpdateWebCamTexture(42, &record);
    EXPECT_EQ(FindNativeTexture(7341), 42) << "the newest frame wins";
    EXPECT_TRUE(record.hasNewFrame);
    EXPECT_FALSE(other.hasNewFrame);

    // Without a record there is no texture id to bind, so 7341 keeps 42 and 43 goes nowhere.
    UpdateWebCamTexture(43, nullptr);
    EXPECT_EQ(FindNativeTexture(7341), 42);
    device.UnregisterNativeTexture(7341);
    // The device is a local of this test, so the global pointer must let go of it before it is
    // destroyed.
    SetGfxDevice(nullptr);
}
} // namespace
