#pragma once

#include "Runtime/Camera/RenderingCommandBufferFormat.h"

#include <cstddef>
#include <cstdint>

struct GlobalShaderState;

// A record's property block: the bytes of a property sheet's flat form, or
// none (size 0).
struct CommandPropertyBlock
{
    const uint8_t* bytes;
    size_t size;
};

// The draw commands. Missing objects skip the command; an invalid pass index
// is reported once per text and draws nothing.
void ExecuteDrawRenderer(const DrawRendererRecord& record, GlobalShaderState& context);
void ExecuteDrawMesh(const DrawMeshRecord& record, CommandPropertyBlock block, GlobalShaderState& context);
void ExecuteDrawProcedural(const DrawProceduralRecord& record, CommandPropertyBlock block,
                           GlobalShaderState& context);
void ExecuteDrawProceduralIndirect(const DrawProceduralIndirectRecord& record, CommandPropertyBlock block,
                                   GlobalShaderState& context);
