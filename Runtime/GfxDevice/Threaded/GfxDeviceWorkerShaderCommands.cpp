/*
 * Sets the programs of all shader stages in one command, together with their parameter blocks and
 * values. The stream holds the program references for every stage, then the parameter references,
 * then the values of those stages that have parameters.
 */
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <cstring>

bool GfxDeviceWorker::DispatchShaderCommand(uint32_t id, GfxCommandIn& command)
{
    if (id != kGfxCmdSetShadersMainThread)
        return false;
    constexpr int kStages = GfxDevice::kShaderStageCount;
    GpuProgram* programs[kStages];
    const GpuProgramParameters* parameters[kStages];
    const uint8_t* values[kStages] = {};
    GfxGroupReader references = command.Group();
    for (GpuProgram*& program : programs)
        program = references.TakeRef<GpuProgram>();
    for (const GpuProgramParameters*& stageParameters : parameters)
        stageParameters = references.TakeRef<const GpuProgramParameters>();
    for (int stage = 0; stage < kStages; ++stage)
    {
        // A stage without parameters has not even a length in the stream. If stages 0 and 1 have
        // parameters with lengths 16 and 0, what follows is a length, 16 bytes and a second
        // length; values[1] stays null.
        if (parameters[stage] == nullptr)
            continue;
        uint32_t length = 0;
        memcpy(&length, command.Variable(sizeof(length)), sizeof(length));
        if (length != 0)
            values[stage] = static_cast<const uint8_t*>(command.Variable(length));
    }
    // Every real device takes a pass's programs this way.
    if (GfxThreadableDevice* threadable = m_RealDevice->AsThreadable())
        threadable->SetShadersThreadable(programs, parameters, values);
    // The command was read in full, so it counts as handled even when AsThreadable gives null.
    return true;
}
