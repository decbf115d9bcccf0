#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A screenshot scripts asked for: read from the back buffer at the next
// present and written as a PNG by one writer thread, one screenshot at a time.
// Main thread, except the writer.

// Replaces a request still pending. A super-size factor of 2 or more (16 at
// most) captures an image that many times the screen's size in each direction.
void RequestScreenshot(const char* path, int superSize = 0);
constexpr int kMaxScreenshotSuperSize = 16;
// Draws the scene `superSize` x `superSize` times with shifted cameras and
// interleaves the read-backs into `rgba` (width * superSize by height *
// superSize pixels, first row at the bottom); false when a read-back fails.
// Installed by the player, which owns the cameras and the hooks it draws with.
using SupersampledCapture = bool (*)(int superSize, int width, int height, uint8_t* rgba);
void SetSupersampledCapture(SupersampledCapture capture);
bool IsScreenshotPending();
// Captures the pending screenshot at the screen manager's size (times the
// super-size factor) and hands it to the writer; called after presenting. The
// request is cleared either way.
void CaptureScreenshotNow();
// Waits for the writer; the engine's cleanup calls it.
void WaitForScreenshotWriter();

// Writes RGBA pixels whose first row is the bottom of the image as an RGB PNG
// (alpha dropped); false when the file could not be written.
bool WriteBottomUpRGBAAsPNG(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
