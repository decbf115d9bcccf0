#pragma once
// The OpenGL ES device as the GL layer's blit and framebuffers see it, for
// tests until the device exists: render states are recorded (never applied),
// texture ids map to GL textures the test registers, and program binds go
// straight to the GL layer.

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "tests/support/RecordingGfxDevice.h"

#include <map>

class GLESDeviceDouble : public GfxDeviceGLESHooks
{
public:
    explicit GLESDeviceDouble(GLApi& api) : m_Api(api) {}

    void RegisterTexture(TextureID id, GLuint texture) { m_Textures[id] = texture; }

    GfxDevice& GetDevice() override { return device; }
    GLuint GetGLTexture(TextureID texture) override
    {
        auto found = m_Textures.find(texture);
        return found != m_Textures.end() ? found->second : 0;
    }
    void BindProgram(GLuint program) override { m_Api.UseProgram(program); }

    RecordingGfxDevice device;

private:
    GLApi& m_Api;
    std::map<TextureID, GLuint> m_Textures;
};
