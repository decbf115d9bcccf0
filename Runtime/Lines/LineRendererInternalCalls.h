#pragma once

// The native side of OrvexEngine.LineRenderer's internal calls. Each resolves
// the line renderer of the script object it is given; a null or destroyed one
// raises NullReferenceException.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

struct ColorRGBAf;
struct Vector3f;

namespace LineRendererInternalCalls
{
void INTERNAL_CALL_SetWidth(brisol::Object* self, float startWidth, float endWidth);
// Each colour clamped to 0..1 and rounded to 8 bits per channel.
void INTERNAL_CALL_SetColors(brisol::Object* self, const ColorRGBAf* start, const ColorRGBAf* end);
void INTERNAL_CALL_SetVertexCount(brisol::Object* self, int32_t count);
void INTERNAL_CALL_SetPosition(brisol::Object* self, int32_t index, const Vector3f* position);
void set_useWorldSpace(brisol::Object* self, int32_t value);
} // namespace LineRendererInternalCalls
