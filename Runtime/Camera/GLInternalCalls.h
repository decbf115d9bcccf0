#pragma once

// The native side of OrvexEngine.GL: immediate-mode drawing on the main
// thread's graphics device, with the vertex channels of the pass a script set
// last through a material.

#include <cstdint>

struct ColorRGBAf;

namespace GLInternalCalls
{

// Script modes 1 lines, 4 triangles, 5 a triangle strip, 7 quads; any other
// raises OrvexException "Invalid mode for GL.Begin" and starts nothing.
void Begin(int32_t mode);
void Vertex3(float x, float y, float z);
void INTERNAL_CALL_Color(const ColorRGBAf* color);
// Draws what was begun.
void End();
// x and y from 0 to 1 over the viewport, with the identity view.
void LoadOrtho();

} // namespace GLInternalCalls
