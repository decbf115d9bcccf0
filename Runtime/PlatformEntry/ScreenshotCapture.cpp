/*
 * Takes a screenshot in two steps: the main thread reads the pixels back, then a writer thread
 * encodes them as a PNG. RequestScreenshot only records a path and a factor, and
 * CaptureScreenshotNow consumes them. The pixels pass to the writer through one shared slot, so
 * the previous write must finish before that slot is filled again.
 */
#include "Runtime/PlatformEntry/ScreenshotCapture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Threads/Thread.h"

#include <png.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace
{
// 1 GiB of RGBA pixels.
constexpr uint64_t kMaxScreenshotPixels = uint64_t{1} << 28;

// Carries all the writer needs, so the thread does not touch the shared state.
struct ScreenshotRequest
{
    std::string path;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

struct ScreenshotState
{
    std::optional<std::string> pendingPath;
    int superSize = 0;
    SupersampledCapture supersampled = nullptr;
    Thread writer;
    // Owned by the writer while it runs.
    std::unique_ptr<ScreenshotRequest> writing;
};

ScreenshotState& State()
{
    static ScreenshotState state;
    return state;
}

// Entry point of the writer thread. A failed write is only logged, because the caller has long
// moved on and the return value stays 0.
int32_t StoreScreenshot(void* userData)
{
    const ScreenshotRequest& request = *static_cast<ScreenshotRequest*>(userData);
    if (!WriteBottomUpRGBAAsPNG(request.path, request.width, request.height, request.rgba))
        ReportLogMessage("Failed to store screen shot", 0, "", 0, kLogModeError);
    return 0;
}
} // namespace

bool WriteBottomUpRGBAAsPNG(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba)
{
    // The exact size match keeps the copy loop below inside the buffer.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t pixel = 0; pixel < rgb.size() / 3; ++pixel)
        for (size_t channel = 0; channel < 3; ++channel)
            rgb[pixel * 3 + channel] = rgba[pixel * 4 + channel];
    // A negative stride: the buffer's first row is the bottom of the picture.
    const png_int_32 stride = -static_cast<png_int_32>(width * 3);
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), stride, nullptr) != 0;
    // Releases what libpng may still hold for the image, after success or failure alike.
    png_image_free(&image);
    return written;
}

void RequestScreenshot(const char* path, int superSize)
{
    // A null path leaves an earlier pending request in place.
    if (path == nullptr)
        return;
    State().pendingPath = path;
    State().superSize = std::clamp(superSize, 0, kMaxScreenshotSuperSize);
}

void SetSupersampledCapture(SupersampledCapture capture)
{
    State().supersampled = capture;
}

bool IsScreenshotPending()
{
    return State().pendingPath.has_value();
}

void CaptureScreenshotNow()
{
    ScreenshotState& state = State();
    if (!state.pendingPath)
        return;
    auto request = std::make_unique<ScreenshotRequest>();
    request->path = *state.pendingPath;
    // Cleared before the attempt, so a capture that fails is not repeated at each following
    // present.
    state.pendingPath.reset();

    const ScreenManager* screen = GetScreenManager();
    const int width = screen != nullptr ? screen->GetWidth() : 0;
    const int height = screen != nullptr ? screen->GetHeight() : 0;
    // Factors 0 and 1 both mean an ordinary capture.
    const int superSize = state.superSize >= 2 ? state.superSize : 1;
    bool captured = false;
    // The products are formed in 64 bits and negative sizes count as 0, so they cannot wrap before
    // the limit is tested.
    const uint64_t capturedWidth =
        static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(superSize);
    const uint64_t capturedHeight =
        static_cast<uint64_t>(std::max(height, 0)) * static_cast<uint64_t>(superSize);
    // A large screen at the largest factor would ask for many gigabytes: such
    // a capture fails like a failed read-back instead of ending the process.
    if (IsGfxDevice() && width > 0 && height > 0 && capturedWidth <= kMaxScreenshotPixels / capturedHeight)
    {
        // The limit also makes these casts fit: neither side can exceed 2^28 once the test has
        // passed. A 2048 by 1536 screen passes at factor 8, with 16384 against a bound of 21845,
        // but not at 16, with 32768 against 10922.
        request->width = static_cast<int32_t>(capturedWidth);
        request->height = static_cast<int32_t>(capturedHeight);
        request->rgba.resize(static_cast<size_t>(request->width) * static_cast<size_t>(request->height) * 4);
        // A factor of 2 or more without an installed callback leaves `captured` false and ends in
        // the error below.
        if (superSize == 1)
            captured = GetGfxDevice().CaptureScreenshot(0, 0, width, height, request->rgba.data());
        else if (state.supersampled != nullptr)
            captured = state.supersampled(superSize, width, height, request->rgba.data());
    }
    if (!captured)
    {
        ReportLogMessage("Failed to capture screen shot", 0, "", 0, kLogModeError);
        return;
    }
    // The previous writer may still be reading the old request, which the next line frees. This
    // can block the main thread until that PNG is done.
    WaitForScreenshotWriter();
    state.writing = std::move(request);
    // If the thread does not start, nothing will read the pixels, so they are freed at once.
    if (!state.writer.Run(&StoreScreenshot, state.writing.get()))
        state.writing.reset();
}

void WaitForScreenshotWriter()
{
    ScreenshotState& state = State();
    // The thread has to be finished before its request is destroyed on the next line.
    state.writer.WaitForExit(false);
    state.writing.reset();
}
