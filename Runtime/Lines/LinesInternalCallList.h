#pragma once

// The internal calls of the lines library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Lines/LineRendererInternalCalls.h"

#define ORVEX_LINES_INTERNAL_CALLS(X)                                                                        \
    X("OrvexEngine.LineRenderer::INTERNAL_CALL_SetWidth", LineRendererInternalCalls::INTERNAL_CALL_SetWidth) \
    X("OrvexEngine.LineRenderer::INTERNAL_CALL_SetColors", LineRendererInternalCalls::INTERNAL_CALL_SetColors) \
    X("OrvexEngine.LineRenderer::INTERNAL_CALL_SetVertexCount",                                              \
      LineRendererInternalCalls::INTERNAL_CALL_SetVertexCount)                                               \
    X("OrvexEngine.LineRenderer::INTERNAL_CALL_SetPosition", LineRendererInternalCalls::INTERNAL_CALL_SetPosition) \
    X("OrvexEngine.LineRenderer::set_useWorldSpace", LineRendererInternalCalls::set_useWorldSpace)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterLinesInternalCalls();
