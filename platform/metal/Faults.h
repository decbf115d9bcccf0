#pragma once

// Failures tests inject into the Metal kit (platform/metal): the platform's
// answers on a device that lacks something. Set and read on the main thread.

#include <set>
#include <string>

namespace metalkit
{
struct InjectedFaults
{
    bool noDevice = false;                 // the system default device is nil
    std::set<std::string> missingClasses;  // class lookups by these names answer nil
    int nilDrawables = 0;                  // the next n nextDrawable calls answer nil
    int drawablesWithoutTexture = 0;       // the next n drawables have a nil texture
    int nilTextures = 0;                   // the next n texture creations answer nil
    int textureCacheCreateStatus = 0;      // CoreVideo status of cache creation
    int textureFromImageStatus = 0;        // CoreVideo status of a cache texture
    int pixelBufferCreateStatus = 0;       // CoreVideo status of a pixel buffer
};

InjectedFaults& Faults();
void ResetFaults();
} // namespace metalkit
