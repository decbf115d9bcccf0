#pragma once

#include "Runtime/Shaders/Shaderform/ParserShader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Shaderform
{
class Program;
class SubProgram;

// What loading a shader's variants needs of the shader asset: its decompressed
// sub-program blob, its name for messages and its instance id.
struct SubProgramSource
{
    std::span<const uint8_t> blob;
    std::string shaderName;
    int instanceID = 0;
};

// Whether programs of this type can run on the current device.
bool CheckSubProgramType(int programType);

// One runtime variant from a parsed one. A variant that names a blob record
// is built from that record; a missing or undecodable record is reported and
// the parsed text form is used instead. Null when the type cannot run here.
SubProgram* LoadSubProgram(const ParserSubProgram& parsed, std::vector<int32_t>* usedProperties,
                           const SubProgramSource& source);

// The stage program of a pass: every variant that can run here, the first one
// with its GPU program made at once, the others on first use. Variants built
// for native shadow maps are left out on devices without them. The caller
// holds the one reference.
Program* CreateStageProgram(const ParserProgram& parsed, int stageSlot, int gpuProgramId,
                            std::vector<int32_t>* usedProperties, const SubProgramSource& source);
} // namespace Shaderform
