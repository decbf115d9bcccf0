#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"

class GLApi;

// The device's own record of which texture each unit holds for a draw, with
// one of four built-in sampler states, so a draw re-binding what the unit
// already holds costs nothing.
class DeviceTextureUnitsGLES
{
public:
    static constexpr int kUnitCount = 32;
    // Built-in sampler states: point or bilinear filtering, clamped or
    // repeated; kNoSamplerState binds no sampler object.
    enum SamplerState
    {
        kPointClamp = 0,
        kBilinearClamp = 1,
        kPointRepeat = 2,
        kBilinearRepeat = 3,
        kNoSamplerState = 4,
    };

    explicit DeviceTextureUnitsGLES(GLApi& api);
    ~DeviceTextureUnitsGLES();
    DeviceTextureUnitsGLES(const DeviceTextureUnitsGLES&) = delete;
    DeviceTextureUnitsGLES& operator=(const DeviceTextureUnitsGLES&) = delete;

    // Units past the table are refused.
    bool SetDeviceTexture(int unit, GLuint texture, int dimension, int samplerState);
    // Forgets every unit (after the GL state was reset, as when a context
    // becomes current); the next binds are sent whatever they are.
    void ResetDeviceTextures();

    GLuint GetTexture(int unit) const { return m_Units[unit].texture; }
    int GetHighestUnit() const { return m_HighestUnit; }

private:
    struct Unit
    {
        GLuint texture = static_cast<GLuint>(-1);
        int samplerState = kNoSamplerState;
        int dimension = 0;
    };

    GLuint BuiltinSampler(int samplerState);

    GLApi& m_Api;
    Unit m_Units[kUnitCount];
    int m_HighestUnit = -1;
    int m_ActiveUnit = -1;
    GLuint m_Samplers[kNoSamplerState] = {};
};
