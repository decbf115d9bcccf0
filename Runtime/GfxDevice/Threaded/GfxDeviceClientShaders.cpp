#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"

#include <cstring>

void GfxDeviceClient::SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                           const GpuProgramParameters* const parameters[kShaderStageCount],
                                           const uint8_t* const valueBuffers[kShaderStageCount])
{
    ActiveStages& active = GetRecording() != nullptr ? m_ListStages : m_MainStages;
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        active.stages[stage] = programs[stage] != nullptr ? 1 : 0;
    active.set = true;

    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device)
            {
                if (GfxThreadableDevice* threadable = device.AsThreadable())
                    threadable->SetShadersThreadable(programs, parameters, valueBuffers);
            });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdSetShadersMainThread);
    GfxGroupWriter references = out.Group();
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        references.PutRef(programs[stage]);
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        references.PutRef(parameters[stage]);
    // Each stage with parameters: its values' length, then the values, so
    // the worker finds them in the stream after the caller's buffers are gone.
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (parameters[stage] == nullptr)
            continue;
        const uint32_t length = valueBuffers[stage] != nullptr
                                    ? uint32_t(Shaderform::CountParameterValuesSize(*parameters[stage]))
                                    : 0;
        memcpy(out.Variable(sizeof(length)), &length, sizeof(length));
        if (length != 0)
            memcpy(out.Variable(length), valueBuffers[stage], length);
    }
    out.Finish();
}

bool GfxDeviceClient::IsShaderActive(int shaderStage) const
{
    if (shaderStage < 0 || shaderStage >= kShaderStageCount)
        return false;
    const ActiveStages& active = GetRecording() != nullptr ? m_ListStages : m_MainStages;
    return active.stages[shaderStage] != 0;
}
