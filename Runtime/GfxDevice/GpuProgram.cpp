/*
 * Decides whether a device can use a given program type and passes GLSL sources on to the maker
 * installed by the GL layer. CreateGpuProgramForRenderer checks the type range, then the renderer
 * and its capabilities, and only then calls the maker. Two helpers interpret the names of vertex
 * inputs and uniforms.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <atomic>
#include <cstring>

namespace
{
// Atomic, so installing the maker and creating a program may happen on different threads.
std::atomic<GlslGpuProgramMaker> g_GlslMaker{nullptr};

bool InLevels(int level, int low, int high)
{
    return level >= low && level <= high;
}
} // namespace

void SetGlslGpuProgramMaker(GlslGpuProgramMaker maker)
{
    g_GlslMaker.store(maker);
}

bool IsGpuProgramTypeUnsupported(int32_t programType, int32_t renderer, const GLESCaps& gles)
{
    if (renderer == kGfxRendererNoneSelected)
        return false;
    if (programType == kShaderGpuProgramMetalVS || programType == kShaderGpuProgramMetalFS)
        return renderer != kGfxRendererMetal;
    // Types outside the known range are not called unsupported here; CreateGpuProgramForRenderer
    // is what reports them.
    if (programType < kShaderGpuProgramGLLegacy || programType > kShaderGpuProgramOtherLast)
        return false;
    if (!IsGLRenderer(renderer))
        return true;
    const int level = gles.apiLevel;
    // Each type needs an API level in its range or, for the ES types, a matching compatibility
    // flag. For example, kShaderGpuProgramGLES3 passes at level 3, while at level 9 it needs
    // hasES3Compatibility.
    switch (programType)
    {
    case kShaderGpuProgramGLES31AEP:
        return !(level == 4 || gles.hasES31Compatibility);
    case kShaderGpuProgramGLES31:
        return !(InLevels(level, 3, 4) || gles.hasES31Compatibility);
    case kShaderGpuProgramGLES3:
        return !(InLevels(level, 2, 4) || gles.hasES3Compatibility);
    case kShaderGpuProgramGLES:
        return !(InLevels(level, 1, 4) || gles.hasES2CompatibilityShaders);
    case kShaderGpuProgramGLCore32:
        return !InLevels(level, 6, 13);
    case kShaderGpuProgramGLCore41:
        return !InLevels(level, 9, 13);
    case kShaderGpuProgramGLCore43:
        return !InLevels(level, 11, 13);
    default:
        // Reached on a GL renderer by the legacy type and by types 9 to 22, which no GL level
        // accepts.
        return true;
    }
}

bool IsGpuProgramTypeUnsupported(int32_t programType)
{
    const GfxDevice* device = GetRealGfxDevicePointer();
    const int32_t renderer = device != nullptr ? device->GetRenderer() : kGfxRendererNoneSelected;
    return IsGpuProgramTypeUnsupported(programType, renderer, GetGraphicsCaps().gles);
}

GpuProgram* CreateGpuProgramForRenderer(int32_t renderer, int32_t programType, const std::string& source,
                                        CreateGpuProgramOutput& output)
{
    if (programType < kShaderGpuProgramGLLegacy || programType > kShaderGpuProgramMetalFS)
    {
        ReportLogMessage("GpuProgram creation error: shader program type is unrecognised. You might have a "
                         "precompiled shader asset from an old Orvex version.",
                         0, "", 0, kLogModeError);
        return nullptr;
    }
    const bool glslType =
        programType >= kShaderGpuProgramGLES31AEP && programType <= kShaderGpuProgramGLCore43;
    // A recognised type that this factory cannot build gives null without a message, unlike an
    // unrecognised one. Callers must expect null here and also while no maker is installed.
    if (!glslType || !IsGLRenderer(renderer) ||
        IsGpuProgramTypeUnsupported(programType, renderer, GetGraphicsCaps().gles))
        return nullptr;
    const GlslGpuProgramMaker maker = g_GlslMaker.load();
    return maker != nullptr ? maker(programType, source, output) : nullptr;
}

void DeleteGpuProgram(GpuProgram* program)
{
    delete program;
}

int GetShaderChannelFromName(const char* name)
{
    static const char* const kNames[kShaderChannelCount] = {"VERTEX",    "NORMAL",    "COLOR",     "TEXCOORD",
                                                            "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT"};
    char upper[16];
    size_t length = 0;
    for (; name[length] != '\0'; ++length)
    {
        // Keeps room for the terminator: 15 characters fit, and a sixteenth ends the search, as no
        // known name is that long.
        if (length + 1 >= sizeof(upper))
            return kShaderChannelNone;
        const char c = name[length];
        upper[length] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    upper[length] = '\0';
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        // The whole name must match, so "TEXCOORD0" gives kShaderChannelNone while "texcoord"
        // gives kShaderChannelTexCoord0.
        if (strcmp(upper, kNames[channel]) == 0)
            return channel;
    }
    return kShaderChannelNone;
}

bool IsArrayUniformName(const char* name, size_t nameLength, int arraySize, bool& endsWithIndexZero)
{
    // The length test also keeps the comparison from starting before the name. "a[0]" with size 1
    // is an array, "[0]" alone is not. The flag is set even when the size already decides the
    // result.
    endsWithIndexZero = nameLength >= 4 && memcmp(name + nameLength - 3, "[0]", 3) == 0;
    return arraySize > 1 || endsWithIndexZero;
}
