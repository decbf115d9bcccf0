#include "Runtime/PlatformEntry/ScreenshotCapture.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>
#include <png.h>

#include <filesystem>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenshotCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(4, 3, kLandscapeLeft);
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        WaitForScreenshotWriter();
        SetGfxDevice(nullptr);
        ReleaseScreenManager();
    }

    // The RGB rows of a PNG file, top row first; empty when unreadable.
    static std::vector<uint8_t> ReadPNG(const std::string& path, uint32_t& width, uint32_t& height)
    {
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
            return {};
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
            return {};
        width = image.width;
        height = image.height;
        return pixels;
    }

    RecordingGfxDevice device;
    TemporaryFolder folder;
    LogCapture log;
};

TEST_F(ScreenshotCaptureTest, TheBackBufferIsWrittenUprightWithoutAlpha)
{
    device.captureSucceeds = true;
    RequestScreenshot((folder / "first.png").c_str());
    RequestScreenshot((folder / "shot.png").c_str());
    EXPECT_TRUE(IsScreenshotPending());
    CaptureScreenshotNow();
    EXPECT_FALSE(IsScreenshotPending());
    WaitForScreenshotWriter();

    EXPECT_FALSE(std::filesystem::exists(folder / "first.png"));
    uint32_t width = 0, height = 0;
    const std::vector<uint8_t> pixels = ReadPNG(folder / "shot.png", width, height);
    ASSERT_EQ(width, 4u);
    ASSERT_EQ(height, 3u);
    // The device's bottom row (y 0) is the picture's last row.
    const auto at = [&](uint32_t x, uint32_t row)
    { return std::vector<uint8_t>(&pixels[(row * 4 + x) * 3], &pixels[(row * 4 + x) * 3 + 3]); };
    EXPECT_THAT(at(0, 2), ElementsAre(0, 0, 0));
    EXPECT_THAT(at(3, 2), ElementsAre(3, 0, 3));
    EXPECT_THAT(at(1, 0), ElementsAre(1, 2, 3));
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(ScreenshotCaptureTest, AFailedReadBackIsReportedClearsTheRequestAndWritesNothing)
{
    RequestScreenshot((folder / "shot.png").c_str());
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Failed to capture screen shot"));
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));

    CaptureScreenshotNow();
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(ScreenshotCaptureTest, AFailedWriteIsReportedByTheWriterAndTheNextShotStillWorks)
{
    device.captureSucceeds = true;
    RequestScreenshot((folder / "missing/shot.png").c_str());
    CaptureScreenshotNow();
    RequestScreenshot((folder / "shot.png").c_str());
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Failed to store screen shot"));
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
}
} // namespace
