#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GpuProgram;

namespace Shaderform
{
// One compiled variant of one shader stage. It holds the program text (or
// binary) until its GPU program is made on first use.
class SubProgram
{
public:
    // The name starts as the name of the shader being loaded.
    SubProgram(int programType, const uint8_t* source, size_t sourceSize,
               std::vector<int32_t>* usedProperties);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    // Makes the GPU program once; afterwards the source and name are dropped.
    void CreateGpuProgram();
    void ReleaseGpuProgram();

    GpuProgramParameters parameters;
    BindingSlotSet channels;
    GpuProgram* gpuProgram = nullptr;
    ShaderKeywordSet keywords;
    int programType;
    dynamic_array<uint8_t> source;
    std::string name;
    // The owning pass's list of the properties its programs read.
    std::vector<int32_t>* usedProperties;
    // Where its parameters' values were last found.
    ParameterSourceCache parameterSources;
};

// The name of the shader being loaded, given to the variants made meanwhile.
void SetCurrentShaderName(const std::string& name);
const std::string& GetCurrentShaderName();
} // namespace Shaderform
