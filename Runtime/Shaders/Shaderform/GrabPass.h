#pragma once

#include <cstdint>

class RenderTexture;
struct GlobalShaderState;

// The camera that is rendering, as a grab pass sees it.
struct GrabPassCamera
{
    float pixelWidth = 0.0f; // its pixel rectangle's size
    float pixelHeight = 0.0f;
    // The rectangle it renders into (the whole target when that is a
    // texture), rounded to pixels and ready for the device: x, y, w, h.
    int renderRect[4] = {};
    bool hdr = false;
};

// What a grab pass needs of the cameras and of the temporary render-texture
// pool; the cameras' library sits above this one and installs it. Without
// it, or without a rendering camera, a grab pass does nothing.
struct GrabPassCameraServices
{
    // False when no camera is rendering.
    bool (*describeCurrentCamera)(GrabPassCamera& camera) = nullptr;
    RenderTexture* (*getTemporary)(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                                   int readWriteMode, int antiAliasing) = nullptr;
    void (*releaseTemporary)(RenderTexture* texture) = nullptr;
};
void SetGrabPassCameraServices(const GrabPassCameraServices& services);

namespace Shaderform
{
class Pass;

// Copies what the current camera has drawn into a temporary render texture
// and publishes it in the global sheet: under "_GrabTexture" for an unnamed
// grab pass, which grabs every time, or under the pass's texture name, which
// grabs once per camera render and is reused by later passes of that name.
void ApplyGrabPass(const Pass& pass, const GlobalShaderState& global);
} // namespace Shaderform

// Gives every grab temporary back to the pool; the cameras call it at the
// end of each render.
void ReleaseGrabPassTextures();
// Forgets the grab temporaries without giving them back: the engine's
// cleanup calls it after the pool has destroyed all its textures.
void ForgetGrabPassTextures();
