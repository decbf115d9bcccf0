#pragma once

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "tests/support/RecordingGfxDevice.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

// A program the fake device made; supported unless its source was marked.
class FakeGpuProgram : public GpuProgram
{
public:
    FakeGpuProgram(bool supported, int implementationKind)
    {
        m_NotSupported = !supported;
        m_ImplementationKind = implementationKind;
    }
};

// The recording device as an OpenGL ES 3 device (renderer 11, API level 2,
// tag "gles3 ") that makes fake programs: each test lists the sources that
// fail. It deletes the variants handed back to it, as real devices do, and
// installs itself as the main device for its lifetime.
class ShaderTestDevice : public RecordingGfxDevice
{
public:
    ShaderTestDevice()
    {
        m_Caps->gles.apiLevel = 2;
        m_Caps->gles.rendererTags[0] = "gles3 ";
        m_Caps->gles.rendererTagCount = 1;
        SetGfxDevice(this);
    }
    ~ShaderTestDevice() override { SetGfxDevice(nullptr); }

    // Sources whose programs come back unsupported, and those that give none.
    std::set<std::string> unsupportedSources;
    std::set<std::string> failingSources;
    int implementationKind = 6;
    int programsCreated = 0;
    int liveSubPrograms = 0;

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override
    {
        m_Last.blend = state;
        ++m_StateRecordsMade;
        return RecordingGfxDevice::CreateBlendState(state);
    }
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override
    {
        m_Last.depth = state;
        return RecordingGfxDevice::CreateDepthState(state);
    }
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override
    {
        m_Last.raster = state;
        return RecordingGfxDevice::CreateRasterState(state);
    }
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override
    {
        m_Last.stencil = state;
        return RecordingGfxDevice::CreateStencilState(state);
    }
    struct StateRecords
    {
        GfxBlendState blend{};
        GfxDepthState depth{};
        GfxRasterState raster{};
        GfxStencilState stencil{};
    };
    // The descriptions of the last state objects made.
    const StateRecords& LastCreated() const { return m_Last; }
    int StateRecordsMade() const { return m_StateRecordsMade; }

    void SetRendererForTest(int32_t renderer) { m_Renderer = renderer; }

    // Keeps, per stage, the values of the last binding (as floats).
    void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override
    {
        RecordingGfxDevice::SetShadersThreadable(programs, parameters, values);
        for (int slot = 0; slot < kShaderStageCount; ++slot)
        {
            stageValues[slot].clear();
            if (values[slot] == nullptr || parameters[slot] == nullptr)
                continue;
            stageValues[slot].resize(Shaderform::CountParameterValuesSize(*parameters[slot]) / sizeof(float));
            if (!stageValues[slot].empty())
                std::memcpy(stageValues[slot].data(), values[slot], stageValues[slot].size() * sizeof(float));
        }
    }
    std::vector<float> stageValues[kShaderStageCount];

    GpuProgram* CreateGpuProgram(int, const std::string& source, CreateGpuProgramOutput&) override
    {
        Record("CreateGpuProgram", source);
        if (failingSources.count(source) != 0)
            return nullptr;
        ++programsCreated;
        return new FakeGpuProgram(unsupportedSources.count(source) == 0, implementationKind);
    }
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
    void DestroySubProgram(Shaderform::SubProgram* subProgram) override
    {
        Record("DestroySubProgram");
        Shaderform::DeleteShaderObject(subProgram);
    }

private:
    ScopedGraphicsCaps m_Caps;
    StateRecords m_Last;
    int m_StateRecordsMade = 0;
};
