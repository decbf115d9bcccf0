#pragma once
// The OpenGL ES device as the GL layer's blit and framebuffers see it, for
// tests until the device exists: render states are recorded (never applied),
// texture ids map to GL textures the test registers (or the GL layer
// registered as native textures), program binds and clears go straight to
// the GL layer, and the pass-end calls are recorded.

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "tests/support/RecordingGfxDevice.h"

#include <algorithm>
#include <map>
#include <vector>

class GLESDeviceDouble : public GfxDeviceGLESHooks
{
public:
    explicit GLESDeviceDouble(GLApi& api) : m_Api(api) {}

    void RegisterTexture(TextureID id, GLuint texture) { m_Textures[id] = texture; }

    GfxDevice& GetDevice() override { return device; }
    GLuint GetGLTexture(TextureID texture) override
    {
        auto found = m_Textures.find(texture);
        // Textures the GL layer made register with the device.
        return found != m_Textures.end() ? found->second : static_cast<GLuint>(FindNativeTexture(texture));
    }
    void BindProgram(GLuint program) override { m_Api.UseProgram(program); }
    void FinishPassWork() override { ++passesFinished; }
    void AddPendingMipmapSurface(RenderSurfaceBase& surface) override { pendingMipmaps.push_back(&surface); }
    void ForgetSurface(RenderSurfaceBase& surface) override
    {
        pendingMipmaps.erase(std::remove(pendingMipmaps.begin(), pendingMipmaps.end(), &surface),
                             pendingMipmaps.end());
    }
    void ClearWithMasks(bool clearColor, bool clearDepth, bool clearStencil, const float color[4],
                        float depth, int stencil) override
    {
        clears.push_back({clearColor, clearDepth, clearStencil});
        const GLbitfield flags = (clearColor ? GL_COLOR_BUFFER_BIT : 0u) |
                                 (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u) |
                                 (clearStencil ? GL_STENCIL_BUFFER_BIT : 0u);
        m_Api.Clear(flags, color, depth, stencil);
    }

    struct Clear
    {
        bool color, depth, stencil;
        friend bool operator==(const Clear&, const Clear&) = default;
    };

    RecordingGfxDevice device;
    int passesFinished = 0;
    std::vector<RenderSurfaceBase*> pendingMipmaps;
    std::vector<Clear> clears;

private:
    GLApi& m_Api;
    std::map<TextureID, GLuint> m_Textures;
};
