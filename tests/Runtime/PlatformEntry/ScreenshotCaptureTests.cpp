/*
 * Follows a screenshot from request to PNG file. RequestScreenshot notes a path and an optional
 * size factor, CaptureScreenshotNow gets the pixels from the recording device or from an installed
 * supersampling function, and a writer stores the file. Because the writing finishes later, the
 * tests call WaitForScreenshotWriter before they look at a file or at a writer's message. Failures
 * show up as log messages, which the fixture captures.
 */
#include "Runtime/PlatformEntry/ScreenshotCapture.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>
#include <png.h>

#include <algorithm>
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
        // The 4 x 3 surface sets the picture size that the tests expect, before any factor.
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(4, 3, kLandscapeLeft);
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // The writer may still be working when a test ends. Waiting first keeps the folder, a
        // member destroyed after TearDown, in place until it has finished.
        WaitForScreenshotWriter();
        SetGfxDevice(nullptr);
        ReleaseScreenManager();
    }

    // The RGB rows of a PNG file, top row first; empty when unreadable.
    static std::vector<uint8_t> ReadPNG(const std::string& path, uint32_t& width, uint32_t& height)
    {
        png_image image = {};
        // libpng's simplified reader requires the version before the first call. The format is set
        // between begin and finish because PNG_IMAGE_SIZE depends on it, and the row stride of 0
        // asks for tightly packed rows.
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
    // A second request before the capture replaces the first, so first.png is never written.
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
    // In the device's pixels red is x and green is y counted from the bottom. Picture row 0 of
    // three is therefore device row 2, which gives red 1 and green 2. An upside-down file would
    // have green 0 here.
    EXPECT_THAT(at(1, 0), ElementsAre(1, 2, 3));
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(ScreenshotCaptureTest, AFailedReadBackIsReportedClearsTheRequestAndWritesNothing)
{
    RequestScreenshot((folder / "shot.png").c_str());
    // captureSucceeds was not set, so the device's read-back fails.
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Failed to capture screen shot"));
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));

    // A capture without a request does nothing, so the absence of a second message shows that the
    // failure did clear the request.
    CaptureScreenshotNow();
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
}

TEST_F(ScreenshotCaptureTest, AFailedWriteIsReportedByTheWriterAndTheNextShotStillWorks)
{
    device.captureSucceeds = true;
    // The directory "missing" does not exist, so the capture itself succeeds and the failure comes
    // when the file is stored.
    RequestScreenshot((folder / "missing/shot.png").c_str());
    CaptureScreenshotNow();
    RequestScreenshot((folder / "shot.png").c_str());
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Failed to store screen shot"));
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
}
} // namespace

namespace
{
// The supersampled drawing as the player would install it: the factor it was
// given, and each block filled with the factor.
int g_SuperSizeAsked = 0;
// The caller provides the buffer, with four bytes per pixel and both sides multiplied by the
// factor: a 4 x 3 screen at factor 3 takes 12 * 9 * 4 = 432 bytes.
bool FillWithFactor(int superSize, int width, int height, uint8_t* rgba)
{
    g_SuperSizeAsked = superSize;
    std::fill(rgba,
              rgba + static_cast<size_t>(width * superSize) * static_cast<size_t>(height * superSize) * 4,
              static_cast<uint8_t>(superSize));
    return true;
}

TEST_F(ScreenshotCaptureTest, ASuperSizeFactorCapturesThatManyTimesTheScreenThroughTheInstalledDrawing)
{
    device.captureSucceeds = true;
    SetSupersampledCapture(&FillWithFactor);
    // Factors below 2 bypass the installed function, and 40 is cut down to the maximum.
    const struct
    {
        int asked;
        int used; // 0: read straight from the back buffer
    } cases[] = {{0, 0}, {1, 0}, {-3, 0}, {3, 3}, {40, kMaxScreenshotSuperSize}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asked);
        // Reset for each case, so a 0 afterwards means that the function was not called.
        g_SuperSizeAsked = 0;
        const std::string path = folder / ("shot" + std::to_string(c.asked) + ".png");
        RequestScreenshot(path.c_str(), c.asked);
        CaptureScreenshotNow();
        WaitForScreenshotWriter();
        EXPECT_EQ(g_SuperSizeAsked, c.used);
        uint32_t width = 0, height = 0;
        ReadPNG(path, width, height);
        EXPECT_EQ(width, 4u * static_cast<uint32_t>(std::max(c.used, 1)));
        EXPECT_EQ(height, 3u * static_cast<uint32_t>(std::max(c.used, 1)));
    }
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    // The installed function is global and would stay in place for later tests.
    SetSupersampledCapture(nullptr);
}

TEST_F(ScreenshotCaptureTest, ASupersampledShotTooLargeToHoldOrWithoutADrawingFailsLikeAFailedReadBack)
{
    device.captureSucceeds = true;
    // Factor 2 needs an installed function, and there is none yet.
    RequestScreenshot((folder / "none.png").c_str(), 2);
    CaptureScreenshotNow();
    SetSupersampledCapture(&FillWithFactor);
    // At factor 2 this surface would need 40000 * 40000 * 4 bytes, which is 6.4 billion and more
    // than 32 bits can count.
    GetScreenManagerIPhone()->NotifySurfaceSizeChanged(20000, 20000, kLandscapeLeft);
    g_SuperSizeAsked = 0;
    RequestScreenshot((folder / "huge.png").c_str(), 2);
    CaptureScreenshotNow();
    EXPECT_EQ(g_SuperSizeAsked, 0) << "nothing was drawn or allocated";
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Failed to capture screen shot", "Failed to capture screen shot"));
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "huge.png"));
    SetSupersampledCapture(nullptr);
}
} // namespace
