#pragma once

// Textures and text drawn through the GUI clip texture, with the two built-in
// clip shaders' materials (made once, kept for the process).

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Rectf.h"

#include <cstdint>

class GUIStyle;
class Texture;
class TextMeshGenerator;

// Borders in pixels (truncated), a nine-slice when not all 0.
// Drops the drawing's material and clip texture references at shutdown.
void ForgetGUIDrawingObjects();

void DrawClippedTexture(const Rectf& position, Texture* texture, const ColorRGBAf& color, float borderLeft,
                        float borderRight, float borderTop, float borderBottom);
void DrawClippedText(const GUIStyle& style, const Rectf& position, TextMeshGenerator& generator);
