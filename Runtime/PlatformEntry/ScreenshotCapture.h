#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A screenshot scripts asked for: read from the back buffer at the next
// present and written as a PNG by one writer thread, one screenshot at a time.
// Main thread, except the writer.

// Replaces a request still pending.
void RequestScreenshot(const char* path);
bool IsScreenshotPending();
// Captures the pending screenshot at the screen manager's size and hands it
// to the writer; called after presenting. The request is cleared either way.
void CaptureScreenshotNow();
// Waits for the writer; the engine's cleanup calls it.
void WaitForScreenshotWriter();

// Writes RGBA pixels whose first row is the bottom of the image as an RGB PNG
// (alpha dropped); false when the file could not be written.
bool WriteBottomUpRGBAAsPNG(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
