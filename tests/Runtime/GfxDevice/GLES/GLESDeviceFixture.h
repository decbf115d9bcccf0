#pragma once

#include "Classes/Orvex/RenderingAPI.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "platform/gles/EGLLayer.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>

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

inline std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == 1 ? "Level1" : "Level2";
}
