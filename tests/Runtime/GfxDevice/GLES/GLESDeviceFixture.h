#pragma once

#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The OpenGL ES device made by its factory on Mesa, headless, for the
// level of the parameter: 1 (renderer 8) or 2 (renderer 11). The
// capabilities the device detects are put back afterwards.
class GLESDeviceOnMesa : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetShellRenderingAPI(Level() == 1 ? kOrvexRenderingAPIOpenGLES2 : kOrvexRenderingAPIOpenGLES3);
        device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(Renderer())));
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override { device.reset(); }

    int Level() const { return GetParam(); }
    int32_t Renderer() const { return Level() == 1 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES3x; }
    GLApi& Api() { return device->GetApi(); }

    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceGLES> device;
};

// An OpenGL ES 3 program made from `source` and bound as the pass's vertex
// stage with no values; null when it was not made or is not supported.
inline GpuProgram* MakeBoundProgram(GfxDeviceGLES& device, const std::string& source, const char* name,
                                    GpuProgramParameters& parameters, BindingSlotSet& channels)
{
    CreateGpuProgramOutput output;
    output.parameters = &parameters;
    output.channels = &channels;
    output.name = name;
    GpuProgram* program = device.CreateGpuProgram(kShaderGpuProgramGLES3, source, output);
    if (program == nullptr || !program->IsSupported())
        return program;
    GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, program};
    const GpuProgramParameters* records[GfxDevice::kShaderStageCount] = {nullptr, &parameters};
    const uint8_t* values[GfxDevice::kShaderStageCount] = {};
    device.SetShadersThreadable(programs, records, values);
    return program;
}

inline std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}
