#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

class GpuProgramParameters;

// A device that may be driven from a render-thread worker; both real devices
// derive from it.
class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice() { m_Threadable = this; }
    // Told whether the calling thread is the render-thread worker.
    virtual void BeginRecordingThreadable(bool /*onWorkerThread*/) {}
    // Binds a pass's programs, one entry per shader stage (stage 1 is the
    // vertex stage), with their parameters and gathered value buffers.
    virtual void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                      const GpuProgramParameters* const parameters[kShaderStageCount],
                                      const uint8_t* const valueBuffers[kShaderStageCount]) = 0;
};
