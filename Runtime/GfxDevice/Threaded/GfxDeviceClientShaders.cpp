#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Threaded/DisplayListRecording.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"

#include <cstring>

namespace
{
// The patch that writes a value of this parameter afresh, or -1 for one no
// patch fits (longer arrays and other matrices keep the value recorded). A
// value of 2 or 3 words is the first part of a vector, as the value
// builder reads it.
int PatchKindOf(const GpuProgramParameters::ValueParameter& parameter)
{
    const size_t size = GetValueParameterByteSize(parameter);
    if (parameter.isMatrix)
        return size == kPatchValueSize[kPatchMatrix] ? kPatchMatrix : -1;
    if (size == kPatchValueSize[kPatchFloat])
        return kPatchFloat;
    return size > kPatchValueSize[kPatchFloat] && size <= kPatchValueSize[kPatchVector] ? kPatchVector : -1;
}

// A list being recorded reads the values again from the sheet it is called
// with: one patch per value, where the value sits in the recording.
void AddValuePatches(DisplayListRecording& recording, const GpuProgramParameters& parameters,
                     const uint8_t* values)
{
    const auto* start = static_cast<const uint8_t*>(recording.GetStream().GetBuffer());
    uint32_t dataOffset = uint32_t(values - start);
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetGatheredValueParams())
    {
        const int kind = PatchKindOf(parameter);
        const uint32_t size = uint32_t(GetValueParameterByteSize(parameter));
        if (kind >= 0)
            recording.GetPatches().kinds[kind].push_back({-1, parameter.name.index, dataOffset, 0, 0, size});
        dataOffset += size;
    }
}
} // namespace

void GfxDeviceClient::SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                           const GpuProgramParameters* const parameters[kShaderStageCount],
                                           const uint8_t* const valueBuffers[kShaderStageCount])
{
    ActiveStages& active = GetRecording() != nullptr ? m_ListStages : m_MainStages;
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        active.stages[stage] = programs[stage] != nullptr ? 1 : 0;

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
        if (length == 0)
            continue;
        auto* values = static_cast<uint8_t*>(out.Variable(length));
        memcpy(values, valueBuffers[stage], length);
        if (DisplayListRecording* recording = GetRecording())
            AddValuePatches(*recording, *parameters[stage], values);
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
