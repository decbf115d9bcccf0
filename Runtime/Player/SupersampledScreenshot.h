#pragma once

#include <cstdint>

// A screenshot larger than the screen: the on-screen cameras draw the scene
// superSize x superSize times, each time shifted by a fraction of a pixel, and
// the read-backs are interleaved pixel by pixel into `rgba` (width * superSize
// by height * superSize, first row at the bottom). Textures sample finer mip
// levels and full anisotropy meanwhile; cameras, textures and the device's
// sRGB writing are restored afterwards. False when a read-back fails.
bool CaptureSupersampledScreenshot(int superSize, int width, int height, uint8_t* rgba);
