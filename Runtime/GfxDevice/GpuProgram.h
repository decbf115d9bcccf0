#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct GLESCaps;
class GpuProgramParameters;

// Program types: which compiled form of a shader stage a program holds.
enum GpuProgramType : int32_t
{
    kShaderGpuProgramUnknown = 0,
    kShaderGpuProgramGLLegacy = 1,
    kShaderGpuProgramGLES31AEP = 2,
    kShaderGpuProgramGLES31 = 3,
    kShaderGpuProgramGLES3 = 4,
    kShaderGpuProgramGLES = 5,
    kShaderGpuProgramGLCore32 = 6,
    kShaderGpuProgramGLCore41 = 7,
    kShaderGpuProgramGLCore43 = 8,
    kShaderGpuProgramOtherFirst = 9, // 9 to 22: other graphics APIs
    kShaderGpuProgramOtherLast = 22,
    kShaderGpuProgramMetalVS = 23,
    kShaderGpuProgramMetalFS = 24,
};

// A compiled program of one shader stage, owned by the device that made it.
class GpuProgram
{
public:
    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    bool IsSupported() const { return !m_NotSupported; }

    int32_t GetImplementationKind() const { return m_ImplementationKind; }

protected:
    int32_t m_ImplementationKind = -1; // 6 for GL ES GLSL programs
    bool m_NotSupported = false;
};

// What creating a program fills besides the program: the parameters it reads
// and the vertex channels its inputs bind.
struct CreateGpuProgramOutput
{
    GpuProgramParameters* parameters = nullptr;
    BindingSlotSet* channels = nullptr;
    // The property names the program reads are added here when given.
    std::vector<int32_t>* usedProperties = nullptr;
    // The name of the shader the program belongs to, for messages.
    const char* name = nullptr;
};

// The GL layer builds the programs of types 2 to 8; it installs its maker
// when it starts. Null until then.
using GlslGpuProgramMaker = GpuProgram* (*)(int32_t programType, const std::string& source,
                                            CreateGpuProgramOutput& output);
void SetGlslGpuProgramMaker(GlslGpuProgramMaker maker);

// True when programs of this type must be skipped on a device of the given
// renderer (GfxDeviceRenderer) and GL capabilities.
bool IsGpuProgramTypeUnsupported(int32_t programType, int32_t renderer, const GLESCaps& gles);
// The same for the current real device; nothing is unsupported without one.
bool IsGpuProgramTypeUnsupported(int32_t programType);

// The device-independent factory behind GfxDevice::CreateGpuProgram.
// Unrecognised types are reported on every attempt and give null.
GpuProgram* CreateGpuProgramForRenderer(int32_t renderer, int32_t programType, const std::string& source,
                                        CreateGpuProgramOutput& output);
void DeleteGpuProgram(GpuProgram* program);

// The vertex channel a source name names ("VERTEX", "NORMAL", "COLOR",
// "TEXCOORD", "TEXCOORD1" to "TEXCOORD3", "TANGENT", any letter case), or -1.
int GetShaderChannelFromName(const char* name);

// True when a uniform is an array: its size is above 1 or its name (at least
// four characters) ends with "[0]", which endsWithIndexZero tells.
bool IsArrayUniformName(const char* name, size_t nameLength, int arraySize, bool& endsWithIndexZero);
