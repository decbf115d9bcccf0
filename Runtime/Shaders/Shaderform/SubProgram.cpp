/*
 * Turns stored program text into a GPU program on demand, and holds the process-wide name of the
 * shader being loaded. A SubProgram copies the text and that name when it is constructed, so the
 * name must be set beforehand. Creating or destroying the GPU program advances the variant
 * generation.
 */
#include "Runtime/Shaders/Shaderform/SubProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Shaderform/Program.h"

namespace Shaderform
{
namespace
{
std::string& CurrentShaderName()
{
    // A function-local static is built on first use, so it is ready even during the start-up of
    // other files.
    static std::string name;
    return name;
}
} // namespace

void SetCurrentShaderName(const std::string& name)
{
    CurrentShaderName() = name;
}

const std::string& GetCurrentShaderName()
{
    return CurrentShaderName();
}

SubProgram::SubProgram(int type, const uint8_t* bytes, size_t sourceSize, std::vector<int32_t>* used)
    : programType(type), name(GetCurrentShaderName()), usedProperties(used)
{
    source.assign(bytes, bytes + sourceSize);
}

SubProgram::~SubProgram()
{
    ReleaseGpuProgram();
}

void SubProgram::ReleaseGpuProgram()
{
    if (gpuProgram == nullptr)
        return;
    AdvanceVariantGeneration();
    GetGfxDevice().DestroyGpuProgram(gpuProgram);
    gpuProgram = nullptr;
}

void SubProgram::CreateGpuProgram()
{
    if (gpuProgram != nullptr)
        return;
    // The output starts out pointing at this object's own records, so a device can fill them in
    // place or point to others, which are copied below.
    CreateGpuProgramOutput output;
    output.parameters = &parameters;
    output.channels = &channels;
    output.usedProperties = usedProperties;
    output.name = name.c_str();
    GfxDevice& device = GetGfxDevice();
    const std::string text(source.begin(), source.end());
    gpuProgram = device.CreateGpuProgram(programType, text, output);
    if (gpuProgram != nullptr && gpuProgram->IsSupported())
        device.SetGpuProgramName(gpuProgram, name.c_str());
    // A device may describe the program in records of its own.
    if (output.parameters != nullptr && output.parameters != &parameters)
        parameters = *output.parameters;
    if (output.channels != nullptr && output.channels != &channels)
        channels = *output.channels;
    // The parameters may have been described afresh, even for a program
    // that failed: choices remembered with them are made again.
    parameterSources.valid = false;
    AdvanceVariantGeneration();
    if (gpuProgram != nullptr)
    {
        // A failed creation keeps the text and name, so a later call can try again.
        source.Clear();
        // Swapping with an empty string gives up the buffer, which clear() need not do.
        std::string().swap(name);
    }
}
} // namespace Shaderform
