#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

// Draws whose geometry the bound program makes from the vertex and instance
// ids, with nothing bound as vertex or index data. Both count what they
// draw in the device's frame statistics; a draw the device cannot do is
// reported as an error and not drawn.
void DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount);
// The draw's arguments come from the device compute buffer `argumentsBuffer`
// (0 names none) at byte `argumentsOffset`.
void DrawProceduralIndirect(GfxPrimitiveType topology, int32_t argumentsBuffer, int32_t argumentsOffset);
